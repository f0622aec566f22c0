// The count of frames a camera made but never delivered, as a table of
// arrival times (ms): late wake-ups and the bunches behind them lose nothing,
// a camera that dropped frames from its queue loses them, a stall is no loss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "video/FrameGapCounter.h"

namespace {

// A camera of fps frames a second whose frame n is due at n periods after
// 1000 ms; what arrives of it, and when.
struct Arrivals {
    int fps;
    std::vector<qint64> ms;

    explicit Arrivals(int rate) : fps(rate) {}
    qint64 due(qint64 n) const { return 1000 + n * 1000 / fps; }
    // Frames from..to-1 on time, delay ms after their ticks.
    Arrivals& onTime(qint64 from, qint64 to, qint64 delay = 0)
    {
        for (qint64 n = from; n < to; ++n) ms.push_back(due(n) + delay);
        return *this;
    }
    // Frames from..to-1 all at once, when the last of them is due plus delay
    // (a frame thread that woke late and catches up).
    Arrivals& bunch(qint64 from, qint64 to, qint64 delay = 0)
    {
        for (qint64 n = from; n < to; ++n) ms.push_back(due(to - 1) + delay);
        return *this;
    }
};

struct GapCase {
    std::string name;
    Arrivals arrivals;
    qint64 missed;
};

void PrintTo(const GapCase& c, std::ostream* os)
{
    *os << c.name;
}

class FrameGapCounterTable : public ::testing::TestWithParam<GapCase> {};

TEST_P(FrameGapCounterTable, CountsTheFramesThatNeverCame)
{
    const GapCase& c = GetParam();
    FrameGapCounter counter;
    counter.start(c.arrivals.fps);
    for (const qint64 ms : c.arrivals.ms) counter.arrived(ms);
    EXPECT_EQ(counter.missed(), c.missed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameGapCounterTable,
    ::testing::Values(
        GapCase{"Steady60", Arrivals(60).onTime(0, 600), 0},
        // A thread that woke 38 ms late, delivered what it owed at once,
        // and was on time after: nothing lost (the bench's machine stalls).
        GapCase{"LateWakeUps",
                Arrivals(60).onTime(0, 100).bunch(100, 103, 5).onTime(103, 300).bunch(300, 303, 6).onTime(303, 600), 0},
        // Late by up to a third of a period all along, then on time.
        GapCase{"Jitter", Arrivals(25).onTime(0, 100, 12).onTime(100, 200, 3).onTime(200, 300, 13), 0},
        // The camera's queue overflowed: of frames 100..107, the four
        // oldest were dropped and the newest four came in a bunch.
        GapCase{"FourDropped", Arrivals(60).onTime(0, 100).bunch(104, 108, 1).onTime(108, 400), 4},
        GapCase{"TwiceDropped",
                Arrivals(25).onTime(0, 80).bunch(81, 85).onTime(85, 200).bunch(203, 207, 2).onTime(207, 400), 4},
        // Two seconds without a frame: a stall, not frames dropped.
        GapCase{"Stall", Arrivals(25).onTime(0, 100).onTime(150, 300), 0},
        // Dropped in the last second before the end: not yet counted.
        GapCase{"DroppedAtTheEnd", Arrivals(60).onTime(0, 300).bunch(302, 306).onTime(306, 320), 0}),
    [](const ::testing::TestParamInfo<GapCase>& info) { return info.param.name; });

TEST(FrameGapCounter, CountsNothingUntilStartedWithARate)
{
    FrameGapCounter counter;
    for (qint64 ms : {1000, 1040, 1400, 1440, 1480}) counter.arrived(ms);
    counter.start(0);
    for (qint64 ms : {2000, 2040, 2400, 2440, 2480}) counter.arrived(ms);
    EXPECT_EQ(counter.missed(), 0);
}

}  // namespace
