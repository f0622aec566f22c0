// The dynamic-range compression written out as its steps read, for
// comparing whole pictures: nested loops, 64-bit unsigned integers for the
// curve, no code shared with the library. Where the steps would divide by
// zero or count outside the histogram, the sound reading: raw words of
// 16384 and more count in the top bin, an empty equalisation (fewer than
// 26 pixels) stays at the window's low end, a raw 0 shows its tone level.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace drcref {

using Curve = std::vector<uint16_t>;  // 1025 entries, 1/64 grey levels

inline Curve BuildCurve(const std::vector<uint16_t>& raw, int width, int height)
{
    const uint64_t n = uint64_t(width) * uint64_t(height);
    std::vector<uint64_t> H(1025, 0);
    uint64_t sum = 0;
    for (uint16_t r : raw) {
        H[std::min<uint64_t>(r / 16, 1023) + 1] += 1;
        sum += r;
    }
    const uint64_t T = n / 800 + 1;
    int lower = 0, upper = 0;
    uint64_t acc = 0;
    for (int i = 0; i <= 1024; ++i) {
        acc += H[i];
        if (acc >= T) {
            lower = i;
            break;
        }
    }
    acc = 0;
    for (int j = 1024; j >= 0; --j) {
        acc += H[j];
        if (acc >= T) {
            upper = j;
            break;
        }
    }
    uint64_t m = (sum / n) / 64;
    if (m <= 100) m = 100;
    if (m >= 200) m = 200;
    uint64_t s = uint64_t(upper - lower) * 96 / 16;
    if (s > 254) s = 255;
    const uint64_t lo = s / 2 < m ? m - s / 2 : 0;
    const uint64_t hi = std::min<uint64_t>(m + s / 2, 255);

    Curve curve(1025);
    if (upper == lower) {
        for (auto& e : curve) e = uint16_t(m * 64);
        return curve;
    }
    std::vector<uint64_t> L(1025);
    const uint64_t slope = (hi - lo) * 1024 / uint64_t(upper - lower);
    for (int e = 0; e <= 1024; ++e) {
        if (e < lower)
            L[e] = lo;
        else if (e <= upper)
            L[e] = lo + slope * uint64_t(e - lower) / 1024;
    }
    for (int e = upper + 1; e <= 1024; ++e) L[e] = L[upper];

    const uint64_t P = uint16_t(n / 26);
    uint64_t sparse = 0;
    for (int i = lower; i <= upper; ++i)
        if (H[i] < 2) ++sparse;
    std::vector<uint64_t> K(1025);
    uint64_t v = 0, S = 0;
    for (int i = 0; i <= 1024; ++i) {
        K[i] = std::min(H[i], P);
        if (H[i] > P) ++v;
        S += K[i];
    }
    for (int i = upper + 1; i <= 1024; ++i) K[i] = 0;
    uint64_t A = uint64_t(upper - lower) - sparse - v + 1;
    if (A == 0) A = 1;
    const uint64_t R = n - S;
    const uint64_t W = P * v == S ? 1 : S - P * v;
    const uint64_t share = R * 8192 / W;
    const uint64_t even = R * 8192 / A;
    for (int i = lower; i <= 1024; ++i)
        if (K[i] != 0) K[i] = std::min(K[i] + share * K[i] / 16384 + even / 16384, P);
    std::vector<uint64_t> Q(1025, 0);
    for (int i = lower; i <= 1024; ++i) Q[i] = (i > lower ? Q[i - 1] : 0) + K[i];
    const uint64_t N = Q[1024];
    for (int i = 0; i <= 1024; ++i) {
        const uint64_t E = N == 0 ? lo : lo + (((hi - lo) * 1048576 / N) * Q[i]) / 1048576;
        curve[i] = uint16_t(52 * E + 12 * L[i]);
    }
    return curve;
}

inline int64_t Tone(const Curve& T, uint16_t r)
{
    if (r >= 16384) return r;
    const int k = r / 16, f = r - 16 * k;
    if (T[k] >= T[k + 1]) return T[k] / 64;
    return T[k] / 64 + ((T[k + 1] / 64 - T[k] / 64) * f) / 16;
}

// The picture of a frame through a given curve.
inline std::vector<uint8_t> Map(const std::vector<uint16_t>& raw, int width, int height, const Curve& T)
{
    // Padded frame: two pixels of border on every side, copies of the edge.
    const auto padded = [&](int row, int column) -> uint64_t {
        const int y = std::clamp(row - 2, 0, height - 1), x = std::clamp(column - 2, 0, width - 1);
        return raw[size_t(y) * width + x];
    };
    // Filter planes: (height + 2) x (width + 2), position (r, c) for the
    // window centred on padded (r + 1, c + 1).
    const int qw = width + 2, qh = height + 2;
    std::vector<int64_t> a(size_t(qw) * qh), b(size_t(qw) * qh);
    for (int r = 0; r < qh; ++r)
        for (int c = 0; c < qw; ++c) {
            uint64_t sx = 0, sxx = 0;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    const uint64_t x = padded(r + i, c + j);
                    sx += x;
                    sxx += x * x;
                }
            const int64_t mu = int64_t((sx * 455) >> 12);
            const int64_t nu = int64_t((sxx * 455) >> 12);
            int64_t var = nu - mu * mu;
            if (uint64_t(var) > 0x7FFFE) var = 0x7FFFF;
            const int64_t gain = var * 16384 / (var + 51200);
            a[size_t(r) * qw + c] = gain;
            b[size_t(r) * qw + c] = mu - ((mu * gain) >> 14);
        }
    std::vector<uint8_t> out(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int64_t sa = 0, sb = 0;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    sa += a[size_t(y + i) * qw + x + j];
                    sb += b[size_t(y + i) * qw + x + j];
                }
            const uint16_t v = raw[size_t(y) * width + x];
            // Single precision, the means as sum x 455 / 4096.
            const float meanA = float(sa) * (455.0f / 4096.0f);
            const float meanB = float(sb) * (455.0f / 4096.0f);
            const float baseF = meanA * float(v) / 16384.0f + meanB + 0.5f;
            const int64_t base = std::min<int64_t>(int64_t(baseF), 16383);
            int64_t d = std::clamp<int64_t>(int64_t(v) - base, -16383, 16383);
            const int16_t wrapped = int16_t(uint16_t(uint64_t(24 * d) & 0xFFFF));
            const int64_t enhanced = std::clamp<int64_t>(int64_t(v) + wrapped, 0, 65535);
            const int64_t tone = Tone(T, v);
            const int64_t level = v == 0 ? tone : tone * enhanced / v;
            out[size_t(y) * width + x] = uint8_t(std::clamp<int64_t>(level, 0, 255));
        }
    return out;
}

}  // namespace drcref
