/*
 * Copies the fused I420 picture into the fixed canvas through a window derived from the
 * registration. shownSpan clips one canvas row against the window and the fused picture's bounds;
 * placeOnCanvas applies it to every luma row, then to each chroma block at its odd/odd pixel,
 * filling everything outside with Y 0 and chroma 128.
 */
#include "FusionCanvas.h"

#include <algorithm>
#include <cstring>

namespace fusionlib {

namespace {

// Clears the low bit, so odd negatives go down too: -3 becomes -4.
int64_t downToEven(int64_t v)
{
    return v - (v & 1);
}

// The canvas columns [lo, hi] of row y that show the fused picture; empty
// (lo > hi) when none does.
struct Span {
    int64_t lo, hi;
};

Span shownSpan(const CanvasWindow& w, int64_t y, int fusedWidth, int fusedHeight)
{
    const int64_t sourceY = y + w.oy;
    if (y < w.ymin || y > w.ymax || sourceY < 0 || sourceY >= fusedHeight) return {1, 0};
    // Columns also clip so x + ox stays in [0, fusedWidth - 1]: with xmin 10 and ox -20, lo is
    // max(0, 10, 20) = 20.
    return {std::max({int64_t(0), w.xmin, -w.ox}), std::min({int64_t(kCanvasWidth - 1), w.xmax, fusedWidth - 1 - w.ox})};
}

}  // namespace

CanvasWindow canvasWindow(const FusionParams& p)
{
    CanvasWindow w;
    // An even ox keeps each canvas column's parity in the fused picture, so chroma blocks stay
    // aligned.
    w.ox = downToEven(p[12]);
    w.oy = p[13];
    w.xmin = downToEven(p[8]) - w.ox;
    w.xmax = int64_t(kCanvasWidth - 1) + p[10] - p[14] - (p[8] & 1) + (p[12] & 1);
    w.ymin = int64_t(p[9]) - w.oy;
    w.ymax = int64_t(kCanvasHeight - 1) + p[11] - p[15];
    return w;
}

void placeOnCanvas(const uint8_t* fused, int fusedWidth, int fusedHeight, const CanvasWindow& window, uint8_t* canvas)
{
    const size_t fw = size_t(fusedWidth);
    for (int y = 0; y < kCanvasHeight; ++y) {
        uint8_t* out = canvas + size_t(y) * kCanvasWidth;
        const Span span = shownSpan(window, y, fusedWidth, fusedHeight);
        if (span.lo > span.hi) {
            std::memset(out, 0, kCanvasWidth);
            continue;
        }
        // lo and hi lie within 0 ... 1279, so the three writes cover the row exactly.
        std::memset(out, 0, size_t(span.lo));
        std::memcpy(out + span.lo, fused + size_t(y + window.oy) * fw + size_t(span.lo + window.ox),
                    size_t(span.hi - span.lo + 1));
        std::memset(out + span.hi + 1, 0, size_t(kCanvasWidth - 1 - span.hi));
    }

    const int fcw = fusedWidth / 2, fch = fusedHeight / 2;
    const uint8_t* fusedU = fused + fw * size_t(fusedHeight);
    const uint8_t* fusedV = fusedU + size_t(fcw) * size_t(fch);
    constexpr int ccw = kCanvasWidth / 2, cch = kCanvasHeight / 2;
    uint8_t* canvasU = canvas + size_t(kCanvasWidth) * kCanvasHeight;
    uint8_t* canvasV = canvasU + size_t(ccw) * cch;
    for (int cy = 0; cy < cch; ++cy) {
        const int64_t y = 2 * cy + 1;
        const Span span = shownSpan(window, y, fusedWidth, fusedHeight);
        // An odd size's last column or row shares the chroma block before it.
        const size_t sourceRow = size_t(std::min<int64_t>((y + window.oy) / 2, fch - 1)) * size_t(fcw);
        for (int cx = 0; cx < ccw; ++cx) {
            const int64_t x = 2 * cx + 1;
            const size_t at = size_t(cy) * ccw + size_t(cx);
            if (x < span.lo || x > span.hi) {
                canvasU[at] = 128;
                canvasV[at] = 128;
                continue;
            }
            // For fused width 5, fcw is 2; source column 4 gives 2, clamped to 1.
            const size_t source = sourceRow + size_t(std::min<int64_t>((x + window.ox) / 2, fcw - 1));
            canvasU[at] = fusedU[source];
            canvasV[at] = fusedV[source];
        }
    }
}

}  // namespace fusionlib
