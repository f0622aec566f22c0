// The stamp clock as a table: capture times (ms) in, stamps (us) out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "video/StampClock.h"

namespace {

struct StampCase {
    std::string name;
    int fps;
    std::vector<int64_t> captureMs;
    std::vector<int64_t> stampUs;
};

void PrintTo(const StampCase& c, std::ostream* os)
{
    *os << c.name;
}

class StampClockTable : public ::testing::TestWithParam<StampCase> {};

TEST_P(StampClockTable, StampsFromCaptureTimes)
{
    const StampCase& c = GetParam();
    StampClock clock(c.fps, 12);
    std::vector<int64_t> stamps;
    for (const int64_t ms : c.captureMs) stamps.push_back(clock.stamp(ms * 1000));
    EXPECT_EQ(stamps, c.stampUs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StampClockTable,
    ::testing::Values(
        // Millisecond capture times of a steady 60 fps camera: the nominal period.
        StampCase{"Steady60",
                  60,
                  {1000, 1017, 1033, 1050, 1067, 1083, 1100},
                  {1000000, 1016667, 1033333, 1050000, 1066667, 1083333, 1100000}},
        // Jitter up to half a period stays on the grid.
        StampCase{"Jitter25", 25, {0, 52, 71, 139, 160}, {0, 40000, 80000, 120000, 160000}},
        // A dropped frame: the frames after it stay late, and from the
        // second of them on the grid takes the period nearest their capture
        // times (a lone late frame keeps its period).
        StampCase{"Dropped", 50, {0, 20, 60, 80, 100}, {0, 20000, 40000, 80000, 100000}},
        // A camera said to run at 60 that gives 57: on the grid while close,
        // moved on by a period at the second frame that drifts more than
        // half a period behind.
        StampCase{"Slow",
                  60,
                  {0, 18, 35, 53, 70, 88, 105, 123, 140, 158, 175, 193, 211},
                  {0, 16667, 33333, 50000, 66667, 83333, 100000, 116667, 133333, 150000, 166667, 183333, 216667}},
        // Frames that came in a bunch (a late delivery, then two at once)
        // keep whole periods: no step shorter than the period, and no hole
        // where no frame was lost (the late one keeps its period).
        StampCase{"Bunched", 60, {0, 17, 33, 62, 63, 64, 100, 117},
                  {0, 16667, 33333, 50000, 66667, 83333, 100000, 116667}},
        // A host that woke the camera's thread 40 ms late, the frames owed
        // then in a bunch, and on time after: one period all along.
        StampCase{"LateWake", 60, {0, 17, 33, 90, 91, 92, 100, 117},
                  {0, 16667, 33333, 50000, 66667, 83333, 100000, 116667}},
        // Woken late, the owed frames made and sent one by one as the
        // thread catches up (11 and 8 ms apart): no hole either.
        StampCase{"SlowCatchUp", 60, {0, 17, 33, 80, 91, 102, 110, 117, 133},
                  {0, 16667, 33333, 50000, 66667, 83333, 100000, 116667, 133333}},
        // One that gives 75 keeps the period while it runs less than half a
        // second ahead.
        StampCase{"Fast", 60, {0, 13, 27, 40, 53, 67, 80}, {0, 16667, 33333, 50000, 66667, 83333, 100000}},
        // Further ahead (here a capture clock that stands still at 10 fps),
        // the clock re-anchors: one file tick on, then the period again.
        StampCase{"StillClock", 10, {500, 500, 500, 500, 500, 500, 500, 499},
                  {500000, 600000, 700000, 800000, 900000, 1000000, 1000012, 1000024}}),
    [](const ::testing::TestParamInfo<StampCase>& info) { return info.param.name; });

TEST(StampClock, RestartOpensTheClockAgain)
{
    StampClock clock(50, 12);
    EXPECT_EQ(clock.stamp(1000), 1000);
    EXPECT_EQ(clock.stamp(21000), 21000);
    clock.restart();
    EXPECT_EQ(clock.stamp(5000), 5000);
    EXPECT_EQ(clock.stamp(25400), 25000);
}

}  // namespace
