#include "FrameScaler.h"

#include <opencv2/imgproc.hpp>

#include <libyuv/convert_argb.h>
#include <libyuv/planar_functions.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "app/core/ImageBufferHelpers.h"

void FrameScaler::scale(const uint8_t* uyvy, int frameWidth, int x0, int y0, int cropW, int cropH, uint8_t* out,
                        int outStride, int outW, int outH)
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
    // A shrink is bilinear: beside the bicubic shrink the picture differs by
    // less than a level on average and its edges stay as sharp, at a quarter
    // of the cost. An enlargement stays bicubic, as bilinear widens the edges
    // of an enlarged picture by two pixels and more. OpenCV's bilinear resize
    // beats libyuv's (ScalePlane took up to twice as long on these planes).
    const int interpolation = outW > cropW || outH > cropH ? cv::INTER_CUBIC : cv::INTER_LINEAR;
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

    // Row by row from here, so that a row's packed, RGB and RGB32 forms stay
    // in the cache between the three passes.
    packed_.create(1, pairedW * 2, CV_8UC1);
    rgb_.create(1, pairedW * 3, CV_8UC1);
    for (int y = 0; y < outH; ++y) {
        libyuv::I422ToUYVY(lumaSized_.ptr<uint8_t>(y), 0, uSized_.ptr<uint8_t>(y), 0, vSized_.ptr<uint8_t>(y), 0,
                           packed_.data, 0, pairedW, 1);
        Yuv422ToRgb(packed_.data, rgb_.data, pairedW, 1);
        libyuv::RAWToARGB(rgb_.data, 0, out + size_t(y) * size_t(outStride), 0, outW, 1);
    }
}
