// Detector measurements from generated blackbody recordings: NETD against its
// analytic value, planted dead, noisy and flashing pixels, the gain table,
// the grey stretch, uniformity, and the refusals of broken inputs.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "BadPixelParams.h"
#include "BlackbodyMeasure.h"
#include "GreyStretch.h"
#include "fusionlib.h"

namespace {

const BadPixelParams kDefaults{14, 2.0f, 2.0f, 15.0f, 2.0f, 0.2f, 8.0f, 5.0f};

// xorshift64* with Box-Muller: the same noise on every run and platform.
class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed) {}
    double uniform()
    {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return double((state_ * 0x2545F4914F6CDD1DULL) >> 11) * (1.0 / 9007199254740992.0);
    }
    double gaussian()
    {
        const double u = 1.0 - uniform();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * uniform());
    }

private:
    uint64_t state_;
};

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "calidra-quality-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path_ = made;
    }
    ~TempDir()
    {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Writes frames of width * height little-endian words; value(frame, pixel).
void writeRecording(const std::string& path, unsigned width, unsigned height, unsigned frames,
                    const std::function<double(unsigned, std::size_t)>& value, std::size_t dropBytes = 0)
{
    std::vector<unsigned char> bytes;
    for (unsigned f = 0; f < frames; ++f) {
        for (std::size_t i = 0; i < std::size_t(width) * height; ++i) {
            const long v = std::clamp(std::lround(value(f, i)), 0L, 65535L);
            bytes.push_back(uint8_t(v & 0xFF));
            bytes.push_back(uint8_t(v >> 8));
        }
    }
    bytes.resize(bytes.size() - dropBytes);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
}

// Restores the process-wide parameters when a test changed them.
class ParamsGuard {
public:
    ParamsGuard() { HM_getBadPixelParams(&saved_); }
    ~ParamsGuard() { HM_setBadPixelParams(&saved_); }
    void set(const BadPixelParams& params) { HM_setBadPixelParams(&params); }

private:
    BadPixelParams saved_{};
};

// A 64 * 48 detector in front of a cold (6000 counts) and a hot blackbody.
// Responsivity 20 counts/K times a per-pixel gain of 0.92..1.08, 15 K apart,
// temporal noise of 4 counts; planted faults on top.
struct Scene {
    static constexpr unsigned kWidth = 64;
    static constexpr unsigned kHeight = 48;
    static constexpr double kSigma = 4.0;
    static constexpr double kResponsivity = 20.0;
    static constexpr std::size_t kDead = 5 * kWidth + 10;     // (10, 5)
    static constexpr std::size_t kNoisy = 20 * kWidth + 30;   // (30, 20)
    static constexpr std::size_t kFlashing = 40 * kWidth + 50; // (50, 40)

    unsigned frames = 40;
    int flashes = 0;            // frames 12, 14, ... of the cold recording
    bool noisyPixel = true;
    double flashHeight = 200;

    static double gain(std::size_t i) { return 0.92 + 0.16 * double((i * 37) % 101) / 100.0; }
    static double offset(std::size_t i) { return 6000.0 + double(i % 17) * 3.0; }

    // Mean gain of the pixels without a planted fault.
    static double goodGain()
    {
        double sum = 0;
        int n = 0;
        for (std::size_t i = 0; i < std::size_t(kWidth) * kHeight; ++i) {
            if (i == kDead || i == kNoisy || i == kFlashing) continue;
            sum += gain(i);
            ++n;
        }
        return sum / n;
    }

    void write(const std::string& hot, const std::string& cold) const
    {
        Noise noise(20261212);
        auto level = [&](bool isHot, unsigned f, std::size_t i) {
            if (i == kDead) return 3000.0;
            const double sigma = i == kNoisy && noisyPixel ? 10 * kSigma : kSigma;
            double v = offset(i) + sigma * noise.gaussian();
            if (isHot) v += 15.0 * kResponsivity * gain(i);
            if (!isHot && i == kFlashing && f >= 12 && f < 12u + 2u * unsigned(flashes) && f % 2 == 0)
                v += flashHeight;
            return v;
        };
        writeRecording(hot, kWidth, kHeight, frames, [&](unsigned f, std::size_t i) { return level(true, f, i); });
        writeRecording(cold, kWidth, kHeight, frames, [&](unsigned f, std::size_t i) { return level(false, f, i); });
    }
};

struct Files {
    TempDir dir;
    std::string hot = dir.file("hot.raw");
    std::string cold = dir.file("cold.raw");
};

TEST(Netd, MatchesTheAnalyticValueOnGeneratedNoise)
{
    Files files;
    Scene scene;
    scene.write(files.hot, files.cold);
    const BprInfo info{Scene::kWidth, Scene::kHeight, scene.frames};
    float out[2] = {};
    testing::internal::CaptureStdout();
    ASSERT_EQ(HM_getNETD_Rmean(files.hot.c_str(), files.cold.c_str(), &info, out), 0);
    const std::string text = testing::internal::GetCapturedStdout();

    const double rmean = Scene::kResponsivity * Scene::goodGain();
    const double netd = Scene::kSigma * 1000.0 / rmean;
    EXPECT_NEAR(out[0], netd, 0.03 * netd);
    const double lsb = 2.0 * 1000.0 / 16384.0;
    EXPECT_NEAR(out[1], rmean * lsb, 0.03 * rmean * lsb);
    // The first netd line still has the planted faults in it; the final one
    // does not.
    EXPECT_EQ(text.rfind("BLMean:", 0), 0u) << text;
    const std::size_t first = text.find("netd:");
    const std::size_t last = text.rfind("netd:");
    EXPECT_NE(first, last);
    EXPECT_GT(std::stod(text.substr(first + 5)), std::stod(text.substr(last + 5)));
}

std::vector<int32_t> pairsOf(const BadPoint& bad)
{
    return std::vector<int32_t>(bad.pairs, bad.pairs + 2 * bad.count);
}

TEST(BprResult, FindsThePlantedDeadNoisyAndFlashingPixels)
{
    Files files;
    Scene scene;
    scene.flashes = 8;
    scene.write(files.hot, files.cold);
    const BprInfo info{Scene::kWidth, Scene::kHeight, scene.frames};
    std::vector<int32_t> pairs(2 * Scene::kWidth * Scene::kHeight, -1);
    BadPoint bad{0, pairs.data()};
    std::vector<uint32_t> map(Scene::kWidth * Scene::kHeight, 7);
    testing::internal::CaptureStdout();
    ASSERT_EQ(HM_getBprResult(files.hot.c_str(), files.cold.c_str(), &info, &bad, map.data()), 0);
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_EQ(pairsOf(bad), (std::vector<int32_t>{10, 5, 30, 20, 50, 40})) << text;
    for (std::size_t i = 0; i < map.size(); ++i)
        EXPECT_EQ(map[i], i == Scene::kDead || i == Scene::kNoisy || i == Scene::kFlashing ? 1u : 0u) << i;
    EXPECT_NE(text.find("bad_num:3\n"), std::string::npos);
}

// Only the flash test may find the flashing pixel here: the noise and NETD
// limits are out of reach.
struct FlashCase {
    int flashes;
    float flashCount;
    bool flagged;
};

class FlashingPixels : public testing::TestWithParam<FlashCase> {};

TEST_P(FlashingPixels, AreThoseFlashingMoreOftenThanTheLimit)
{
    const FlashCase& c = GetParam();
    ParamsGuard guard;
    BadPixelParams params = kDefaults;
    params.noiseFactor = 1000.0f;
    params.netdFactor = 1000.0f;
    params.flashCount = c.flashCount;
    guard.set(params);

    Files files;
    Scene scene;
    scene.frames = 30;
    scene.flashes = c.flashes;
    scene.noisyPixel = false;   // it would flash as well
    scene.write(files.hot, files.cold);
    const BprInfo info{Scene::kWidth, Scene::kHeight, scene.frames};
    std::vector<int32_t> pairs(2 * Scene::kWidth * Scene::kHeight, -1);
    BadPoint bad{0, pairs.data()};
    std::vector<uint32_t> map(Scene::kWidth * Scene::kHeight, 0);
    testing::internal::CaptureStdout();
    ASSERT_EQ(HM_getBprResult(files.hot.c_str(), files.cold.c_str(), &info, &bad, map.data()), 0);
    const std::string text = testing::internal::GetCapturedStdout();
    std::vector<int32_t> expected = {10, 5};   // the dead pixel, by its responsivity
    if (c.flagged) expected.insert(expected.end(), {50, 40});
    EXPECT_EQ(pairsOf(bad), expected) << text;
    EXPECT_NE(text.find(c.flagged ? "flash_num:1\n" : "flash_num:0\n"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Table, FlashingPixels,
                         testing::Values(FlashCase{5, 5.0f, false}, FlashCase{6, 5.0f, true},
                                         FlashCase{6, 6.0f, false}, FlashCase{9, 8.5f, true},
                                         FlashCase{0, 0.0f, false}));

TEST(BprResult, NeedsTenFramesAndTestsFlashesOnlyAfterThem)
{
    Files files;
    Scene scene;
    scene.frames = 10;
    scene.write(files.hot, files.cold);
    std::vector<int32_t> pairs(2 * Scene::kWidth * Scene::kHeight, -1);
    BadPoint bad{99, pairs.data()};
    std::vector<uint32_t> map(Scene::kWidth * Scene::kHeight, 7);

    BprInfo info{Scene::kWidth, Scene::kHeight, 9};
    testing::internal::CaptureStdout();
    EXPECT_EQ(HM_getBprResult(files.hot.c_str(), files.cold.c_str(), &info, &bad, map.data()), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "nFrames:9 cannot smaller than 10\n");
    EXPECT_EQ(bad.count, 99u);
    EXPECT_EQ(map[0], 7u);

    // With ten frames the result is the measurement's map alone, although the
    // noisy pixel would flash in any later frame.
    info.nFrames = 10;
    testing::internal::CaptureStdout();
    ASSERT_EQ(HM_getBprResult(files.hot.c_str(), files.cold.c_str(), &info, &bad, map.data()), 0);
    std::vector<uint32_t> measured(map.size(), 0);
    std::vector<float> k(map.size());
    const fusionlib::BadPixelData data{measured.data(), k.data()};
    ASSERT_EQ(fusionlib::HM_getBadPixelData(files.hot.c_str(), files.cold.c_str(), &info, &data), 0);
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_NE(text.find("flash_num:0\n"), std::string::npos);
    EXPECT_EQ(map, measured);
    EXPECT_EQ(map[Scene::kDead], 1u);
    EXPECT_EQ(map[Scene::kNoisy], 1u);
}

// Noise-free recordings where the flashing pixel's gain (300 / 240 = 1.25)
// lifts its flash of 52428 counts 65535 above the frame's level, which the
// companion pixel's fall by as much puts 52429 above the floor. The fall also
// keeps the frame's mean (and with it the last pixel) put. Saturated, the
// flash is white; wrapped through 16 bits it would sit one below the frame's
// level, unseen.
TEST(BprResult, FlashBeyondSixteenBitsStillCounts)
{
    const unsigned width = 16, height = 16;
    const std::size_t flashing = 37, companion = 90, spare = 100;
    auto level = [&](bool hot, unsigned f, std::size_t i) {
        const bool flash = f >= 10 && f < 16;
        double v = i == companion ? 60000.0 - (flash ? 52428.0 : 0.0) : 5000.0;
        if (i == flashing && flash) v += 52428.0;
        if (hot) v += i == flashing ? 240.0 : i == spare ? 360.0 : 300.0;   // mean difference 300
        return v;
    };
    Files files;
    writeRecording(files.hot, width, height, 20, [&](unsigned f, std::size_t i) { return level(true, f, i); });
    writeRecording(files.cold, width, height, 20, [&](unsigned f, std::size_t i) { return level(false, f, i); });
    const BprInfo info{width, height, 20};
    std::vector<int32_t> pairs(2 * width * height);
    BadPoint bad{0, pairs.data()};
    std::vector<uint32_t> map(width * height);
    testing::internal::CaptureStdout();
    ASSERT_EQ(HM_getBprResult(files.hot.c_str(), files.cold.c_str(), &info, &bad, map.data()), 0);
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_NE(text.find("flash_num:1\n"), std::string::npos) << text;
    EXPECT_EQ(map[flashing], 1u);
}

TEST(BprResult, RefusesNullPointers)
{
    const BprInfo info{4, 4, 10};
    int32_t pairs[32];
    uint32_t map[16];
    BadPoint bad{0, pairs};
    BadPoint empty{0, nullptr};
    testing::internal::CaptureStdout();
    EXPECT_EQ(HM_getBprResult(nullptr, "x", &info, &bad, map), -1);
    EXPECT_EQ(HM_getBprResult("x", "x", nullptr, &bad, map), -1);
    EXPECT_EQ(HM_getBprResult("x", "x", &info, &empty, map), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "the flieNameH or flieNameL is NULL\nthe pInfo is NULL\nthe pBadPoint or pBadPoint->badPoint is NULL");
}

// Whatever makes the measurement fail, the caller learns it from the
// measurement's own line followed by "HM_getBadPixelData failed\n"; the
// bad-point record and the map are left as they were.
TEST(BprResult, MeasurementFailuresEndWithItsLine)
{
    struct Case {
        const char* name;
        bool hotMissing, coldMissing, coldShort, identical;
        bool whole;   // the expected text is all that is printed
    };
    const Case cases[] = {
        {"HotMissing", true, false, false, false, true},
        {"ColdMissing", false, true, false, false, true},
        {"ColdShort", false, false, true, false, true},
        {"IdenticalFiles", false, false, false, true, false},
    };
    for (const Case& c : cases) {
        Files files;
        const unsigned frames = 12;
        auto level = [](unsigned, std::size_t i) { return 6000.0 + double(i % 7); };
        if (!c.hotMissing) writeRecording(files.hot, 8, 8, frames, level);
        if (!c.coldMissing) writeRecording(files.cold, 8, 8, frames, level, c.coldShort ? 2 : 0);
        const std::string& cold = c.identical ? files.hot : files.cold;
        std::string expected;
        if (c.hotMissing) expected = "can't open file " + files.hot + "\n";
        if (c.coldMissing) expected = "can't open file " + files.cold + "\n";
        if (c.coldShort) expected = "the file " + files.cold + " is shorter than 12 frames of 8*8\n";
        if (c.identical) expected = "Rmean is 0: the two recordings do not differ\n";
        expected += "HM_getBadPixelData failed\n";

        const BprInfo info{8, 8, frames};
        std::vector<int32_t> pairs(2 * 64, -1);
        BadPoint bad{77, pairs.data()};
        std::vector<uint32_t> map(64, 7);
        testing::internal::CaptureStdout();
        EXPECT_EQ(HM_getBprResult(files.hot.c_str(), cold.c_str(), &info, &bad, map.data()), -1) << c.name;
        const std::string text = testing::internal::GetCapturedStdout();
        if (c.whole) {
            EXPECT_EQ(text, expected) << c.name;
        } else {
            ASSERT_GE(text.size(), expected.size()) << c.name;
            EXPECT_EQ(text.substr(text.size() - expected.size()), expected) << c.name;
        }
        EXPECT_EQ(bad.count, 77u) << c.name;
        EXPECT_EQ(pairs, std::vector<int32_t>(2 * 64, -1)) << c.name;
        EXPECT_EQ(map, std::vector<uint32_t>(64, 7)) << c.name;
    }
}

// Noise-free recordings: every statistic is exact. The gain of a pixel
// equalises its response to the mean one, limited to [-2, 2].
TEST(BadPixelData, GainAndClassesOnExactResponses)
{
    struct PixelCase {
        double difference;   // hot minus cold, counts
        bool bad;
    };
    // The first mean (271.9) still holds the faults; the band it gives keeps
    // 280 and 320 good, and the re-measured mean (300) finds nothing new.
    const PixelCase pixels[] = {
        {280, false}, {300, false}, {320, false}, {300, false}, {300, false}, {300, false}, {300, false},
        {300, false}, {300, false}, {300, false}, {300, false}, {300, false},
        {-300, false},   // reversed: the responsivity is a magnitude
        {0, true},       // dead: responsivity 0, gain limited
        {30, true},      // weak
        {420, true},     // strong beyond 20 %
    };
    const unsigned width = 4, height = 4;
    Files files;
    writeRecording(files.hot, width, height, 3, [&](unsigned, std::size_t i) { return 5000 + pixels[i].difference; });
    writeRecording(files.cold, width, height, 3, [](unsigned, std::size_t) { return 5000.0; });
    double meanDifference = 0;
    for (const PixelCase& p : pixels) meanDifference += p.difference / 16.0;

    std::vector<uint32_t> bpr(16, 5);
    std::vector<float> k(16, 9.0f);
    const fusionlib::BadPixelData data{bpr.data(), k.data()};
    const BprInfo info{width, height, 3};
    testing::internal::CaptureStdout();
    ASSERT_EQ(fusionlib::HM_getBadPixelData(files.hot.c_str(), files.cold.c_str(), &info, &data), 0);
    const std::string text = testing::internal::GetCapturedStdout();
    for (std::size_t i = 0; i < 16; ++i) {
        const double expected = std::clamp(meanDifference / (pixels[i].difference + 0.00001), -2.0, 2.0);
        EXPECT_NEAR(k[i], expected, 1e-5) << i;
        EXPECT_EQ(bpr[i], pixels[i].bad ? 1u : 5u) << i;   // good pixels are left as they were
    }
    EXPECT_NE(text.find("badNum1:3\nbadNum2:0\nbadNum3:0\nbadNum:3\n"), std::string::npos) << text;
}

// A slow peel: bulk pixels of one response and a tail of strong ones built so
// that each re-measuring round fails exactly the strongest left (its mean,
// lowered by the last one leaving, puts the next beyond 1.2 times it). One
// new failure a round never settles the share test before 1000 failures;
// the rounds stop after 100.
std::vector<double> peelDifferences(int bulk, int tails)
{
    const double bulkDifference = 1500;
    const double limit = 1.0 + double(0.2f);
    std::vector<double> tail;   // built from the last to fail backwards
    double sum = bulk * bulkDifference;
    int count = bulk;
    for (int j = 0; j < tails; ++j) {
        // t > limit * (sum + t) / (count + 1)
        const double t = std::ceil(limit * sum / (count + 1 - limit) + 0.01);
        if (!tail.empty()) {
            const double mean = (sum + t) / (count + 1);
            EXPECT_LE(tail.back(), limit * mean - 0.5) << "the peel fixture would fail two at once";
        }
        tail.push_back(t);
        sum += t;
        ++count;
    }
    std::vector<double> all(std::size_t(bulk), bulkDifference);
    all.insert(all.end(), tail.begin(), tail.end());   // the strongest last
    return all;
}

TEST(BadPixelData, RemeasuringStopsAfterAHundredRounds)
{
    struct PeelCase {
        int tails;
        int failed;
    };
    for (const PeelCase c : {PeelCase{60, 60}, PeelCase{150, 101}}) {
        const std::vector<double> differences = peelDifferences(100, c.tails);
        const unsigned width = unsigned(differences.size());
        Files files;
        writeRecording(files.hot, width, 1, 2, [&](unsigned, std::size_t i) { return 5000 + differences[i]; });
        writeRecording(files.cold, width, 1, 2, [](unsigned, std::size_t) { return 5000.0; });
        std::vector<uint32_t> bpr(width, 0);
        std::vector<float> k(width);
        const fusionlib::BadPixelData data{bpr.data(), k.data()};
        const BprInfo info{width, 1, 2};
        testing::internal::CaptureStdout();
        ASSERT_EQ(fusionlib::HM_getBadPixelData(files.hot.c_str(), files.cold.c_str(), &info, &data), 0);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(std::count(bpr.begin(), bpr.end(), 1u), c.failed) << c.tails;
        // The strongest fail first.
        EXPECT_EQ(std::count(bpr.end() - c.failed, bpr.end(), 1u), c.failed) << c.tails;
    }
}

// Faults of the measurement inputs: each refused with -1, its line, and the
// output left as it was.
struct RefusalCase {
    const char* name;
    unsigned width, height, frames;   // the info passed
    unsigned framesWritten;
    std::size_t dropBytes;            // cut from the end of the cold file
    bool identical;                   // the cold file is the hot one
    BadPixelParams params;
    const char* line;                 // the last line printed
};

class MeasurementRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(MeasurementRefusals, LeaveTheResultUntouched)
{
    const RefusalCase& c = GetParam();
    ParamsGuard guard;
    guard.set(c.params);
    Files files;
    Noise noise(7);
    writeRecording(files.hot, 8, 8, c.framesWritten,
                   [&](unsigned, std::size_t i) { return 7000 + double(i) + 4 * noise.gaussian(); });
    writeRecording(files.cold, 8, 8, c.framesWritten,
                   [&](unsigned, std::size_t i) { return 6000 + double(i) + 4 * noise.gaussian(); }, c.dropBytes);
    const BprInfo info{c.width, c.height, c.frames};
    float out[2] = {-1.5f, -2.5f};
    testing::internal::CaptureStdout();
    EXPECT_EQ(HM_getNETD_Rmean(files.hot.c_str(), (c.identical ? files.hot : files.cold).c_str(), &info, out), -1);
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_GE(text.size(), std::strlen(c.line));
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), std::strlen(c.line))), c.line) << text;
    EXPECT_EQ(out[0], -1.5f);
    EXPECT_EQ(out[1], -2.5f);
}

