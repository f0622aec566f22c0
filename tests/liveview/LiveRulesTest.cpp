// The live rule set as the camera receives it, and the rule temperature
// worker: its refresh timer, the rule upload and the opening of the thermal
// function against the simulated camera.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cstring>
#include <vector>

#include "FireTimer.h"
#include "SimCamera.h"
#include "simcam.h"
#include "core/DeviceSdkWrapper.h"
#include "video/LiveRuleSet.h"
#include "video/QTempRule.h"

namespace {

// Little-endian words of a record, for byte comparisons.
void putWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t v)
{
    // Stores v low byte first, so the expected buffer has the little-endian layout the struct
    // bytes are compared against; offset + 4 must lie inside bytes, since the indexing is
    // unchecked.
    for (int i = 0; i < 4; ++i) bytes[offset + size_t(i)] = uint8_t(v >> (8 * i));
}
void putFloat(std::vector<uint8_t>& bytes, size_t offset, float f)
{
    uint32_t v;
    // Copies the float's bit pattern into a word with memcpy, then stores it like any other word,
    // so 2.5f lands as its IEEE bits and not as the integer 2.
    std::memcpy(&v, &f, 4);
    putWord(bytes, offset, v);
}
std::vector<uint8_t> bytesOf(const USBSDK_Rules& rules)
{
    std::vector<uint8_t> b(sizeof rules);
    // Copies the whole struct, padding included, so a comparison covers every byte the camera
    // would receive.
    std::memcpy(b.data(), &rules, sizeof rules);
    return b;
}

PicRuleRecord record(quint32 key, int kind, std::initializer_list<std::pair<int, int>> points)
{
    PicRuleRecord r;
    // Zeroing first makes every field the test leaves alone, padding included, zero, which the
    // all-zero background of the expected buffers relies on.
    std::memset(&r, 0, sizeof r);
    r.key = key;
    // kindToType turns the test's kind into the record's meterType and param pair.
    PicRuleRecord::kindToType(kind, &r.rule.meterType, &r.rule.param);
    int i = 0;
    for (auto [x, y] : points) r.rule.points[i++] = {x, y};
    // pointNum is the number of pairs given, for example 4 for the rectangle and 5 for the
    // polygon.
    r.rule.pointNum = i;
    // Each record carries its own parameters, yet only an entry whose record has bLocalEnable set
    // is expected to carry them.
    r.rule.emissivity = 0.95f;
    r.rule.distance = 2.5f;
    r.rule.reflectedTemp = 30.0f;
    // Every record is named "X1"; the expected bytes still keep each name field zero.
    std::strcpy(r.rule.name, "X1");
    return r;
}

PicRuleList listOf(std::vector<PicRuleRecord> records)
{
    PicRuleList list;
    list.clear();
    // Each append is expected to succeed, so a refused record fails here rather than showing up
    // later as a short count; all fifteen records of the cap test are accepted and the cap comes
    // from fromLiveSet.
    for (PicRuleRecord& r : records) EXPECT_TRUE(list.append(&r));
    return list;
}

constexpr size_t kEntry = 144;
size_t at(int entry, size_t offset)
{
    // A 4-byte count word comes first, then the 144-byte entries: at(2, 44) = 4 + 2 * 144 + 44 =
    // 336.
    return 4 + size_t(entry) * kEntry + offset;
}

