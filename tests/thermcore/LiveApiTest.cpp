// The live interface: argument checks, messages and the live log, options
// and units, distance tables, curve errors and temperature-data frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "LiveTestSupport.h"
#include "RadioPictureWriter.h"
#include "ScratchDir.h"
#include "thermcore.h"

namespace {

using namespace live;

// Fixture on top of LiveSceneTest. Its teardown switches the live log off and clears the log
// folder variable, so a test that turned logging on leaves none behind.
class LiveApiTest : public LiveSceneTest {
protected:
    void TearDown() override
    {
        RADAPI_writeLog(0);
        unsetenv("THERMCORE_LOG_DIR");
    }
};

TEST_F(LiveApiTest, NullArgumentsFail)
{
    RADAPI_TempInfo t{};
    const RADAPI_Polygon p = polygon({{0, 0}, {8191, 0}, {8191, 8191}});
    RADAPI_ExtRawBuf noPixels;
    std::memset(&noPixels, 0, sizeof noPixels);
    // Width and height are set, but every other field stays zero from memset, so the buffer
    // carries no pixel data.
    noPixels.width = 4;
    noPixels.height = 4;
    const struct {
        const char* name;
        std::function<int()> call;
    } calls[] = {
        {"setRadiometryRuleConfig", [] { return RADAPI_setRadiometryRuleConfig(nullptr); }},
        {"getRadiometryTemperature", [] { return RADAPI_getRadiometryTemperature(1, nullptr); }},
        {"getRegionTemperature polygon", [&] { return RADAPI_getRegionTemperature(nullptr, &t); }},
        {"getRegionTemperature result", [&] { return RADAPI_getRegionTemperature(&p, nullptr); }},
        {"setRadioMetryOptions", [] { return RADAPI_setRadioMetryOptions(nullptr); }},
        {"setTecHighCompensationParam", [] { return RADAPI_setTecHighCompensationParam(nullptr); }},
        {"setCurAutoCalibrationVer", [] { return RADAPI_setCurAutoCalibrationVer(nullptr); }},
        {"setTecLinearity", [] { return RADAPI_setTecLinearity(nullptr); }},
        {"setCurrentTecCoef", [] { return RADAPI_setCurrentTecCoef(nullptr); }},
        {"radiometrySetMsg 0", [] { return RADAPI_radiometrySetMsg(RADAPI_MSG_GREY_DIFF, nullptr); }},
        {"radiometrySetMsg 1", [] { return RADAPI_radiometrySetMsg(RADAPI_MSG_COMPENSATION, nullptr); }},
        {"setDistCompenParam", [] { return RADAPI_setDistCompenParam(nullptr); }},
        {"setDistanceCompensationBParam", [] { return RADAPI_setDistanceCompensationBParam(nullptr); }},
        {"setDiffTableCompensation", [] { return RADAPI_setDiffTableCompensation(nullptr); }},
        {"extRawSetTherGraph", [] { return RADAPI_extRawSetTherGraph(nullptr); }},
        {"extRawSetTherGraph buffer", [&] { return RADAPI_extRawSetTherGraph(&noPixels); }},
        {"setThermoTempParam", [] { return RADAPI_setThermoTempParam(nullptr); }},
        {"setDevInfo", [] { return RADAPI_setDevInfo(nullptr); }},
    };
    // Every call must return -1 for its null argument.
    for (const auto& c : calls) EXPECT_EQ(c.call(), -1) << c.name;
    // The frame before stays current.
    ASSERT_EQ(setRules({pointRule(1, px(kHotX, kHotY))}), 0);
    // 90 is the hot spot's reading in the fixture's scene; a failed call must not have replaced
    // that frame.
    EXPECT_NEAR(measure(1).maximum, 90.0f, kTol);
}

// Message 1 with the counts a camera sends.
RADAPI_CompensationParam compensation()
{
    // Zeroed first, so every field not set here is 0. The thresholds match the quadruples of the
    // distance-factor tests, with distances 1600 and 2000.
    RADAPI_CompensationParam c;
    std::memset(&c, 0, sizeof c);
    c.segmentNum = 1;
    const float low[4] = {139.4f, 30.0f, 137.1f, 29.7f};
    const float high[4] = {278.1f, 56.8f, 270.5f, 55.8f};
    std::memcpy(c.lowThresholds, low, sizeof low);
    std::memcpy(c.highThresholds, high, sizeof high);
    c.distLd = 1600;
    c.distHd = 2000;
    c.tecLow.count = 1;
    c.tecHigh.count = 1;
    return c;
}

// Message 0 with the built-in tables.
RADAPI_GreyDiffParam greyDiff()
{
    // The counts are set to the array lengths, 20 and 16; all other entries stay zero from memset.
    static const int32_t low[20][2] = {{-30, 0},   {-20, 162}, {-10, 199}, {0, 236},   {10, 273},
                                       {20, 310},  {30, 328},  {40, 345},  {50, 363},  {60, 405},
                                       {70, 447},  {80, 489},  {90, 525},  {100, 561}, {110, 597},
                                       {120, 630}, {130, 662}, {140, 694}, {150, 726}, {160, 758}};
    static const int32_t high[16][2] = {{-30, 0},   {10, 133},  {50, 209},  {90, 285},  {130, 382}, {170, 467},
                                        {210, 554}, {250, 620}, {290, 697}, {330, 749}, {370, 790}, {410, 831},
                                        {450, 872}, {490, 914}, {530, 955}, {570, 996}};
    RADAPI_GreyDiffParam g;
    std::memset(&g, 0, sizeof g);
    g.lowCount = 20;
    g.highCount = 16;
    for (int i = 0; i < 20; ++i) g.low[i] = {low[i][0], low[i][1]};
    for (int i = 0; i < 16; ++i) g.high[i] = {high[i][0], high[i][1]};
    return g;
}

TEST_F(LiveApiTest, MessageIdsAndTheirLogLines)
{
    fixtures::ScratchDir dir;
    setenv("THERMCORE_LOG_DIR", dir.path().c_str(), 1);
    ASSERT_EQ(RADAPI_writeLog(1), 0);
    const std::string log = dir.file("thermal.log");

    const RADAPI_GreyDiffParam grey = greyDiff();
    const RADAPI_CompensationParam good = compensation();
    // Each variant is a heap copy of good with one field changed; the shared_ptr it returns keeps
    // the copy alive while the cases table holds its raw pointer.
    auto patched = [&](const std::function<void(RADAPI_CompensationParam&)>& patch) {
        auto c = std::make_shared<RADAPI_CompensationParam>(good);
        patch(*c);
        return c;
    };
    const auto noSegments = patched([](auto& c) { c.segmentNum = 0; });
    const auto tooManySegments = patched([](auto& c) { c.segmentNum = 101; });
    const auto allSegments = patched([](auto& c) { c.segmentNum = 100; });
    const auto noTecLow = patched([](auto& c) { c.tecLow.count = 0; });
    const auto tooManyTecLow = patched([](auto& c) { c.tecLow.count = 31; });
    const auto tooManyTecHigh = patched([](auto& c) { c.tecHigh.count = 31; });
    const auto fullTec = patched([](auto& c) { c.tecLow.count = c.tecHigh.count = 30; });

    // The cases show the ranges: segmentNum 1 to 100, tecLow count 1 to 30 and tecHigh count up to
    // 30. Negative ids and ids of 2 or more fail with different messages, and null data fails for
    // both valid ids.
    const struct {
        int32_t msgId;
        const void* data;
        int rc;
        const char* line;  // a line the call appends to the live log
    } cases[] = {
        {0, &grey, 0, "######### RADAPP_setGreyDiffParam ##########"},
        {0, &grey, 0, "set lowDiffStable[19]:[160,758]"},
        {1, &good, 0, "tecLowSegmentNum = 1"},
        {1, allSegments.get(), 0, nullptr},
        {1, fullTec.get(), 0, "tecHighSegmentNum = 30"},
        {1, noSegments.get(), -1, "segmentNum out of range!"},
        {1, tooManySegments.get(), -1, "segmentNum out of range!"},
        {1, noTecLow.get(), -1, "tecLowSegmentNum out of range!"},
        {1, tooManyTecLow.get(), -1, "tecLowSegmentNum out of range!"},
        {1, tooManyTecHigh.get(), -1, "SegmentNum out of range!"},
        {-1, &good, -1, "Unkonw msg id:-1 recieved!"},
        {-77, &grey, -1, "Unkonw msg id:-77 recieved!"},
        {2, &good, -1, "msgId:2 out of range!"},
        {1000, &good, -1, "msgId:1000 out of range!"},
        {0, nullptr, -1, nullptr},
        {1, nullptr, -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "msgId " << c.msgId << " " << (c.line ? c.line : ""));
        // Only the text this call appends is searched, measured from the file size just before it.
        const size_t before = readFile(log).size();
        EXPECT_EQ(RADAPI_radiometrySetMsg(c.msgId, c.data), c.rc);
        const std::string added = readFile(log).substr(before);
        if (c.line) {
            EXPECT_NE(added.find(c.line), std::string::npos) << added;
        }
        // A successful call must add no out-of-range line.
        if (c.rc == 0) {
            EXPECT_EQ(added.find("out of range"), std::string::npos) << added;
        }
    }
    // Switching the log on also created the picture log in the same folder.
    EXPECT_TRUE(std::ifstream(dir.file("thermcoreGragh.log")).good());

    // Switched off, nothing is written; switched on again, the file is reopened.
    ASSERT_EQ(RADAPI_writeLog(0), 0);
    const size_t closed = readFile(log).size();
    // Ids 5 and 6 are both out of range; only the one sent while the log is on may appear, showing
    // that switching off stops writing and switching on reopens the file.
    EXPECT_EQ(RADAPI_radiometrySetMsg(5, &good), -1);
    EXPECT_EQ(readFile(log).size(), closed);
    ASSERT_EQ(RADAPI_writeLog(1), 0);
    EXPECT_EQ(RADAPI_radiometrySetMsg(6, &good), -1);
    EXPECT_NE(readFile(log).find("msgId:6 out of range!"), std::string::npos);
    EXPECT_EQ(readFile(log).find("msgId:5"), std::string::npos);
}

TEST_F(LiveApiTest, RuleCallsAreLogged)
{
    fixtures::ScratchDir dir;
    setenv("THERMCORE_LOG_DIR", dir.path().c_str(), 1);
    ASSERT_EQ(RADAPI_writeLog(1), 0);
    // One point rule with id 3, one rule read and one region read; the file is read only after the
    // log is switched off.
    ASSERT_EQ(setRules({pointRule(3, px(kHotX, kHotY))}), 0);
    measure(3);
    measureRegion(polygon({px(10, 10), px(50, 10), px(50, 50)}));
    ASSERT_EQ(RADAPI_writeLog(0), 0);
    const std::string log = readFile(dir.file("thermal.log"));
    for (const char* line :
         {"RADAPI_setRADIORuleConfig is start count=1!", "######### RADAPP_setRules ##########", "Set Rule count = 1",
          "SET ruleId = 3 meterType = 0", "######### RADAPI_getRADIOTemperature ##########", "ruleId = 3",
          "RADAPI_getRegionTemperature."})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

// A live log that cannot be opened is reported, not returned.
// A log that cannot be written is refused at its switch-on: the caller tells
// the user, who otherwise believes a log is being kept.
TEST_F(LiveApiTest, AnUnwritableLogFolderIsRefusedAndTheLogStaysOff)
{
    fixtures::ScratchDir dir;
    setenv("THERMCORE_LOG_DIR", dir.file("no/such/folder").c_str(), 1);
    // A folder that does not exist is refused with -1; switching off still returns 0, and the same
    // call with a real folder then returns 0.
    EXPECT_EQ(RADAPI_writeLog(1), -1);
    EXPECT_EQ(RADAPI_writeLog(0), 0);
    setenv("THERMCORE_LOG_DIR", dir.path().c_str(), 1);
    EXPECT_EQ(RADAPI_writeLog(1), 0) << "a folder that takes files takes the log";
}

// ---------------------------------------------------------------- options and units

// Grey after the emissivity step of a grey g: the reflected part removed.
double throughEmissivity(const RedunData& block, double g, double e, double reflected)
{
    // Converts the reflected temperature to grey through the frame's curve, removes its (1 - e)
    // share and scales by 1 / e; at e = 0.8 that is 1.25 g - 0.25 times the reflected grey.
    const double grayReflect = thermcore::GreyCurve(block).greyOf(reflected);
    return (g - (1.0 - e) * grayReflect) / e;
}

// The options' reflected temperature is always taken as 25 C: a rule without
// its own parameters reads like one that brings emissivity and 25 C itself.
TEST_F(LiveApiTest, OptionsReflectedTemperatureIsTaken25)
{
    ASSERT_EQ(setOptions(options(0.8f, 0.0f, 0, 25.0f, 60.0f)), 0);
    const ThermPoint hot = px(kHotX, kHotY);
    // Rule 1, with no parameters of its own, must read like rule 2 with its own 25 C and not like
    // rule 3 with its own 60 C.
    ASSERT_EQ(setRules({pointRule(1, hot), withOwnParameters(pointRule(2, hot), 0.8f, 0.0f, 25.0f),
                        withOwnParameters(pointRule(3, hot), 0.8f, 0.0f, 60.0f)}),
              0);
    const double g = frame_.at(kHotX, kHotY);
    const double at25 = temperatureOfGrey(frame_.block, throughEmissivity(frame_.block, g, 0.8, 25.0));
    const double at60 = temperatureOfGrey(frame_.block, throughEmissivity(frame_.block, g, 0.8, 60.0));
    // Guards the test: 25 C and 60 C must differ by more than 1 C at the hot spot, or rules 2 and
    // 3 could not tell them apart.
    ASSERT_GT(at25 - at60, 1.0);
    EXPECT_NEAR(measure(1).maximum, at25, 0.002);
    EXPECT_NEAR(measure(2).maximum, at25, 0.002);
    EXPECT_NEAR(measure(3).maximum, at60, 0.002);
}

// An emissivity that is not above 0 skips the emissivity step.
TEST_F(LiveApiTest, EmissivityNotAboveZeroIsSkipped)
{
    ASSERT_EQ(setRules({pointRule(1, px(kHotX, kHotY)), areaRule(2, 0, {px(10, 80), px(30, 80), px(30, 100)})}), 0);
    // Emissivity 1.0 leaves grey unchanged anyway, so 0.0 and -0.5 must give the same plain scene
    // temperatures.
    for (float e : {1.0f, 0.0f, -0.5f}) {
        SCOPED_TRACE(e);
        ASSERT_EQ(setOptions(options(e)), 0);
        EXPECT_NEAR(measure(1).maximum, sceneAt(kHotX, kHotY), 0.002);
        EXPECT_NEAR(measure(2).minimum, sceneAt(kColdX, kColdY), 0.002);
    }
}

struct UnitCase {
    // Unit code passed to the options.
    int32_t unit;
    float reflectedIn;  // the rule's reflected temperature, in the unit's input scale
    bool fahrenheitOut;
};

void PrintTo(const UnitCase& c, std::ostream* os)
{
    *os << "unit " << c.unit;
}

class LiveUnitTest : public LiveSceneTest, public ::testing::WithParamInterface<UnitCase> {
protected:
    // Restores default options so the unit does not carry into later tests.
    void TearDown() override { setOptions(options()); }
};

// Inputs in F only with unit 1; results in F with every unit but 0.
TEST_P(LiveUnitTest, ResultsComeInTheLiveUnit)
{
    const UnitCase c = GetParam();
    ASSERT_EQ(setOptions(options(1.0f, 0.0f, c.unit)), 0);
    ASSERT_EQ(setRules({withOwnParameters(pointRule(1, px(kHotX, kHotY)), 0.8f, 0.0f, c.reflectedIn),
                        areaRule(2, 0, {px(10, 80), px(30, 80), px(30, 100), px(10, 100)})}),
              0);
    // Turns an expected Celsius value into the output unit, for example 100 C into 212 F.
    auto out = [&](double celsius) { return c.fahrenheitOut ? celsius * 9.0 / 5.0 + 32.0 : celsius; };

    // The rule's reflected temperature is 25 C whatever the unit.
    const double g = frame_.at(kHotX, kHotY);
    const double own = temperatureOfGrey(frame_.block, throughEmissivity(frame_.block, g, 0.8, 25.0));
    RADAPI_TempInfo t = measure(1);
    EXPECT_NEAR(t.maximum, out(own), 0.005);
    EXPECT_NEAR(t.average, out(own), 0.005);
    // zeroInUnit holds 0 C in the output unit: 32 in Fahrenheit, 0 in Celsius.
    EXPECT_EQ(t.zeroInUnit, c.fahrenheitOut ? 32.0f : 0.0f);
    EXPECT_EQ(t.reserved1, 0.0f);

    t = measure(2);
    EXPECT_NEAR(t.maximum, out(sceneAt(30, 80)), 0.005);
    EXPECT_NEAR(t.minimum, out(sceneAt(kColdX, kColdY)), 0.005);

    // Corners 0 and 8191 span the whole frame, so the region reads the scene's hottest and coldest
    // pixels.
    const RADAPI_TempInfo r = measureRegion(polygon({{0, 0}, {8191, 0}, {8191, 8191}, {0, 8191}}));
    EXPECT_NEAR(r.maximum, out(sceneAt(kHotX, kHotY)), 0.005);
    EXPECT_NEAR(r.minimum, out(sceneAt(kColdX, kColdY)), 0.005);
}

// Unit 1 takes 77 F, which is 25 C; units 2 and -1 take Celsius input but still report Fahrenheit.
INSTANTIATE_TEST_SUITE_P(Units, LiveUnitTest,
                         ::testing::Values(UnitCase{0, 25.0f, false}, UnitCase{1, 77.0f, true},
                                           UnitCase{2, 25.0f, true}, UnitCase{-1, 25.0f, true}));

TEST_F(LiveApiTest, OneHundredCelsiusReads212Fahrenheit)
{
    // A 25 C field with one 100 C pixel at (7, 9). The looser 0.09 check against 212 allows for
    // the curve, while the tight check tests the conversion of the scene value itself.
    use(frameOf(field(kW, kH, 25.0f, {{{7, 9}, 100.0f}}), kW, kH));
    ASSERT_EQ(setOptions(options(1.0f, 0.0f, 1)), 0);
    ASSERT_EQ(setRules({pointRule(1, px(7, 9))}), 0);
    const RADAPI_TempInfo t = measure(1);
    EXPECT_NEAR(t.maximum, 212.0f, 0.09f);
    EXPECT_NEAR(t.maximum, sceneAt(7, 9) * 9.0 / 5.0 + 32.0, 0.005);
    EXPECT_EQ(t.zeroInUnit, 32.0f);
    EXPECT_EQ(t.reserved1, 0.0f);
    ASSERT_EQ(setOptions(options()), 0);
}

// The atmospheric temperature is taken in F with unit 1. Seen through the
// emissivity compensation of model V2, which turns 28.0 C into 28.2 C only
// at an atmospheric temperature of 25.0 C.
TEST_F(LiveApiTest, AtmosphericTemperatureInFahrenheitIsConverted)
{
    // Every pixel at the base grey, with the base temperature moved to 28.0 C.
    Frame f = frameOf(field(kW, kH, 25.0f), kW, kH);
    // Every pixel at the base grey reads exactly the base temperature, 28.0 C.
    f.block.realBaseTemp = 28.0f;
    f.raw.assign(f.raw.size(), uint16_t(f.block.baseGray));
    use(f);
    ASSERT_NEAR(sceneAt(0, 0), 28.0, 0.0001);
    ASSERT_EQ(RADAPI_setEmissivityModelEnable(1), 0);
    ASSERT_EQ(setRules({pointRule(1, px(40, 40))}), 0);

    // Three runs: 25 C in unit 0 and 77 F in unit 1 both give 28.2 C, shown as 82.76 F for unit 1.
    // Under unit 0, 77 is taken as 77 C and moves the result away.
    ASSERT_EQ(setOptions(options(0.9f, 0.0f, 0, 25.0f)), 0);
    EXPECT_NEAR(measure(1).maximum, 28.2f, 0.001f);
    ASSERT_EQ(setOptions(options(0.9f, 0.0f, 1, 77.0f)), 0);
    EXPECT_NEAR(measure(1).maximum, 28.2f * 9.0f / 5.0f + 32.0f, 0.002f);
    ASSERT_EQ(setOptions(options(0.9f, 0.0f, 0, 77.0f)), 0);
    EXPECT_GT(std::abs(measure(1).maximum - 28.2f), 0.01f);

    // Model and options are reset for later tests.
    ASSERT_EQ(RADAPI_setEmissivityModelEnable(0), 0);
    ASSERT_EQ(setOptions(options()), 0);
}

// ---------------------------------------------------------------- calculation

struct DistanceCase {
    const char* name;
    int gainMode;
    int32_t enable;
    float distance;
    float hotOffset;  // corrections: 2.0 C in the high-range table, 5.0 C in the low-range one
};

// The live distance tables: the high-range one in gain mode 1, the low-range
// one otherwise; nothing below the atmospheric temperature.
TEST_F(LiveApiTest, DistanceTablesFollowTheGainMode)
{
    // Exactly the record's size on the heap, so that reading past it shows.
    auto param = std::make_unique<RADAPI_DistCompenParam>();
    // Both tables are 2 by 2: objects at 0 and 200 C, seen at 1 and 10 m. Every correction is 5 C
    // in the low table and 2 C in the high one, so any point inside reads its table's flat
    // correction.
    std::memset(param.get(), 0, sizeof *param);
    for (DistCompTable* t : {&param->low, &param->high}) {
        t->rowNum = 2;
        t->colNum = 2;
        t->temperatures[0] = 0;
        t->temperatures[1] = 20000;
        t->distances[0] = 100;
        t->distances[1] = 1000;
    }
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            param->low.corrections[i][j] = 500;
            param->high.corrections[i][j] = 200;
        }

    // Gain mode 1 at 5 m adds 2 C, gain mode 0 adds 5 C, and enable 0 or a distance of 1.0 adds
    // nothing; the cold spot, below the atmospheric temperature, never changes.
    const DistanceCase cases[] = {
        {"High", 1, 1, 5.0f, 2.0f},
        {"Low", 0, 1, 5.0f, 5.0f},
        {"TablesOff", 1, 0, 5.0f, 0.0f},
        {"DefaultDistanceCountsAsZero", 1, 1, 1.0f, 0.0f},
    };
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        param->enable = c.enable;
        ASSERT_EQ(RADAPI_setDistCompenParam(param.get()), 0);
        // The frame is rebuilt for each case with that case's gain mode, and options and rules are
        // sent again after it.
        use(frameOf(spotScene(), kW, kH, c.gainMode));
        ASSERT_EQ(setOptions(options(1.0f, c.distance)), 0);
        ASSERT_EQ(setRules({pointRule(1, px(kHotX, kHotY)), pointRule(2, px(kColdX, kColdY))}), 0);
        EXPECT_NEAR(measure(1).maximum, sceneAt(kHotX, kHotY) + c.hotOffset, 0.002);
        EXPECT_NEAR(measure(2).minimum, sceneAt(kColdX, kColdY), 0.002);
    }
    // Disables the tables and restores options so later tests see no correction.
    param->enable = 0;
    RADAPI_setDistCompenParam(param.get());
    setOptions(options());
}