BadPixelParams with(void (*change)(BadPixelParams&))
{
    BadPixelParams p = kDefaults;
    change(p);
    return p;
}

const RefusalCase kRefusals[] = {
    {"ShortFile", 8, 8, 4, 4, 1, false, kDefaults, "shorter than 4 frames of 8*8\n"},
    {"FramesBeyondTheFile", 8, 8, 5, 4, 0, false, kDefaults, "shorter than 5 frames of 8*8\n"},
    // 65536 * 65536 * 2 bytes * 2 frames wraps to 0 in 32 bits.
    {"SizeBeyondThirtyTwoBits", 65536, 65536, 2, 4, 0, false, kDefaults, "shorter than 2 frames of 65536*65536\n"},
    {"OneFrame", 8, 8, 1, 4, 0, false, kDefaults, "nFrames:1 cannot smaller than 2\n"},
    {"NoPixel", 0, 8, 4, 4, 0, false, kDefaults, "nWidth or nHeight is zero\n"},
    {"IdenticalFiles", 8, 8, 4, 4, 0, true, kDefaults, "Rmean is 0: the two recordings do not differ\n"},
    // A negative deviation fails every pixel's responsivity test.
    {"NoGoodPixelLeft", 8, 8, 4, 4, 0, false, with([](BadPixelParams& p) { p.respDeviation = -0.5f; }),
     "no good pixel left to measure\n"},
    {"NoTemperatureDifference", 8, 8, 4, 4, 0, false, with([](BadPixelParams& p) { p.deltaT = 0.0f; }),
     "the blackbody temperature difference is 0\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, MeasurementRefusals, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(Netd, ConverterStepFollowsAnyHostBitCount)
{
    Files files;
    Scene scene;
    scene.frames = 5;
    scene.write(files.hot, files.cold);
    const BprInfo info{Scene::kWidth, Scene::kHeight, scene.frames};
    float reference[2] = {};
    testing::internal::CaptureStdout();
    ASSERT_EQ(HM_getNETD_Rmean(files.hot.c_str(), files.cold.c_str(), &info, reference), 0);
    testing::internal::GetCapturedStdout();
    for (int bits : {14, 31, 32, 40, 70, -3}) {
        ParamsGuard guard;
        BadPixelParams params = kDefaults;
        params.adBits = bits;
        guard.set(params);
        float out[2] = {};
        testing::internal::CaptureStdout();
        ASSERT_EQ(HM_getNETD_Rmean(files.hot.c_str(), files.cold.c_str(), &info, out), 0);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(out[0], reference[0]) << bits;
        const double expected = double(reference[1]) * std::ldexp(1.0, 14 - bits);
        EXPECT_NEAR(out[1], expected, 1e-6 * expected) << bits;
        EXPECT_GT(out[1], 0.0f) << bits;
    }
}

// One converter step in mV = full scale * 1000 / 2^bits, for any word a host
// may set, the extremes of the bit count included.
TEST(Netd, ConverterStepAtExtremeBitCounts)
{
    struct StepCase {
        int32_t bits;
        float fullScale;
        double step;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const StepCase cases[] = {
        {14, 2.0f, 2000.0 / 16384.0}, {0, 2.0f, 2000.0},       {-3, 2.0f, 16000.0},
        {1100, 2.0f, 0.0},            {std::numeric_limits<int32_t>::max(), 2.0f, 0.0},
        {std::numeric_limits<int32_t>::min(), 2.0f, inf},      {std::numeric_limits<int32_t>::min(), 0.0f, 0.0},
    };
    for (const StepCase& c : cases) {
        BadPixelParams params = kDefaults;
        params.adBits = c.bits;
        params.adFullScale = c.fullScale;
        EXPECT_EQ(fusionlib::converterStepMv(params), c.step) << c.bits << " bits, " << c.fullScale << " V";
    }
}

TEST(Params, DefaultsRoundTripAndNull)
{
    BadPixelParams params{};
    ASSERT_EQ(HM_getBadPixelParams(&params), 0);
    EXPECT_EQ(std::memcmp(&params, &kDefaults, sizeof params), 0);
    {
        ParamsGuard guard;
        const BadPixelParams changed{12, 3.0f, 2.5f, 10.0f, 3.3f, 0.1f, 6.0f, 4.0f};
        ASSERT_EQ(HM_setBadPixelParams(&changed), 0);
        ASSERT_EQ(HM_getBadPixelParams(&params), 0);
        EXPECT_EQ(std::memcmp(&params, &changed, sizeof params), 0);
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(HM_setBadPixelParams(nullptr), -1);
    EXPECT_EQ(HM_getBadPixelParams(nullptr), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "the params is NULL\nthe params is NULL\n");
}

// The grey stretch on ten values 100..109: the 20 % tails end at 101 and
// (one below) 108, so the window's middle is (101 + 107) / 2 = 104 -> 118.
struct StretchCase {
    const char* name;
    std::vector<uint16_t> src;
    float gain;
    std::vector<uint8_t> dst;
};

class GreyStretchTable : public testing::TestWithParam<StretchCase> {};

TEST_P(GreyStretchTable, MapsAroundTheTailMiddle)
{
    const StretchCase& c = GetParam();
    std::vector<double> shifted(c.src.size());
    std::vector<uint8_t> dst(c.src.size(), 77);
    ASSERT_EQ(fusionlib::HM_gcABClin(c.src.data(), shifted.data(), unsigned(c.src.size()), 1, c.gain, dst.data()), 0);
    EXPECT_EQ(dst, c.dst);
    for (std::size_t i = 0; i < c.src.size(); ++i) EXPECT_EQ(shifted[i], double(c.src[i]) - 32768.0);
}

const StretchCase kStretch[] = {
    {"Unit", {100, 101, 102, 103, 104, 105, 106, 107, 108, 109}, 1.0f,
     {114, 115, 116, 117, 118, 119, 120, 121, 122, 123}},
    {"Gain", {100, 101, 102, 103, 104, 105, 106, 107, 108, 109}, 2.5f,
     {108, 110, 113, 115, 118, 120, 123, 125, 128, 130}},
    {"SaturatesBelow", {100, 101, 102, 103, 104, 105, 106, 107, 108, 109}, 40.0f,
     {0, 0, 38, 78, 118, 158, 198, 238, 255, 255}},
    // 118 + 39896 = 40014 is negative as a 16-bit number; still white.
    {"OutlierAbove32767", {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 40000}, 1.0f,
     {114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 255}},
        // 65535 is left out of the upper tail, which then ends one below 104.
    {"FarOutliers", {0, 104, 104, 104, 104, 65535}, 1.0f, {15, 119, 119, 119, 119, 255}},
};

INSTANTIATE_TEST_SUITE_P(Table, GreyStretchTable, testing::ValuesIn(kStretch),
                         [](const testing::TestParamInfo<StretchCase>& info) { return std::string(info.param.name); });

TEST(GreyStretch, RefusesNullPointers)
{
    const uint16_t src[1] = {1};
    double shifted[1];
    uint8_t dst[1];
    testing::internal::CaptureStdout();
    EXPECT_EQ(fusionlib::HM_gcABClin(nullptr, shifted, 1, 1, 1.0f, dst), -1);
    EXPECT_EQ(fusionlib::HM_gcABClin(src, shifted, 1, 1, 1.0f, nullptr), -1);
    EXPECT_EQ(fusionlib::HM_gcABClin(src, nullptr, 1, 1, 1.0f, dst), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "the pSrcImg or pDstImg is NULL\nthe pSrcImg or pDstImg is NULL\nthe pShort is NULL\n");
}

struct UniformityCase {
    const char* name;
    std::vector<uint8_t> y;
    float threshold;
    int result;
    float cv;
    int pass;
};

class ImgUniformity : public testing::TestWithParam<UniformityCase> {};

TEST_P(ImgUniformity, IsTheCoefficientOfVariation)
{
    const UniformityCase& c = GetParam();
    Uniformity u{c.threshold, -1.0f, -1};
    testing::internal::CaptureStdout();
    EXPECT_EQ(HM_calcImgUniformity(c.y.data(), unsigned(c.y.size()), 1, &u), c.result);
    testing::internal::GetCapturedStdout();
    EXPECT_NEAR(u.cv, c.cv, 1e-6);
    EXPECT_EQ(u.pass, c.pass);
}

const UniformityCase kUniformity[] = {
    {"FlatPassesZero", {100, 100, 100, 100}, 0.0f, 0, 0.0f, 1},
    // mean 20, sample deviation 14.142: cv 0.70711
    {"SpreadAboveThreshold", {10, 30}, 0.7f, 0, 0.7071068f, 0},
    {"SpreadBelowThreshold", {10, 30}, 0.71f, 0, 0.7071068f, 1},
    {"OnePixel", {50}, 1.0f, -1, -1.0f, -1},
    {"AllBlack", {0, 0, 0}, 1.0f, -1, -1.0f, -1},
};

INSTANTIATE_TEST_SUITE_P(Table, ImgUniformity, testing::ValuesIn(kUniformity),
                         [](const testing::TestParamInfo<UniformityCase>& info) { return std::string(info.param.name); });

TEST(ImgUniformityLines, PrintsAndRefuses)
{
    const uint8_t y[2] = {10, 30};
    Uniformity u{1.0f, 0, 0};
    testing::internal::CaptureStdout();
    EXPECT_EQ(HM_calcImgUniformity(y, 2, 1, &u), 0);
    EXPECT_EQ(HM_calcImgUniformity(nullptr, 2, 1, &u), -1);
    EXPECT_EQ(HM_calcImgUniformity(y, 0, 1, &u), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "var: 0.707107, globAve: 20.000000, globStd: 14.142136\n"
              "the pYData or pUniformity is NULL\nnWidth or nHeight is zero\n");
}

}  // namespace
