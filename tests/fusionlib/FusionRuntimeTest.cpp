// The I420 fusion: the transform from two point pairs (degenerate pairs
// included), the edge map, and fused pixels at places worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "FusionRuntime.h"
#include "I420Fixture.h"
#include "fusionlib.h"

using namespace fusionlib;
using fixtures::I420;

namespace {

struct Pair {
    int bx, by, sx, sy;
};

struct TransformCase {
    const char* name;
    Pair p1, p2;
};

// A similarity is z' = m z + c over complex numbers: the reference the
// transform is held to.
std::complex<double> reference(const TransformCase& c, double x, double y)
{
    const std::complex<double> b1(c.p1.bx, c.p1.by), b2(c.p2.bx, c.p2.by);
    const std::complex<double> s1(c.p1.sx, c.p1.sy), s2(c.p2.sx, c.p2.sy);
    const std::complex<double> m = (s1 - s2) / (b1 - b2);
    return m * (std::complex<double>(x, y) - b1) + s1;
}

const TransformCase kTransforms[] = {
    {"translation", {10, 20, 3, 5}, {50, 20, 43, 5}},
    {"half scale", {0, 0, -1, 0}, {2, 0, 0, 0}},
    {"rotation and scale", {10, 10, 100, 100}, {30, 40, 70, 150}},
    // The base points one above the other: the usual form divides by zero.
    {"vertical pair, identity", {5, 2, 5, 2}, {5, 10, 5, 10}},
    {"vertical pair, quarter turn", {100, 50, 20, 30}, {100, 90, 0, 30}},
    {"registration of a 640 x 512 camera", {166, 102, 4, 4}, {1114, 858, 636, 508}},
};

TEST(FusionTransformTest, MapsBothPointsAndKeepsShapes)
{
    for (const TransformCase& c : kTransforms) {
        SimilarityTransform t;
        ASSERT_TRUE(similarityFromPoints(c.p1.bx, c.p1.by, c.p1.sx, c.p1.sy, c.p2.bx, c.p2.by, c.p2.sx, c.p2.sy, t))
            << c.name;
        for (const auto& [x, y] : {std::pair{double(c.p1.bx), double(c.p1.by)},
                                   std::pair{double(c.p2.bx), double(c.p2.by)}, std::pair{7.0, -3.0},
                                   std::pair{200.0, 100.0}}) {
            const std::complex<double> want = reference(c, x, y);
            const double xs = t.d * x - t.a * y + t.g;
            const double ys = t.a * x + t.d * y + t.f;
            const double tolerance = 1e-3 * (1 + std::abs(want));
            EXPECT_NEAR(xs, want.real(), tolerance) << c.name << " at " << x << "," << y;
            EXPECT_NEAR(ys, want.imag(), tolerance) << c.name << " at " << x << "," << y;
        }
    }
}

TEST(FusionTransformTest, CoincidentBasePointsFixNothing)
{
    SimilarityTransform t;
    EXPECT_FALSE(similarityFromPoints(4, 4, 0, 0, 4, 4, 9, 9, t));
    EXPECT_FALSE(similarityFromPoints(0, 0, 0, 0, 0, 0, 0, 0, t));  // a registration of all zeros
    // Coincident thermal points are a transform, if a useless one: all to one point.
    ASSERT_TRUE(similarityFromPoints(0, 0, 7, 9, 10, 0, 7, 9, t));
    EXPECT_EQ(t.d * 3 - t.a * 5 + t.g, 7.0f);
    // Values no picture has, as a hostile file may hold them: finite, no overflow.
    const int64_t big = int64_t(std::numeric_limits<int32_t>::max()) * 8 + 4;
    ASSERT_TRUE(similarityFromPoints(-2147483647 - 1, 0, big, -big, 2147483647, 5, -big, big, t));
    EXPECT_TRUE(std::isfinite(t.d) && std::isfinite(t.a));
}

// The centre of a 3 x 3 neighbourhood (rows top to bottom).
struct EdgeCase {
    const char* name;
    uint8_t n[9];
    uint8_t centre;
};

const EdgeCase kEdges[] = {
    {"flat", {90, 90, 90, 90, 90, 90, 90, 90, 90}, 0},
    {"vertical step of 10", {100, 100, 110, 100, 100, 110, 100, 100, 110}, 40},
    {"horizontal step of 10", {110, 110, 110, 100, 100, 100, 100, 100, 100}, 40},
    {"step of 100, capped", {0, 0, 100, 0, 0, 100, 0, 0, 100}, 255},
    {"bright corner", {100, 0, 0, 0, 0, 0, 0, 0, 0}, 141},  // sqrt(20000) = 141.4
    {"rounded up", {0, 0, 0, 0, 0, 1, 0, 1, 0}, 3},         // sqrt(8) = 2.83
    {"rounded down", {0, 0, 0, 0, 0, 1, 0, 0, 0}, 2},       // sqrt(4)
    {"at the cap", {0, 0, 0, 0, 0, 127, 0, 0, 1}, 255},  // gx 255, gy 1
    {"diagonal far above the cap", {0, 0, 255, 0, 0, 0, 0, 0, 0}, 255},
};

TEST(FusionEdgeMapTest, SobelMagnitudeRoundedAndCapped)
{
    for (const EdgeCase& c : kEdges) {
        uint8_t edges[9];
        std::fill(std::begin(edges), std::end(edges), 0xAA);
        sobelEdgeMap(c.n, 3, 3, edges);
        EXPECT_EQ(int(edges[4]), int(c.centre)) << c.name;
        for (int i : {0, 1, 2, 3, 5, 6, 7, 8}) EXPECT_EQ(edges[i], 0) << c.name << " border " << i;
    }
}

// Every gradient pair whose sum is even (the Sobel kernels' weights are all
// even in sum, so no other pair occurs) up to 255 each: the magnitude rounded
// half up, capped at 255.
TEST(FusionEdgeMapTest, EveryGradientRounds)
{
    for (int gx = 0; gx <= 255; ++gx)
        for (int gy = gx % 2; gy <= 255; gy += 2) {
            // Bottom right adds (1, 1), top right (1, -1), bottom left (-1, 1).
            const int s = (gx + gy) / 2, t = (gx - gy) / 2;
            uint8_t n[9] = {};
            n[8] = uint8_t(s);
            if (t >= 0)
                n[2] = uint8_t(t);
            else
                n[6] = uint8_t(-t);
            uint8_t edges[9];
            sobelEdgeMap(n, 3, 3, edges);
            const int want = std::min(255, int(std::floor(std::sqrt(double(gx * gx + gy * gy)) + 0.5)));
            ASSERT_EQ(int(edges[4]), want) << gx << "," << gy;
        }
}

// A wide noise picture, so that the eight-at-a-time loop and the tail both
// run, against the magnitude worked out here in double precision.
TEST(FusionEdgeMapTest, WideNoiseMatchesTheFormula)
{
    std::mt19937 rng(11);
    const int w = 45, h = 6;
    std::vector<uint8_t> plane(size_t(w) * h);
    for (uint8_t& b : plane) b = uint8_t(rng() % 4 == 0 ? rng() : 100 + rng() % 20);
    std::vector<uint8_t> edges(plane.size(), 0xAA);
    sobelEdgeMap(plane.data(), w, h, edges.data());
    auto p = [&](int x, int y) { return int(plane[size_t(y) * w + size_t(x)]); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int want = 0;
            if (x > 0 && y > 0 && x + 1 < w && y + 1 < h) {
                const int gx = p(x + 1, y - 1) + 2 * p(x + 1, y) + p(x + 1, y + 1) - p(x - 1, y - 1) -
                               2 * p(x - 1, y) - p(x - 1, y + 1);
                const int gy = p(x - 1, y + 1) + 2 * p(x, y + 1) + p(x + 1, y + 1) - p(x - 1, y - 1) -
                               2 * p(x, y - 1) - p(x + 1, y - 1);
                want = std::min(255, int(std::floor(std::sqrt(double(gx * gx + gy * gy)) + 0.5)));
            }
            ASSERT_EQ(int(edges[size_t(y) * w + size_t(x)]), want) << x << "," << y;
        }
}

// Runs the exported function with the second points in pixels.
int run(const I420& base, const I420& second, Pair p1, Pair p2, I420& out, bool useEdges, float alpha)
{
    return KV_FUSION_RUNTIME_Run(base.width, base.height, second.width, second.height, p1.bx, p1.by, p1.sx, p1.sy,
                                 p2.bx, p2.by, p2.sx, p2.sy, base.bytes.data(), second.bytes.data(), out.bytes.data(),
                                 useEdges ? 1 : 0, alpha);
}

TEST(FusionRunTest, RefusalsLeaveTheOutputAlone)
{
    const I420 base(8, 8, 50), second(4, 4, 200);
    const Pair p1{4, 0, 0, 0}, p2{8, 0, 4, 0};
    struct Refusal {
        const char* name;
        std::function<int(I420&)> call;
        const char* line;
    };
    const std::vector<Refusal> refusals = {
        {"null base",
         [&](I420& out) {
             return KV_FUSION_RUNTIME_Run(8, 8, 4, 4, 4, 0, 0, 0, 8, 0, 4, 0, nullptr, second.bytes.data(),
                                          out.bytes.data(), 0, 0.5f);
         },
         "the ptr is NULL \n"},
        {"null output",
         [&](I420&) {
             return KV_FUSION_RUNTIME_Run(8, 8, 4, 4, 4, 0, 0, 0, 8, 0, 4, 0, base.bytes.data(), second.bytes.data(),
                                          nullptr, 0, 0.5f);
         },
         "the ptr is NULL \n"},
        {"one-row second picture",
         [&](I420& out) {
             return KV_FUSION_RUNTIME_Run(8, 8, 16, 1, 4, 0, 0, 0, 8, 0, 4, 0, base.bytes.data(), second.bytes.data(),
                                          out.bytes.data(), 0, 0.5f);
         },
         "picture size error\n"},
        {"alpha infinite",
         [&](I420& out) { return run(base, second, p1, p2, out, false, std::numeric_limits<float>::infinity()); },
         "alpha out of range\n"},
        {"alpha NaN",
         [&](I420& out) { return run(base, second, p1, p2, out, false, std::numeric_limits<float>::quiet_NaN()); },
         "alpha out of range\n"},
        {"coincident base points", [&](I420& out) { return run(base, second, p1, {4, 0, 4, 0}, out, true, 0.5f); },
         "fusion points coincide\n"},
    };
    for (const Refusal& r : refusals) {
        I420 out(8, 8, 0x5C, 0x5C, 0x5C);
        testing::internal::CaptureStdout();
        EXPECT_EQ(r.call(out), -1) << r.name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), r.line) << r.name;
        EXPECT_EQ(out.bytes, I420(8, 8, 0x5C, 0x5C, 0x5C).bytes) << r.name;
    }
}