TEST(LiveRuleSet, EveryKindLandsAtItsOffsetsAndTheRestIsZero)
{
    PicRuleRecord own = record(11, PicRuleRecord::kPoint, {{100, 200}});
    own.rule.bLocalEnable = 1;
    const PicRuleList list = listOf({
        own,
        record(12, PicRuleRecord::kLine, {{1, 2}, {3000, 4000}}),
        record(13, PicRuleRecord::kRectangle, {{10, 20}, {30, 20}, {30, 40}, {10, 40}}),
        record(14, PicRuleRecord::kEllipse, {{10, 20}, {30, 20}, {30, 40}, {10, 40}}),
        record(15, PicRuleRecord::kCircle, {{10, 20}, {30, 20}, {30, 40}, {10, 40}}),
        record(16, PicRuleRecord::kPolygon, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}),
    });

    // 1732 bytes is the count word plus twelve entries of 144 (4 + 12 * 144), the size bytesOf
    // takes from USBSDK_Rules; every byte not written below must stay zero.
    std::vector<uint8_t> expected(1732, 0);
    putWord(expected, 0, 6);
    for (int i = 0; i < 6; ++i) {
        // Ids are positions counted from 1, not the records' keys 11 to 16.
        putWord(expected, at(i, 0), uint32_t(i + 1));
        // Each entry here gets 1 in the word at offset 4; the calibration boxes leave that word 0.
        putWord(expected, at(i, 4), 1);
    }
    // Point with its own parameters: distance, reflected, emissivity.
    putWord(expected, at(0, 12), 1);
    putFloat(expected, at(0, 16), 2.5f);
    putFloat(expected, at(0, 20), 30.0f);
    putFloat(expected, at(0, 24), 0.95f);
    putWord(expected, at(0, 44), 100);
    putWord(expected, at(0, 48), 200);
    // Line.
    putWord(expected, at(1, 8), 1);
    const uint32_t line[] = {1, 2, 3000, 4000};
    // The line's two end points fill four words from offset 44, with no count word before them.
    for (int k = 0; k < 4; ++k) putWord(expected, at(1, 44 + 4 * size_t(k)), line[k]);
    // Rectangle, ellipse and circle: shapes 1, 2 and 2.
    const uint32_t shapes[] = {1, 2, 2};
    for (int e = 2; e <= 4; ++e) {
        putWord(expected, at(e, 8), 2);
        // Areas put the point count at offset 44 and the pairs from 48; four corners fill eight
        // words, offsets 48 to 79.
        putWord(expected, at(e, 44), 4);
        const uint32_t box[] = {10, 20, 30, 20, 30, 40, 10, 40};
        for (int k = 0; k < 8; ++k) putWord(expected, at(e, 48 + 4 * size_t(k)), box[k]);
        // The word at offset 112 tells apart the kinds that share type 2: rectangle 1, ellipse and
        // circle 2.
        putWord(expected, at(e, 112), shapes[e - 2]);
    }
    // Polygon of five points: count 5, the other three pairs zero, shape 0.
    putWord(expected, at(5, 8), 2);
    putWord(expected, at(5, 44), 5);
    for (int k = 0; k < 5; ++k) {
        // Pair k sits at 48 + 8k and 52 + 8k, so the fifth pair (k = 4) lands at 80 and 84.
        putWord(expected, at(5, 48 + 8 * size_t(k)), uint32_t(k + 1));
        putWord(expected, at(5, 52 + 8 * size_t(k)), uint32_t(k + 1));
    }

    EXPECT_EQ(bytesOf(LiveRuleSet::fromLiveSet(list)), expected)
        << "names and parameters of rules without their own stay zero";
}

TEST(LiveRuleSet, AtMostTwelveEntriesAndTheCountSaysHowMany)
{
    std::vector<PicRuleRecord> many;
    // Fifteen point records with keys 100 to 114, the i-th at (i, i).
    for (int i = 0; i < 15; ++i) many.push_back(record(quint32(100 + i), PicRuleRecord::kPoint, {{i, i}}));
    const USBSDK_Rules rules = LiveRuleSet::fromLiveSet(listOf(many));
    // The entries after the twelfth are dropped without error.
    EXPECT_EQ(rules.count, 12u);
    // The twelfth entry has id 12, its position, while its record's key is 111; its point is (11,
    // 11).
    EXPECT_EQ(rules.rule[11].ruleId, 12u);
    EXPECT_EQ(rules.rule[11].geom.point.x, 11);

    const USBSDK_Rules none = LiveRuleSet::fromLiveSet(listOf({}));
    // An empty list still yields the full-size struct, count 0, so sending it leaves the camera
    // with no rules.
    EXPECT_EQ(bytesOf(none), std::vector<uint8_t>(1732, 0)) << "an empty set clears the camera's";
}

