#include "FusionRuntime.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "FailureLine.h"
#include "FusionColour.h"
#include "fusionlib.h"

namespace fusionlib {

namespace {

// Bilinear weights and the four neighbours of a point inside the second
// picture; a neighbour beyond the last column or row is the edge pixel.
struct Sample {
    int x0, x1, y0, y1;
    float w00, w10, w01, w11;
};

Sample sampleAt(float xs, float ys, int width, int height)
{
    const int ix = int(xs), iy = int(ys);
    // Between -1 and 0 the integer part is 0 but the fraction is negative;
    // taken as 0 so the weights stay in 0..1 (the edge pixel, as on the far
    // side).
    const float fx = std::max(xs - float(ix), 0.0f);
    const float fy = std::max(ys - float(iy), 0.0f);
    return {ix,
            std::min(ix + 1, width - 1),
            iy,
            std::min(iy + 1, height - 1),
            (1 - fx) * (1 - fy),
            fx * (1 - fy),
            (1 - fx) * fy,
            fx * fy};
}

float blend(const Sample& s, const uint8_t* r0, const uint8_t* r1, int c0, int c1)
{
    return s.w00 * r0[c0] + s.w10 * r0[c1] + s.w01 * r1[c0] + s.w11 * r1[c1];
}

// Clamped to 0..255, then truncated. A weight far outside 0..1 can make the
// mix infinity minus infinity: NaN lands on 0, as in the four-pixel path
// (whose max against 0 yields 0 for NaN), never in an undefined conversion.
uint8_t truncated(float value)
{
    return uint8_t(value > 0.0f ? (value < 255.0f ? value : 255.0f) : 0.0f);
}

}  // namespace

bool similarityFromPoints(int64_t bx1, int64_t by1, int64_t sx1, int64_t sy1, int64_t bx2, int64_t by2, int64_t sx2,
                          int64_t sy2, SimilarityTransform& transform)
{
    // Differences and products in double: exact for any picture coordinate,
    // and free of overflow for whatever a file holds.
    const double dx = double(bx1 - bx2), dy = double(by1 - by2);
    const double dxs = double(sx1 - sx2), dys = double(sy1 - sy2);
    const double norm = dy * dy + dx * dx;
    if (norm == 0) return false;
    const float a = float(dys * dx - dy * dxs) / float(norm);
    // The usual form divides by dx; a vertical base pair (dx = 0) takes the
    // closed form of the same solution.
    const float d = dx != 0 ? (float(dy) * a + float(dxs)) / float(dx) : float(dx * dxs + dy * dys) / float(norm);
    transform.a = a;
    transform.d = d;
    transform.f = float(sy1) - a * float(bx1) - d * float(by1);
    transform.g = float(sx1) - float(bx1) * d + a * float(by1);
    return true;
}

void sobelEdgeRow(const uint8_t* up, const uint8_t* mid, const uint8_t* down, int width, uint8_t* out)
{
    const size_t w = size_t(width);
    out[0] = 0;
    out[w - 1] = 0;
    // The rounded magnitude is min(255, trunc(sqrt(gx^2 + gy^2) + 0.5)), in
    // single precision: the square root of an integer up to 255.5^2 stays at
    // least 1 / 2048 away from any k + 0.5, so rounding is exact; above it
    // the cap applies either way.
    size_t x = 1;
#if defined(__SSE2__)
    // Eight columns at a time, the same operations; loads reach column x + 8.
    const __m128i zero = _mm_setzero_si128(), cap = _mm_set1_epi16(255);
    const __m128 half = _mm_set1_ps(0.5f);
    auto bytes = [&zero](const uint8_t* p) {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    };
    auto rounded = [&half](__m128i squares) {
        return _mm_cvttps_epi32(_mm_add_ps(_mm_sqrt_ps(_mm_cvtepi32_ps(squares)), half));
    };
    for (; x + 8 < w; x += 8) {
        const __m128i ul = bytes(up + x - 1), uc = bytes(up + x), ur = bytes(up + x + 1);
        const __m128i ml = bytes(mid + x - 1), mr = bytes(mid + x + 1);
        const __m128i dl = bytes(down + x - 1), dc = bytes(down + x), dr = bytes(down + x + 1);
        const __m128i gx = _mm_sub_epi16(_mm_add_epi16(_mm_add_epi16(ur, _mm_add_epi16(mr, mr)), dr),
                                         _mm_add_epi16(_mm_add_epi16(ul, _mm_add_epi16(ml, ml)), dl));
        const __m128i gy = _mm_sub_epi16(_mm_add_epi16(_mm_add_epi16(dl, _mm_add_epi16(dc, dc)), dr),
                                         _mm_add_epi16(_mm_add_epi16(ul, _mm_add_epi16(uc, uc)), ur));
        const __m128i lo = _mm_unpacklo_epi16(gx, gy), hi = _mm_unpackhi_epi16(gx, gy);
        const __m128i magnitudes = _mm_min_epi16(_mm_packs_epi32(rounded(_mm_madd_epi16(lo, lo)),
                                                                 rounded(_mm_madd_epi16(hi, hi))),
                                                 cap);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(magnitudes, zero));
    }
#endif
    for (; x + 1 < w; ++x) {
        const int gx = (up[x + 1] + 2 * mid[x + 1] + down[x + 1]) - (up[x - 1] + 2 * mid[x - 1] + down[x - 1]);
        const int gy = (down[x - 1] + 2 * down[x] + down[x + 1]) - (up[x - 1] + 2 * up[x] + up[x + 1]);
        const int square = gx * gx + gy * gy;
        out[x] = square >= 65281 ? 255 : uint8_t(std::sqrt(float(square)) + 0.5f);
    }
}

