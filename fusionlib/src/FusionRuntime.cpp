#include "FusionRuntime.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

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

uint8_t truncated(float value)
{
    return uint8_t(std::clamp(value, 0.0f, 255.0f));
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

void sobelEdgeMap(const uint8_t* yPlane, int width, int height, uint8_t* edges)
{
    const size_t w = size_t(width);
    std::memset(edges, 0, w);
    if (height > 1) std::memset(edges + (size_t(height) - 1) * w, 0, w);
    for (int y = 1; y + 1 < height; ++y) {
        const uint8_t* up = yPlane + (size_t(y) - 1) * w;
        const uint8_t* mid = up + w;
        const uint8_t* down = mid + w;
        uint8_t* out = edges + size_t(y) * w;
        out[0] = 0;
        out[w - 1] = 0;
        for (size_t x = 1; x + 1 < w; ++x) {
            const int gx = (up[x + 1] + 2 * mid[x + 1] + down[x + 1]) - (up[x - 1] + 2 * mid[x - 1] + down[x - 1]);
            const int gy = (down[x - 1] + 2 * down[x] + down[x + 1]) - (up[x - 1] + 2 * up[x] + up[x + 1]);
            const int square = gx * gx + gy * gy;
            // 255.5^2 = 65280.25: from there on the rounded magnitude is capped.
            out[x] = square >= 65281 ? 255 : uint8_t(std::sqrt(double(square)) + 0.5);
        }
    }
}

void fuseI420(const I420Picture& base, const I420Picture& second, const SimilarityTransform& t, const uint8_t* edges,
              float alpha, uint8_t* out)
{
    // Locals throughout: out is bytes, so every store through it could
    // otherwise alias the transform and the sizes and force reloads.
    const float d = t.d, a = t.a, g = t.g, f = t.f;
    const int bw = base.width, bh = base.height;
    const int sw = second.width, sh = second.height;
    const int bcw = bw / 2, scw = sw / 2, sch = sh / 2;
    const uint8_t* baseY = base.data;
    const uint8_t* secondY = second.data;
    const uint8_t* secondU = secondY + size_t(sw) * size_t(sh);
    const uint8_t* secondV = secondU + size_t(scw) * size_t(sch);
    uint8_t* outY = out;
    uint8_t* outU = out + size_t(bw) * size_t(bh);
    uint8_t* outV = outU + size_t(bcw) * size_t(bh / 2);
    const float keep = 1 - alpha;
    // alpha exactly 1 keeps the base colour wherever the second picture
    // covers it.
    const bool baseChroma = alpha == 1.0f;
    const float right = float(sw), bottom = float(sh);

    for (int y = 0; y < bh; ++y) {
        const size_t row = size_t(y) * size_t(bw);
        const uint8_t* mixRow = (edges != nullptr ? edges : baseY) + row;
        uint8_t* outRow = outY + row;
        uint8_t* outURow = outU + size_t(y / 2) * size_t(bcw);
        uint8_t* outVRow = outV + size_t(y / 2) * size_t(bcw);
        // x' = d x - a y + g and y' = a x + d y + f, evaluated left to right;
        // the products with y are the same all along the row.
        const float ay = a * float(y), dy = d * float(y);
        const bool oddRow = (y & 1) != 0;
        float xf = 0;
        for (int x = 0; x < bw; ++x, xf += 1) {
            const float xs = d * xf - ay + g;
            const float ys = a * xf + dy + f;
            // Inside when the parts truncated toward zero are pixels of the
            // second picture; written so that NaN and infinities are outside.
            const bool inside = xs > -1.0f && xs < right && ys > -1.0f && ys < bottom;
            // Each pixel of a 2 x 2 block writes the block's colour in turn, so
            // the odd/odd one decides it alone.
            const bool decidesChroma = oddRow && (x & 1);
            if (!inside) {
                // The luminance stays the base's (already in out).
                if (decidesChroma) {
                    outURow[x / 2] = 128;
                    outVRow[x / 2] = 128;
                }
                continue;
            }
            const Sample s = sampleAt(xs, ys, sw, sh);
            const uint8_t* r0 = secondY + size_t(s.y0) * size_t(sw);
            const uint8_t* r1 = secondY + size_t(s.y1) * size_t(sw);
            const float sampled = blend(s, r0, r1, s.x0, s.x1);
            outRow[x] = truncated(alpha * float(mixRow[x]) + keep * sampled);
            if (decidesChroma && !baseChroma) {
                // Chroma of the four neighbours; an odd size's last column or
                // row shares the block before it.
                const int cx0 = std::min(s.x0 / 2, scw - 1), cx1 = std::min(s.x1 / 2, scw - 1);
                const size_t cr0 = size_t(std::min(s.y0 / 2, sch - 1)) * size_t(scw);
                const size_t cr1 = size_t(std::min(s.y1 / 2, sch - 1)) * size_t(scw);
                outURow[x / 2] = truncated(blend(s, secondU + cr0, secondU + cr1, cx0, cx1));
                outVRow[x / 2] = truncated(blend(s, secondV + cr0, secondV + cr1, cx0, cx1));
            }
        }
    }
}

int runFusion(const I420Picture& base, const I420Picture& second, int64_t bx1, int64_t by1, int64_t sx1, int64_t sy1,
              int64_t bx2, int64_t by2, int64_t sx2, int64_t sy2, bool useEdges, float alpha, uint8_t* out)
{
    if (base.data == nullptr || second.data == nullptr || out == nullptr) return failureLine("the ptr is NULL \n");
    if (base.width < 2 || base.height < 2 || second.width < 2 || second.height < 2)
        return failureLine("picture size error\n");
    if (!(alpha >= 0.0f && alpha <= 1.0f)) return failureLine("alpha out of range\n");
    SimilarityTransform transform;
    if (!similarityFromPoints(bx1, by1, sx1, sy1, bx2, by2, sx2, sy2, transform))
        return failureLine("fusion points coincide\n");

    std::vector<uint8_t> edges;
    if (useEdges) {
        try {
            edges.resize(size_t(base.width) * size_t(base.height));
        } catch (const std::bad_alloc&) {
            return failureLine("the ptr is NULL \n");
        }
        sobelEdgeMap(base.data, base.width, base.height, edges.data());
    }
    if (out != base.data) std::memmove(out, base.data, i420Bytes(base.width, base.height));
    fuseI420(base, second, transform, useEdges ? edges.data() : nullptr, alpha, out);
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