TEST(LiveRuleSet, CalibrationBoxesAreNamedByTheirTemperatures)
{
    // Both temperatures become the boxes' names as decimal text.
    const USBSDK_Rules rules = LiveRuleSet::calibrationBoxes(40, 1234567890);
    ASSERT_EQ(rules.count, 2u);
    std::vector<uint8_t> expected(1732, 0);
    putWord(expected, 0, 2);
    const struct {
        int left;
        const char* name;
    } boxes[] = {{1024, "40"}, {5120, "1234567890"}};
    for (int e = 0; e < 2; ++e) {
        putWord(expected, at(e, 0), uint32_t(e + 1));
        putWord(expected, at(e, 8), 2);
        putWord(expected, at(e, 44), 4);
        // Each box is 2048 wide and runs from y 3072 to y 5120; the first starts at x 1024, the
        // second at 5120.
        const int l = boxes[e].left, r = l + 2048;
        // Corner order is top-left, top-right, bottom-left, bottom-right, not around the outline.
        const int xy[] = {l, 3072, r, 3072, l, 5120, r, 5120};
        for (int k = 0; k < 8; ++k) putWord(expected, at(e, 48 + 4 * size_t(k)), uint32_t(xy[k]));
        putWord(expected, at(e, 112), 1);
        // The name is copied without its terminator; the rest of the name field stays zero.
        std::memcpy(&expected[at(e, 116)], boxes[e].name, std::strlen(boxes[e].name));
    }
    EXPECT_EQ(bytesOf(rules), expected) << "flag 0, corners TL, TR, BL, BR";

    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int; the name must
    // carry the full minimum with its sign.
    const USBSDK_Rules negative = LiveRuleSet::calibrationBoxes(-2147483647 - 1, 0);
    EXPECT_STREQ(negative.rule[0].name, "-2147483648");
}

// ---- The worker ------------------------------------------------------------------

class TempRuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset before init so the call counts the tests check start at zero.
        SIMCAM_Reset();
        USBSDK_Init();
    }
    // Closing through the wrapper singleton leaves no camera open for the next test.
    void TearDown() override { sdk().Close(); }
    static DeviceSdkWrapper& sdk() { return DeviceSdkWrapper::getInstance(); }
    // Returns whether the first camera opened; tests that need one assert on it.
    static bool connect() { return simcamera::openFirst(); }
};

TEST_F(TempRuleTest, RefreshPeriodFollowsTheChoiceAndTheSwitch)
{
    QTempRule worker;
    // A new worker does not refresh until a period is chosen or the switch is turned on.
    EXPECT_FALSE(worker.isRefreshing());

    worker.setThermRefreshTimeSlot(1);
    EXPECT_TRUE(worker.isRefreshing()) << "choosing a period starts refreshing";
    // Choice 1 gives a 500 ms period.
    EXPECT_EQ(worker.refreshPeriod(), 500);
    worker.setTimerStatusSlot(true);
    EXPECT_EQ(worker.refreshPeriod(), 500) << "switching on while running keeps the period";

    worker.setTimerStatusSlot(false);
    EXPECT_FALSE(worker.isRefreshing());
    worker.setTimerStatusSlot(true);
    // A restart after a stop uses 1000 ms whatever was chosen before.
    EXPECT_EQ(worker.refreshPeriod(), 1000) << "a fresh start goes back to 1000 ms";
    worker.setThermRefreshTimeSlot(7);
    // Choice 7 leaves the period at 1000 ms.
    EXPECT_EQ(worker.refreshPeriod(), 1000);
}

