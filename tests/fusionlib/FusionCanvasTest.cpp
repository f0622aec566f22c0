// The canvas: its window from the registration, and which fused pixel each
// canvas pixel shows, never one beyond the fused picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "FusionCanvas.h"
#include "I420Fixture.h"

using namespace fusionlib;
using fixtures::I420;

namespace {

struct WindowCase {
    const char* name;
    std::vector<std::pair<int, int32_t>> params;  // index, value; the rest 0
    CanvasWindow want;
};

FusionParams paramsOf(const std::vector<std::pair<int, int32_t>>& set)
{
    FusionParams p{};
    for (const auto& [index, value] : set) p[size_t(index)] = value;
    return p;
}

const WindowCase kWindows[] = {
    {"all zero", {}, {0, 0, 0, 1279, 0, 959}},
    {"odd left term and offset", {{8, 3}, {12, 5}}, {4, 0, -2, 1279, 0, 959}},
    {"negative odd terms round down", {{8, -3}, {12, -1}}, {-2, 0, -2, 1279, 0, 959}},
    {"even offset, odd left", {{8, 1}, {12, 6}}, {6, 0, -6, 1278, 0, 959}},
    {"right and bottom terms and reductions", {{9, 7}, {10, 20}, {11, 10}, {13, 3}, {14, 5}, {15, 30}},
     {0, 3, 0, 1294, 4, 939}},
    {"extremes do not overflow", {{8, INT32_MIN}, {12, INT32_MAX}, {10, INT32_MAX}, {14, INT32_MIN}},
     {int64_t(INT32_MAX) - 1, 0, int64_t(INT32_MIN) - (int64_t(INT32_MAX) - 1),
      1279 + int64_t(INT32_MAX) - int64_t(INT32_MIN) + 1, 0, 959}},
};

TEST(FusionCanvasTest, WindowFromTheRegistration)
{
    for (const WindowCase& c : kWindows) {
        const CanvasWindow w = canvasWindow(paramsOf(c.params));
        EXPECT_EQ(w.ox, c.want.ox) << c.name;
        EXPECT_EQ(w.oy, c.want.oy) << c.name;
        EXPECT_EQ(w.xmin, c.want.xmin) << c.name;
        EXPECT_EQ(w.xmax, c.want.xmax) << c.name;
        EXPECT_EQ(w.ymin, c.want.ymin) << c.name;
        EXPECT_EQ(w.ymax, c.want.ymax) << c.name;
    }
}

// Every fused pixel and chroma sample says where it came from.
I420 labelled(int width, int height)
{
    I420 p(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p.y(x, y) = uint8_t(1 + (x * 7 + y * 3) % 250);
    for (int cy = 0; cy < height / 2; ++cy)
        for (int cx = 0; cx < width / 2; ++cx) {
            p.u(cx, cy) = uint8_t(1 + (cx + 2 * cy) % 250);
            p.v(cx, cy) = uint8_t(1 + (3 * cx + cy) % 250);
        }
    return p;
}

struct Shown {
    int x, y;    // canvas pixel
    int fx, fy;  // fused pixel it shows; -1: black
};

struct PlaceCase {
    const char* name;
    int fusedWidth, fusedHeight;
    std::vector<std::pair<int, int32_t>> params;
    std::vector<Shown> pixels;
    std::vector<Shown> blocks;  // chroma: canvas block, fused block (-1: neutral)
};

const PlaceCase kPlacements[] = {
    // A visible picture smaller than the canvas: the rest of the canvas is
    // black, not whatever lies behind the fused picture.
    {"fused picture smaller than the canvas",
     640,
     480,
     {},
     {{0, 0, 0, 0}, {639, 479, 639, 479}, {640, 0, -1, -1}, {0, 480, -1, -1}, {1279, 959, -1, -1}},
     {{319, 239, 319, 239}, {320, 0, -1, -1}, {0, 240, -1, -1}}},
    {"source offset",
     640,
     480,
     {{12, 101}, {13, -10}},
     {{0, 9, -1, -1}, {0, 10, 100, 0}, {539, 10, 639, 0}, {540, 10, -1, -1}, {10, 489, 110, 479}, {10, 490, -1, -1}},
     {{0, 5, 50, 0}, {269, 5, 319, 0}, {270, 5, -1, -1}, {0, 4, -1, -1}}},
    // The window cuts the fused picture; a chroma block follows its odd/odd
    // pixel, so a block half inside the window is neutral when that pixel
    // is out, coloured when it is in.
    {"window",
     1280,
     960,
     {{8, 2}, {9, 1}, {14, 4}, {15, 2}},
     {{1, 5, -1, -1}, {2, 5, 2, 5}, {5, 0, -1, -1}, {1275, 957, 1275, 957}, {1276, 5, -1, -1}, {5, 958, -1, -1}},
     {{0, 0, -1, -1}, {1, 0, 1, 0}, {638, 478, -1, -1}, {637, 478, 637, 478}, {637, 479, -1, -1}}},
    // An odd fused height: the last row shares the chroma of the row above.
    {"odd fused height",
     640,
     481,
     {{13, 1}},
     {{3, 479, 3, 480}, {3, 480, -1, -1}},
     {{1, 239, 1, 239}, {1, 238, 1, 239}}},
};

TEST(FusionCanvasTest, EachCanvasPixelShowsItsFusedPixelOrBlack)
{
    for (const PlaceCase& c : kPlacements) {
        I420 fused = labelled(c.fusedWidth, c.fusedHeight);
        I420 canvas(kCanvasWidth, kCanvasHeight, 0xFF, 0xFF, 0xFF);  // no label is 255
        placeOnCanvas(fused.bytes.data(), c.fusedWidth, c.fusedHeight, canvasWindow(paramsOf(c.params)),
                      canvas.bytes.data());
        for (const Shown& s : c.pixels)
            EXPECT_EQ(canvas.y(s.x, s.y), s.fx < 0 ? 0 : fused.y(s.fx, s.fy)) << c.name << " pixel " << s.x << "," << s.y;
        for (const Shown& s : c.blocks) {
            EXPECT_EQ(canvas.u(s.x, s.y), s.fx < 0 ? 128 : fused.u(s.fx, s.fy)) << c.name << " block " << s.x << "," << s.y;
            EXPECT_EQ(canvas.v(s.x, s.y), s.fx < 0 ? 128 : fused.v(s.fx, s.fy)) << c.name << " block " << s.x << "," << s.y;
        }
        for (uint8_t b : canvas.bytes) ASSERT_NE(b, 0xFF) << c.name << ": a canvas byte left unwritten";
    }
}

}  // namespace