// A curve that cannot convert makes the measurement fail.
TEST_F(LiveApiTest, UnusableCurvesFail)
{
    // Each damage leaves the rules accepted but makes both the point read and the whole-frame
    // region read fail with -1.
    const struct {
        const char* name;
        std::function<void(RedunData&)> damage;
    } cases[] = {
        {"BaseTemperatureAboveTheCurve", [](RedunData& b) { b.realBaseTemp = 500.0f; }},
        {"BaseTemperatureOnTheFirstBreakpoint", [](RedunData& b) { b.realBaseTemp = b.curve[0].temperature; }},
        {"DecreasingBreakpoints", [](RedunData& b) { b.curve[3].temperature = -100.0f; }},
        {"OneBreakpoint", [](RedunData& b) { b.curveCount = 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Frame f = frameOf(spotScene(), kW, kH);
        c.damage(f.block);
        use(f);
        ASSERT_EQ(setRules({pointRule(1, px(kHotX, kHotY))}), 0);
        RADAPI_TempInfo t{};
        EXPECT_EQ(RADAPI_getRadiometryTemperature(1, &t), -1);
        const RADAPI_Polygon whole = polygon({{0, 0}, {8191, 0}, {8191, 8191}, {0, 8191}});
        EXPECT_EQ(RADAPI_getRegionTemperature(&whole, &t), -1);
    }
}

// Raw values that already are temperatures x 10: no curve, no limits.
TEST_F(LiveApiTest, TemperatureDataFrames)
{
    const struct {
        int16_t tenths;
        float celsius;
    } cases[] = {{-50, -5.0f}, {2000, 200.0f}, {-400, -40.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.celsius);
        Frame f = frameOf(field(kW, kH, 25.0f), kW, kH);
        // tempDataFlag 1 marks the raw values as temperatures in tenths, so no curve is used.
        f.block.tempDataFlag = 1;
        // Negative tenths are stored as their 16-bit pattern in the unsigned raw buffer and must
        // read back as signed values.
        f.raw.assign(f.raw.size(), uint16_t(c.tenths));
        use(f);
        ASSERT_EQ(setRules({pointRule(1, px(5, 5)), areaRule(2, 0, {px(10, 10), px(20, 10), px(20, 20)})}), 0);
        for (int32_t id : {1, 2}) {
            const RADAPI_TempInfo t = measure(id);
            // Point and area agree on every statistic, since every pixel holds the same value.
            EXPECT_FLOAT_EQ(t.average, c.celsius);
            EXPECT_FLOAT_EQ(t.maximum, c.celsius);
            EXPECT_FLOAT_EQ(t.minimum, c.celsius);
        }
    }
}

// RADAPP_release drops the frame and the lists; the host then sets the
// window, feeds a frame and sends the rules again.
TEST_F(LiveApiTest, ReleaseDropsTheFrameUntilTheNextOne)
{
    ASSERT_EQ(setRules({pointRule(1, px(kHotX, kHotY))}), 0);
    // After release both reads fail until dev info, a frame and the rules are sent again.
    ASSERT_EQ(RADAPP_release(), 0);
    RADAPI_TempInfo t{};
    EXPECT_EQ(RADAPI_getRadiometryTemperature(1, &t), -1);
    const RADAPI_Polygon whole = polygon({{0, 0}, {8191, 0}, {8191, 8191}, {0, 8191}});
    EXPECT_EQ(RADAPI_getRegionTemperature(&whole, &t), -1);

    RADAPI_DevInfo info;
    std::memset(&info, 0, sizeof info);
    info.width = kW;
    info.height = kH;
    // Only width and height are set; the rest of the info stays zero.
    ASSERT_EQ(RADAPI_setDevInfo(&info), 0);
    ASSERT_EQ(feed(frame_), 0);
    ASSERT_EQ(setRules({pointRule(1, px(kHotX, kHotY))}), 0);
    EXPECT_NEAR(measure(1).maximum, 90.0f, kTol);
    EXPECT_NEAR(measureRegion(whole).minimum, -10.0f, kTol);
}

}  // namespace
