// The fusion of two I420 pictures: every base (visible) pixel is mapped into
// the second (thermal) picture by a similarity transform fixed by two point
// pairs; luminance is mixed by a weight, colour is taken from the second
// picture.
#pragma once

#include <cstdint>

namespace fusionlib {

// x' = d x - a y + g, y' = a x + d y + f, in single precision: rotation and
// scale (a, d) and translation (g, f) from base to second coordinates.
struct SimilarityTransform {
    float d = 0, a = 0, g = 0, f = 0;
};

// The transform taking base point 1 onto second point 1 and base point 2
// onto second point 2 (point 1 exactly). False when the base points
// coincide: no transform is fixed by them.
bool similarityFromPoints(int64_t bx1, int64_t by1, int64_t sx1, int64_t sy1, int64_t bx2, int64_t by2, int64_t sx2,
                          int64_t sy2, SimilarityTransform& transform);

// The 3 x 3 Sobel magnitude, sqrt(gx^2 + gy^2) + 0.5 truncated and capped at
// 255, of row mid (up and down the rows around it); the first and last
// columns are 0. width at least 2.
void sobelEdgeRow(const uint8_t* up, const uint8_t* mid, const uint8_t* down, int width, uint8_t* out);

// The same over a whole Y plane; the outermost rows are 0 as well. edges
// receives width x height bytes.
void sobelEdgeMap(const uint8_t* yPlane, int width, int height, uint8_t* edges);

// One I420 picture as the fusion reads it; width and height at least 2.
struct I420Picture {
    const uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
};

// Two base-width rows of the caller's for mixing edges: the edge row of the
// row being fused, and the base row above it as it was before the fusion
// wrote over it. The edge map is made a row at a time, never whole.
struct EdgeRows {
    uint8_t* edgeRow;
    uint8_t* rowAbove;
};

// Writes the fused picture over out, which holds a copy of the base picture
// (out may be base.data itself; it must not overlap second). With edges the
// Sobel magnitude of the base luminance replaces it in the mix. alpha
// finite (outside 0..1 the mix extrapolates, clamped). Where the processor allows, four pixels go at a time; pixelByPixel
// asks for the plain loop, which gives the same bytes.
void fuseI420(const I420Picture& base, const I420Picture& second, const SimilarityTransform& transform,
              const EdgeRows* edges, float alpha, uint8_t* out, bool pixelByPixel = false);

// KV_FUSION_RUNTIME_Run's checks and work, with the second points already in
// pixels. 1 when fused; -1 with a line on standard output when a pointer is
// null, a picture is smaller than 2 x 2, alpha is NaN or infinite, the base
// points coincide, or the edge map cannot be allocated; out is then
// untouched.
int runFusion(const I420Picture& base, const I420Picture& second, int64_t bx1, int64_t by1, int64_t sx1, int64_t sy1,
              int64_t bx2, int64_t by2, int64_t sx2, int64_t sy2, bool useEdges, float alpha, uint8_t* out);

}  // namespace fusionlib
