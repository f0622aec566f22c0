// Real play: pacing on the manual clock, sinks, replacement, synchronous
// stops, calls from inside callbacks, stream faults.
#include <cmath>
#include <cstring>
#include <string>

#include "CamsdkTestSupport.h"

namespace camsdktest {
namespace {

// Fixture for real-play tests on device 0. Tests that loop over cases reset the simulator and use
// a local journal for each pass; the others share journal_.
class RealPlayTest : public CamsdkTest {
protected:
    // Reads device 0's profile, overrides the rate, shrinks the frame to 64 x 48 and writes it
    // back. The ASSERTs here return from setFps only, not from the calling test.
    void setFps(int fps)
    {
        SIMCAM_DeviceProfile p;
        ASSERT_EQ(SIMCAM_GetDeviceProfile(0, &p), 1);
        p.fps = fps;
        p.width = 64;  // small frames keep the tests fast
        p.height = 48;
        ASSERT_EQ(SIMCAM_SetDeviceProfile(0, &p), 1);
    }
    Recorder::Journal journal_;
};

TEST_F(RealPlayTest, FramesArriveAtTheConfiguredRate)
{
    // Each rate gets a fresh simulator on the manual clock, so SIMCAM_Now and the frame times
    // depend only on AdvanceTime.
    for (int fps : {1, 7, 25, 30, 60}) {
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        setFps(fps);
        openDevice();
        Recorder::Journal journal;
        Recorder sink(journal, 1);
        const long long t0 = SIMCAM_Now();
        ASSERT_EQ(sink.start(), 1);
        ASSERT_EQ(SIMCAM_AdvanceTime(999), 1);
        // At 25 fps the period is 40 ms, so 999 ms covers frames at 40..960 ms, which is 24
        // frames; the 25th is due exactly at 1000 ms.
        EXPECT_EQ(int(journal.size()), fps - 1) << fps;  // the first frame comes one period after the start
        ASSERT_EQ(SIMCAM_AdvanceTime(1), 1);
        EXPECT_EQ(int(journal.size()), fps) << fps;
        ASSERT_EQ(SIMCAM_AdvanceTime(2000), 1);
        // 3000 ms in all since the start, so 3 * fps frames, and the device's own counter agrees.
        EXPECT_EQ(int(journal.size()), 3 * fps) << fps;
        EXPECT_EQ(value(0, "frameSeq"), 3.0 * fps);
        const auto frames = journal.copy();
        for (size_t i = 0; i < frames.size(); ++i) {
            ASSERT_EQ(frames[i].seq, int(i)) << fps;  // every frame in order, none skipped
            // Arrival is in whole milliseconds with integer division, while capture time keeps the
            // fraction. At 7 fps, frame 0 arrives at 142 ms and is captured at 142857 µs, which is
            // why the next check compares rounded microseconds.
            ASSERT_EQ(frames[i].clockMs - t0, (long long)((i + 1) * 1000 / size_t(fps))) << fps;
            // On time, a frame's capture time is its due tick, now.
            ASSERT_EQ(std::llround(frames[i].captureMs * 1000) - t0 * 1000, (long long)((i + 1) * 1000000 / size_t(fps)))
                << fps;
        }
        // Closes the session before the next iteration resets the simulator and opens again.
        ASSERT_EQ(USBSDK_Close(), 1);
    }
}

TEST_F(RealPlayTest, FramesCarryDisplayAndRawBuffersOnTheFrameThread)
{
    setFps(25);
    openDevice();
    Recorder sink(journal_, 1);
    ASSERT_EQ(sink.start(), 1);
    ASSERT_EQ(SIMCAM_StepFrames(2), 1);
    ASSERT_EQ(journal_.size(), 2u);
    for (const FrameSeen& f : journal_.copy()) {
        EXPECT_EQ(f.width, 64);
        EXPECT_EQ(f.height, 48);
        // The display buffer is two bytes per pixel; the raw buffer is the same size plus a
        // trailing block of USBSDK_REDUNDATA_SIZE bytes.
        EXPECT_EQ(f.yuvLen, 64 * 48 * 2);
        EXPECT_EQ(f.rawLen, 64 * 48 * 2 + USBSDK_REDUNDATA_SIZE);
        // Callbacks run on a thread other than the test's, the frame thread.
        EXPECT_NE(f.thread, std::this_thread::get_id());
    }
    // A new size shows from the next frame.
    ASSERT_EQ(SIMCAM_SetFrameSize(0, 32, 16), 1);
    ASSERT_EQ(SIMCAM_StepFrames(1), 1);
    // After the resize to 32 x 16, the next frame has width 32 and a display length of 32 * 16 * 2
    // = 1024.
    EXPECT_EQ(journal_.copy().back().width, 32);
    EXPECT_EQ(journal_.copy().back().yuvLen, 32 * 16 * 2);
}

TEST_F(RealPlayTest, EverySinkGetsEveryFrameInRegistrationOrder)
{
    setFps(25);
    openDevice();
    // Tags distinguish the three sinks in the shared journal.
    Recorder a(journal_, 1), b(journal_, 2), c(journal_, 3);
    ASSERT_EQ(b.start(), 1);
    ASSERT_EQ(a.start(), 1);
    ASSERT_EQ(c.start(), 1);
    EXPECT_EQ(value(0, "sinks"), 3.0);
    ASSERT_EQ(SIMCAM_StepFrames(4), 1);
    const auto frames = journal_.copy();
    // Sinks were started as b, a, c, so each frame reaches tags 2, 1, 3 in that order.
    const int order[3] = {2, 1, 3};
    ASSERT_EQ(frames.size(), 12u);
    for (size_t i = 0; i < frames.size(); ++i) {
        // Entry i is frame i / 3 for sink order[i % 3]. For example, i = 4 is the second frame at
        // sink 1: all three get a frame before the next frame starts.
        EXPECT_EQ(frames[i].tag, order[i % 3]) << i;
        EXPECT_EQ(frames[i].seq, int(i / 3)) << i;
        EXPECT_EQ(frames[i].thread, frames[0].thread);
    }
}

TEST_F(RealPlayTest, RepeatedStartReplacesTheCallbackAndKeepsItsPlace)
{
    setFps(25);
    openDevice();
    Recorder a(journal_, 1), b(journal_, 2);
    ASSERT_EQ(a.start(), 1);
    ASSERT_EQ(b.start(), 1);
    ASSERT_EQ(SIMCAM_StepFrames(1), 1);
    // Starting again with a's user pointer but another callback replaces a's entry instead of
    // adding one, so the count stays 2.
    ASSERT_EQ(USBSDK_StartRealPlay(&Recorder::callbackPlus100, &a), 1);
    EXPECT_EQ(value(0, "sinks"), 2.0);
    ASSERT_EQ(SIMCAM_StepFrames(1), 1);
    const auto frames = journal_.copy();
    ASSERT_EQ(frames.size(), 4u);
    // Entries 0 and 1 are the first frame; entry 2 is the replacement's record for a (tag 101) in
    // a's old first place.
    EXPECT_EQ(frames[2].tag, 101);  // replaced, still first
    EXPECT_EQ(frames[3].tag, 2);
    EXPECT_EQ(frames[3].seq, 1);  // the stream kept running
}

TEST_F(RealPlayTest, StopRealPlayRemovesOneSinkOrAll)
{
    setFps(25);
    openDevice();
    Recorder a(journal_, 1), b(journal_, 2), c(journal_, 3);
    ASSERT_EQ(a.start(), 1);
    ASSERT_EQ(b.start(), 1);
    ASSERT_EQ(c.start(), 1);
    ASSERT_EQ(USBSDK_StopRealPlay(&b), 1);
    // A second stop of the same sink finds nothing to remove.
    EXPECT_EQ(USBSDK_StopRealPlay(&b), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_NOT_FOUND);
    ASSERT_EQ(SIMCAM_StepFrames(1), 1);
    auto frames = journal_.copy();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].tag, 1);
    EXPECT_EQ(frames[1].tag, 3);

