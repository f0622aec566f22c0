// The fusion's integer colour conversions at pinned values.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "FusionColour.h"

using namespace fusionlib;

namespace {

using Rgb = std::array<uint8_t, 3>;

struct BlockCase {
    std::array<Rgb, 4> pixels;  // top left, top right, bottom left, bottom right
    std::array<uint8_t, 4> y;
    uint8_t u, v;
};

// Y = (77 R + 150 G + 29 B + 128) >> 8; U and V from the block's sums.
const BlockCase kBlocks[] = {
    {{{{255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}}}, {255, 255, 255, 255}, 128, 128},
    {{{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}, {0, 0, 0, 0}, 128, 128},
    {{{{255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}}}, {77, 77, 77, 77}, 85, 255},
    {{{{0, 255, 0}, {0, 255, 0}, {0, 255, 0}, {0, 255, 0}}}, {149, 149, 149, 149}, 43, 21},
    {{{{0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}}}, {29, 29, 29, 29}, 255, 107},
    {{{{10, 20, 30}, {200, 100, 50}, {0, 255, 128}, {90, 90, 90}}}, {18, 124, 164, 90}, 114, 111},
};

TEST(FusionColourTest, RgbBlocksToI420)
{
    for (const BlockCase& c : kBlocks) {
        const Rgb* p = c.pixels.data();
        // A 3 x 3 picture: one whole block, and a last column and row that
        // have no chroma of their own. Stride with 2 spare bytes per row.
        std::vector<uint8_t> rgb(3 * 11, 0), bgr(3 * 11, 0);
        const Rgb grid[3][3] = {{p[0], p[1], {1, 2, 3}}, {p[2], p[3], {4, 5, 6}}, {{7, 8, 9}, {1, 1, 1}, {9, 9, 9}}};
        for (int row = 0; row < 3; ++row)
            for (int x = 0; x < 3; ++x)
                for (int k = 0; k < 3; ++k) {
                    rgb[size_t(row) * 11 + size_t(x) * 3 + size_t(k)] = grid[row][x][k];
                    bgr[size_t(row) * 11 + size_t(x) * 3 + size_t(2 - k)] = grid[row][x][k];
                }
        for (const auto& [pixels, order] : {std::pair{&rgb, PixelOrder::Rgb}, std::pair{&bgr, PixelOrder::Bgr}}) {
            std::vector<uint8_t> i420(i420Bytes(3, 3) + 1, 0xAB);
            ASSERT_EQ(i420Bytes(3, 3), 11u);
            rgb24ToI420(pixels->data(), 3, 3, 11, order, i420.data());
            EXPECT_EQ(i420[0], c.y[0]);
            EXPECT_EQ(i420[1], c.y[1]);
            EXPECT_EQ(i420[3], c.y[2]);
            EXPECT_EQ(i420[4], c.y[3]);
            EXPECT_EQ(i420[2], (77 * 1 + 150 * 2 + 29 * 3 + 128) >> 8);
            EXPECT_EQ(i420[9], c.u);
            EXPECT_EQ(i420[10], c.v);
            EXPECT_EQ(i420[11], 0xAB) << "wrote past the picture";
        }
    }
}

struct PixelCase {
    uint8_t y, u, v;
    uint8_t b, g, r;
};

// 16.16 fixed point: the products shifted right (rounding down), then
// clamped.
const PixelCase kPixels[] = {
    {100, 128, 128, 100, 100, 100},
    {200, 100, 150, 150, 194, 230},
    {250, 255, 255, 255, 116, 255},
    {10, 0, 0, 0, 146, 0},
    {128, 128, 255, 128, 38, 255},
    {60, 200, 128, 187, 36, 60},
};

TEST(FusionColourTest, I420ToBgr)
{
    for (const PixelCase& c : kPixels) {
        // 2 x 2: one chroma sample for all four pixels.
        const std::vector<uint8_t> i420 = {c.y, c.y, c.y, c.y, c.u, c.v};
        std::vector<uint8_t> bgr(12, 0);
        i420ToBgr24(i420.data(), 2, 2, bgr.data());
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(bgr[size_t(3 * i)], c.b) << int(c.y) << "," << int(c.u) << "," << int(c.v);
            EXPECT_EQ(bgr[size_t(3 * i + 1)], c.g) << int(c.y) << "," << int(c.u) << "," << int(c.v);
            EXPECT_EQ(bgr[size_t(3 * i + 2)], c.r) << int(c.y) << "," << int(c.u) << "," << int(c.v);
        }
    }
}

TEST(FusionColourTest, EachPixelTakesItsOwnBlocksChroma)
{
    // 4 x 4, four blocks: U 0, 64, 192, 255 and V neutral.
    std::vector<uint8_t> i420(24, 128);
    const uint8_t us[4] = {0, 64, 192, 255};
    for (int i = 0; i < 4; ++i) i420[size_t(16 + i)] = us[i];
    std::vector<uint8_t> bgr(48, 0);
    i420ToBgr24(i420.data(), 4, 4, bgr.data());
    auto blue = [&bgr](int x, int y) { return int(bgr[size_t(y * 4 + x) * 3]); };
    EXPECT_EQ(blue(1, 1), 0);    // 128 + floor(-226.8)
    EXPECT_EQ(blue(2, 0), 14);   // 128 + floor(-113.4)
    EXPECT_EQ(blue(1, 2), 241);  // 128 + floor(113.4)
    EXPECT_EQ(blue(3, 3), 255);
}

}  // namespace
