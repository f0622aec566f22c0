// The pieces of the dynamic-range compression that are its own: the curve
// blend without a small-frame rule, the tone look-up, the detail gain with
// its 16-bit wrap-around, and the filter for frames with words above 14
// bits. The histogram statistics, the plateau equalisation and the 3 x 3
// filter of 14-bit frames are the picture enhancement's (ToneCurve.h,
// EnhanceContext.h), whose formulas these share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ToneCurve.h"

namespace fusionlib {

// Frames the compression's working memory is sized for.
constexpr uint16_t kDrcMaxWidth = 640;
constexpr uint16_t kDrcMaxHeight = 512;

// The curve of a frame from its histogram: bins of min(raw, 16383) / 16,
// sum of the raw words as they are. 52/64 equalised plus 12/64 linear; a
// frame whose tails meet is flat at the clamped mean. Any size from one
// pixel: under 26 pixels nothing is equalised and that share sits at the
// window's low end.
enhance::ToneCurve drcCurve(const enhance::FrameHistogram& histogram, uint16_t width, uint16_t height);

// Level of raw value r on the curve (in whole grey levels, up to 1023 for
// a host's curve): node r / 16, plus the rise to the next node over the
// 16 values between; a level or falling stretch keeps the node's level.
// Values of 16384 and more are their own level.
inline uint32_t drcToneLevel(const enhance::ToneCurve& curve, uint16_t r)
{
    if (r >= 16384) return r;
    const size_t k = r >> 4;
    const uint32_t here = curve[k], next = curve[k + 1];
    const uint32_t level = here / 64;
    if (here >= next) return level;
    return level + ((next / 64 - level) * (r & 15u)) / 16;
}

// Output byte of raw x with base layer b and tone level t: the detail
// x - b (limited to +-16383) times 24 is taken as a 16-bit two's-complement
// word and added to x; the sum, limited to 0 ... 65535, scales t by
// sum / x. Zero, which has no ratio, shows its tone level. Exact integer
// quotient, truncated and capped at 255; branch-free so rows vectorise.
inline uint8_t drcOutput(uint16_t x, uint16_t b, uint32_t t)
{
    int32_t d = int32_t(x) - int32_t(b);
    d = d > 16383 ? 16383 : d;
    d = d < -16383 ? -16383 : d;
    const int32_t gain = ((24 * d + 32768) & 0xFFFF) - 32768;
    int32_t sum = int32_t(x) + gain;
    sum = sum < 0 ? 0 : sum;
    sum = sum > 65535 ? 65535 : sum;
    // Quotients of 256 and more all show as 255, so the dividend is capped
    // at 256 x first: below 2^24 it is exact in single precision, and the
    // correctly rounded quotient of two such integers never reaches the
    // next integer when the true one falls short of it (the gap is at least
    // 1 / x > 2^-16, the rounding at most 2^-17 below 256).
    const uint32_t product = t * uint32_t(sum);
    const uint32_t cap = 256u * x;
    const float q = float(int32_t(product < cap ? product : cap)) / float(int32_t(x > 0 ? x : 1));
    const uint32_t level = x > 0 ? uint32_t(int32_t(q)) : t;
    return uint8_t(level > 255 ? 255 : level);
}

// The base layer of a frame that has words above 14 bits, where the
// picture filter's 32-bit sums would not hold: the same self-guided 3 x 3
// filter in 64 bits on the frame as it is, edges replicated. a and b are
// scratch planes of at least (width + 2) x (height + 2), base receives
// width x height values.
void drcWideBase(const uint16_t* raw, uint16_t width, uint16_t height, uint16_t* a, uint16_t* b, uint16_t* base);

}  // namespace fusionlib