    // A null user pointer removes every sink at once.
    ASSERT_EQ(USBSDK_StopRealPlay(nullptr), 1);
    EXPECT_EQ(value(0, "sinks"), 0.0);
    ASSERT_EQ(SIMCAM_StepFrames(3), 1);
    EXPECT_EQ(journal_.size(), 2u);
    EXPECT_EQ(USBSDK_Connect(), 1);  // the session stays
    // With no sinks left, stopping all reports NOT_FOUND, just like stopping one unknown sink.
    EXPECT_EQ(USBSDK_StopRealPlay(nullptr), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_NOT_FOUND);

    // Restarting begins a fresh period; the sequence goes on.
    ASSERT_EQ(b.start(), 1);
    ASSERT_EQ(SIMCAM_StepFrames(1), 1);
    // The first step made seq 0, and the three steps without sinks produced no frames, so the
    // restarted stream continues at seq 1.
    EXPECT_EQ(journal_.copy().back().seq, 1);
}

TEST_F(RealPlayTest, StartRealPlayRefusals)
{
    Recorder a(journal_, 1);
    // Without an open session, both start and stop fail with NOT_OPEN before any argument is
    // looked at.
    EXPECT_EQ(a.start(), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_NOT_OPEN);
    EXPECT_EQ(USBSDK_StopRealPlay(&a), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_NOT_OPEN);
    openDevice();
    EXPECT_EQ(USBSDK_StartRealPlay(nullptr, &a), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_INVALID_ARG);
    EXPECT_EQ(USBSDK_StartRealPlay(&Recorder::callback, nullptr), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_INVALID_ARG);

    std::vector<Recorder> sinks;
    // Reserving first stops emplace_back from moving the Recorders. Their addresses are registered
    // as user pointers, so a move would leave stale registrations.
    sinks.reserve(9);
    for (int i = 0; i < 9; ++i) sinks.emplace_back(journal_, i);
    // Eight sinks are accepted. The ninth is refused with BUSY, yet starting sinks[0] again still
    // succeeds at the limit because it only replaces.
    for (int i = 0; i < 8; ++i) ASSERT_EQ(sinks[size_t(i)].start(), 1) << i;
    EXPECT_EQ(sinks[8].start(), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_BUSY);
    EXPECT_EQ(sinks[0].start(), 1);  // replacing is not adding
}