// Base 8 x 8 with its own colour, second 4 x 8 flat; x' = x - 4, y' = y: the
// right half of the base is covered.
struct CoverCase {
    float alpha;
    bool baseLuminance;  // covered pixels keep the base Y (else the second's 200)
    uint8_t coveredU, coveredV;
};

TEST(FusionRunTest, CoveredPixelsMixAndTakeTheSecondColour)
{
    I420 base(8, 8, 0, 90, 170);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) base.y(x, y) = uint8_t(100 + x + 10 * y);
    const I420 second(4, 8, 200, 30, 220);
    // alpha exactly 1 gives back the base, its colour kept where covered;
    // just below 1 the colour is already the second picture's.
    const CoverCase cases[] = {{1.0f, true, 90, 170}, {0.0f, false, 30, 220}, {0.999f, true, 30, 220}};
    for (const CoverCase& c : cases) {
        I420 out(8, 8);
        ASSERT_EQ(run(base, second, {4, 0, 0, 0}, {8, 0, 4, 0}, out, false, c.alpha), 1);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const int baseY = 100 + x + 10 * y;
                if (x < 4 || c.baseLuminance)
                    EXPECT_NEAR(out.y(x, y), baseY, x < 4 ? 0 : 1) << c.alpha << " at " << x << "," << y;
                else
                    EXPECT_EQ(out.y(x, y), 200) << c.alpha << " at " << x << "," << y;
            }
        for (int cy = 0; cy < 4; ++cy)
            for (int cx = 0; cx < 4; ++cx) {
                EXPECT_EQ(out.u(cx, cy), cx < 2 ? 128 : c.coveredU) << c.alpha << " block " << cx << "," << cy;
                EXPECT_EQ(out.v(cx, cy), cx < 2 ? 128 : c.coveredV) << c.alpha << " block " << cx << "," << cy;
            }
    }
}

