/*
 * Converts between packed 8-bit RGB or BGR pixels and planar I420 in integer arithmetic only.
 * rgb24ToI420 writes the full-size Y plane first, then averages each whole 2 x 2 block into one U
 * and one V byte. i420ToBgr24 reverses this, reusing each chroma byte for every pixel of its
 * block. Both directions place the U and V planes at the offsets that i420Bytes adds up, so one
 * buffer sized by it serves either direction.
 */
#include "FusionColour.h"

#include <algorithm>

namespace fusionlib {

size_t i420Bytes(int width, int height)
{
    // The chroma sizes truncate, so a 5 x 3 picture needs 15 + 2 x 2 x 1 = 19 bytes.
    return size_t(width) * size_t(height) + 2 * size_t(width / 2) * size_t(height / 2);
}

void rgb24ToI420(const uint8_t* pixels, int width, int height, size_t stride, PixelOrder order, uint8_t* i420)
{
    // r is the red byte's offset inside each 3-byte pixel and blue sits at the opposite end; green
    // is in the middle for both orders.
    const int r = order == PixelOrder::Rgb ? 0 : 2;
    const int b = 2 - r;
    uint8_t* yPlane = i420;
    for (int y = 0; y < height; ++y) {
        const uint8_t* p = pixels + size_t(y) * stride;
        uint8_t* out = yPlane + size_t(y) * size_t(width);
        // The weights sum to 256, so white keeps its level: (256 x 255 + 128) >> 8 = 255.
        for (int x = 0; x < width; ++x, p += 3) out[x] = uint8_t((77 * p[r] + 150 * p[1] + 29 * p[b] + 128) >> 8);
    }

    const int cw = width / 2, ch = height / 2;
    uint8_t* uPlane = i420 + size_t(width) * size_t(height);
    uint8_t* vPlane = uPlane + size_t(cw) * size_t(ch);
    for (int cy = 0; cy < ch; ++cy) {
        const uint8_t* top = pixels + size_t(2 * cy) * stride;
        const uint8_t* bottom = top + stride;
        for (int cx = 0; cx < cw; ++cx) {
            const uint8_t* t = top + 6 * cx;
            const uint8_t* u = bottom + 6 * cx;
            // Each sum covers four pixels and reaches at most 1020, so the >> 10 divides by 4 x
            // 256 in one step. In a grey block SR = SG = SB, the coefficients of each formula
            // cancel, and the byte lands on 128.
            const int sr = t[r] + t[3 + r] + u[r] + u[3 + r];
            const int sg = t[1] + t[4] + u[1] + u[4];
            const int sb = t[b] + t[3 + b] + u[b] + u[3 + b];
            const size_t at = size_t(cy) * size_t(cw) + size_t(cx);
            uPlane[at] = uint8_t(((128 * sb - 85 * sg - 43 * sr + 511) >> 10) + 128);
            vPlane[at] = uint8_t(((128 * sr - 107 * sg - 21 * sb + 511) >> 10) + 128);
        }
    }
}

void i420ToBgr24(const uint8_t* i420, int width, int height, uint8_t* bgr)
{
    const int cw = width / 2;
    const uint8_t* yPlane = i420;
    const uint8_t* uPlane = i420 + size_t(width) * size_t(height);
    const uint8_t* vPlane = uPlane + size_t(cw) * size_t(height / 2);
    for (int y = 0; y < height; ++y) {
        const uint8_t* yRow = yPlane + size_t(y) * size_t(width);
        const uint8_t* uRow = uPlane + size_t(y / 2) * size_t(cw);
        const uint8_t* vRow = vPlane + size_t(y / 2) * size_t(cw);
        uint8_t* out = bgr + size_t(y) * size_t(width) * 3;
        for (int x = 0; x < width; ++x, out += 3) {
            const int luma = yRow[x];
            const int u = uRow[x / 2] - 128;
            const int v = vRow[x / 2] - 128;
            // Zero chroma leaves all three channels equal to luma; the clamp stops, for example, Y
            // 255 with V - 128 = 127 from wrapping past 255.
            out[0] = uint8_t(std::clamp(luma + ((116129 * u) >> 16), 0, 255));
            out[1] = uint8_t(std::clamp(luma - ((22553 * u + 46801 * v) >> 16), 0, 255));
            out[2] = uint8_t(std::clamp(luma + ((91881 * v) >> 16), 0, 255));
        }
    }
}

}  // namespace fusionlib