void sobelEdgeMap(const uint8_t* yPlane, int width, int height, uint8_t* edges)
{
    const size_t w = size_t(width);
    std::memset(edges, 0, w);
    if (height > 1) std::memset(edges + (size_t(height) - 1) * w, 0, w);
    for (int y = 1; y + 1 < height; ++y) {
        const uint8_t* mid = yPlane + size_t(y) * w;
        sobelEdgeRow(mid - w, mid, mid + w, width, edges + size_t(y) * w);
    }
}

namespace {

// Everything one row of the fusion needs, copied into locals: out is bytes,
// so every store through it could otherwise alias the transform and the
// sizes and force reloads.
struct RowContext {
    float d, a, g, f;
    int bw, sw, sh, scw, sch;
    const uint8_t* secondY;
    const uint8_t* secondU;
    const uint8_t* secondV;
    float alpha, keep;
    bool baseChroma;  // alpha exactly 1: covered pixels keep the base colour
    float right, bottom;
};

// The chroma of a block from the sample of its deciding pixel; the four
// neighbours' chroma samples, an odd size's last column or row sharing the
// block before it.
inline void sampleChroma(const RowContext& c, const Sample& s, uint8_t* u, uint8_t* v)
{
    const int cx0 = std::min(s.x0 / 2, c.scw - 1), cx1 = std::min(s.x1 / 2, c.scw - 1);
    const size_t cr0 = size_t(std::min(s.y0 / 2, c.sch - 1)) * size_t(c.scw);
    const size_t cr1 = size_t(std::min(s.y1 / 2, c.sch - 1)) * size_t(c.scw);
    *u = truncated(blend(s, c.secondU + cr0, c.secondU + cr1, cx0, cx1));
    *v = truncated(blend(s, c.secondV + cr0, c.secondV + cr1, cx0, cx1));
}

// Pixels from..bw-1 of row y, one at a time.
void fuseRowTail(const RowContext& c, int y, float ay, float dy, int from, const uint8_t* mixRow, uint8_t* outRow,
                 uint8_t* outURow, uint8_t* outVRow)
{
    const bool oddRow = (y & 1) != 0;
    for (int x = from; x < c.bw; ++x) {
        const float xf = float(x);
        // x' = d x - a y + g and y' = a x + d y + f, evaluated left to right.
        const float xs = c.d * xf - ay + c.g;
        const float ys = c.a * xf + dy + c.f;
        // Inside when the parts truncated toward zero are pixels of the
        // second picture; written so that NaN and infinities are outside.
        const bool inside = xs > -1.0f && xs < c.right && ys > -1.0f && ys < c.bottom;
        // Each pixel of a 2 x 2 block writes the block's colour in turn, so
        // the odd/odd one decides it alone.
        const bool decidesChroma = oddRow && (x & 1);
        if (!inside) {
            // The luminance stays the base's (already in out).
            if (decidesChroma) outURow[x / 2] = outVRow[x / 2] = 128;
            continue;
        }
        const Sample s = sampleAt(xs, ys, c.sw, c.sh);
        const uint8_t* r0 = c.secondY + size_t(s.y0) * size_t(c.sw);
        const uint8_t* r1 = c.secondY + size_t(s.y1) * size_t(c.sw);
        outRow[x] = truncated(c.alpha * float(mixRow[x]) + c.keep * blend(s, r0, r1, s.x0, s.x1));
        if (decidesChroma && !c.baseChroma) sampleChroma(c, s, &outURow[x / 2], &outVRow[x / 2]);
    }
}

#if defined(__SSE2__)
// Four pixels at a time: the same single-precision operations in the same
// order as fuseRowTail, so the results are the same to the bit; only the
// neighbours are fetched one by one. Returns the first pixel left over.
int fuseRowSse2(const RowContext& c, int y, float ay, float dy, const uint8_t* mixRow, uint8_t* outRow,
                uint8_t* outURow, uint8_t* outVRow)
{
    const bool oddRow = (y & 1) != 0;
    const __m128 vd = _mm_set1_ps(c.d), va = _mm_set1_ps(c.a), vg = _mm_set1_ps(c.g), vf = _mm_set1_ps(c.f);
    const __m128 vay = _mm_set1_ps(ay), vdy = _mm_set1_ps(dy);
    const __m128 minusOne = _mm_set1_ps(-1.0f), one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps();
    const __m128 right = _mm_set1_ps(c.right), bottom = _mm_set1_ps(c.bottom);
    const __m128 alpha = _mm_set1_ps(c.alpha), keep = _mm_set1_ps(c.keep), top = _mm_set1_ps(255.0f);
    const __m128i lastX = _mm_set1_epi32(c.sw - 1), lastY = _mm_set1_epi32(c.sh - 1), oneI = _mm_set1_epi32(1);
    const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
    int x = 0;
    for (; x + 4 <= c.bw; x += 4) {
        const __m128 xf = _mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x), lanes));
        const __m128 xs = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(vd, xf), vay), vg);
        const __m128 ys = _mm_add_ps(_mm_add_ps(_mm_mul_ps(va, xf), vdy), vf);
        const __m128 insideMask = _mm_and_ps(_mm_and_ps(_mm_cmpgt_ps(xs, minusOne), _mm_cmplt_ps(xs, right)),
                                             _mm_and_ps(_mm_cmpgt_ps(ys, minusOne), _mm_cmplt_ps(ys, bottom)));
        const int inside = _mm_movemask_ps(insideMask);
        if (inside == 0) {
            if (oddRow) {
                outURow[x / 2] = outVRow[x / 2] = 128;
                outURow[x / 2 + 1] = outVRow[x / 2 + 1] = 128;
            }
            continue;
        }
        // Lanes outside sample pixel (0, 0): harmless, their results are dropped.
        const __m128 xsIn = _mm_and_ps(xs, insideMask), ysIn = _mm_and_ps(ys, insideMask);
        const __m128i ix = _mm_cvttps_epi32(xsIn), iy = _mm_cvttps_epi32(ysIn);
        const __m128 fx = _mm_max_ps(_mm_sub_ps(xsIn, _mm_cvtepi32_ps(ix)), zero);
        const __m128 fy = _mm_max_ps(_mm_sub_ps(ysIn, _mm_cvtepi32_ps(iy)), zero);
        __m128i ix1 = _mm_add_epi32(ix, oneI), iy1 = _mm_add_epi32(iy, oneI);
        const __m128i beyondX = _mm_cmpgt_epi32(ix1, lastX), beyondY = _mm_cmpgt_epi32(iy1, lastY);
        ix1 = _mm_or_si128(_mm_and_si128(beyondX, lastX), _mm_andnot_si128(beyondX, ix1));
        iy1 = _mm_or_si128(_mm_and_si128(beyondY, lastY), _mm_andnot_si128(beyondY, iy1));
        const __m128 gx = _mm_sub_ps(one, fx), gy = _mm_sub_ps(one, fy);
        const __m128 w00 = _mm_mul_ps(gx, gy), w10 = _mm_mul_ps(fx, gy);
        const __m128 w01 = _mm_mul_ps(gx, fy), w11 = _mm_mul_ps(fx, fy);

        alignas(16) int32_t x0[4], x1[4], y0[4], y1[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(x0), ix);
        _mm_store_si128(reinterpret_cast<__m128i*>(x1), ix1);
        _mm_store_si128(reinterpret_cast<__m128i*>(y0), iy);
        _mm_store_si128(reinterpret_cast<__m128i*>(y1), iy1);
        alignas(16) int32_t n00[4], n10[4], n01[4], n11[4];
        for (int k = 0; k < 4; ++k) {
            const uint8_t* r0 = c.secondY + size_t(y0[k]) * size_t(c.sw);
            const uint8_t* r1 = c.secondY + size_t(y1[k]) * size_t(c.sw);
            n00[k] = r0[x0[k]];
            n10[k] = r0[x1[k]];
            n01[k] = r1[x0[k]];
            n11[k] = r1[x1[k]];
        }
        auto load = [](const int32_t* v) { return _mm_cvtepi32_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(v))); };
        const __m128 sampled = _mm_add_ps(
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(w00, load(n00)), _mm_mul_ps(w10, load(n10))), _mm_mul_ps(w01, load(n01))),
            _mm_mul_ps(w11, load(n11)));
        const __m128i mix = _mm_setr_epi32(mixRow[x], mixRow[x + 1], mixRow[x + 2], mixRow[x + 3]);
        const __m128 mixed = _mm_add_ps(_mm_mul_ps(alpha, _mm_cvtepi32_ps(mix)), _mm_mul_ps(keep, sampled));
        alignas(16) int32_t luma[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(luma), _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(mixed, zero), top)));
        for (int k = 0; k < 4; ++k)
            if (inside & (1 << k)) outRow[x + k] = uint8_t(luma[k]);

        if (!oddRow) continue;
        // Lanes 1 and 3 are the odd pixels that decide their blocks' colour.
        alignas(16) float weights[4][4];
        _mm_store_ps(weights[0], w00);
        _mm_store_ps(weights[1], w10);
        _mm_store_ps(weights[2], w01);
        _mm_store_ps(weights[3], w11);
        for (int k : {1, 3}) {
            uint8_t* u = &outURow[(x + k) / 2];
            uint8_t* v = &outVRow[(x + k) / 2];
            if (!(inside & (1 << k))) {
                *u = *v = 128;
            } else if (!c.baseChroma) {
                const Sample s{x0[k], x1[k], y0[k], y1[k], weights[0][k], weights[1][k], weights[2][k], weights[3][k]};
                sampleChroma(c, s, u, v);
            }
        }
    }
    return x;
}
#endif

}  // namespace

