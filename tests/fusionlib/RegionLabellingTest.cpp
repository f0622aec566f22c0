// Run labelling of bad-pixel maps: which pixels join, how labels are
// numbered, and the stack that may have to grow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RegionLabelling.h"
#include "fusionlib.h"

namespace {

// Rows of digits; '.' is 0.
std::vector<uint32_t> parse(const std::vector<std::string>& rows)
{
    std::vector<uint32_t> map;
    for (const std::string& row : rows)
        for (char c : row) map.push_back(c == '.' ? 0u : uint32_t(c - '0'));
    return map;
}

struct LabelCase {
    const char* name;
    std::vector<std::string> map;
    int connectivity;
    std::vector<std::string> labels;
    int count;
};

class LabelRegions : public testing::TestWithParam<LabelCase> {};

TEST_P(LabelRegions, LabelsEveryPixel)
{
    const LabelCase& c = GetParam();
    const std::vector<uint32_t> map = parse(c.map);
    const int width = int(c.map[0].size());
    const int height = int(c.map.size());
    std::vector<uint32_t> labels(map.size(), 99);
    EXPECT_EQ(HM_labelRegions(map.data(), labels.data(), width, height, c.connectivity), c.count);
    EXPECT_EQ(labels, parse(c.labels));
}

const LabelCase kLabelCases[] = {
    {"DiagonalJoinsWithEight", {"1.", ".1"}, 8, {"1.", ".1"}, 1},
    {"DiagonalSplitsWithFour", {"1.", ".1"}, 4, {"1.", ".2"}, 2},
    {"OffsetRunsTouchDiagonally", {"11..", "..11"}, 8, {"11..", "..11"}, 1},
    {"OffsetRunsApartWithFour", {"11..", "..11"}, 4, {"11..", "..22"}, 2},
    {"SideBySideJoinWithFour", {"11.", ".11"}, 4, {"11.", ".11"}, 1},
    // A run starts only at a 1 and then takes any non-zero pixel.
    {"RunStartsAtOne", {"212.21"}, 8, {".11..2"}, 2},
    {"RunsSplitByZero", {"1.1.1"}, 8, {"1.2.3"}, 3},
    // The two arms meet only in the last row; labels follow the raster order
    // of each component's first run.
    {"ArmsJoinedBelow", {"1.1.1", "1.1..", "111.."}, 4, {"1.1.2", "1.1..", "111.."}, 2},
    {"SpiralIsOne", {"11111", "....1", "111.1", "1...1", "11111"}, 4,
     {"11111", "....1", "111.1", "1...1", "11111"}, 1},
    {"Empty", {"...", "..."}, 8, {"...", "..."}, 0},
};

INSTANTIATE_TEST_SUITE_P(Maps, LabelRegions, testing::ValuesIn(kLabelCases),
                         [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST(LabelRegionsRefuses, OtherConnectivityAndNullPointers)
{
    const std::vector<uint32_t> map = parse({"11"});
    std::vector<uint32_t> labels(2, 7);
    for (int mode : {0, 6}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(HM_labelRegions(map.data(), labels.data(), 2, 1, mode), -1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "必须制定nMode的值，必须是8或者4！");
    }
    EXPECT_EQ(labels, std::vector<uint32_t>(2, 7));
    EXPECT_EQ(HM_labelRegions(nullptr, labels.data(), 2, 1, 8), -1);
    EXPECT_EQ(HM_labelRegions(map.data(), nullptr, 2, 1, 8), -1);
}

// A comb: one long run over 10002 teeth. Visiting the run pushes every tooth,
// more than the stack's first block holds.
struct Comb {
    static constexpr int kWidth = 20003;
    std::vector<uint32_t> map = std::vector<uint32_t>(2 * kWidth, 0);
    Comb()
    {
        for (int x = 0; x < kWidth; ++x) map[std::size_t(x)] = 1;
        for (int x = 0; x < kWidth; x += 2) map[std::size_t(kWidth + x)] = 1;
    }
};

void* refuseGrowth(void* block, std::size_t bytes)
{
    return block ? nullptr : std::malloc(bytes);
}

TEST(LabelRegionsStack, GrowsForAWideComponent)
{
    Comb comb;
    std::vector<uint32_t> labels(comb.map.size(), 0);
    EXPECT_EQ(fusionlib::labelRegions(comb.map.data(), labels.data(), Comb::kWidth, 2, 8), 1);
    EXPECT_EQ(labels, comb.map);
}

TEST(LabelRegionsStack, FailedGrowthIsAFailure)
{
    Comb comb;
    std::vector<uint32_t> labels(comb.map.size(), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(fusionlib::labelRegions(comb.map.data(), labels.data(), Comb::kWidth, 2, 8, refuseGrowth), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "realloc failed\n");
}

}  // namespace
