// Pictures to look at: the fourteen palettes as bands, and a synthetic
// thermal scene through the compression beside a plain linear stretch.
// Written to the build's screenshots directory; the tests check only that
// the library made them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "PngEncoder.h"
#include "fusionlib.h"

namespace {

void save(const std::string& name, int width, int height, const std::vector<uint8_t>& rgb, bool grey = false)
{
    const std::filesystem::path dir = CALIDRA_SCREENSHOT_DIR;
    std::filesystem::create_directories(dir);
    const std::vector<uint8_t> png = grey ? fixtures::PngEncoder::encodeGrey(width, height, rgb)
                                          : fixtures::PngEncoder::encodeRgb(width, height, rgb);
    std::ofstream file(dir / name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    ASSERT_TRUE(file.good()) << name;
}

// Palettes 0 ... 13 top to bottom, levels 0 ... 255 left to right, each
// level two pixels wide, through colorize and yuv2rgb.
TEST(ColourPictures, Palettes)
{
    constexpr int kBand = 24, kGap = 4, kWidth = 512;
    const int height = 14 * (kBand + kGap);
    std::vector<uint8_t> rgb(size_t(kWidth) * height * 3, 255);
    std::vector<uint8_t> grey(kWidth), yuv(3 * kWidth), line(3 * kWidth);
    for (int x = 0; x < kWidth; ++x) grey[x] = uint8_t(x / 2);
    for (int p = 0; p < 14; ++p) {
        FusionColorizeParams params{};
        params.palette = uint8_t(p);
        params.pixelCount = kWidth;
        params.outMax = 255;
        params.inMax = 255;
        ASSERT_EQ(colorize(grey.data(), yuv.data(), &params), 0);
        yuv2rgb(yuv.data(), line.data(), kWidth);
        for (int y = 0; y < kBand; ++y)
            std::copy(line.begin(), line.end(), rgb.begin() + (size_t(p) * (kBand + kGap) + y) * kWidth * 3);
    }
    save("palettes.png", kWidth, height, rgb);
}

// A sloping background with warm blobs, a hot edge and sensor noise, 14
// bits: left the linear stretch of the frame's range, right drcTable.
TEST(ColourPictures, CompressedGradient)
{
    constexpr int kWidth = 640, kHeight = 512;
    std::mt19937 rng(7);
    std::normal_distribution<double> noise(0.0, 8.0);
    std::vector<uint16_t> raw(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            double v = 5000 + 2500.0 * x / kWidth + 800.0 * y / kHeight + noise(rng);
            const double dx = x - 200.0, dy = y - 300.0, ex = x - 470.0, ey = y - 150.0;
            v += 3000 * std::exp(-(dx * dx + dy * dy) / (2 * 40.0 * 40.0));
            v += 600 * std::exp(-(ex * ex + ey * ey) / (2 * 90.0 * 90.0));
            if (x > 560 && y > 380) v += 5000;                                   // a hot block
            if ((x / 16 + y / 16) % 2 == 0 && x < 120 && y < 120) v += 40;      // faint texture
            raw[size_t(y) * kWidth + x] = uint16_t(std::clamp(v, 0.0, 16383.0));
        }
    std::vector<uint8_t> compressed(raw.size());
    ASSERT_EQ(drcTable(raw.data(), kWidth, kHeight, 0, compressed.data(), nullptr), 0);

    const auto [lo, hi] = std::minmax_element(raw.begin(), raw.end());
    std::vector<uint8_t> picture(size_t(2 * kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const size_t i = size_t(y) * kWidth + x;
            picture[size_t(y) * 2 * kWidth + x] = uint8_t(255.0 * (raw[i] - *lo) / std::max(*hi - *lo, 1));
            picture[size_t(y) * 2 * kWidth + kWidth + x] = compressed[i];
        }
    save("drc_gradient.png", 2 * kWidth, kHeight, picture, true);
}

}  // namespace
