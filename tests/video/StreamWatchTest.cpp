// The stream watch on a clock the test holds: whole frames, damaged frames
// and silence, from the start of play on.
#include <gtest/gtest.h>

#include <vector>

#include "video/StreamWatch.h"

namespace {

// One event of a stream: at ms, a whole frame ('w'), a whole picture
// without its temperature data ('n') or a damaged frame ('d').
struct Event {
    qint64 ms;
    char kind;
};

struct Case {
    const char* name;
    std::vector<Event> events;  // after start(1000)
    qint64 askedAt;
    StreamWatch::State state;
    bool recentFrame;
    quint64 damaged;
    bool expectTemperatures = false;  // the camera is said to send them
};

class StreamWatchTest : public ::testing::TestWithParam<Case> {};

TEST_P(StreamWatchTest, JudgesTheStreamFromItsFrames)
{
    const Case& c = GetParam();
    StreamWatch watch;
    watch.start(1000, c.expectTemperatures);
    for (const Event& e : c.events) {
        if (e.kind == 'd')
            watch.frameDamaged(e.ms);
        else
            watch.frameTaken(e.ms, e.kind == 'w');
    }
    EXPECT_EQ(watch.state(c.askedAt), c.state);
    EXPECT_EQ(watch.hasRecentFrame(c.askedAt), c.recentFrame);
    EXPECT_EQ(watch.damagedFrames(), c.damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StreamWatchTest,
    ::testing::Values(
        // Play too young to judge: no frame yet, nothing said.
        Case{"JustStarted", {}, 3000, StreamWatch::kFlowing, false, 0},
        Case{"NoFrameSinceTheStart", {}, 3001, StreamWatch::kNoFrames, false, 0},
        Case{"WholeFrames", {{1040, 'w'}, {2000, 'w'}}, 4000, StreamWatch::kFlowing, true, 0},
        Case{"StoppedAfterWholeFrames", {{1040, 'w'}, {2000, 'w'}}, 4001, StreamWatch::kNoFrames, false, 0},
        // Some damaged frames among whole ones: the stream flows. The count
        // is that of the frames since the last whole one.
        Case{"SomeDamaged", {{1040, 'w'}, {1080, 'd'}, {3000, 'w'}, {3040, 'd'}}, 4000, StreamWatch::kFlowing, true,
             1},
        Case{"OnlyDamagedSinceTheStart", {{1040, 'd'}, {2000, 'd'}, {3000, 'd'}}, 3001, StreamWatch::kDamaged, false,
             3},
        Case{"DamagedAfterWholeFrames", {{1040, 'w'}, {1080, 'd'}, {2000, 'd'}, {3000, 'd'}}, 3100,
             StreamWatch::kDamaged, false, 3},
        Case{"DamagedThenStopped", {{1040, 'd'}, {2000, 'd'}}, 4001, StreamWatch::kNoFrames, false, 2},
        Case{"WholeAgainAfterDamaged", {{1040, 'd'}, {3000, 'd'}, {3100, 'w'}}, 3200, StreamWatch::kFlowing, true,
             0},
        // An outage after an earlier one counts only its own frames.
        Case{"ASecondOutageCountsItsOwn",
             {{1040, 'd'}, {1080, 'd'}, {1120, 'd'}, {1160, 'w'}, {1200, 'd'}, {2400, 'd'}, {3200, 'd'}},
             3300,
             StreamWatch::kDamaged,
             false,
             3},
        // Pictures that come without their temperature data: told of a
        // camera that sends them, as long as the silence rule allows.
        Case{"NoTemperaturesFromTheStart", {{1040, 'n'}, {2000, 'n'}, {3000, 'n'}}, 3001,
             StreamWatch::kNoTemperatures, true, 0, true},
        Case{"NoTemperaturesNotYetTooLong", {{1040, 'n'}, {2000, 'n'}, {3000, 'n'}}, 3000, StreamWatch::kFlowing,
             true, 0, true},
        Case{"NoTemperaturesAfterSomeCame", {{1040, 'w'}, {1080, 'n'}, {2000, 'n'}, {3080, 'n'}}, 3100,
             StreamWatch::kNoTemperatures, true, 0},
        Case{"TemperaturesBack", {{1040, 'n'}, {3000, 'n'}, {3100, 'w'}}, 3200, StreamWatch::kFlowing, true, 0,
             true},
        Case{"CameraWithoutTemperatures", {{1040, 'n'}, {2000, 'n'}, {3080, 'n'}}, 3100, StreamWatch::kFlowing,
             true, 0},
        Case{"StoppedIsToldAsStopped", {{1040, 'n'}}, 3100, StreamWatch::kNoFrames, false, 0, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(StreamWatchLifeTest, AStopSaysNothingAndAStartBeginsAfresh)
{
    StreamWatch watch;
    EXPECT_EQ(watch.state(100000), StreamWatch::kFlowing) << "never started";
    watch.start(0);
    watch.frameDamaged(10);
    EXPECT_EQ(watch.state(5000), StreamWatch::kNoFrames);
    watch.stop();
    EXPECT_EQ(watch.state(5000), StreamWatch::kFlowing);
    EXPECT_FALSE(watch.hasRecentFrame(5000));
    watch.start(5000);
    EXPECT_EQ(watch.damagedFrames(), 0u);
    EXPECT_EQ(watch.state(6000), StreamWatch::kFlowing);
}

}  // namespace
