#include "FrameScaler.h"

#include <opencv2/imgproc.hpp>

#include <libyuv/planar_functions.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "ImageBufferHelpers.h"

namespace {

// A row of the picture, outW pixels of RGB32, from its scaled planes (luma
// of whole pairs): packed again, as the camera's conversion reads it.
void pictureRow(const uint8_t* luma, const uint8_t* u, const uint8_t* v, uint8_t* packed, uint8_t* out, int outW)
{
    const int pairedW = (outW + 1) & ~1, whole = outW & ~1;
    libyuv::I422ToUYVY(luma, 0, u, 0, v, 0, packed, 0, pairedW, 1);
    Yuv422ToRgb32(packed, out, whole);
    if (whole != outW) {  // an odd width's last pixel, with its pair's own chroma
        uint8_t pair[8];
        Yuv422ToRgb32(packed + 2 * whole, pair, 2);
        std::memcpy(out + 4 * whole, pair, 4);
    }
}

}  // namespace

void FrameScaler::scale(const uint8_t* uyvy, int frameWidth, int x0, int y0, int cropW, int cropH, uint8_t* out,
                        int outStride, int outW, int outH)
{
    if (outW > cropW || outH > cropH)
        stretchByRows(uyvy, frameWidth, x0, y0, cropW, cropH, out, outStride, outW, outH);
    else if (!shrinkByRows(uyvy, frameWidth, x0, y0, cropW, cropH, out, outStride, outW, outH))
        shrinkByPlanes(uyvy, frameWidth, x0, y0, cropW, cropH, out, outStride, outW, outH);
}

void FrameScaler::shrinkByPlanes(const uint8_t* uyvy, int frameWidth, int x0, int y0, int cropW, int cropH,
                                 uint8_t* out, int outStride, int outW, int outH)
{
    // The whole pixel pairs around the crop, split into planes.
    const int pairStart = x0 & ~1, pairEnd = std::min(frameWidth, (x0 + cropW + 1) & ~1);
    const int pairsWidth = pairEnd - pairStart;
    luma_.create(cropH, pairsWidth, CV_8UC1);
    u_.create(cropH, pairsWidth / 2, CV_8UC1);
    v_.create(cropH, pairsWidth / 2, CV_8UC1);
    libyuv::UYVYToI422(uyvy + (size_t(y0) * size_t(frameWidth) + size_t(pairStart)) * 2, frameWidth * 2, luma_.data,
                       int(luma_.step), u_.data, int(u_.step), v_.data, int(v_.step), pairsWidth, cropH);

    // The crop's own pairs start at x0. From an odd x0 each of them straddles
    // two of the frame's and takes the mean of their chroma; a lone last
    // pixel keeps its own pair's.
    const int chromaW = (cropW + 1) / 2;
    cv::Mat u = u_.colRange(0, chromaW), v = v_.colRange(0, chromaW);
    if (x0 != pairStart) {
        const int straddling = std::min(chromaW, pairsWidth / 2 - 1);
        const std::pair<const cv::Mat*, cv::Mat*> planes[] = {{&u_, &uOnCrop_}, {&v_, &vOnCrop_}};
        for (const auto& [from, to] : planes) {
            to->create(cropH, chromaW, CV_8UC1);
            if (straddling > 0)
                libyuv::InterpolatePlane(from->data, int(from->step), from->data + 1, int(from->step), to->data,
                                         int(to->step), straddling, cropH, 128);
            if (straddling < chromaW) from->col(chromaW - 1).copyTo(to->col(chromaW - 1));
        }
        u = uOnCrop_;
        v = vOnCrop_;
    }

    // Scaled in 4:2:2: an odd width gets one more luma column (a copy of the
    // last) so that every pixel has a pair; the chroma then spans that column
    // too, a drift of at most one picture pixel at the right edge.
    //
    // OpenCV's bilinear resize beats libyuv's (ScalePlane took up to twice
    // as long on these planes).
    const int interpolation = cv::INTER_LINEAR;
    const int pairedW = (outW + 1) & ~1;
    lumaSized_.create(outH, pairedW, CV_8UC1);
    uSized_.create(outH, pairedW / 2, CV_8UC1);
    vSized_.create(outH, pairedW / 2, CV_8UC1);
    cv::Mat lumaPicture = lumaSized_.colRange(0, outW);
    cv::resize(luma_.colRange(x0 - pairStart, x0 - pairStart + cropW), lumaPicture, lumaPicture.size(), 0, 0,
               interpolation);
    if (pairedW != outW) lumaSized_.col(outW - 1).copyTo(lumaSized_.col(outW));
    cv::resize(u, uSized_, uSized_.size(), 0, 0, interpolation);
    cv::resize(v, vSized_, vSized_.size(), 0, 0, interpolation);

    packed_.create(1, pairedW * 2, CV_8UC1);
    for (int y = 0; y < outH; ++y)
        pictureRow(lumaSized_.ptr<uint8_t>(y), uSized_.ptr<uint8_t>(y), vSized_.ptr<uint8_t>(y), packed_.data,
                   out + size_t(y) * size_t(outStride), outW);
}

