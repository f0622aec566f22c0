// Linear 16-bit to 8-bit grey conversion with 20 % tails.
#pragma once

#include <cstdint>

namespace fusionlib {

// Bins of the 16-bit histogram a conversion works in.
constexpr unsigned kGreyBins = 65536;

// Maps src (width * height values) around the middle of its 20 % tails:
// dst = 118 + gain * (value - (low + high) / 2), truncated and saturated to
// 0..255; shifted = value - 32768. histogram is the caller's workspace of
// kGreyBins words (overwritten), so that a per-frame caller does not allocate.
// Null src, dst or shifted: -1 with its line.
int greyStretch(const uint16_t* src, double* shifted, unsigned width, unsigned height, float gain, uint8_t* dst,
                uint32_t* histogram);

// The same with a histogram of its own.
int HM_gcABClin(const uint16_t* src, double* shifted, unsigned width, unsigned height, float gain, uint8_t* dst);

}  // namespace fusionlib
