// A small I420 picture for the fusion tests, with plane accessors.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "FusionColour.h"

namespace fixtures {

// Planes lie one after another in bytes: Y at width*height bytes, then U, then V, each uv() bytes,
// with odd sizes rounded down; e.g. 5x3 gives 15 Y bytes and 2 bytes per chroma plane.
struct I420 {
    int width;
    int height;
    std::vector<uint8_t> bytes;

    I420(int w, int h, uint8_t y = 0, uint8_t u = 128, uint8_t v = 128)
        : width(w), height(h), bytes(fusionlib::i420Bytes(w, h), y)
    {
        std::fill(bytes.begin() + long(size_t(w) * size_t(h)), bytes.begin() + long(size_t(w) * size_t(h) + uv()), u);
        std::fill(bytes.begin() + long(size_t(w) * size_t(h) + uv()), bytes.end(), v);
    }
    size_t uv() const { return size_t(width / 2) * size_t(height / 2); }
    uint8_t& y(int x, int row) { return bytes[size_t(row) * size_t(width) + size_t(x)]; }
    uint8_t& u(int cx, int cy) { return bytes[size_t(width) * size_t(height) + size_t(cy) * size_t(width / 2) + size_t(cx)]; }
    // V sits exactly one chroma plane after the matching U byte.
    uint8_t& v(int cx, int cy) { return (&u(cx, cy))[uv()]; }
};

}  // namespace fixtures