void FrameScaler::stretchByRows(const uint8_t* uyvy, int frameWidth, int x0, int y0, int cropW, int cropH,
                                uint8_t* out, int outStride, int outW, int outH)
{
    // The whole pixel pairs around the crop are converted, so that every
    // pixel, also from an odd x0 or a lone last one, has its own pair's
    // chroma, as the camera's conversion gives it.
    const int pairStart = x0 & ~1, pairEnd = std::min(frameWidth, (x0 + cropW + 1) & ~1);
    const size_t converted = (size_t(pairEnd - pairStart) + RowStretcher::kSourcePadding) * 4;
    const size_t stretched = (size_t(outW) + RowStretcher::kOutputPadding) * 4;
    const size_t total = converted + 2 * stretched;
    if (stretchRows_.size() < total) stretchRows_.assign(total, 0);
    uint8_t* const rgb = stretchRows_.data();
    uint8_t* const sized[2] = {rgb + converted, rgb + converted + stretched};
    int held[2] = {-1, -1};  // the crop row each stretched row holds
    stretcher_.prepare(cropW, outW);

    const size_t frameStride = size_t(frameWidth) * 2;
    const uint8_t* const cropPairs = uyvy + size_t(y0) * frameStride + size_t(pairStart) * 2;
    // Crop row r stretched, in the slot of its parity: the two rows a
    // picture row blends are neighbours, so they never share one.
    const auto stretchedRow = [&](int r) {
        uint8_t* const slot = sized[r & 1];
        if (held[r & 1] != r) {
            Yuv422ToRgb32(cropPairs + size_t(r) * frameStride, rgb, pairEnd - pairStart);
            stretcher_.stretch(rgb + 4 * size_t(x0 - pairStart), slot);
            held[r & 1] = r;
        }
        return slot;
    };
    const size_t rowBytes = size_t(outW) * 4;
    for (int y = 0; y < outH; ++y) {
        const BilinearTap tap = bilinearTap(y, cropH, outH, 0, 256);
        uint8_t* const line = out + size_t(y) * size_t(outStride);
        const uint8_t* const upper = stretchedRow(tap.first);
        if (tap.weight == 0) {
            std::memcpy(line, upper, rowBytes);
        } else {
            const uint8_t* const lower = stretchedRow(tap.first + 1);
            libyuv::InterpolatePlane(upper, 0, lower, 0, line, 0, int(rowBytes), 1, tap.weight);
        }
    }
}

bool FrameScaler::shrinkByRows(const uint8_t* uyvy, int frameWidth, int x0, int y0, int cropW, int cropH,
                               uint8_t* out, int outStride, int outW, int outH)
{
    const int pairStart = x0 & ~1, pairEnd = std::min(frameWidth, (x0 + cropW + 1) & ~1);
    const int pairsWidth = pairEnd - pairStart;
    const int pairedW = (outW + 1) & ~1;
    // From an odd x0 the crop's own pairs straddle two of the frame's: their
    // chroma sits half a pair to the right of the frame's.
    lumaShrinker_.prepare(cropW, outW);
    chromaShrinker_.prepare((cropW + 1) / 2, pairedW / 2, x0 != pairStart ? 0.5 : 0);
    if (!lumaShrinker_.usable() || !chromaShrinker_.usable()) return false;

    // The work rows, each with the room the shrinkers read and write past
    // its end.
    const size_t pad = RowShrinker::kSourcePadding + RowShrinker::kOutputPadding;
    const size_t packedBytes = size_t(pairsWidth) * 2, lumaBytes = size_t(pairsWidth) + pad,
                 chromaBytes = size_t(pairsWidth) / 2 + pad, sizedLuma = size_t(pairedW) + pad,
                 sizedChroma = size_t(pairedW) / 2 + pad;
    const size_t total = packedBytes + lumaBytes + 2 * chromaBytes + sizedLuma + 2 * sizedChroma +
                         size_t(pairedW) * 2;
    if (rows_.size() < total) rows_.assign(total, 0);
    uint8_t* const blended = rows_.data();
    uint8_t* const luma = blended + packedBytes;
    uint8_t* const u = luma + lumaBytes;
    uint8_t* const v = u + chromaBytes;
    uint8_t* const lumaSized = v + chromaBytes;
    uint8_t* const uSized = lumaSized + sizedLuma;
    uint8_t* const vSized = uSized + sizedChroma;
    uint8_t* const packed = vSized + sizedChroma;

    const size_t frameStride = size_t(frameWidth) * 2;
    const uint8_t* const cropPairs = uyvy + size_t(y0) * frameStride + size_t(pairStart) * 2;
    for (int y = 0; y < outH; ++y) {
        // The packed bytes of a pair are U, Y0, V, Y1 at fixed places, so two
        // rows blend byte by byte before they are split.
        const BilinearTap tap = bilinearTap(y, cropH, outH, 0, 256);
        const uint8_t* row = cropPairs + size_t(tap.first) * frameStride;
        if (tap.weight != 0) {
            libyuv::InterpolatePlane(row, 0, row + frameStride, 0, blended, 0, int(packedBytes), 1, tap.weight);
            row = blended;
        }
        libyuv::UYVYToI422(row, 0, luma, 0, u, 0, v, 0, pairsWidth, 1);
        lumaShrinker_.shrink(luma + (x0 - pairStart), lumaSized);
        if (pairedW != outW) lumaSized[outW] = lumaSized[outW - 1];  // the odd width's extra column
        chromaShrinker_.shrink(u, uSized);
        chromaShrinker_.shrink(v, vSized);
        pictureRow(lumaSized, uSized, vSized, packed, out + size_t(y) * size_t(outStride), outW);
    }
    return true;
}