TEST_F(RealPlayTest, DeviceWithoutVideoRefusesRealPlay)
{
    SIMCAM_DeviceProfile p;
    ASSERT_EQ(SIMCAM_GetDeviceProfile(0, &p), 1);
    // With streamFlag cleared the listing shows 0 and real play is refused with NOT_SUPPORTED.
    p.streamFlag = 0;
    ASSERT_EQ(SIMCAM_SetDeviceProfile(0, &p), 1);
    EXPECT_EQ(listed().streamFlag, 0u);
    openDevice();
    Recorder a(journal_, 1);
    EXPECT_EQ(a.start(), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_NOT_SUPPORTED);
}

// A late host: the frame thread comes back lateMs after its last frame (a
// sink that took that long, or a wake-up the host delayed) and delivers the
// frames it owes one after another, each with its own tick as its capture
// time, up to the driver's queue of 4. Older ones are dropped and counted,
// and the sequence still numbers every frame the camera made, so a slow
// sink never builds more backlog than the queue.
TEST_F(RealPlayTest, LateWakeUpDeliversTheOwedFramesUpToTheQueue)
{
    struct Case {
        int lateMs;  // at 25 fps, a period is 40 ms
        int delivered, dropped;
    };
    // Each case gives owed = lateMs / 40 periods; delivered is owed capped at 4, and dropped is
    // the rest. For example, 400 ms owes 10 frames: 4 delivered, 6 dropped. 100 ms owes 2, both
    // delivered.
    const Case cases[] = {{40, 1, 0}, {100, 2, 0}, {120, 3, 0}, {160, 4, 0}, {200, 4, 1}, {400, 4, 6}};
    enum Seam { kSlowSink, kWakeDelay };
    // Records each frame like a Recorder. Only in its first callback does it move the manual clock
    // by lateMs, so the frame thread is held there while frames fall due.
    struct SlowSink {
        Recorder::Journal* journal;
        int lateMs;
        static void callback(const unsigned char* yuv, int yuvLen, const unsigned char* raw, int rawLen, int w, int h,
                             void* user)
        {
            auto* self = static_cast<SlowSink*>(user);
            FrameSeen f{0, yuvLen, rawLen, w, h, yuv == nullptr, raw == nullptr, yuv ? int(yuv[1]) : -1,
                        Recorder::frameSeq(), SIMCAM_Now(), std::this_thread::get_id(), Recorder::captureMs()};
            bool first = false;
            {
                std::lock_guard<std::mutex> lock(self->journal->mutex);
                self->journal->frames.push_back(f);
                // The first-frame test is taken under the lock, but the clock moves after the lock
                // is released, so the journal mutex is not held across the simulator call.
                first = self->journal->frames.size() == 1;
            }
            // The host keeps the thread in the first frame's callback.
            if (first) SIMCAM_AdvanceTime(self->lateMs);
        }
    };
    for (const Seam seam : {kSlowSink, kWakeDelay}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(seam == kSlowSink ? "slow sink " : "wake delay ") + std::to_string(c.lateMs));
            SIMCAM_Reset();
            ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
            setFps(25);
            openDevice();
            Recorder::Journal journal;
            // In the wake-delay seam the sink never stalls; the lateness comes from the simulator
            // alone.
            SlowSink sink{&journal, seam == kSlowSink ? c.lateMs : 0};
            const long long t0 = SIMCAM_Now();
            // Where the late frames start: after frame 0 at 40 ms, or from the start.
            long long lastMs = 0;
            size_t before = 0;
            if (seam == kWakeDelay) {
                // The first frame is due at 40 ms and the thread wakes lateMs - 40 later, so it
                // returns at lateMs. For 200 ms the delay is 160.
                ASSERT_EQ(SIMCAM_SetValue(0, "frameWakeDelayMs", c.lateMs - 40), 1);
                ASSERT_EQ(USBSDK_StartRealPlay(&SlowSink::callback, &sink), 1);
                ASSERT_EQ(SIMCAM_AdvanceTime(c.lateMs), 1);
            } else {
                // Slow-sink seam: frame 0 is delivered on time at 40 ms, and its callback adds the
                // lateness, so one frame precedes the late ones.
                ASSERT_EQ(USBSDK_StartRealPlay(&SlowSink::callback, &sink), 1);
                ASSERT_EQ(SIMCAM_AdvanceTime(40), 1);
                lastMs = 40;
                before = 1;
            }
            const long long backMs = lastMs + c.lateMs;  // when the thread delivers again
            EXPECT_EQ(SIMCAM_Now() - t0, backMs);
            const auto frames = journal.copy();
            ASSERT_EQ(frames.size(), before + size_t(c.delivered));
            const int owed = c.lateMs / 40;
            for (int i = 0; i < c.delivered; ++i) {
                const FrameSeen& f = frames[before + size_t(i)];
                // Worked example, slow sink at 200 ms: lastMs / 40 = 1, owed = 5, delivered = 4,
                // giving ticks 3..6 with captures at 120..240 ms and seq 2..5. Tick 2 (seq 1) was
                // dropped.
                const int tick = int(lastMs / 40) + owed - c.delivered + 1 + i;  // ticks every 40 ms from 1
                EXPECT_EQ(f.captureMs - double(t0), 40.0 * tick) << i;
                EXPECT_EQ(f.clockMs - t0, backMs) << i;
                EXPECT_EQ(f.seq, tick - 1) << i;  // the dropped frames were made too
            }
            EXPECT_EQ(value(0, "framesDropped"), double(c.dropped));
            EXPECT_EQ(value(0, "framesDelivered"), double(before + size_t(c.delivered)));
            // The camera's counter includes dropped frames: 1 + 5 = 6 in the example above.
            EXPECT_EQ(value(0, "frameSeq"), double(lastMs / 40 + owed));
        }
    }
}

