// Palette colouring and YUV to RGB through the library's exports: the
// telling palette rows, the level window, the alarm band, and the
// conversions at pinned values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fusionlib.h"
#include "TellingRows.h"

namespace {

// Fill for bytes that no call may write; any change shows a write past the end or one made before
// a refusal.
constexpr uint8_t kGuard = 0xA5;

// Builds colouring parameters for count pixels, narrowing each value to the uint8_t its field
// holds; every other field stays zeroed.
FusionColorizeParams params(int palette, uint32_t count, int outMin, int outMax, int inMin, int inMax)
{
    FusionColorizeParams p{};
    p.palette = uint8_t(palette);
    p.pixelCount = count;
    p.outMin = uint8_t(outMin);
    p.outMax = uint8_t(outMax);
    p.inMin = uint8_t(inMin);
    p.inMax = uint8_t(inMax);
    return p;
}

uint32_t yuvOf(const uint8_t* px)
{
    // Packs one output pixel as 0xYYUUVV: the bytes 0x16, 0x85, 0x86 give 0x168586.
    return uint32_t(px[0]) << 16 | uint32_t(px[1]) << 8 | px[2];
}

// One grey through colorize, as its 0xYYUUVV entry.
uint32_t colourOf(int palette, int grey, int outMin = 0, int outMax = 255, int inMin = 0, int inMax = 255)
{
    const uint8_t g = uint8_t(grey);
    uint8_t out[3];
    const FusionColorizeParams p = params(palette, 1, outMin, outMax, inMin, inMax);
    EXPECT_EQ(colorize(&g, out, &p), 0);
    return yuvOf(out);
}

// --- colorize ----------------------------------------------------------

// The rows hosts recognise their palettes by, through the export.
TEST(Colorize, TellingPaletteRows)
{
    // Each telling row gives a palette's colours at levels 0, 128 and 255.
    for (const fusiontest::TellingRow& c : fusiontest::kTellingRows) {
        EXPECT_EQ(colourOf(c.palette, 0), c.level0) << c.palette;
        EXPECT_EQ(colourOf(c.palette, 128), c.level128) << c.palette;
        EXPECT_EQ(colourOf(c.palette, 255), c.level255) << c.palette;
    }
    EXPECT_EQ(colourOf(8, 0), 0x168586u);
    // 0x108080 is Y 16 with neutral chroma, which yuv2rgb turns into black, as a kYuvCases row
    // shows.
    for (int p : {5, 6, 7, 9, 11}) EXPECT_EQ(colourOf(p, 0), 0x108080u) << p;
}

TEST(Colorize, PaletteNumbersAboveThirteenRefused)
{
    struct Case {
        int palette;
        int result;
    };
    // The palette field is a uint8_t, so 255 is the largest number it can carry; 13 is the last
    // one accepted.
    for (const Case c : {Case{13, 0}, Case{14, -1}, Case{15, -1}, Case{21, -1}, Case{255, -1}}) {
        const uint8_t grey[2] = {0, 255};
        uint8_t out[6];
        std::memset(out, kGuard, sizeof out);
        const FusionColorizeParams p = params(c.palette, 2, 0, 255, 0, 255);
        testing::internal::CaptureStdout();
        EXPECT_EQ(colorize(grey, out, &p), c.result) << c.palette;
        const std::string printed = testing::internal::GetCapturedStdout();
        if (c.result == 0) {
            EXPECT_EQ(printed, "") << c.palette;
        } else {
            EXPECT_EQ(printed, "The color type is not valid!\n") << c.palette;
            // A refused palette leaves all six output bytes as they were.
            for (uint8_t b : out) EXPECT_EQ(b, kGuard) << c.palette;
        }
    }
}

// Missing pieces are refused with a line, before anything is written; an
// empty picture needs no buffers.
TEST(Colorize, MissingPointers)
{
    const uint8_t grey[1] = {9};
    uint8_t out[3] = {kGuard, kGuard, kGuard};
    const FusionColorizeParams one = params(0, 1, 0, 255, 0, 255), none = params(0, 0, 0, 255, 0, 255);
    struct Case {
        const char* what;
        const uint8_t* grey;
        uint8_t* out;
        const FusionColorizeParams* params;
        int result;
        const char* printed;
    };
    // The parameters are checked before the buffers, and a pixel count of zero returns 0 even with
    // both buffers null.
    const Case cases[] = {
        {"no parameters", grey, out, nullptr, -1, "The color parameter is NULL!\n"},
        {"no grey", nullptr, out, &one, -1, "The image buffer is NULL!\n"},
        {"no output", grey, nullptr, &one, -1, "The image buffer is NULL!\n"},
        {"nothing to colour", nullptr, nullptr, &none, 0, ""},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(colorize(c.grey, c.out, c.params), c.result) << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.what;
        // out is checked after every case, including those handed a valid out, so each refusal
        // comes before any write.
        for (uint8_t b : out) EXPECT_EQ(b, kGuard) << c.what;
    }
    const uint16_t raw[1] = {0};
    const FusionAlarmParams alarm{255, 0, 0, 10, 0};
    // Neither call's result is checked, only that a missing alarm or raw buffer leaves out
    // untouched.
    colorize_alarm(raw, grey, out, &one, nullptr);
    colorize_alarm(nullptr, grey, out, &one, &alarm);
    for (uint8_t b : out) EXPECT_EQ(b, kGuard);
}

// The window: which palette level a grey lands on (palette 0 rises one Y
// step a level or so, so levels are told apart by its entries).
TEST(Colorize, WindowMapsGreysOntoLevels)
{
    struct Case {
        int outMin, outMax, inMin, inMax, grey, level;
    };
    // Beyond the one-grey windows the cases fit outMin + (grey - inMin) * (outMax - outMin) /
    // (inMax - inMin); for output 64 to 192, grey 128 gives 64 + 128 * 128 / 255 = 128.25, so
    // level 128.
    const Case cases[] = {
        {0, 255, 0, 255, 77, 77},
        // A one-grey window widens upwards ...
        {0, 255, 40, 40, 39, 0},
        {0, 255, 40, 40, 40, 0},
        {0, 255, 40, 40, 41, 255},
        {0, 255, 40, 40, 200, 255},
        // ... or downwards at 255.
        {0, 255, 255, 255, 253, 0},
        {0, 255, 255, 255, 254, 0},
        {0, 255, 255, 255, 255, 255},
        // Greys outside the window take its ends; 127.5 truncates.
        {0, 255, 50, 150, 10, 0},
        {0, 255, 50, 150, 100, 127},
        {0, 255, 50, 150, 220, 255},
        // Output levels narrowed.
        {64, 192, 0, 255, 0, 64},
        {64, 192, 0, 255, 255, 192},
        {64, 192, 0, 255, 128, 128},
        // Falling: the negative quotient truncates toward zero (-1.9 -> -1).
        {200, 10, 0, 100, 1, 199},
        {255, 0, 0, 255, 0, 255},
        {255, 0, 0, 255, 128, 127},
        {255, 0, 0, 255, 255, 0},
    };
    // The reference is the same palette with the full window, so only the grey-to-level mapping is
    // compared.
    for (const Case& c : cases) {
        EXPECT_EQ(colourOf(0, c.grey, c.outMin, c.outMax, c.inMin, c.inMax), colourOf(0, c.level))
            << c.outMin << ".." << c.outMax << " window " << c.inMin << ".." << c.inMax << " grey " << c.grey;
    }
}

// Every pixel written, none beyond: counts around the eight-grey stride.
TEST(Colorize, WritesExactlyThreeBytesAPixel)
{
    // Counts below, at and just past multiples of eight; 100 is twelve full strides and a tail of
    // four.
    for (uint32_t count : {1u, 7u, 8u, 9u, 16u, 17u, 100u}) {
        std::vector<uint8_t> grey(count);
        for (uint32_t i = 0; i < count; ++i) grey[i] = uint8_t(i * 37);
        // Eight guard bytes follow the three bytes for each pixel.
        std::vector<uint8_t> out(3 * count + 8, kGuard);
        const FusionColorizeParams p = params(3, count, 0, 255, 0, 255);
        ASSERT_EQ(colorize(grey.data(), out.data(), &p), 0);
        // Each pixel must equal its grey coloured alone, so the eight-grey path agrees with the
        // one-pixel path.
        for (uint32_t i = 0; i < count; ++i) EXPECT_EQ(yuvOf(&out[3 * i]), colourOf(3, grey[i])) << count << "/" << i;
        for (size_t i = 3 * count; i < out.size(); ++i) EXPECT_EQ(out[i], kGuard) << count;
    }
}

// --- colorize_alarm -----------------------------------------------------

std::vector<uint8_t> alarmPicture(const std::vector<uint16_t>& raw, const std::vector<uint8_t>& grey, int palette,
                                  FusionAlarmParams alarm)
{
    // One guard pixel follows the picture; colorize_alarm's result is not checked here.
    std::vector<uint8_t> out(3 * raw.size() + 3, kGuard);
    // Full window, so each grey is its own level.
    const FusionColorizeParams p = params(palette, uint32_t(raw.size()), 0, 255, 0, 255);
    colorize_alarm(raw.data(), grey.data(), out.data(), &p, &alarm);
    return out;
}

TEST(ColorizeAlarm, AlarmChromaOfTheColour)
{
    struct Case {
        uint8_t r, g, b;
        uint8_t u, v;
    };
    const Case cases[] = {
        {255, 0, 0, 90, 239},     // U 90.26, V 239.945
        {0, 255, 0, 53, 34},      // U 53.795, V 34.16
        {0, 0, 255, 239, 109},    // U 239.945, V 109.895
        {255, 255, 255, 128, 128},  // exactly neutral
        {0, 0, 0, 128, 128},
        {255, 255, 0, 16, 146},  // U 16.055, V 146.105
    };
    for (const Case& c : cases) {
        const std::vector<uint16_t> raw = {500};
        const std::vector<uint8_t> grey = {200};
        // Upper and lower bound are both 500, so the single raw value of 500 is alarmed.
        const std::vector<uint8_t> out = alarmPicture(raw, grey, 0, FusionAlarmParams{c.r, c.g, c.b, 500, 500});
        // Y stays the grey's own palette-0 Y; only U and V come from the alarm colour, with
        // fractions truncated as the case comments show.
        EXPECT_EQ(out[0], uint8_t(colourOf(0, 200) >> 16)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(out[1], c.u) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(out[2], c.v) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

// Both bounds inclusive; outside them the palette's own chroma; always the
// grey palette 0, whatever number is asked.
TEST(ColorizeAlarm, BandIsInclusiveOnGreyPalette)
{
    struct Case {
        uint16_t lower, upper;
        std::vector<bool> alarmed;  // for raw 99, 100, 101, 150, 199, 200, 201
    };
    const std::vector<uint16_t> raw = {99, 100, 101, 150, 199, 200, 201};
    const std::vector<uint8_t> grey = {0, 30, 60, 90, 120, 150, 255};
    // A lower bound above the upper one alarms nothing, and 0 to 65535 alarms every raw value.
    const Case cases[] = {
        {100, 200, {false, true, true, true, true, true, false}},
        {150, 150, {false, false, false, true, false, false, false}},
        {201, 99, {false, false, false, false, false, false, false}},
        {0, 65535, {true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases)
        for (int palette : {0, 4, 13, 20}) {
            const std::vector<uint8_t> out = alarmPicture(raw, grey, palette, FusionAlarmParams{255, 0, 0, c.upper, c.lower});
            for (size_t i = 0; i < raw.size(); ++i) {
                const uint32_t plain = colourOf(0, grey[i]);
                // Alarmed pixels keep the grey's Y and take red's chroma, U 90 and V 239, as in
                // the test before.
                const uint32_t expected = c.alarmed[i] ? (plain & 0xFF0000) | 90u << 8 | 239u : plain;
                EXPECT_EQ(yuvOf(&out[3 * i]), expected)
                    << "band " << c.lower << ".." << c.upper << " raw " << raw[i] << " palette " << palette;
            }
            EXPECT_EQ(out[3 * raw.size()], kGuard);
        }
}

TEST(ColorizeAlarm, UsesTheWindow)
{
    const std::vector<uint16_t> raw = {0, 0};
    const std::vector<uint8_t> grey = {40, 41};
    std::vector<uint8_t> out(6);
    // A one-grey window at 40: grey 40 maps to level 0 and 41 to 255; raw 0 is outside the band 1
    // to 1, so nothing is alarmed.
    const FusionColorizeParams p = params(0, 2, 0, 255, 40, 40);
    const FusionAlarmParams alarm{0, 0, 0, 1, 1};
    colorize_alarm(raw.data(), grey.data(), out.data(), &p, &alarm);
    EXPECT_EQ(yuvOf(&out[0]), colourOf(0, 0));
    EXPECT_EQ(yuvOf(&out[3]), colourOf(0, 255));
}

// --- YUV to RGB -----------------------------------------------------------

struct YuvCase {
    uint8_t y, u, v;
    uint8_t r, g, b;
};
// Worked through the formulas by hand.
const YuvCase kYuvCases[] = {
    {255, 128, 128, 255, 255, 255},  // 278.2: clamped
    {16, 128, 128, 0, 0, 0},
    {235, 128, 128, 254, 254, 254},  // 254.916
    {128, 128, 128, 130, 130, 130},  // 130.368
    {81, 90, 240, 254, 0, 0},        // R 254.412, G -0.5, B -0.986
    {128, 200, 60, 21, 157, 255},    // R 21.84, G 157.428, B 275.6
    {66, 128, 178, 138, 17, 58},     // R 58.2 + 79.8 = 138 exactly; G 17.55; B 58.2
    {16, 16, 240, 178, 0, 0},        // R 178.752; G 43.904 - 91.056; B -225.9
    {16, 240, 16, 0, 47, 225},       // R -178.752; G 47.152; B 225.904
};

TEST(YuvToRgb, PinnedValuesInBothOrders)
{
    for (const YuvCase& c : kYuvCases) {
        const uint8_t yuv[3] = {c.y, c.u, c.v};
        uint8_t rgb[3 + 3], bgr[3 + 3];
        std::memset(rgb, kGuard, sizeof rgb);
        std::memset(bgr, kGuard, sizeof bgr);
        yuv2rgb(yuv, rgb, 1);
        // yuv2bgr must write the same three values in reverse order.
        yuv2bgr(yuv, bgr, 1);
        const std::string at = std::to_string(c.y) + "," + std::to_string(c.u) + "," + std::to_string(c.v);
        EXPECT_EQ(rgb[0], c.r) << at;
        EXPECT_EQ(rgb[1], c.g) << at;
        EXPECT_EQ(rgb[2], c.b) << at;
        EXPECT_EQ(bgr[0], c.b) << at;
        EXPECT_EQ(bgr[1], c.g) << at;
        EXPECT_EQ(bgr[2], c.r) << at;
        // The byte after the single pixel stays guarded.
        EXPECT_EQ(rgb[3], kGuard);
        EXPECT_EQ(bgr[3], kGuard);
    }
    // No pixels: nothing written.
    const uint8_t yuv[3] = {128, 128, 128};
    uint8_t out[3] = {kGuard, kGuard, kGuard};
    // count is an int; zero and negative counts write nothing.
    for (int count : {0, -1, -1000}) {
        yuv2rgb(yuv, out, count);
        yuv2bgr(yuv, out, count);
    }
    for (uint8_t b : out) EXPECT_EQ(b, kGuard);
}

// Two pixels a group on the group's chroma; an odd count ends on the last
// group's first pixel and writes nothing after it.
TEST(YuvToRgb, UyvyGroupsShareChroma)
{
    const size_t n = sizeof kYuvCases / sizeof kYuvCases[0];
    for (unsigned count : {0u, 1u, 2u, 3u, 4u, 5u}) {
        // Pixel 2k and 2k + 1 from case k's chroma and cases k, k + 1's Y.
        std::vector<uint8_t> uyvy;
        // UYVY packs two pixels into four bytes, U, Y0, V, Y1; an odd count still gets a whole
        // group, so for 3 pixels k runs over 0 and 1 and eight bytes are built.
        for (unsigned k = 0; 2 * k < count; ++k) {
            const YuvCase& c = kYuvCases[k % n];
            uyvy.insert(uyvy.end(), {c.u, c.y, c.v, kYuvCases[(k + 1) % n].y});
        }
        std::vector<uint8_t> rgb(3 * count + 6, kGuard), bgr(3 * count + 6, kGuard);
        yuv422_rgb(uyvy.data(), rgb.data(), count);
        yuv422_bgr(uyvy.data(), bgr.data(), count);
        for (unsigned i = 0; i < count; ++i) {
            const uint8_t* group = &uyvy[4 * (i / 2)];
            // The reference pixel takes the group's first or second Y with the shared U and V and
            // goes through the one-pixel yuv2rgb.
            const uint8_t yuv[3] = {group[i % 2 ? 3 : 1], group[0], group[2]};
            uint8_t expected[3];
            yuv2rgb(yuv, expected, 1);
            EXPECT_EQ(0, std::memcmp(&rgb[3 * i], expected, 3)) << count << "/" << i;
            // Red and blue swap places in the BGR output.
            EXPECT_EQ(bgr[3 * i], expected[2]) << count << "/" << i;
            EXPECT_EQ(bgr[3 * i + 2], expected[0]) << count << "/" << i;
        }
        for (size_t i = 3 * count; i < rgb.size(); ++i) {
            EXPECT_EQ(rgb[i], kGuard) << count;
            EXPECT_EQ(bgr[i], kGuard) << count;
        }
    }
    // The pinned values themselves through a group: first and second pixel.
    const uint8_t group[4] = {200, 128, 60, 255};
    uint8_t rgb[6];
    yuv422_rgb(group, rgb, 2);
    EXPECT_EQ(rgb[0], 21);
    EXPECT_EQ(rgb[1], 157);
    EXPECT_EQ(rgb[2], 255);
}

// The formulas in exact rational arithmetic (thousandths), truncated once.
uint8_t exactChannel(int64_t thousandths)
{
    // Values at or below zero clamp to 0 and those at or above 255000 to 255; the rest divide down
    // and truncate, so 254916 for Y 235 gives 254.
    return uint8_t(thousandths <= 0 ? 0 : thousandths >= 255000 ? 255 : thousandths / 1000);
}

// Every Y against a grid of chroma, in long runs (the block path) and at
// every count ending (the tail): each byte the exact formula's.
TEST(YuvToRgb, LongRunsMatchTheExactFormula)
{
    std::vector<uint8_t> yuv, uyvy;
    // U in steps of 5 (52 values), V in steps of 3 (86 values) and Y in pairs over 0 to 255 give
    // 572416 pairs, or 1144832 pixels.
    for (int u = 0; u < 256; u += 5)
        for (int v = 0; v < 256; v += 3)
            for (int y = 0; y < 256; y += 2) {
                // Each pair shares its U and V, so the 4:4:4 and UYVY buffers describe the same
                // pixels.
                yuv.insert(yuv.end(), {uint8_t(y), uint8_t(u), uint8_t(v), uint8_t(y + 1), uint8_t(u), uint8_t(v)});
                uyvy.insert(uyvy.end(), {uint8_t(u), uint8_t(y), uint8_t(v), uint8_t(y + 1)});
            }
    const size_t count = yuv.size() / 3;
    ASSERT_EQ(uyvy.size(), 2 * count);
    std::vector<uint8_t> expected(3 * count);
    for (size_t i = 0; i < count; ++i) {
        // The coefficients in thousandths are 1.164, 1.596, 0.392, 0.813 and 2.017.
        const int64_t a = yuv[3 * i] - 16, u = yuv[3 * i + 1] - 128, v = yuv[3 * i + 2] - 128;
        expected[3 * i] = exactChannel(1164 * a + 1596 * v);
        expected[3 * i + 1] = exactChannel(1164 * a - 392 * u - 813 * v);
        expected[3 * i + 2] = exactChannel(1164 * a + 2017 * u);
    }
    // The full even count, one fewer so that the last UYVY group is half used, and three short
    // runs that end at different points of the tail.
    for (size_t n : {count, count - 1, size_t(513), size_t(514), size_t(515)}) {
        std::vector<uint8_t> rgb(3 * n + 4, kGuard), bgr(3 * n + 4, kGuard), rgb422(3 * n + 4, kGuard),
            bgr422(3 * n + 4, kGuard);
        yuv2rgb(yuv.data(), rgb.data(), int(n));
        yuv2bgr(yuv.data(), bgr.data(), int(n));
        yuv422_rgb(uyvy.data(), rgb422.data(), unsigned(n));
        yuv422_bgr(uyvy.data(), bgr422.data(), unsigned(n));
        size_t wrong = 0;
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < 3; ++c) {
                const uint8_t want = expected[3 * i + c], wantSwapped = expected[3 * i + 2 - c];
                if (rgb[3 * i + c] != want || rgb422[3 * i + c] != want || bgr[3 * i + c] != wantSwapped ||
                    bgr422[3 * i + c] != wantSwapped) {
                    // Only the first five mismatches are reported; the total is checked below.
                    if (wrong++ < 5)
                        ADD_FAILURE() << "pixel " << i << " of " << n << ": Y U V " << int(yuv[3 * i]) << " "
                                      << int(yuv[3 * i + 1]) << " " << int(yuv[3 * i + 2]) << " channel " << c;
                }
            }
        EXPECT_EQ(wrong, 0u) << n;
        // The four guard bytes after each output must stay untouched.
        for (size_t i = 3 * n; i < rgb.size(); ++i) {
            EXPECT_EQ(rgb[i], kGuard) << n;
            EXPECT_EQ(bgr[i], kGuard) << n;
            EXPECT_EQ(rgb422[i], kGuard) << n;
            EXPECT_EQ(bgr422[i], kGuard) << n;
        }
    }
}

}  // namespace