TEST_F(TempRuleTest, TicksOnlyWhileRefreshing)
{
    QTempRule worker;
    QSignalSpy ticks(&worker, &QTempRule::sendUpdateTemperSignals);
    // Called before any refresh starts: no tick comes out.
    worker.setUpdateTemperSlots();
    EXPECT_EQ(ticks.count(), 0);

    worker.setThermRefreshTimeSlot(1);
    // Finds the worker's timer among its children, so the timer must have the worker as parent.
    auto* timer = worker.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);
    // Each fireTimer call is expected to yield exactly one tick.
    fireTimer(timer);
    fireTimer(timer);
    EXPECT_EQ(ticks.count(), 2) << "the timer drives the ticks";
    worker.setTimerStatusSlot(false);
    EXPECT_FALSE(timer->isActive()) << "no tick comes later";
    // After the stop even a direct call emits nothing, so ticks depend on the refreshing state and
    // not only on the timer.
    worker.setUpdateTemperSlots();
    EXPECT_EQ(ticks.count(), 2);
}

TEST_F(TempRuleTest, OpeningWithoutACameraGivesUpAtOnce)
{
    QTempRule worker;
    QSignalSpy opened(&worker, &QTempRule::sendOpenThermalFuncRetSignal);
    // No camera was opened, so the result is false and the open call never reaches the camera.
    worker.OpenThermalFunctionSlot();
    ASSERT_EQ(opened.count(), 1);
    EXPECT_FALSE(opened.at(0).at(0).toBool());
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_OpenThermalFunction"), 0);
}

TEST_F(TempRuleTest, OpeningRetriesAndWaitsForTheFunction)
{
    ASSERT_TRUE(connect());
    // The first two open calls fail and the third succeeds.
    SIMCAM_FailNext("USBSDK_OpenThermalFunction", 2, 0);
    QTempRule worker;
    QSignalSpy opened(&worker, &QTempRule::sendOpenThermalFuncRetSignal);
    worker.OpenThermalFunctionSlot();
    ASSERT_EQ(opened.count(), 1);
    EXPECT_TRUE(opened.at(0).at(0).toBool()) << "the third attempt opens it";
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_OpenThermalFunction"), 3);
    // Nothing streams, so the function never reports ready: eleven reads,
    // and the opening still counts.
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_GetThermalFunctionStatus"), 11);

    // Three failures in a row are expected to end in a false result.
    SIMCAM_FailNext("USBSDK_OpenThermalFunction", 3, 0);
    worker.OpenThermalFunctionSlot();
    ASSERT_EQ(opened.count(), 2);
    EXPECT_FALSE(opened.at(1).at(0).toBool());
}

TEST_F(TempRuleTest, RuleUploadReachesTheCamera)
{
    ASSERT_TRUE(connect());
    PicRuleList list;
    list.clear();
    PicRuleRecord r;
    std::memset(&r, 0, sizeof r);
    r.key = 5;
    r.rule.pointNum = 1;
    // A zeroed record with one point and no kind set, uploaded as fromLiveSet builds it.
    r.rule.points[0] = {4096, 4096};
    list.append(&r);
    const USBSDK_Rules sent = LiveRuleSet::fromLiveSet(list);

    QTempRule worker;
    // Called directly on this thread, so the upload is done before the call returns and the last
    // rules can be read at once.
    worker.setThermalRulesSlot(sent);
    USBSDK_Rules received;
    // Camera 0, client rule slot; nonzero means the camera recorded a rule set.
    ASSERT_NE(SIMCAM_GetLastRules(0, SIMCAM_RULES_CLIENT, &received), 0);
    // Byte comparison: the camera must get exactly the struct that was sent.
    EXPECT_EQ(std::memcmp(&received, &sent, sizeof sent), 0);
}

TEST_F(TempRuleTest, GreyRangeIsAnnouncedOnce)
{
    QTempRule worker;
    QSignalSpy range(&worker, &QTempRule::SendYDataSignals);
    worker.getYuvData(FramePtr());
    // Two empty frames in a row; the grey range is expected once, as 0 and 255.
    worker.getYuvData(FramePtr());
    ASSERT_EQ(range.count(), 1);
    EXPECT_EQ(range.at(0).at(0).toUInt(), 0u);
    EXPECT_EQ(range.at(0).at(1).toUInt(), 255u);
}

}  // namespace