// After the late frames the stream keeps the camera's grid.
TEST_F(RealPlayTest, LateFramesKeepTheCamerasGrid)
{
    setFps(25);
    openDevice();
    Recorder sink(journal_, 1);
    const long long t0 = SIMCAM_Now();
    ASSERT_EQ(SIMCAM_SetValue(0, "frameWakeDelayMs", 100), 1);  // frames 40, 80 and 120 come at 140
    ASSERT_EQ(sink.start(), 1);
    ASSERT_EQ(SIMCAM_AdvanceTime(140), 1);
    ASSERT_EQ(SIMCAM_SetValue(0, "frameWakeDelayMs", 0), 1);
    ASSERT_EQ(SIMCAM_AdvanceTime(60), 1);  // 160 and 200 on time
    const auto frames = journal_.copy();
    // Three frames owed at 140 ms fit the queue of four, so none is dropped. Capture times stay on
    // the 40 ms grid while arrival times bunch.
    const long long capture[] = {40, 80, 120, 160, 200}, arrival[] = {140, 140, 140, 160, 200};
    ASSERT_EQ(frames.size(), 5u);
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].captureMs - double(t0), double(capture[i])) << i;
        EXPECT_EQ(frames[i].clockMs - t0, arrival[i]) << i;
        EXPECT_EQ(frames[i].seq, int(i)) << i;
    }
    EXPECT_EQ(value(0, "framesDropped"), 0.0);
}