void fuseI420(const I420Picture& base, const I420Picture& second, const SimilarityTransform& t,
              const EdgeRows* edges, float alpha, uint8_t* out, bool pixelByPixel)
{
    RowContext c;
    c.d = t.d;
    c.a = t.a;
    c.g = t.g;
    c.f = t.f;
    c.bw = base.width;
    c.sw = second.width;
    c.sh = second.height;
    c.scw = second.width / 2;
    c.sch = second.height / 2;
    c.secondY = second.data;
    c.secondU = c.secondY + size_t(c.sw) * size_t(c.sh);
    c.secondV = c.secondU + size_t(c.scw) * size_t(c.sch);
    c.alpha = alpha;
    c.keep = 1 - alpha;
    c.baseChroma = alpha == 1.0f;
    c.right = float(c.sw);
    c.bottom = float(c.sh);

    const int bh = base.height, bcw = base.width / 2;
    uint8_t* outU = out + size_t(c.bw) * size_t(bh);
    uint8_t* outV = outU + size_t(bcw) * size_t(bh / 2);
    for (int y = 0; y < bh; ++y) {
        const size_t row = size_t(y) * size_t(c.bw);
        const uint8_t* baseRow = base.data + row;
        const uint8_t* mixRow = baseRow;
        if (edges != nullptr) {
            // Rows y and y + 1 of the base are still as they were (out, which
            // may be the base, is written from row y on); row y - 1 was kept.
            if (y == 0 || y + 1 == bh)
                std::memset(edges->edgeRow, 0, size_t(c.bw));
            else
                sobelEdgeRow(edges->rowAbove, baseRow, baseRow + c.bw, c.bw, edges->edgeRow);
            std::memcpy(edges->rowAbove, baseRow, size_t(c.bw));
            mixRow = edges->edgeRow;
        }
        uint8_t* outURow = outU + size_t(y / 2) * size_t(bcw);
        uint8_t* outVRow = outV + size_t(y / 2) * size_t(bcw);
        // The products with y are the same all along the row.
        const float ay = c.a * float(y), dy = c.d * float(y);
        int x = 0;
#if defined(__SSE2__)
        if (!pixelByPixel) x = fuseRowSse2(c, y, ay, dy, mixRow, out + row, outURow, outVRow);
#else
        (void)pixelByPixel;
#endif
        fuseRowTail(c, y, ay, dy, x, mixRow, out + row, outURow, outVRow);
    }
}

