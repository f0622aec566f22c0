// The fusion's two colour conversions, both in integer arithmetic:
// 8-bit RGB to I420 for the pictures going in, I420 to BGR24 (full range,
// 16.16 fixed point) for the canvas coming out.
//
// I420: the Y plane (width x height), then the U and V planes
// (width / 2) x (height / 2) each.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fusionlib {

// Bytes of an I420 picture; its chroma planes start at width * height and
// width * height + (width / 2) * (height / 2).
size_t i420Bytes(int width, int height);

enum class PixelOrder { Rgb, Bgr };

// Y = (77 R + 150 G + 29 B + 128) >> 8 per pixel; over each whole 2 x 2
// block with channel sums SR, SG, SB:
//   U = ((128 SB - 85 SG - 43 SR + 511) >> 10) + 128
//   V = ((128 SR - 107 SG - 21 SB + 511) >> 10) + 128.
// With an odd width or height the last column or row has no chroma of its
// own. pixels: rows of width x 3 bytes, stride bytes apart. i420 receives
// i420Bytes(width, height) bytes.
void rgb24ToI420(const uint8_t* pixels, int width, int height, size_t stride, PixelOrder order, uint8_t* i420);

// B = Y + (116129 (U - 128) >> 16), G = Y - ((22553 (U - 128) + 46801 (V - 128)) >> 16),
// R = Y + (91881 (V - 128) >> 16), each clamped to 0..255. width and height
// even; bgr receives width x height x 3 bytes.
void i420ToBgr24(const uint8_t* i420, int width, int height, uint8_t* bgr);

}  // namespace fusionlib