TEST_F(RealPlayTest, StreamingOffProducesNothingWhileConnected)
{
    setFps(25);
    openDevice();
    Recorder a(journal_, 1);
    ASSERT_EQ(a.start(), 1);
    // Streaming off while the session stays open: the clock runs but no frame is made or counted.
    ASSERT_EQ(SIMCAM_SetStreaming(0, 0), 1);
    ASSERT_EQ(SIMCAM_AdvanceTime(400), 1);
    EXPECT_EQ(journal_.size(), 0u);
    EXPECT_EQ(USBSDK_Connect(), 1);
    ASSERT_EQ(SIMCAM_SetStreaming(0, 1), 1);
    ASSERT_EQ(SIMCAM_StepFrames(1), 1);
    ASSERT_EQ(journal_.size(), 1u);
    // Frames resume at seq 0 because nothing was produced while streaming was off.
    EXPECT_EQ(journal_.copy()[0].seq, 0);  // the first produced frame
}

TEST_F(RealPlayTest, StreamFaultsBendWhatSinksReceive)
{
    setFps(25);
    // Full sizes at 64 x 48: 6144 display bytes, with raw adding the block.
    const int yuv = 64 * 48 * 2, raw = yuv + USBSDK_REDUNDATA_SIZE;
    struct Case {
        int fault;
        int frame;  // which frame to look at
        int yuvLen, rawLen, width;
        bool yuvNull, rawNull;
    };
    // The every-10 faults are checked at index 9, the tenth frame; index 8 shows that the frame
    // before it is untouched.
    const Case cases[] = {
        {SIMCAM_FAULT_NONE, 0, yuv, raw, 64, false, false},
        {SIMCAM_FAULT_RAW_MISSING, 0, yuv, 0, 64, false, true},
        {SIMCAM_FAULT_YUV_LEN_SHORT, 0, yuv - 2, raw, 64, false, false},
        {SIMCAM_FAULT_RAW_LEN_NO_BLOCK, 0, yuv, yuv, 64, false, false},
        {SIMCAM_FAULT_ZERO_SIZE_EVERY10, 8, yuv, raw, 64, false, false},
        {SIMCAM_FAULT_ZERO_SIZE_EVERY10, 9, yuv, raw, 0, false, false},
        {SIMCAM_FAULT_NULL_YUV_EVERY10, 9, yuv, raw, 64, true, false},
    };
    for (const Case& c : cases) {
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        setFps(25);
        openDevice();
        Recorder::Journal journal;
        Recorder sink(journal, 1);
        ASSERT_EQ(sink.start(), 1);
        ASSERT_EQ(SIMCAM_SetStreamFault(0, c.fault), 1);
        // Ten frames make index 9 available; .at() throws rather than reading past the end if
        // fewer arrived.
        ASSERT_EQ(SIMCAM_StepFrames(10), 1);
        const FrameSeen f = journal.copy().at(size_t(c.frame));
        EXPECT_EQ(f.yuvLen, c.yuvLen) << c.fault;
        EXPECT_EQ(f.rawLen, c.rawLen) << c.fault;
        EXPECT_EQ(f.width, c.width) << c.fault;
        EXPECT_EQ(f.yuvNull, c.yuvNull) << c.fault;
        EXPECT_EQ(f.rawNull, c.rawNull) << c.fault;
    }
    EXPECT_EQ(SIMCAM_SetStreamFault(0, 7), 0);
}