// Odd sizes: the last column and row of a picture have no chroma block of
// their own. A base pixel that lands on the second picture's last column
// takes the last block's colour; nothing is read or written past a plane (the
// sanitizer build sees it when it is).
TEST(FusionRunTest, OddSizesStayInsideTheirPlanes)
{
    const I420 base(7, 5, 60, 100, 100);
    I420 second(5, 3, 150);
    second.u(0, 0) = 10;
    second.u(1, 0) = 20;
    second.v(0, 0) = 210;
    second.v(1, 0) = 220;
    I420 out(7, 5);
    // x' = x - 1, y' = y.
    ASSERT_EQ(run(base, second, {1, 0, 0, 0}, {3, 0, 2, 0}, out, false, 0.0f), 1);
    EXPECT_EQ(out.y(5, 1), 150);  // x' = 4, the last column
    EXPECT_EQ(out.y(6, 1), 60);   // x' = 5, outside
    EXPECT_EQ(out.u(2, 0), 20);   // decided by (5, 1): column 4 shares block 1
    EXPECT_EQ(out.v(2, 0), 220);
    EXPECT_EQ(out.u(0, 0), 10);   // (1, 1): x' = 0
    EXPECT_EQ(out.u(2, 1), 128);  // (5, 3): y' = 3, outside
}

