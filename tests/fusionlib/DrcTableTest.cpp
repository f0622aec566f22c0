// drcTable against the plain model in DrcReference.h on gradient, step and
// noise frames; the curve kept between calls; the refusals; and the rules
// that are its own (tone look-up, detail wrap-around, raw 0).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "DrcReference.h"
#include "DynamicRange.h"
#include "fusionlib.h"

namespace {

constexpr uint8_t kGuard = 0xA5;

struct Frame {
    int width, height;
    std::vector<uint16_t> raw;
};

Frame gradient(int width, int height, int from, int to)
{
    Frame f{width, height, std::vector<uint16_t>(size_t(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double t = (double(x) / std::max(width - 1, 1) + double(y) / std::max(height - 1, 1)) / 2;
            f.raw[size_t(y) * width + x] = uint16_t(from + (to - from) * t);
        }
    return f;
}

// A warm rectangle on a cool background: edges the filter must keep.
Frame step(int width, int height, int cool, int warm)
{
    Frame f{width, height, std::vector<uint16_t>(size_t(width) * height, uint16_t(cool))};
    for (int y = height / 4; y < 3 * height / 4; ++y)
        for (int x = width / 3; x < 2 * width / 3; ++x) f.raw[size_t(y) * width + x] = uint16_t(warm);
    return f;
}

Frame noise(int width, int height, double mean, double spread, unsigned seed, int top = 16383)
{
    std::mt19937 rng(seed);
    std::normal_distribution<double> d(mean, spread);
    Frame f{width, height, std::vector<uint16_t>(size_t(width) * height)};
    for (auto& v : f.raw) v = uint16_t(std::clamp(d(rng), 0.0, double(top)));
    return f;
}

std::vector<uint8_t> run(const Frame& f, int mode, const uint16_t* curve = nullptr, int* result = nullptr)
{
    std::vector<uint8_t> out(f.raw.size());
    const int r = drcTable(f.raw.data(), uint16_t(f.width), uint16_t(f.height), mode, out.data(), curve);
    if (result)
        *result = r;
    else
        EXPECT_EQ(r, 0);
    return out;
}

// Where two pictures first differ, for the failure message.
std::string firstDifference(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want, int width)
{
    for (size_t i = 0; i < got.size() && i < want.size(); ++i)
        if (got[i] != want[i])
            return "(" + std::to_string(i % width) + ", " + std::to_string(i / width) + "): " +
                   std::to_string(got[i]) + " vs " + std::to_string(want[i]);
    return got.size() == want.size() ? "none" : "sizes";
}

struct Named {
    const char* name;
    Frame frame;
};

std::vector<Named> modelFrames()
{
    Frame mixed = gradient(61, 47, 3000, 12000);
    // Dead and saturated pixels on the gradient, zero among them.
    for (size_t i = 0; i < mixed.raw.size(); i += 97) mixed.raw[i] = i % 2 ? 16383 : 0;
    Frame hot = noise(40, 30, 12000, 3000, 9);
    // Words beyond 14 bits: the top bin, their own tone, the wide filter.
    for (size_t i = 0; i < hot.raw.size(); i += 13) hot.raw[i] = uint16_t(16384 + 3000 * (i % 17));
    return {
        {"gradient 640x512", gradient(640, 512, 4000, 9000)},
        {"steep gradient 640x512", gradient(640, 512, 0, 16383)},
        {"step 640x512", step(640, 512, 6000, 6400)},
        {"strong step 160x120", step(160, 120, 2000, 14000)},
        {"noise 640x512", noise(640, 512, 8000, 300, 1)},
        {"dark noise 320x256", noise(320, 256, 1500, 40, 2)},
        {"bright noise 97x33", noise(97, 33, 14000, 900, 3)},
        {"gradient with dead and hot pixels", mixed},
        {"words above 14 bits", hot},
        {"flat 64x48", step(64, 48, 8000, 8000)},
        {"one row", gradient(200, 1, 5000, 7000)},
        {"one column", gradient(1, 150, 5000, 7000)},
        {"5x5: under 26 pixels", gradient(5, 5, 5000, 9000)},
        {"one pixel", step(1, 1, 7000, 7000)},
        {"2x13", noise(2, 13, 9000, 500, 4)},
    };
}

// --- whole pictures against the model ---------------------------------

TEST(DrcTable, CurveFromTheFrameMatchesModel)
{
    for (const Named& n : modelFrames()) {
        const Frame& f = n.frame;
        const std::vector<uint8_t> got = run(f, 0);
        const std::vector<uint8_t> want = drcref::Map(f.raw, f.width, f.height, drcref::BuildCurve(f.raw, f.width, f.height));
        EXPECT_EQ(got, want) << n.name << ", first difference at " << firstDifference(got, want, f.width);
    }
}

// A host's curve (rising, level and falling stretches, levels above 255).
TEST(DrcTable, HostCurveMatchesModel)
{
    drcref::Curve curve(1025);
    for (int e = 0; e <= 1024; ++e) {
        const double level = e < 400 ? 300.0 * std::sqrt(e / 400.0) : e < 600 ? 300.0 : 300.0 - (e - 600) * 0.5;
        curve[e] = uint16_t(level * 64 + (e % 3) * 21);
    }
    for (const Named& n : modelFrames()) {
        const Frame& f = n.frame;
        const std::vector<uint8_t> got = run(f, 1, curve.data());
        const std::vector<uint8_t> want = drcref::Map(f.raw, f.width, f.height, curve);
        EXPECT_EQ(got, want) << n.name << ", first difference at " << firstDifference(got, want, f.width);
    }
}

// Mode 2 and above reuse the last curve made or given; refused calls leave
// it alone.
TEST(DrcTable, CurveKeptBetweenCalls)
{
    const Frame source = noise(320, 240, 7000, 800, 5);
    const Frame later = gradient(160, 120, 2000, 12000);
    const drcref::Curve fromSource = drcref::BuildCurve(source.raw, source.width, source.height);
    const std::vector<uint8_t> want = drcref::Map(later.raw, later.width, later.height, fromSource);

    run(source, 0);
    EXPECT_EQ(run(later, 2), want);
    EXPECT_EQ(run(later, 7), want);
    EXPECT_EQ(run(later, -1), want);

    // Refusals in between change nothing.
    testing::internal::CaptureStdout();
    const Frame wide = gradient(641, 2, 1000, 2000);
    int result = 0;
    run(wide, 0, nullptr, &result);
    EXPECT_EQ(result, -1);
    run(later, 1, nullptr, &result);
    EXPECT_EQ(result, -1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(run(later, 2), want);

    // A host curve replaces it, and is kept in turn.
    const drcref::Curve linear = [] {
        drcref::Curve c(1025);
        for (int e = 0; e <= 1024; ++e) c[e] = uint16_t(e / 4 * 64);
        return c;
    }();
    run(source, 1, linear.data());
    EXPECT_EQ(run(later, 3), drcref::Map(later.raw, later.width, later.height, linear));
}

// Before any curve is made or given the kept curve is all zero: black. Run
// in a fresh process, as the state is the library's.
TEST(DrcTableDeathTest, NoCurveYetGivesBlack)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const Frame f = noise(64, 48, 8000, 500, 6);
            std::vector<uint8_t> out(f.raw.size(), kGuard);
            const int r = drcTable(f.raw.data(), 64, 48, 2, out.data(), nullptr);
            bool black = r == 0;
            for (uint8_t v : out) black = black && v == 0;
            std::exit(black ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Flat frames worked by hand. 8000 everywhere: mean 125 (m = 125), the
// curve flat at 125 x 64. The window means take 1/9 as 455/4096, a hair
// under it, so a flat window shows a variance of 16371 (gain 3969 / 16384)
// and the base comes to 7997: d = 3, enhanced 8072, level 125 x 8072 /
// 8000 = 126.1. Not the plain m the flat curve alone would give.
TEST(DrcTable, FlatFrameWorkedByHand)
{
    for (uint8_t v : run(step(50, 40, 8000, 8000), 0)) ASSERT_EQ(v, 126);
    // A mean below 100 x 64 still centres on 100: 3000 gives base 2999,
    // d = 1, enhanced 3024, level 100 x 3024 / 3000 = 100.8.
    for (uint8_t v : run(step(50, 40, 3000, 3000), 0)) ASSERT_EQ(v, 100);
}

// A raw 0 has no ratio: it shows its tone level (capped at 255).
TEST(DrcTable, ZeroShowsItsToneLevel)
{
    struct Case {
        uint16_t node0;  // curve entry 0
        uint8_t level;
    };
    for (const Case c : {Case{77 * 64, 77}, Case{77 * 64 + 63, 77}, Case{0, 0}, Case{300 * 64, 255}}) {
        std::vector<uint16_t> curve(1025, 0);
        curve[0] = c.node0;
        Frame f = step(9, 9, 0, 0);
        f.raw[40] = 5000;  // a warm pixel beside the zeros changes nothing for them
        const std::vector<uint8_t> out = run(f, 1, curve.data());
        EXPECT_EQ(out[0], c.level) << c.node0;
        EXPECT_EQ(out[39], c.level) << c.node0;
    }
}

// --- refusals -------------------------------------------------------------

TEST(DrcTable, Refusals)
{
    struct Case {
        const char* what;
        bool nullRaw, nullOut;
        int width, height, mode;
        bool withCurve;
        int result;
        const char* printed;
    };
    const Case cases[] = {
        {"null raw", true, false, 8, 8, 0, false, -1, "pRaw or pYData is NULL\n"},
        {"null output", false, true, 8, 8, 0, false, -1, "pRaw or pYData is NULL\n"},
        {"null both, empty", true, true, 0, 0, 0, false, -1, "pRaw or pYData is NULL\n"},
        {"width 0", false, false, 0, 8, 0, false, 0, ""},
        {"height 0", false, false, 8, 0, 0, false, 0, ""},
        {"width 641", false, false, 641, 4, 0, false, -1, "The image size is beyond 640 x 512\n"},
        {"height 513", false, false, 4, 513, 0, false, -1, "The image size is beyond 640 x 512\n"},
        {"both beyond", false, false, 1280, 1024, 2, false, -1, "The image size is beyond 640 x 512\n"},
        {"mode 1 without curve", false, false, 8, 8, 1, false, -1, "pCurve is NULL\n"},
        {"640x512 fits", false, false, 640, 512, 0, false, 0, ""},
        {"mode 0 ignores a missing curve", false, false, 8, 8, 0, false, 0, ""},
        {"mode 1 with curve", false, false, 8, 8, 1, true, 0, ""},
    };
    const std::vector<uint16_t> curve(1025, 128 * 64);
    for (const Case& c : cases) {
        const size_t pixels = size_t(std::max(c.width, 1)) * size_t(std::max(c.height, 1));
        const std::vector<uint16_t> raw(pixels + 1, 7000);
        std::vector<uint8_t> out(pixels + 1, kGuard);
        testing::internal::CaptureStdout();
        const int r = drcTable(c.nullRaw ? nullptr : raw.data(), uint16_t(c.width), uint16_t(c.height), c.mode,
                               c.nullOut ? nullptr : out.data(), c.withCurve ? curve.data() : nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.what;
        EXPECT_EQ(r, c.result) << c.what;
        const size_t written = r == 0 ? size_t(c.width) * c.height : 0;
        for (size_t i = 0; i < out.size(); ++i)
            if (i < written)
                EXPECT_NE(out[i], kGuard) << c.what << " at " << i;
            else
                EXPECT_EQ(out[i], kGuard) << c.what << " at " << i;
    }
}

// --- the compression's own rules ----------------------------------------

TEST(DrcRules, ToneLookUp)
{
    enhance::ToneCurve curve{};
    curve[1] = 10 * 64;
    curve[2] = 26 * 64 + 40;  // 26.6: whole levels are interpolated
    curve[3] = 26 * 64 + 10;  // falling a little
    curve[4] = 50 * 64;
    curve[5] = 50 * 64;  // level
    curve[1023] = 200 * 64;
    curve[1024] = 216 * 64;
    struct Case {
        uint16_t raw;
        uint32_t level;
    };
    const Case cases[] = {
        {0, 0},       {15, 9},  // node 0 to 10: 10 x 15 / 16 = 9.4
        {16, 10},     {17, 11}, {24, 18}, {31, 25},
        {32, 26},     // the node itself, not the one before it
        {40, 26},     // falling stretch: the node's level
        {48, 26},     {56, 38},  // 26 + 24 x 8 / 16
        {64, 50},     {72, 50},   // level stretch
        {16383, 215},  // 200 + 16 x 15 / 16
        {16384, 16384}, {40000, 40000}, {65535, 65535},  // their own level
    };
    for (const Case& c : cases) EXPECT_EQ(fusionlib::drcToneLevel(curve, c.raw), c.level) << c.raw;
}

TEST(DrcRules, DetailGainWrapsAtSixteenBits)
{
    struct Case {
        uint16_t x, base;
        uint32_t tone;
        uint8_t out;
    };
    const Case cases[] = {
        {100, 100, 77, 77},       // no detail: the tone level itself
        {1000, 900, 100, 255},    // 1000 + 2400: 340, capped
        {1000, 990, 100, 124},    // 1000 + 240: 124
        {1000, 1500, 100, 0},     // 1000 - 12000: below zero
        {1000, 1010, 100, 76},    // 1000 - 240: 76
        {2000, 600, 100, 0},      // 24 x 1400 = 33600 wraps to -31936
        {16383, 0, 200, 199},     // 24 x 16383 wraps to -24: 200 x 16359 / 16383
        {16383, 16000, 255, 255},  // 24 x 383 = 9192: ratio 1.56
        {12000, 9269, 150, 150},  // 24 x 2731 = 65544 wraps to 8: 150 x 12008 / 12000
        {3, 0, 100, 255},         // 3 + 72 = 75: 2500
        {3, 3, 2, 2},
        {7, 7, 255, 255},
        {0, 0, 33, 33},           // zero: the tone level
        {0, 9000, 300, 255},
        {20000, 16383, 20000, 255},  // above 14 bits: d 3617, 86808 wraps to 21272, 41272 capped
        {17000, 14973, 17000, 112},  // 24 x 2027 = 48648 wraps to -16888: 112 over a tone of itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(fusionlib::drcOutput(c.x, c.base, c.tone), c.out) << c.x << " base " << c.base << " tone " << c.tone;
}

// Where the single-precision quotient could round up to the next whole
// level, it must not: every dividend and divisor near an integer quotient.
TEST(DrcRules, QuotientTruncatesExactly)
{
    for (uint32_t x : {3u, 127u, 4099u, 16381u, 16383u, 16384u, 65521u, 65535u})
        for (uint32_t tone : {1u, 100u, 255u})
            for (int32_t delta = -2; delta <= 2; ++delta) {
                // Bases around x give enhanced values x + 24 d near x.
                const uint16_t base = uint16_t(std::clamp<int64_t>(int64_t(x) - delta, 0, 16383));
                int64_t d = std::clamp<int64_t>(int64_t(x) - base, -16383, 16383);
                const int64_t wrapped = int16_t(uint16_t((24 * d) & 0xFFFF));
                const int64_t enhanced = std::clamp<int64_t>(int64_t(x) + wrapped, 0, 65535);
                const int64_t want = std::min<int64_t>(int64_t(tone) * enhanced / x, 255);
                EXPECT_EQ(fusionlib::drcOutput(uint16_t(x), base, tone), want) << x << " " << tone << " " << delta;
            }
}

}  // namespace
