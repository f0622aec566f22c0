// Placing the fused picture on the fixed 1280 x 960 canvas that `fusion`
// hands out: a window of the canvas shows the fused picture shifted by the
// source offset; the rest is black (Y 0, U = V = 128).
#pragma once

#include <cstdint>

#include "ThermalJpegReader.h"

namespace fusionlib {

constexpr int kCanvasWidth = 1280;
constexpr int kCanvasHeight = 960;

// Canvas pixel (x, y) inside [xmin, xmax] x [ymin, ymax] shows fused pixel
// (x + ox, y + oy). 64-bit: the terms come from the file unchecked.
struct CanvasWindow {
    int64_t ox = 0, oy = 0;
    int64_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// ox = params[12] rounded down to even, oy = params[13];
// xmin = (params[8] rounded down to even) - ox,
// xmax = 1279 + params[10] - params[14] - (params[8] odd) + (params[12] odd),
// ymin = params[9] - oy, ymax = 959 + params[11] - params[15].
CanvasWindow canvasWindow(const FusionParams& params);

// Writes the canvas (kCanvasWidth x kCanvasHeight I420) from the fused I420
// picture. A canvas pixel shows the fused one only when it is inside the
// window and the shifted position is inside the fused picture; a chroma
// block follows its odd/odd pixel, as in the fusion itself.
void placeOnCanvas(const uint8_t* fusedI420, int fusedWidth, int fusedHeight, const CanvasWindow& window,
                   uint8_t* canvasI420);

}  // namespace fusionlib