TEST(FusionRunTest, LuminanceWeightsAreTruncated)
{
    const I420 base(4, 4, 101), second(4, 4, 200);
    const Pair same1{0, 0, 0, 0}, same2{2, 2, 2, 2};
    for (const auto& [alpha, want] : {std::pair{0.25f, 175}, std::pair{0.5f, 150}, std::pair{0.75f, 125}}) {
        I420 out(4, 4);
        ASSERT_EQ(run(base, second, same1, same2, out, false, alpha), 1);
        EXPECT_EQ(out.y(2, 1), want) << alpha;  // 0.25: 25.25 + 150; 0.5: 50.5 + 100; 0.75: 75.75 + 50
    }
}

// A weight outside 0..1 still fuses (the result is 1, as for any weight):
// the mix extrapolates and is clamped to 0..255 before truncation.
TEST(FusionRunTest, WeightsOutsideZeroToOneExtrapolate)
{
    const I420 base(4, 4, 101, 90, 170), second(4, 4, 200, 30, 220);
    const Pair same1{0, 0, 0, 0}, same2{2, 2, 2, 2};
    struct Case {
        float alpha;
        int y;
    };
    const Case cases[] = {
        {1.5f, 51},    // 151.5 - 100
        {-0.5f, 249},  // -50.5 + 300
        {3.0f, 0},     // 303 - 400: clamped
        {-2.0f, 255},  // -202 + 600: clamped
    };
    for (const Case& c : cases) {
        I420 out(4, 4);
        testing::internal::CaptureStdout();
        EXPECT_EQ(run(base, second, same1, same2, out, false, c.alpha), 1) << c.alpha;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.alpha;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(out.y(x, y), c.y) << c.alpha << " at " << x << "," << y;
        EXPECT_EQ(out.u(1, 1), 30) << c.alpha;  // the colour is the second picture's
        EXPECT_EQ(out.v(1, 1), 220) << c.alpha;
    }
}