// Stop calls made from inside a frame callback end without waiting for that
// callback, and nothing is delivered after them.
TEST_F(RealPlayTest, CloseOrStopFromInsideACallbackDoesNotDeadlock)
{
    enum Action { kClose, kStopOwn, kStopAll };
    for (Action action : {kClose, kStopOwn, kStopAll}) {
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        setFps(25);
        openDevice();
        struct Sink {
            Action action;
            std::atomic<int> calls{0};
            std::atomic<int> result{-1};
            static void callback(const unsigned char*, int, const unsigned char*, int, int, int, void* user)
            {
                auto* self = static_cast<Sink*>(user);
                // Only the first call acts; later calls are counted so that deliveries after the
                // stop show up at 589.
                if (self->calls++ > 0) return;
                switch (self->action) {
                    case kClose:
                        self->result = USBSDK_Close();
                        break;
                    case kStopOwn:
                        self->result = USBSDK_StopRealPlay(self);
                        break;
                    case kStopAll:
                        self->result = USBSDK_StopRealPlay(nullptr);
                        break;
                }
            }
        } sink;
        sink.action = action;
        // Constructed but not started until 592, so it does not take part in the first frames.
        Recorder other(journal_, 9);
        ASSERT_EQ(USBSDK_StartRealPlay(&Sink::callback, &sink), 1);
        ASSERT_EQ(SIMCAM_StepFrames(1), 1);
        EXPECT_EQ(sink.result.load(), 1) << action;
        // Close ends the session; either stop leaves it open.
        EXPECT_EQ(USBSDK_Connect(), action == kClose ? 0 : 1) << action;
        ASSERT_EQ(SIMCAM_StepFrames(3), 1);
        // Three more frames were stepped, yet the callback count stays 1, so nothing reached this
        // sink after its stop.
        EXPECT_EQ(sink.calls.load(), 1) << action;
        if (action != kClose) {
            // The stream itself carries on for new sinks.
            ASSERT_EQ(other.start(), 1);
            const size_t before = journal_.size();
            ASSERT_EQ(SIMCAM_StepFrames(1), 1);
            EXPECT_EQ(journal_.size(), before + 1);
        }
    }
    // A later session reaps the stream that was stopped from inside.
    openDevice();
    EXPECT_EQ(USBSDK_Close(), 1);
}

// A sink that sleeps inside its callback while another thread stops it: the
// stop returns only after the callback ended, and none follows. Real clock.
TEST_F(RealPlayTest, NoCallbackAfterAStopReturns)
{
    enum Stop { kClose, kStopOwn, kStopAll, kUnplug };
    // The unplug case counts as a stop: it too must wait for the running callback.
    for (Stop stop : {kClose, kStopOwn, kStopAll, kUnplug}) {
        SIMCAM_Reset();  // real clock
        setFps(60);
        openDevice();
        struct Sink {
            std::atomic<bool> inside{false};
            std::atomic<int> calls{0};
            std::atomic<bool> entered{false};
            static void callback(const unsigned char*, int, const unsigned char*, int, int, int, void* user)
            {
                auto* self = static_cast<Sink*>(user);
                self->inside = true;
                self->calls++;
                self->entered = true;
                // The 30 ms sleep makes the stop very likely to land while a callback is inside,
                // which is the case under test.
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                self->inside = false;
            }
        } sink;
        ASSERT_EQ(USBSDK_StartRealPlay(&Sink::callback, &sink), 1);
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Polls until the first callback has begun, with a 30 s bound, so the stop has a live
        // stream to interrupt.
        while (!sink.entered && std::chrono::steady_clock::now() < bound)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(sink.entered.load());
        std::thread stopper([&] {
            switch (stop) {
                case kClose:
                    EXPECT_EQ(USBSDK_Close(), 1);
                    break;
                case kStopOwn:
                    EXPECT_EQ(USBSDK_StopRealPlay(&sink), 1);
                    break;
                case kStopAll:
                    EXPECT_EQ(USBSDK_StopRealPlay(nullptr), 1);
                    break;
                case kUnplug:
                    EXPECT_EQ(SIMCAM_Unplug(0), 1);
                    break;
            }
            // Once the stop has returned, no callback may still be running.
            EXPECT_FALSE(sink.inside.load()) << stop;
        });
        stopper.join();
        const int calls = sink.calls;
        // 100 ms is about six periods at 60 fps; the count must not move in that time.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(sink.calls.load(), calls) << stop;
    }
}

}  // namespace
}  // namespace camsdktest
