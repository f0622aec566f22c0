// The benchmarks' 14-bit scene: a sloping background, eight warm blobs and
// sensor noise, the same for a given size on every run.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

inline std::vector<uint16_t> thermalScene(int width, int height)
{
    // The fixed seed and the row-by-row draw order give the same frame for a given size on every
    // run.
    std::mt19937 rng(2024);
    std::normal_distribution<double> noise(0.0, 6.0);
    std::uniform_real_distribution<double> where(0.0, 1.0);
    struct Blob {
        double x, y, radius, heat;
    };
    std::vector<Blob> blobs;
    for (int i = 0; i < 8; ++i)
        blobs.push_back(
            {where(rng) * width, where(rng) * height, (0.02 + 0.08 * where(rng)) * width, 600 + 3000 * where(rng)});
    std::vector<uint16_t> frame(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The background rises from 6000 toward 7300 at the bottom-right corner, with noise of
            // standard deviation 6.
            double v = 6000 + 900.0 * x / width + 400.0 * y / height + noise(rng);
            for (const Blob& b : blobs) {
                const double dx = x - b.x, dy = y - b.y;
                v += b.heat * std::exp(-(dx * dx + dy * dy) / (2 * b.radius * b.radius));
            }
            // Clamping to 0..16383 before narrowing makes overlapping hot blobs saturate instead
            // of wrapping.
            frame[size_t(y) * width + x] = uint16_t(std::clamp(v, 0.0, 16383.0));
        }
    return frame;
}