// x' = x / 2 - 1, y' = y / 2 over a second picture whose rows are the ramp
// 10, 50, 90, 130: where a base pixel lands decides what it shows.
struct SampleCase {
    int x;
    int y;  // expected luminance (base 7 = outside)
};

TEST(FusionRunTest, FootprintEndsWhereTheTruncatedPositionLeavesThePicture)
{
    const I420 base(12, 4, 7);
    I420 second(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) second.y(x, y) = uint8_t(10 + 40 * x);
    I420 out(12, 4);
    ASSERT_EQ(run(base, second, {0, 0, -1, 0}, {2, 0, 0, 0}, out, false, 0.0f), 1);
    const SampleCase cases[] = {
        {0, 7},    // x' = -1: truncates to -1, outside
        {1, 10},   // x' = -0.5: truncates to 0, the first column as it is
        {2, 10},   // x' = 0
        {3, 30},   // x' = 0.5: halfway between 10 and 50
        {4, 50},   // x' = 1
        {8, 130},  // x' = 3
        {9, 130},  // x' = 3.5: the neighbour beyond the last column is the last column
        {10, 7},   // x' = 4: outside
        {11, 7},
    };
    for (const SampleCase& c : cases)
        for (int row = 0; row < 4; ++row) EXPECT_EQ(out.y(c.x, row), c.y) << "x " << c.x << " row " << row;
}

// Translations by one column either way: in each 2 x 2 base block the odd
// column's pixel decides the colour.
TEST(FusionRunTest, BlockColourFollowsItsOddPixel)
{
    const I420 base(4, 4, 100, 90, 170);
    I420 second(4, 4, 200);
    for (int c = 0; c < 4; ++c) {
        second.u(c % 2, c / 2) = uint8_t(20 + c);
        second.v(c % 2, c / 2) = uint8_t(220 + c);
    }
    struct Shift {
        int dx;         // x' = x + dx
        uint8_t u0, u1; // block (0, 0) and block (1, 0) after the fusion
    };
    // dx = 3: pixel 0 lands on column 3 (inside), pixel 1 on column 4 (outside).
    // dx = -1: pixel 0 on -1 (outside), pixel 1 on column 0; pixel 3 on column 2.
    for (const Shift& s : {Shift{3, 128, 128}, Shift{-1, 20, 21}}) {
        I420 out(4, 4);
        ASSERT_EQ(run(base, second, {0, 0, s.dx, 0}, {2, 0, 2 + s.dx, 0}, out, false, 0.0f), 1);
        EXPECT_EQ(out.u(0, 0), s.u0) << s.dx;
        EXPECT_EQ(out.u(1, 0), s.u1) << s.dx;
        EXPECT_EQ(out.v(0, 0), s.u0 == 128 ? 128 : s.u0 + 200) << s.dx;
    }
}

// The edge map stands in for the base luminance: a vertical step of 10 shows
// as 40 on both sides of it and 0 elsewhere, 0 on the outer rows.
TEST(FusionRunTest, EdgesReplaceTheBaseLuminance)
{
    I420 base(8, 6, 100);
    for (int y = 0; y < 6; ++y)
        for (int x = 4; x < 8; ++x) base.y(x, y) = 110;
    const I420 second(8, 6, 0);
    const Pair same1{0, 0, 0, 0}, same2{4, 4, 4, 4};
    I420 out(8, 6);
    ASSERT_EQ(run(base, second, same1, same2, out, true, 1.0f), 1);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool border = x == 0 || y == 0 || x == 7 || y == 5;
            EXPECT_EQ(out.y(x, y), !border && (x == 3 || x == 4) ? 40 : 0) << x << "," << y;
        }

    // In place: the edge map is taken before the output overwrites the base.
    I420 inPlace = base;
    ASSERT_EQ(run(inPlace, second, same1, same2, inPlace, true, 1.0f), 1);
    EXPECT_EQ(inPlace.bytes, out.bytes);
}