int runFusion(const I420Picture& base, const I420Picture& second, int64_t bx1, int64_t by1, int64_t sx1, int64_t sy1,
              int64_t bx2, int64_t by2, int64_t sx2, int64_t sy2, bool useEdges, float alpha, uint8_t* out)
{
    if (base.data == nullptr || second.data == nullptr || out == nullptr) return failureLine("the ptr is NULL \n");
    if (base.width < 2 || base.height < 2 || second.width < 2 || second.height < 2)
        return failureLine("picture size error\n");
    // Any finite weight mixes (outside 0..1 it extrapolates, clamped per
    // pixel); NaN or an infinity leaves no luminance to speak of.
    if (!std::isfinite(alpha)) return failureLine("alpha out of range\n");
    SimilarityTransform transform;
    if (!similarityFromPoints(bx1, by1, sx1, sy1, bx2, by2, sx2, sy2, transform))
        return failureLine("fusion points coincide\n");

    // The two edge rows, kept per thread and grown to the widest base seen,
    // so a host fusing frame after frame allocates nothing per frame.
    thread_local std::vector<uint8_t> rows;
    if (useEdges && rows.size() < 2 * size_t(base.width)) {
        try {
            rows.resize(2 * size_t(base.width));
        } catch (const std::bad_alloc&) {
            return failureLine("the ptr is NULL \n");
        }
    }
    const EdgeRows edges{rows.data(), rows.data() + base.width};
    if (out != base.data) std::memmove(out, base.data, i420Bytes(base.width, base.height));
    fuseI420(base, second, transform, useEdges ? &edges : nullptr, alpha, out);
    return 1;
}

}  // namespace fusionlib

int KV_FUSION_RUNTIME_Run(int baseWidth, int baseHeight, int width2, int height2, int bx1, int by1, int sx1, int sy1,
                          int bx2, int by2, int sx2, int sy2, const uint8_t* baseI420, const uint8_t* secondI420,
                          uint8_t* outI420, int useEdges, float alpha)
{
    return fusionlib::runFusion({baseI420, baseWidth, baseHeight}, {secondI420, width2, height2}, bx1, by1, sx1, sy1,
                                bx2, by2, sx2, sy2, useEdges != 0, alpha, outI420);
}
