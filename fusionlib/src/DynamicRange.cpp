#include "DynamicRange.h"

#include <algorithm>

namespace fusionlib {

enhance::ToneCurve drcCurve(const enhance::FrameHistogram& histogram, uint16_t width, uint16_t height)
{
    const enhance::ToneStats stats = enhance::ComputeToneStats(histogram, width, height);
    enhance::ToneCurve curve;
    if (stats.hi == stats.lo) {
        curve.fill(uint16_t(stats.centre * 64));
        return curve;
    }
    // With fewer than 26 pixels the plateau is 0, nothing survives the
    // clipping and the equalisation stays at the window's low end.
    const enhance::NodeTable equalised = enhance::PlateauEqualise(histogram.bins, stats);
    for (size_t k = 0; k < enhance::kToneNodes; ++k) curve[k] = uint16_t(52 * equalised[k] + 12 * stats.ramp[k]);
    return curve;
}

void drcWideBase(const uint16_t* raw, uint16_t width, uint16_t height, uint16_t* a, uint16_t* b, uint16_t* base)
{
    // Padded coordinates run from -2 to size + 1; the border repeats the edge.
    const auto at = [&](long row, long column) -> uint64_t {
        row = std::clamp(row, 0L, long(height) - 1);
        column = std::clamp(column, 0L, long(width) - 1);
        return raw[size_t(row) * width + size_t(column)];
    };
    const size_t planeWidth = size_t(width) + 2;
    for (long r = -1; r <= long(height); ++r)
        for (long c = -1; c <= long(width); ++c) {
            uint64_t sum = 0, squares = 0;
            for (long i = -1; i <= 1; ++i)
                for (long j = -1; j <= 1; ++j) {
                    const uint64_t v = at(r + i, c + j);
                    sum += v;
                    squares += v * v;
                }
            const int64_t mean = int64_t((sum * 455) >> 12);
            int64_t var = int64_t((squares * 455) >> 12) - mean * mean;
            if (var < 0 || var > 0x7FFFE) var = 0x7FFFF;
            const int64_t gain = var * 16384 / (var + 51200);
            const size_t at2 = size_t(r + 1) * planeWidth + size_t(c + 1);
            a[at2] = uint16_t(gain);
            b[at2] = uint16_t(mean - ((mean * gain) >> 14));
        }
    // The base layer in single precision, in the picture filter's order, so
    // both give the same value wherever both apply.
    constexpr float kNinth = 455.0f / 4096.0f;
    constexpr float kUnit = 1.0f / 16384.0f;
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x) {
            int32_t sa = 0, sb = 0;
            for (size_t i = 0; i < 3; ++i)
                for (size_t j = 0; j < 3; ++j) {
                    sa += a[(y + i) * planeWidth + x + j];
                    sb += b[(y + i) * planeWidth + x + j];
                }
            const float v =
                float(sa) * kNinth * float(int32_t(raw[y * width + x])) * kUnit + float(sb) * kNinth + 0.5f;
            base[y * width + x] = uint16_t(std::min(int32_t(v), int32_t(16383)));
        }
}

}  // namespace fusionlib