// A vertical pair of base points and a registration that is the identity: the
// second picture's luminance everywhere at alpha 0.
TEST(FusionRunTest, VerticalBasePairFuses)
{
    const I420 base(6, 12, 10);
    I420 second(6, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 6; ++x) second.y(x, y) = uint8_t(20 * x + y);
    I420 out(6, 12);
    ASSERT_EQ(run(base, second, {3, 1, 3, 1}, {3, 9, 3, 9}, out, false, 0.0f), 1);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{5, 11}, std::pair{2, 7}}) {
        EXPECT_EQ(out.y(x, y), second.y(x, y)) << x << "," << y;
    }
}

// The four-at-a-time loop and the plain one agree to the byte: noise pictures
// under transforms that cover, cross and miss the second picture.
TEST(FusionRunTest, FourAtATimeGivesThePlainLoopsBytes)
{
    std::mt19937 rng(7);
    auto noise = [&rng](int w, int h) {
        I420 p(w, h);
        for (uint8_t& b : p.bytes) b = uint8_t(rng());
        return p;
    };
    const I420 base = noise(67, 41), second = noise(23, 17);
    std::vector<uint8_t> rows(2 * 67);
    const EdgeRows edges{rows.data(), rows.data() + 67};
    const TransformCase transforms[] = {
        {"shrink and shift", {3, 5, 0, 0}, {40, 30, 21, 16}},
        {"rotation", {10, 10, 2, 20}, {50, 30, 20, 3}},
        {"enlarge past every side", {0, 0, -30, -20}, {66, 40, 60, 45}},
        {"far away", {0, 0, 1000, 1000}, {10, 0, 1010, 1000}},
    };
    for (const TransformCase& c : transforms) {
        SimilarityTransform t;
        ASSERT_TRUE(similarityFromPoints(c.p1.bx, c.p1.by, c.p1.sx, c.p1.sy, c.p2.bx, c.p2.by, c.p2.sx, c.p2.sy, t));
        // 1e38 overflows the mix to infinity minus infinity in both loops.
        for (const float alpha : {0.0f, 0.37f, 1.0f, 1.5f, -0.75f, 1e38f})
            for (const EdgeRows* mix : {static_cast<const EdgeRows*>(nullptr), &edges}) {
                I420 fast = base, plain = base;
                fuseI420({base.bytes.data(), 67, 41}, {second.bytes.data(), 23, 17}, t, mix, alpha, fast.bytes.data());
                fuseI420({base.bytes.data(), 67, 41}, {second.bytes.data(), 23, 17}, t, mix, alpha,
                         plain.bytes.data(), true);
                EXPECT_EQ(fast.bytes, plain.bytes) << c.name << " alpha " << alpha << (mix ? " edges" : "");
                // In place, the base being overwritten row by row as it goes.
                I420 inPlace = base;
                fuseI420({inPlace.bytes.data(), 67, 41}, {second.bytes.data(), 23, 17}, t, mix, alpha,
                         inPlace.bytes.data());
                EXPECT_EQ(inPlace.bytes, fast.bytes) << c.name << " alpha " << alpha << (mix ? " edges" : "");
            }
    }

    // Covering the whole base at alpha 1, the luminance is the edge map of
    // the whole plane, made here in one go.
    std::vector<uint8_t> map(size_t(67) * 41);
    sobelEdgeMap(base.bytes.data(), 67, 41, map.data());
    SimilarityTransform cover;
    ASSERT_TRUE(similarityFromPoints(0, 0, 0, 0, 66, 0, 22, 0, cover));  // a third
    I420 out = base;
    fuseI420({base.bytes.data(), 67, 41}, {second.bytes.data(), 23, 17}, cover, &edges, 1.0f, out.bytes.data());
    EXPECT_TRUE(std::equal(map.begin(), map.end(), out.bytes.begin()));
}

}  // namespace
