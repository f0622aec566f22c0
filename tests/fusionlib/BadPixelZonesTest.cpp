// The bad-pixel production test: zone rectangles per frame size, cluster
// limits, bad rows and columns, and the good-pixel share.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fusionlib.h"

namespace {

// Inclusive pixel corners of a zone rectangle: a right of 207 means column 207 still belongs to
// it.
struct Rect {
    int left, top, right, bottom;
};

// One supported frame size with its A and B rectangles; as the probes below expect, a pixel
// outside A but inside B counts in B, and one outside B counts in C.
struct LayoutCase {
    unsigned width, height;
    Rect a, b;
    bool hasC;
};

// The zone table as the production test defines it.
const LayoutCase kLayouts[] = {
    {256, 192, {48, 36, 207, 155}, {0, 0, 255, 191}, false},
    {384, 288, {144, 108, 239, 179}, {0, 0, 383, 287}, false},
    {400, 300, {160, 120, 239, 179}, {40, 30, 359, 269}, true},
    {640, 512, {160, 136, 479, 375}, {0, 16, 639, 495}, true},
    {800, 600, {240, 180, 559, 419}, {80, 60, 719, 539}, true},
};

// A bad-pixel map of one 32-bit word per pixel, row by row; zero is a good pixel and every word
// starts at zero.
class BprMap {
public:
    BprMap(unsigned width, unsigned height) : width_(width), height_(height), words_(width * height, 0) {}
    // at() throws for an index past the frame, so a probe off the map fails loudly instead of
    // writing beside it.
    void set(int x, int y, uint32_t value = 1) { words_.at(std::size_t(y) * width_ + std::size_t(x)) = value; }
    // A horizontal run of bad pixels.
    void run(int x, int y, int length)
    {
        for (int i = 0; i < length; ++i) set(x + i, y);
    }
    // Runs the library on the map and returns its record, keeping the return value and everything
    // it printed for result() and output().
    BprAreaInfo judge() const
    {
        BprAreaInfo info;
        // Poisons the record with 0x5A bytes so any field the library leaves unwritten shows up in
        // the comparisons.
        std::memset(&info, 0x5A, sizeof info);
        testing::internal::CaptureStdout();
        result_ = HM_getBprAreaInfo(width_, height_, words_.data(), &info);
        output_ = testing::internal::GetCapturedStdout();
        return info;
    }
    int result() const { return result_; }
    const std::string& output() const { return output_; }

private:
    unsigned width_, height_;
    std::vector<uint32_t> words_;
    // Mutable so that judge can stay const while it records each run.
    mutable int result_ = 0;
    mutable std::string output_;
};

class ZoneLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(ZoneLayouts, CleanMapPassesWithTheRectanglesInTheRecord)
{
    const LayoutCase& c = GetParam();
    BprMap map(c.width, c.height);
    const BprAreaInfo info = map.judge();
    ASSERT_EQ(map.result(), 0);
    // The record read as 27 32-bit words: for A and B, three zero words, then the rectangle, then
    // a zero; a third group of zeros with the frame's width and height at words 21 and 22; and
    // word 24 set to 1.
    const int32_t expected[27] = {
        0, 0, 0, c.a.left, c.a.top, c.a.right, c.a.bottom, 0,
        0, 0, 0, c.b.left, c.b.top, c.b.right, c.b.bottom, 0,
        0, 0, 0, 0, 0, int32_t(c.width), int32_t(c.height), 0,
        1, 0, 0};
    int32_t words[27];
    // Copies only the first 108 bytes, so the comparison covers just these 27 words of the record.
    std::memcpy(words, &info, sizeof words);
    for (int i = 0; i < 27; ++i) EXPECT_EQ(words[i], expected[i]) << "word " << i;
    // rfind at position 0 returns 0 only when the output begins with this line, for example "this
    // is 640*512".
    EXPECT_EQ(map.output().rfind("this is " + std::to_string(c.width) + "*" + std::to_string(c.height) + "\n", 0), 0u)
        << map.output();
    EXPECT_NE(map.output().find("isStandard:1\n"), std::string::npos);
}

// A vertical pair placed just inside or just outside each rectangle edge
// lands in the zone the table gives.
TEST_P(ZoneLayouts, PairsNextToEachEdgeCountInTheirZone)
{
    const LayoutCase& c = GetParam();
    struct Probe {
        int x, y;
        char zone;
    };
    // Each probe is the upper pixel of a vertical pair: bottom - 1 keeps both pixels inside, and
    // top - 2 puts the lower one at top - 1, just outside; for 640 * 512 the pair at rows 134 and
    // 135 lies above A's top 136 and counts in B.
    std::vector<Probe> probes = {
        {c.a.left, c.a.top, 'A'},          {c.a.right, c.a.bottom - 1, 'A'},
        {c.a.left - 1, c.a.top, 'B'},      {c.a.right + 1, c.a.top, 'B'},
        {c.a.left, c.a.top - 2, 'B'},      {c.a.left, c.a.bottom + 1, 'B'},
        {c.b.left, c.b.top, 'B'},          {c.b.right, c.b.bottom - 1, 'B'},
    };
    // The C probes exist only where B stops short of the frame edge; 256 * 192 and 384 * 288,
    // whose B is the whole frame, get none.
    if (c.b.left > 0) probes.push_back({c.b.left - 1, c.b.top, 'C'});
    if (c.b.top > 0) probes.push_back({c.b.left, c.b.top - 2, 'C'});
    if (c.b.bottom + 1 < int(c.height)) probes.push_back({c.b.right, c.b.bottom + 1, 'C'});
    for (const Probe& p : probes) {
        BprMap map(c.width, c.height);
        map.set(p.x, p.y);
        map.set(p.x, p.y + 1);
        const BprAreaInfo info = map.judge();
        ASSERT_EQ(map.result(), 0);
        // The bool converts to 0 or 1, so exactly the expected zone holds one cluster and the
        // others none.
        EXPECT_EQ(info.zoneA.clusters, p.zone == 'A') << p.x << "," << p.y;
        EXPECT_EQ(info.zoneB.clusters, p.zone == 'B') << p.x << "," << p.y;
        EXPECT_EQ(info.zoneC.clusters, p.zone == 'C') << p.x << "," << p.y;
        EXPECT_EQ(info.isStandard, 1);
    }
}

// Names each instance by its frame size, such as 640x512.
INSTANTIATE_TEST_SUITE_P(Sizes, ZoneLayouts, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Clusters of one size, each a horizontal run on its own row, in one zone.
struct LimitCase {
    unsigned width, height;
    char zone;
    // Length in pixels of each horizontal run.
    int size;
    // How many runs, and so how many clusters, are placed.
    int count;
    // The verdict expected in the record.
    int isStandard;
};

class ClusterLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(ClusterLimits, DecideTheVerdict)
{
    const LimitCase& c = GetParam();
    // Looks up the rectangles for the case's frame size; a size missing from kLayouts stops the
    // test.
    const LayoutCase* layout = nullptr;
    for (const LayoutCase& l : kLayouts)
        if (l.width == c.width && l.height == c.height) layout = &l;
    ASSERT_NE(layout, nullptr);
    // A: inside the centre; B: the band above A; C: the band above B.
    const int x = c.zone == 'A' ? layout->a.left + 1 : layout->b.left + 1;
    const int y0 = c.zone == 'A' ? layout->a.top + 1 : c.zone == 'B' ? layout->b.top + 1 : 0;
    BprMap map(c.width, c.height);
    // Runs sit on every other row, so a clean row separates them and each is a cluster of its own;
    // for 640 * 512 in A, ten runs of two cover rows 137, 139, ..., 155 from column 161.
    for (int i = 0; i < c.count; ++i) map.run(x, y0 + 2 * i, c.size);
    const BprAreaInfo info = map.judge();
    ASSERT_EQ(map.result(), 0);
    const BprZoneInfo& zone = c.zone == 'A' ? info.zoneA : c.zone == 'B' ? info.zoneB : info.zoneC;
    EXPECT_EQ(zone.clusters, c.count);
    EXPECT_EQ(zone.badRows, 0);
    EXPECT_EQ(zone.badCols, 0);
    EXPECT_EQ(info.isStandard, c.isStandard);
}

// Each limit shows as a pass at the largest allowed count and a fail at one more: in A of 640 *
// 512, ten clusters of two pass and eleven fail, while a single cluster of five or nine fails
// outright.
const LimitCase kLimitCases[] = {
    {640, 512, 'A', 2, 10, 1}, {640, 512, 'A', 2, 11, 0}, {640, 512, 'A', 3, 6, 1}, {640, 512, 'A', 3, 7, 0},
    {640, 512, 'A', 4, 2, 1},  {640, 512, 'A', 4, 3, 0},  {640, 512, 'A', 5, 1, 0}, {640, 512, 'A', 9, 1, 0},
    {400, 300, 'A', 2, 5, 1},  {400, 300, 'A', 2, 6, 0},  {400, 300, 'A', 3, 3, 1}, {400, 300, 'A', 3, 4, 0},
    {400, 300, 'A', 4, 1, 1},  {400, 300, 'A', 4, 2, 0},  {256, 192, 'A', 2, 10, 1}, {256, 192, 'A', 2, 11, 0},
    {640, 512, 'B', 5, 4, 1},  {640, 512, 'B', 5, 5, 0},  {640, 512, 'B', 6, 1, 0}, {640, 512, 'B', 4, 20, 1},
    {640, 512, 'B', 2, 30, 1}, {400, 300, 'B', 5, 2, 1},  {400, 300, 'B', 5, 3, 0}, {384, 288, 'B', 5, 4, 1},
    {384, 288, 'B', 5, 5, 0},  {800, 600, 'C', 5, 4, 1},  {800, 600, 'C', 5, 5, 0}, {800, 600, 'C', 6, 1, 0},
    {800, 600, 'C', 3, 20, 1}, {400, 300, 'C', 5, 2, 1},  {400, 300, 'C', 5, 3, 0}, {640, 512, 'C', 5, 4, 1},
    {640, 512, 'C', 7, 1, 0},
};

// Gives names such as 640x512_A_size2_count10.
INSTANTIATE_TEST_SUITE_P(Table, ClusterLimits, testing::ValuesIn(kLimitCases),
                         [](const testing::TestParamInfo<LimitCase>& info) {
                             const LimitCase& c = info.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) + "_" +
                                    std::string(1, c.zone) + "_size" + std::to_string(c.size) + "_count" +
                                    std::to_string(c.count);
                         });

// 640 * 512 = 327680 pixels; 0.997 of them is 326697.04.
TEST(GoodShare, DecidesWhenNothingElseFails)
{
    // 983 bad pixels leave 326697 good ones and pass; 984 leave 326696 and fail.
    for (int bad : {983, 984}) {
        BprMap map(640, 512);
        // Pixels three apart both ways never touch, so there are no clusters; at 200 a row in
        // columns 1 to 598, 984 of them fill rows 1 to 13.
        for (int i = 0; i < bad; ++i) map.set(3 * (i % 200) + 1, 3 * (i / 200) + 1);
        const BprAreaInfo info = map.judge();
        ASSERT_EQ(map.result(), 0);
        EXPECT_EQ(info.zoneA.clusters + info.zoneB.clusters + info.zoneC.clusters, 0);
        EXPECT_EQ(info.isStandard, bad == 983 ? 1 : 0) << bad;
    }
}

TEST(GoodShare, OtherValuesAreNotGoodButNeverBad)
{
    BprMap map(256, 192);
    // Isolated 2s: no cluster, no run (a run starts at a 1), yet not good.
    for (int i = 0; i < 147; ++i) map.set(3 * (i % 80) + 1, 3 * (i / 80) + 1, 2);
    BprAreaInfo info = map.judge();
    EXPECT_EQ(info.isStandard, 1);   // 49005 / 49152 good
    // One more isolated 2, far from the others, tips the share below the limit.
    map.set(250, 190, 2);
    info = map.judge();
    EXPECT_EQ(info.isStandard, 0);   // 49004 / 49152 below 0.997
    EXPECT_EQ(info.zoneB.clusters, 0);
}

TEST(Clusters, StraddlingTheABorderCountsOncePerZone)
{
    BprMap map(640, 512);
    // A 2 * 2 block over column 159 (B) and 160 (A).
    map.run(159, 200, 2);
    map.run(159, 201, 2);
    const BprAreaInfo info = map.judge();
    // Each zone counts its own part of the block as one cluster of two, not one cluster spanning
    // both zones.
    EXPECT_EQ(info.zoneA.clusters, 1);
    EXPECT_EQ(info.zoneB.clusters, 1);
    // The printed histograms show each zone's size classes: A groups five and more together, while
    // B counts fives apart and groups six and more.
    EXPECT_NE(map.output().find("A:2[1],3[0],4[0],>=5[0]\n"), std::string::npos) << map.output();
    EXPECT_NE(map.output().find("B:2[1],3[0],4[0],5[0],>=6[0]\n"), std::string::npos);
}

TEST(Clusters, DiagonalPairIsOneClusterOfTwo)
{
    BprMap map(384, 288);
    // These two pixels touch only at a corner, yet they count as one cluster, so diagonal
    // neighbours connect.
    map.set(200, 150);
    map.set(201, 151);
    const BprAreaInfo info = map.judge();
    EXPECT_EQ(info.zoneA.clusters, 1);
    EXPECT_EQ(info.isStandard, 1);
}

// Lines: a row of the A band in 640 * 512 whose bad pixels are all in B is a
// bad B row beyond (640 - 320) / 2 = 160 of them; C's columns beyond
// (512 - 480) / 2 = 16; A's rows beyond 320 / 2.
struct LineCase {
    // Its prefix picks the pixel pattern in the test, and the whole string names the instance.
    const char* name;
    int bad;
    // The expected counts; the column counts default to zero for the row cases.
    int aRows, bRows, cCols, totalRows;
    int aCols = 0, bCols = 0, totalCols = 0;
};

class BadLines : public testing::TestWithParam<LineCase> {};

TEST_P(BadLines, CountAgainstTheirZoneShare)
{
    const LineCase& c = GetParam();
    BprMap map(640, 512);
    const std::string name = c.name;
    // The name's prefix chooses where the bad pixels go; rfind at 0 tests for a prefix.
    if (name.rfind("BRow", 0) == 0) {
        // Row 200 lies inside A's rows 136 to 375: the first 160 pixels fill columns 0 to 159 and
        // the rest continue from column 480, past A's right edge 479, so all of them lie in B.
        for (int i = 0; i < c.bad; ++i) map.set(i < 160 ? i : 480 + i - 160, 200);
    } else if (name.rfind("ARow", 0) == 0) {
        // Starts at A's left edge on row 250, so the run stays inside A for up to 320 pixels.
        map.run(160, 250, c.bad);
    } else if (name.rfind("CColumn", 0) == 0) {
        // Column 5 takes rows 0 to 15 and then rows from 496 on, both outside B's rows 16 to 495.
        for (int i = 0; i < c.bad; ++i) map.set(5, i < 16 ? i : 496 + i - 16);
    } else if (name.rfind("AColumn", 0) == 0) {
        // Column 300 from A's top row 136 downward.
        for (int i = 0; i < c.bad; ++i) map.set(300, 136 + i);
    } else if (name.rfind("BColumn", 0) == 0) {   // in A's column band, all in B
        // Rows 16 to 135 above A come first, then rows from 376 below it.
        for (int i = 0; i < c.bad; ++i) map.set(300, i < 120 ? 16 + i : 376 + i - 120);
    } else if (name.rfind("FrameColumn", 0) == 0) {   // from the top, outside A's band
        // Column 100 lies left of A's columns 160 to 479; 257 pixels reach row 256, running
        // through C's rows 0 to 15 into B.
        for (int i = 0; i < c.bad; ++i) map.set(100, i);
    } else {
        // Row 100 lies above A's rows and inside B.
        map.run(0, 100, c.bad);   // a whole-frame row outside A's band
    }
    const BprAreaInfo info = map.judge();
    ASSERT_EQ(map.result(), 0);
    EXPECT_EQ(info.zoneA.badRows, c.aRows);
    EXPECT_EQ(info.zoneB.badRows, c.bRows);
    EXPECT_EQ(info.zoneC.badCols, c.cCols);
    EXPECT_EQ(info.totalBadRows, c.totalRows);
    EXPECT_EQ(info.zoneA.badCols, c.aCols);
    EXPECT_EQ(info.zoneB.badCols, c.bCols);
    EXPECT_EQ(info.totalBadCols, c.totalCols);
    // Only cases that expect a zone line demand a failed verdict; the rest leave the verdict
    // unchecked.
    if (c.aRows + c.bRows + c.cCols + c.aCols + c.bCols > 0) {
        EXPECT_EQ(info.isStandard, 0);
    }
}

// Fields in order: name, bad pixels, A rows, B rows, C columns, total rows, then A, B and total
// columns; each share appears as a pass at its limit and as a line one pixel above it.
const LineCase kLineCases[] = {
    {"BRowAtShare", 160, 0, 0, 0, 0},       {"BRowAboveShare", 161, 0, 1, 0, 0},
    {"ARowAtShare", 160, 0, 0, 0, 0},       {"ARowAboveShare", 161, 1, 0, 0, 0},
    {"CColumnAtShare", 16, 0, 0, 0, 0},     {"CColumnAboveShare", 17, 0, 0, 1, 0},
    {"FrameRowAtHalf", 320, 0, 0, 0, 0},    {"FrameRowAboveHalf", 321, 0, 1, 0, 1},
    // Columns against heights: A's 240, B's 480 less A's inside A's column
    // band, the frame's 512 (of which B holds rows 16 on).
    {"AColumnAtShare", 120, 0, 0, 0, 0, 0, 0, 0},       {"AColumnAboveShare", 121, 0, 0, 0, 0, 1, 0, 0},
    {"BColumnAtShare", 120, 0, 0, 0, 0, 0, 0, 0},       {"BColumnAboveShare", 121, 0, 0, 0, 0, 0, 1, 0},
    {"FrameColumnAtHalf", 256, 0, 0, 0, 0, 0, 0, 0},    {"FrameColumnAboveHalf", 257, 0, 0, 0, 0, 0, 1, 1},
};

// Instance names come straight from the table.
INSTANTIATE_TEST_SUITE_P(Table, BadLines, testing::ValuesIn(kLineCases),
                         [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(Refusals, UnsupportedSizeAndNullLeaveTheRecord)
{
    // 320 * 240 is not a size in kLayouts, and the library refuses it with -1.
    std::vector<uint32_t> words(320 * 240, 0);
    BprAreaInfo info;
    std::memset(&info, 0x5A, sizeof info);
    // A byte copy of the poisoned record, kept to prove that nothing was written.
    BprAreaInfo before = info;
    testing::internal::CaptureStdout();
    EXPECT_EQ(HM_getBprAreaInfo(320, 240, words.data(), &info), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "not support 320*240\n");
    EXPECT_EQ(std::memcmp(&info, &before, sizeof info), 0);

    testing::internal::CaptureStdout();
    // A null map and a null record are each refused with the same line.
    EXPECT_EQ(HM_getBprAreaInfo(640, 512, nullptr, &info), -1);
    EXPECT_EQ(HM_getBprAreaInfo(640, 512, words.data(), nullptr), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "the bprData or pArea is NULL\nthe bprData or pArea is NULL\n");
    EXPECT_EQ(std::memcmp(&info, &before, sizeof info), 0);
}

}  // namespace
