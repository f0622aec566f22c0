// The records the worker builds for the camera, byte for byte at the
// camera layer's offsets.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/DeviceCommandRecords.h"

namespace {

using RulesBytes = std::array<uint8_t, sizeof(USBSDK_Rules)>;

// Writes the value low byte first, whatever the host's byte order. For example, 0x01020304 becomes
// 04 03 02 01.
void put32(uint8_t* at, int32_t v)
{
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(uint32_t(v) >> (8 * i));
}

// Copies the whole record as raw bytes, so it can be compared byte for byte with the expected
// image.
RulesBytes bytesOf(const USBSDK_Rules& rules)
{
    RulesBytes b;
    std::memcpy(b.data(), &rules, sizeof rules);
    return b;
}

// Expected records, written at the offsets of the 144-byte camera rule:
// 0 id, 8 type, 44 geometry, 116 name.
struct ExpectedRules {
    // The bytes start zeroed, so every field a test does not write is expected to be zero,
    // including name terminators.
    RulesBytes bytes{};
    // The rule count sits in the first four bytes.
    explicit ExpectedRules(int count) { put32(&bytes[0], count); }
    // Each rule follows the 4-byte count and takes 144 bytes. For example, rule 1 starts at byte 4
    // + 144 = 148.
    uint8_t* rule(int i) { return &bytes[4 + 144 * i]; }
    void idAndType(int i, int id, int type)
    {
        put32(rule(i), id);
        put32(rule(i) + 8, type);
    }
    // Lays words out in order from offset 44. Any leading point count must be passed in by the
    // caller, as the area cases do.
    void geometry(int i, std::initializer_list<int32_t> words)
    {
        int offset = 44;
        for (const int32_t w : words) {
            put32(rule(i) + offset, w);
            offset += 4;
        }
    }
    // Copies the text without its NUL. The zeroed bytes after it end the name.
    void name(int i, const char* text) { std::memcpy(rule(i) + 116, text, std::strlen(text)); }
};

// Starts from a zeroed config, copies the given points and truncates the name to fit its field.
PicRuleConfig liveRule(int id, int type, std::initializer_list<ThermPoint> points, const char* name = "")
{
    PicRuleConfig r{};
    r.ruleId = id;
    r.meterType = type;
    r.pointNum = int32_t(points.size());
    int i = 0;
    for (const ThermPoint& p : points) r.points[i++] = p;
    std::snprintf(r.name, sizeof r.name, "%s", name);
    return r;
}

const std::initializer_list<ThermPoint> kLowBox{{1024, 3072}, {3072, 3072}, {1024, 5120}, {3072, 5120}};
const std::initializer_list<ThermPoint> kHighBox{{5120, 3072}, {7168, 3072}, {5120, 5120}, {7168, 5120}};

TEST(DeviceCommandRecordsTest, FullCalibrationRectanglesCarryIdTypeAndPoints)
{
    // The polygon's name does not appear in the expected bytes, so names are left out of full
    // calibration records.
    PicRuleConfig polygon = liveRule(2, 2, {{10, 20}, {30, 40}, {50, 60}}, "ignored");
    const QVector<PicRuleConfig> live{liveRule(1, 2, kLowBox, "40"), polygon};
    USBSDK_Rules rules;
    ASSERT_TRUE(DeviceCommandRecords::fullCalibrationRects(live, &rules));
    ExpectedRules expected(2);
    expected.idAndType(0, 1, 2);
    // An area's geometry is its point count followed by the x,y pairs: 4 points give 9 words.
    expected.geometry(0, {4, 1024, 3072, 3072, 3072, 1024, 5120, 3072, 5120});
    expected.idAndType(1, 2, 2);
    expected.geometry(1, {3, 10, 20, 30, 40, 50, 60});
    EXPECT_EQ(bytesOf(rules), expected.bytes);

    // A point count beyond the eight points a rule holds reads no further.
    polygon.pointNum = 12;
    // A point count of 12 is capped at 8 in the record.
    ASSERT_TRUE(DeviceCommandRecords::fullCalibrationRects({polygon, polygon}, &rules));
    EXPECT_EQ(rules.rule[0].geom.area.pointCount, 8u);
}

TEST(DeviceCommandRecordsTest, FullCalibrationNeedsExactlyTwoRules)
{
    const PicRuleConfig box = liveRule(1, 2, kLowBox);
    for (const QVector<PicRuleConfig>& live :
         {QVector<PicRuleConfig>{}, QVector<PicRuleConfig>{box}, QVector<PicRuleConfig>{box, box, box}}) {
        USBSDK_Rules rules;
        // The record is filled with 0x5A first, so any write made during a refusal would show in
        // the comparison.
        std::memset(&rules, 0x5A, sizeof rules);
        const RulesBytes before = bytesOf(rules);
        EXPECT_FALSE(DeviceCommandRecords::fullCalibrationRects(live, &rules)) << live.size();
        EXPECT_EQ(bytesOf(rules), before);
    }
}

TEST(DeviceCommandRecordsTest, SecondCalibrationBoxesFollowTheRuleType)
{
    // Type 0 stores one x,y pair, type 1 two pairs, and type 2 a count followed by its pairs.
    const QVector<PicRuleConfig> live{
        liveRule(1, 0, {{100, 200}}, "Spot"),
        liveRule(2, 1, {{1, 2}, {3, 4}}, "L1"),
        liveRule(3, 2, kHighBox, "ABCDEFGHIJKLMNOPQRS"),
        // 1 + 3 * 4 bytes fit; the fifth character would straddle the cut.
        liveRule(4, 2, {{7, 8}}, "A温度区域测量"),
    };
    USBSDK_Rules rules;
    ASSERT_TRUE(DeviceCommandRecords::secondCalibrationRects(live, &rules));
    ExpectedRules expected(4);
    expected.idAndType(0, 1, 0);
    expected.geometry(0, {100, 200});
    expected.name(0, "Spot");
    expected.idAndType(1, 2, 1);
    expected.geometry(1, {1, 2, 3, 4});
    expected.name(1, "L1");
    expected.idAndType(2, 3, 2);
    expected.geometry(2, {4, 5120, 3072, 7168, 3072, 5120, 5120, 7168, 5120});
    // The 19-character name is cut after 15 bytes.
    expected.name(2, "ABCDEFGHIJKLMNO");  // 15 bytes and the NUL
    expected.idAndType(3, 4, 2);
    expected.geometry(3, {1, 7, 8});
    // 'A' takes one byte and each following character three, so the first five characters take 13
    // bytes, which is as many as fit.
    expected.name(3, "A温度区域");
    EXPECT_EQ(bytesOf(rules), expected.bytes);
}

TEST(DeviceCommandRecordsTest, SecondCalibrationTakesUpToTwelveRules)
{
    QVector<PicRuleConfig> live;
    // Of the 13 rules, only the first 12 are taken. The last one taken has id 12.
    for (int id = 1; id <= 13; ++id) live << liveRule(id, 0, {{id, id}});
    USBSDK_Rules rules;
    ASSERT_TRUE(DeviceCommandRecords::secondCalibrationRects(live, &rules));
    EXPECT_EQ(rules.count, 12u);
    EXPECT_EQ(rules.rule[11].ruleId, 12u);

    std::memset(&rules, 0x5A, sizeof rules);
    const RulesBytes before = bytesOf(rules);
    // An empty list is refused and leaves the record untouched.
    EXPECT_FALSE(DeviceCommandRecords::secondCalibrationRects({}, &rules));
    EXPECT_EQ(bytesOf(rules), before);
}

// A live rule list of the store, with key and local parameters set, which
// the device's record must leave out.
PicRuleList liveList(std::initializer_list<PicRuleConfig> rules)
{
    PicRuleList list;
    // The whole list is zeroed, so unused records hold no leftover bytes.
    std::memset(&list, 0, sizeof list);
    for (PicRuleConfig r : rules) {
        r.bLocalEnable = 1;
        r.distance = 3.5f;
        r.emissivity = 0.5f;
        PicRuleRecord record{};
        // The key and the local parameters set above must not appear in the device record.
        record.key = 0xBEEF;
        record.rule = r;
        list.records[list.count++] = record;
    }
    return list;
}

TEST(DeviceCommandRecordsTest, DeviceRulesCarryIdTypeAndGeometryOnly)
{
    PicRuleConfig overfull = liveRule(4, 2, kHighBox, "Big");
    overfull.pointNum = 40;  // more points than a rule holds: the first 8 go
    // Eight distinct points replace the box's four, so the expected geometry shows which points
    // were kept.
    for (int i = 0; i < 8; ++i) overfull.points[i] = ThermPoint{10 + i, 20 + i};
    const PicRuleList live = liveList({liveRule(1, 0, {{100, 200}}, "Spot"), liveRule(2, 1, {{1, 2}, {3, 4}}, "L1"),
                                       liveRule(3, 2, kLowBox, "R1"), overfull});
    ExpectedRules expected(4);
    expected.idAndType(0, 1, 0);
    expected.geometry(0, {100, 200});
    expected.idAndType(1, 2, 1);
    expected.geometry(1, {1, 2, 3, 4});
    expected.idAndType(2, 3, 2);
    expected.geometry(2, {4, 1024, 3072, 3072, 3072, 1024, 5120, 3072, 5120});
    expected.idAndType(3, 4, 2);
    // The capped count of 8 is followed by 16 coordinate words.
    expected.geometry(3, {8, 10, 20, 11, 21, 12, 22, 13, 23, 14, 24, 15, 25, 16, 26, 17, 27});
    // The expected bytes have no names, although every rule has one: device rules carry only id,
    // type and geometry.
    EXPECT_EQ(bytesOf(DeviceCommandRecords::deviceThermalRules(live)), expected.bytes);
}

TEST(DeviceCommandRecordsTest, DeviceRulesTakeAtMostTwelveEntries)
{
    PicRuleList live;
    std::memset(&live, 0, sizeof live);
    // The y value is -id, so the record must keep the sign. Rule 11 has y = -12.
    for (int id = 1; id <= 20; ++id) live.records[live.count++].rule = liveRule(id, 0, {{id, -id}});
    const USBSDK_Rules rules = DeviceCommandRecords::deviceThermalRules(live);
    EXPECT_EQ(rules.count, 12u);
    EXPECT_EQ(rules.rule[11].ruleId, 12u);
    EXPECT_EQ(rules.rule[11].geom.point.y, -12);

    live.count = 1000;  // a count written out of range reads as the capacity
    EXPECT_EQ(DeviceCommandRecords::deviceThermalRules(live).count, 12u);
    live.count = 0;
    // With a count of 0 the record is all zero bytes.
    EXPECT_EQ(bytesOf(DeviceCommandRecords::deviceThermalRules(live)), ExpectedRules(0).bytes);
}

template <typename T>
std::vector<uint8_t> bytesOfRecord(const T& record)
{
    std::vector<uint8_t> b(sizeof record);
    std::memcpy(b.data(), &record, sizeof record);
    return b;
}

// Writes the values 4 bytes apart from the start and leaves the rest of size zero.
std::vector<uint8_t> words(std::initializer_list<int32_t> values, size_t size)
{
    std::vector<uint8_t> b(size, 0);
    size_t at = 0;
    for (const int32_t v : values) {
        put32(&b[at], v);
        at += 4;
    }
    return b;
}

// Gives the float's bit pattern, so float fields can be compared as words.
int32_t floatBits(float f)
{
    int32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

TEST(DeviceCommandRecordsTest, SmallRecordsKeepTheirFieldOrder)
{
    // The first record is 20 bytes with the two values first. The drift record is 32 bytes with
    // the count before the time.
    EXPECT_EQ(bytesOfRecord(DeviceCommandRecords::blackBodyTemp(40, 110)), words({40, 110}, 20));
    EXPECT_EQ(bytesOfRecord(DeviceCommandRecords::temperDriftRecord(7, 1700000123)), words({7, 1700000123}, 32));

    USBSDK_GlobalTemperParam global{};
    global.emissivity = 0.95f;
    global.distance = 3.5f;
    global.reflectedTemp = 22.0f;
    global.ambientTemp = 18.5f;
    global.tempUnit = 1;
    global.humidity = 60;
    global.alarmMode = 2;
    EXPECT_EQ(bytesOfRecord(DeviceCommandRecords::commonTemperParam(global)),
              words({60, floatBits(18.5f), floatBits(0.95f), floatBits(3.5f), floatBits(22.0f)}, 20));
}

}  // namespace
