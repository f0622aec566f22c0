// The frame worker over the simulated camera on its manual clock: intake
// and its checks, output codes, the hand-off, freeze, both display modes,
// the zoom crop, the frames-per-second figure, the alive rule, start
// failures, players that come and go while others keep playing, and
// snapshots written beside the frames on a thread of their own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <thread>
#include <utility>
#include <vector>

#include "RenderCore.h"
#include "VideoPlayHarness.h"
#include "VideoSurface.h"
#include "camsdk.h"
#include "simcam.h"
#include "core/DeviceSdkWrapper.h"
#include "core/FreeSpaceProbe.h"
#include "ImageBufferHelpers.h"
#include "core/ThermalImageData.h"
#include "video/QVideoPlay.h"
#include "core/SnapshotRequest.h"

namespace {

// The worker's ticks follow the simulated clock; the offset keeps them
// clear of 0, which means "no frame".
qint64 simulatedTick()
{
    // Each tick the worker reads is the simulated clock moved by a fixed amount, so only
    // SIMCAM_AdvanceTime and SIMCAM_StepFrames move time for it: a simulated clock at 0 reads as
    // 1000000, never as the "no frame" 0.
    return SIMCAM_Now() + 1000000;
}

// Each test starts with a fresh open 160x120 camera, the worker on the simulated tick, freeze off,
// both frame dumps stopped and disabled, and a shown 200x160 surface; TearDown hands back the tick
// source and the freeze and resets the simulator, so no test sees another's state.
class QVideoPlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        freshCamera(160, 120);
        // The tick source is class-wide, which is why TearDown gives it back with nullptr.
        QVideoPlay::setTickSource(&simulatedTick);
        DeviceSdkWrapper& sdk = DeviceSdkWrapper::getInstance();
        // The wrapper is one instance for the whole program, so freeze and dump settings left by
        // an earlier test would otherwise carry over.
        sdk.setFrozen(false);
        for (int type : {DeviceSdkWrapper::kDumpYuv, DeviceSdkWrapper::kDumpRaw}) {
            sdk.stopFrameDump(type);
            sdk.setFrameDumpEnable(false, type);
        }
        // The zoom test expects the drawn frame at exactly this 200x160 size; processEvents lets
        // the show take effect before any player starts.
        surface_.resize(200, 160);
        surface_.show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // Set again here because a test that fails between freezing and unfreezing returns early
        // with the freeze still on.
        DeviceSdkWrapper::getInstance().setFrozen(false);
        QVideoPlay::setTickSource(nullptr);
        SIMCAM_Reset();
    }

    // A camera of its own start configuration, open, on the manual clock.
    static void freshCamera(int width, int height)
    {
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        ASSERT_EQ(SIMCAM_SetFrameSize(0, width, height), 1);
        // Up to 8 devices are listed; the first one found is opened.
        USBSDK_DeviceInfo list[8] = {};
        ASSERT_GT(USBSDK_GetDevInfoList(list, 8), 0);
        ASSERT_EQ(USBSDK_Open(&list[0]), 1);
    }
    // n frames, each processed by every player before the next comes.
    static void step(int n, std::initializer_list<VideoPlayHarness*> players)
    {
        // Flushing every player after each frame means no player ever has two frames waiting, so
        // none is replaced by a newer one and the frames a harness keeps match the frames stepped.
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(SIMCAM_StepFrames(1), 1);
            for (VideoPlayHarness* p : players) p->flush();
        }
    }
    static double sim(const char* key)
    {
        // A failed read leaves -1 and the EXPECT names the key that failed.
        double v = -1;
        EXPECT_EQ(SIMCAM_GetValue(0, key, &v), 1) << key;
        return v;
    }

    VideoSurface surface_;
};

TEST_F(QVideoPlayTest, OutputZeroComesOnceForEveryNewSize)
{
    VideoPlayHarness play;
    play.startPlay(&surface_, true);
    EXPECT_TRUE(play.outputs.empty());
    // Before any frame the worker knows no size.
    EXPECT_EQ(play.player()->getFrameSize(), QSize(0, 0));

    // Three frames of the same size bring output 0 only once.
    step(3, {&play});
    EXPECT_EQ(play.outputs, std::vector<int>({0}));
    EXPECT_EQ(play.player()->getFrameSize(), QSize(160, 120));
    EXPECT_EQ(gVideoWidth.load(), 160);
    EXPECT_EQ(gVideoHeight.load(), 120);

    // 160x120 to 96x64 and back are two new sizes, so two more 0s make three.
    ASSERT_EQ(SIMCAM_SetFrameSize(0, 96, 64), 1);
    step(2, {&play});
    ASSERT_EQ(SIMCAM_SetFrameSize(0, 160, 120), 1);
    step(2, {&play});
    EXPECT_EQ(play.outputs, std::vector<int>({0, 0, 0}));
    EXPECT_EQ(gVideoWidth.load(), 160);

    // A stop forgets the size: the first frame after a new start is new.
    play.stopPlay();
    EXPECT_EQ(play.player()->getFrameSize(), QSize(0, 0));
    play.startPlay(&surface_, true);
    step(2, {&play});
    EXPECT_EQ(play.outputs, std::vector<int>({0, 0, 0, 0}));
    // 3 + 2 + 2 + 2 frames stepped, all kept by the harness across the stop and start.
    EXPECT_EQ(play.frames.size(), 9u);
}

TEST_F(QVideoPlayTest, FramesThatDoNotHoldWhatTheySayAreDropped)
{
    // For each fault: how many frames are stepped, how many reach the listeners, whether they
    // carry raw data, and how many are dropped as damaged; for example every 10th frame of no size
    // gives 9 taken and 1 damaged out of 10, while a height of 121 drops all 3.
    struct Case {
        const char* what;
        int fault;
        int width, height;
        int frames;  // stepped
        int taken;
        bool raw;
        quint64 damaged;  // dropped, counted
    };
    const Case cases[] = {
        {"whole frames", SIMCAM_FAULT_NONE, 160, 120, 3, 3, true, 0},
        {"no raw buffer", SIMCAM_FAULT_RAW_MISSING, 160, 120, 3, 3, false, 0},
        {"raw length without its block", SIMCAM_FAULT_RAW_LEN_NO_BLOCK, 160, 120, 3, 3, false, 0},
        {"block window that does not fit", SIMCAM_FAULT_BLOCK_WIDTH, 160, 120, 3, 3, false, 0},
        {"display frame 2 bytes short", SIMCAM_FAULT_YUV_LEN_SHORT, 160, 120, 3, 0, false, 3},
        {"odd height", SIMCAM_FAULT_NONE, 160, 121, 3, 0, false, 3},
        {"every 10th frame of no size", SIMCAM_FAULT_ZERO_SIZE_EVERY10, 160, 120, 10, 9, true, 1},
        {"every 10th frame without display", SIMCAM_FAULT_NULL_YUV_EVERY10, 160, 120, 10, 9, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh camera per case, so neither the fault nor the frame size of one case reaches the
        // next.
        freshCamera(c.width, c.height);
        ASSERT_EQ(SIMCAM_SetStreamFault(0, c.fault), 1);
        VideoPlayHarness play;
        play.startPlay(&surface_, true);
        step(c.frames, {&play});
        ASSERT_EQ(int(play.frames.size()), c.taken);
        EXPECT_EQ(play.player()->damagedFrames(), c.damaged);
        // Output 0 comes with the first taken frame, so a case that takes none sees no output at
        // all.
        EXPECT_EQ(play.outputs, c.taken ? std::vector<int>({0}) : std::vector<int>());
        for (const FramePtr& f : play.frames) {
            EXPECT_EQ(f->width, c.width);
            EXPECT_EQ(f->height, c.height);
            EXPECT_EQ(f->yuv.size(), size_t(c.width) * size_t(c.height) * 2);
            // Raw is the 2-byte picture plus the 1368-byte block: 160 * 120 * 2 + 1368 = 39768
            // bytes; a frame whose raw data is faulty still arrives, only without raw.
            EXPECT_EQ(f->raw.size(), c.raw ? size_t(c.width) * size_t(c.height) * 2 + 1368 : 0u);
        }
    }
}

TEST_F(QVideoPlayTest, FrozenVideoShowsTheSameStoredFrameEverywhere)
{
    VideoPlayHarness video, rgb;
    video.startPlay(&surface_, true);
    rgb.startPlay(&surface_, false);
    step(2, {&video, &rgb});
    ASSERT_TRUE(surface_.hasFrame());
    const QImage shownBefore = surface_.frame();
    const FramePtr videoBefore = video.frames.back(), rgbBefore = rgb.frames.back();
    const QImage imageBefore = rgb.images.back();
    // framesShown counts draws, so the +3 below shows the frozen frame is drawn again on each step
    // rather than skipped.
    const quint64 drawnBefore = surface_.framesShown();

    DeviceSdkWrapper::getInstance().setFrozen(true);
    step(3, {&video, &rgb});
    ASSERT_EQ(video.frames.size(), 5u);
    ASSERT_EQ(rgb.frames.size(), 5u);
    ASSERT_EQ(rgb.images.size(), 5u);
    for (size_t i = 2; i < 5; ++i) {
        // FramePtr compares by pointer: each player gets the same stored frame object again, not a
        // fresh frame with equal bytes.
        EXPECT_EQ(video.frames[i], videoBefore) << i;
        EXPECT_EQ(rgb.frames[i], rgbBefore) << i;
        EXPECT_EQ(rgb.images[i], imageBefore) << i;
    }
    EXPECT_EQ(surface_.framesShown(), drawnBefore + 3);
    EXPECT_EQ(surface_.frame(), shownBefore);
    EXPECT_TRUE(videoBefore->hasRaw());  // the raw frame stays with its picture

    DeviceSdkWrapper::getInstance().setFrozen(false);
    step(1, {&video, &rgb});
    // Consecutive simulated frames differ, so new bytes show the freeze is over.
    EXPECT_NE(video.frames.back()->yuv, videoBefore->yuv);
    EXPECT_NE(rgb.images.back(), imageBefore);
    EXPECT_NE(surface_.frame(), shownBefore);
}

TEST_F(QVideoPlayTest, RgbModeEmitsTheWholeFrameConverted)
{
    // 90 pixels make 270 bytes a line, which QImage pads to 272, so rows are compared one by one
    // through constScanLine instead of as one buffer.
    for (const QSize size : {QSize(160, 120), QSize(90, 64)}) {  // 90 * 3 bytes: padded lines
        SCOPED_TRACE(size.width());
        freshCamera(size.width(), size.height());
        // Cleared so the hasFrame check below proves RGB mode drew nothing.
        surface_.clearFrame();
        VideoPlayHarness rgb;
        rgb.startPlay(&surface_, false);
        step(1, {&rgb});
        ASSERT_EQ(rgb.images.size(), 1u);
        ASSERT_EQ(rgb.frames.size(), 1u);
        const QImage& image = rgb.images[0];
        ASSERT_EQ(image.size(), size);
        ASSERT_EQ(image.format(), QImage::Format_RGB888);
        std::vector<uint8_t> row(size_t(size.width()) * 3);
        const uint8_t* yuv = rgb.frames[0]->yuv.data();
        for (int y = 0; y < size.height(); ++y) {
            // One line (height 1) of the 2-bytes-a-pixel YUV frame converted with the same helper
            // the worker's output is checked against.
            Yuv422ToRgb(yuv + size_t(y) * size_t(size.width()) * 2, row.data(), size.width(), 1);
            ASSERT_EQ(std::memcmp(image.constScanLine(y), row.data(), row.size()), 0) << "row " << y;
        }
        EXPECT_FALSE(surface_.hasFrame());  // RGB mode draws nothing

        // Without a receiver of pictures (the bad-pixel editor) the frames
        // still reach the YUV listeners.
        QObject::disconnect(rgb.player(), &QVideoPlay::sendRGBSignal, nullptr, nullptr);
        step(1, {&rgb});
        EXPECT_EQ(rgb.frames.size(), 2u);
        EXPECT_EQ(rgb.images.size(), 1u);
    }
}

TEST_F(QVideoPlayTest, VideoModeDrawsTheZoomCropAtTheWidgetsSize)
{
    freshCamera(640, 512);
    VideoPlayHarness play;
    play.startPlay(&surface_, true);
    // Before the first frame there is no size to crop from, so any step gives no offsets.
    EXPECT_EQ(play.player()->setZoomStep(16), QPoint(0, 0));  // no frame yet
    step(1, {&play});
    struct Case {
        int step;
        QPoint offsets;
    };
    // Steps -1 and 0 give no offsets, and 99 gives the same as 16; the cases run in order, so step
    // 16 is in force when the next frame is drawn.
    for (const Case& c : {Case{-1, {0, 0}}, Case{0, {0, 0}}, Case{99, {840, 672}}, Case{16, {840, 672}}})
        EXPECT_EQ(play.player()->setZoomStep(c.step), c.offsets) << c.step;
    step(1, {&play});
    const QImage shown = surface_.frame();
    ASSERT_EQ(shown.size(), QSize(200, 160));

    // The same frame drawn by hand from the crop of step 16.
    VideoSurface reference;
    reference.resize(200, 160);
    reference.show();
    QCoreApplication::processEvents();
    RenderViewOpen record;
    record.window = &reference;
    // The reference view is set to the camera's 640x512, fed the last frame with the crop of
    // offsets (840, 672), and presented; sendPostedEvents delivers the draw to the widget before
    // the two pictures are compared.
    const RenderCore::Handle view = RenderCore::open(&record);
    ASSERT_EQ(RenderCore::setSize(view, 640, 512), 1);
    const RenderFrameDesc d = RenderCore::describe(play.frames.back()->yuv.data(), 640, 512);
    const RenderRect crop = RenderCore::sourceRect(640, 512, 840, 672);
    ASSERT_EQ(RenderCore::draw(view, &d, &crop, 0), 1);
    ASSERT_EQ(RenderCore::present(view), 1);
    QCoreApplication::sendPostedEvents();
    RenderCore::close(view);
    EXPECT_EQ(reference.frame(), shown);
}

TEST_F(QVideoPlayTest, SwitchingModesMovesTheFramesBetweenWidgetAndPictures)
{
    VideoPlayHarness play;
    play.startPlay(&surface_, true);
    step(1, {&play});
    EXPECT_TRUE(surface_.hasFrame());
    EXPECT_TRUE(play.images.empty());

    // Going to RGB mode puts the surface back to its idle look at once, before any new frame.
    play.startPlay(&surface_, false);
    EXPECT_FALSE(surface_.hasFrame());  // back to its idle look
    step(2, {&play});
    EXPECT_FALSE(surface_.hasFrame());
    EXPECT_EQ(play.images.size(), 2u);

    play.startPlay(&surface_, true);
    step(1, {&play});
    EXPECT_TRUE(surface_.hasFrame());
    EXPECT_EQ(play.images.size(), 2u);
    // 1 frame in video mode, 2 in RGB mode, 1 in video mode again: images grow only in RGB mode
    // while frames grow in both.
    EXPECT_EQ(play.frames.size(), 4u);
}

TEST_F(QVideoPlayTest, TheRateFigureIsCappedAtTheCamerasAndTakenOnlyWhileConnected)
{
    VideoPlayHarness play;
    play.startPlay(&surface_, true);
    // The figure's timer runs on real time; while the camera does not
    // confirm the connection it takes no figure and the count goes on.
    ASSERT_EQ(SIMCAM_SetConnectConfirms(0), 1);
    // Flushed and cleared first so any figure from the start of play does not count.
    play.flush();
    play.fps.clear();
    step(20, {&play});
    // Without a confirmed connection the slot takes no figure and the 20 frames stay in the count.
    play.run([&] { play.player()->setFPSCountTimerSlot(); });
    play.flush();
    EXPECT_TRUE(play.fps.empty());
    step(11, {&play});
    // The camera's own rate caps the figure.
    ASSERT_EQ(USBSDK_GetFps(), 25);
    play.run([&] {
        SIMCAM_SetConnectConfirms(1);
        // 20 + 11 = 31 frames counted, shown as the camera's 25.
        play.player()->setFPSCountTimerSlot();  // 31 frames counted
        // The confirmation is on only around the slot, so frames stepped outside it never meet a
        // confirmed connection.
        SIMCAM_SetConnectConfirms(0);
    });
    play.flush();
    ASSERT_FALSE(play.fps.empty());
    EXPECT_EQ(play.fps.front(), 25.0f);

    play.fps.clear();
    step(7, {&play});
    play.run([&] {
        SIMCAM_SetConnectConfirms(1);
        play.player()->setFPSCountTimerSlot();
        SIMCAM_SetConnectConfirms(0);
    });
    play.flush();
    ASSERT_FALSE(play.fps.empty());
    // Only the 7 frames since the last figure count, so taking the figure started the count again.
    EXPECT_EQ(play.fps.front(), 7.0f);
}

TEST_F(QVideoPlayTest, VideoIsAliveUntil2000MsAfterTheLastFrame)
{
    VideoPlayHarness play;
    play.startPlay(&surface_, true);
    QVideoPlay* p = play.player();
    EXPECT_FALSE(p->isVideoAlive());
    step(1, {&play});
    EXPECT_TRUE(p->isVideoAlive());
    // A start clears the last frame's time; the stop below does not, so the video stays alive
    // after it.
    play.startPlay(&surface_, true);  // a new start forgets the last frame at once
    EXPECT_FALSE(p->isVideoAlive());
    step(1, {&play});
    EXPECT_TRUE(p->isVideoAlive());

    play.stopPlay();
    // Alive at 1999 and 2000 ms after the last frame and no longer at 2001.
    ASSERT_EQ(SIMCAM_AdvanceTime(1999), 1);
    EXPECT_TRUE(p->isVideoAlive());
    ASSERT_EQ(SIMCAM_AdvanceTime(1), 1);
    EXPECT_TRUE(p->isVideoAlive());  // 2000 ms
    ASSERT_EQ(SIMCAM_AdvanceTime(1), 1);
    EXPECT_FALSE(p->isVideoAlive());
}

TEST_F(QVideoPlayTest, DestroyingAPlayerStopsOnlyItsOwnFrames)
{
    VideoPlayHarness live, dialog;
    live.startPlay(&surface_, true);
    dialog.startPlay(&surface_, false);
    step(1, {&live, &dialog});
    EXPECT_EQ(sim("sinks"), 2.0);
    // Cleared so the counts below cover only what the destruction called.
    SIMCAM_ClearCallLog();

    dialog.destroyPlayer();
    // One sink fewer, playback stopped once for it, yet the camera is neither closed nor
    // disconnected, so the other player goes on.
    EXPECT_EQ(sim("sinks"), 1.0);
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_StopRealPlay"), 1);
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_Close"), 0);
    EXPECT_EQ(USBSDK_Connect(), 1);

    step(3, {&live});
    // live gets 1 + 3 frames while the destroyed player's harness stays at its 1.
    EXPECT_EQ(live.frames.size(), 4u);
    EXPECT_EQ(dialog.frames.size(), 1u);
}

TEST_F(QVideoPlayTest, StartOfPlayReportsARefusalWithOne)
{
    QWidget plain;
    struct Case {
        const char* what;
        std::function<void()> arrange;
        void* target;
        bool video;
        std::vector<int> outputs;
        int starts;  // USBSDK_StartRealPlay calls
    };
    // Refusals by the camera are told with output 1; with no target, or a plain widget in video
    // mode, nothing is told and the camera is never asked to start; in RGB mode the plain widget
    // is enough to start.
    const Case cases[] = {
        {"camera refuses", [] { SIMCAM_FailNext("StartRealPlay", 1, 0); }, &surface_, true, {1}, 1},
        {"camera closed", [] { USBSDK_Close(); }, &surface_, false, {1}, 1},
        {"no target", [] {}, nullptr, true, {}, 0},
        {"target cannot show video", [] {}, &plain, true, {}, 0},
        {"target cannot show video, RGB mode", [] {}, &plain, false, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh camera per case, so the closed camera of one case does not reach the next.
        freshCamera(160, 120);
        c.arrange();
        SIMCAM_ClearCallLog();
        VideoPlayHarness play;
        play.startPlay(c.target, c.video);
        EXPECT_EQ(play.outputs, c.outputs);
        EXPECT_EQ(SIMCAM_CountCalls("USBSDK_StartRealPlay"), c.starts);
    }
}

TEST_F(QVideoPlayTest, ANewerFrameReplacesTheOneWaitingForTheWorker)
{
    VideoPlayHarness busy, reference;
    busy.startPlay(&surface_, false);
    reference.startPlay(&surface_, false);
    QSemaphore gate;
    // The task blocks busy's worker on the semaphore while the five frames arrive for it.
    busy.post([&gate] { gate.acquire(); });
    step(5, {&reference});
    gate.release();
    busy.flush();
    ASSERT_EQ(busy.frames.size(), 1u);
    ASSERT_EQ(reference.frames.size(), 5u);
    // Once released, busy gets only the fifth frame, the newest.
    EXPECT_EQ(busy.frames[0]->yuv, reference.frames.back()->yuv);
    // Nor the fourth: frames that waited behind the newest never reach busy.
    EXPECT_NE(busy.frames[0]->yuv, reference.frames[3]->yuv);
}

TEST_F(QVideoPlayTest, AHeldFrameStaysIntactWhateverFollows)
{
    VideoPlayHarness play;
    play.startPlay(&surface_, false);
    step(1, {&play});
    const FramePtr held = play.frames[0];
    const std::vector<uint8_t> yuv = held->yuv, raw = held->raw;
    play.frames.clear();
    play.images.clear();

    // Six 96x64 frames, then six 160x120 ones that may reuse those buffers once released, at the
    // held frame's own size.
    ASSERT_EQ(SIMCAM_SetFrameSize(0, 96, 64), 1);
    step(6, {&play});
    play.frames.clear();  // released: their buffers go back for reuse
    ASSERT_EQ(SIMCAM_SetFrameSize(0, 160, 120), 1);
    step(6, {&play});
    EXPECT_EQ(held->width, 160);
    EXPECT_EQ(held->height, 120);
    EXPECT_EQ(held->yuv, yuv);
    EXPECT_EQ(held->raw, raw);
    // No newer frame shares the held frame's buffer, which keeps its size and every byte.
    for (const FramePtr& f : play.frames) EXPECT_NE(f.get(), held.get());
}

// A camera that stays open but stops sending, or sends only damaged frames:
// the worker says so 2001 ms after the last whole frame, on the camera's
// clock, and forgets it with the next whole frame.
TEST_F(QVideoPlayTest, AStreamThatStopsOrArrivesDamagedIsJudgedAndComesBack)
{
    struct Case {
        const char* what;
        // For the damaged case 51 short frames are stepped: 50 and then one more.
        bool stopSending;  // else every frame 2 bytes short
        StreamWatch::State state;
        quint64 damaged;
    };
    const Case cases[] = {
        {"stops sending", true, StreamWatch::kNoFrames, 0},
        {"only damaged frames", false, StreamWatch::kDamaged, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshCamera(160, 120);
        VideoPlayHarness play;
        play.startPlay(&surface_, true);
        QVideoPlay* p = play.player();
        step(2, {&play});
        // Two whole frames: the stream flows.
        EXPECT_EQ(p->streamState(), StreamWatch::kFlowing);
        EXPECT_TRUE(p->hasRecentFrame());

        if (c.stopSending) {
            ASSERT_EQ(SIMCAM_SetStreaming(0, 0), 1);
            ASSERT_EQ(SIMCAM_AdvanceTime(2000), 1);
        } else {
            ASSERT_EQ(SIMCAM_SetStreamFault(0, SIMCAM_FAULT_YUV_LEN_SHORT), 1);
            // At 40 ms a frame, 50 frames are 2000 ms past the last whole one.
            step(50, {&play});  // 2000 ms at 25 fps
        }
        // One more ms or one more damaged frame, 2040 ms, then turns the state.
        EXPECT_EQ(p->streamState(), StreamWatch::kFlowing) << "2000 ms is not yet too long";
        if (c.stopSending)
            ASSERT_EQ(SIMCAM_AdvanceTime(1), 1);
        else
            step(1, {&play});
        EXPECT_EQ(p->streamState(), c.state);
        EXPECT_FALSE(p->hasRecentFrame());
        EXPECT_EQ(p->damagedFrames(), c.damaged);
        // Neither an outage nor damaged frames add to the 2 frames delivered.
        EXPECT_EQ(play.frames.size(), 2u);

        ASSERT_EQ(SIMCAM_SetStreaming(0, 1), 1);
        ASSERT_EQ(SIMCAM_SetStreamFault(0, SIMCAM_FAULT_NONE), 1);
        // A single whole frame ends the outage and is delivered as the third.
        step(1, {&play});
        EXPECT_EQ(p->streamState(), StreamWatch::kFlowing);
        EXPECT_TRUE(p->hasRecentFrame());
        EXPECT_EQ(play.frames.size(), 3u);
    }
}

// The count of damaged frames on the video is that of the outage on show:
// whole frames between two outages start it again (it used to add up every
// earlier outage since the start of play).
TEST_F(QVideoPlayTest, TheDamagedCountIsThatOfTheOutageOnShow)
{
    struct Case {
        const char* what;
        // For example 190 damaged, 5 whole, then 80 damaged tells 80, not 270.
        std::vector<std::pair<int, int>> runs;  // (damaged frames, whole frames after them), in turn
        quint64 damaged;                        // told after the last run
    };
    const Case cases[] = {
        {"one outage", {{80, 0}}, 80},
        {"a second outage after whole frames", {{190, 5}, {80, 0}}, 80},
        {"a third, after a short outage", {{57, 3}, {4, 1}, {75, 0}}, 75},
        {"whole frames again", {{60, 2}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshCamera(160, 120);
        VideoPlayHarness play;
        play.startPlay(&surface_, true);
        step(2, {&play});
        // Each run switches the short-frame fault on for its damaged frames and off for its whole
        // ones.
        for (const auto& [damaged, whole] : c.runs) {
            ASSERT_EQ(SIMCAM_SetStreamFault(0, SIMCAM_FAULT_YUV_LEN_SHORT), 1);
            step(damaged, {&play});
            ASSERT_EQ(SIMCAM_SetStreamFault(0, SIMCAM_FAULT_NONE), 1);
            step(whole, {&play});
        }
        EXPECT_EQ(play.player()->damagedFrames(), c.damaged);
        // 51 damaged frames at 25 fps span 2040 ms, past the 2000 ms limit, so only outages of 51
        // or more turn the state to kDamaged; 80 and 75 do.
        if (c.damaged >= 51) {
            EXPECT_EQ(play.player()->streamState(), StreamWatch::kDamaged);
        }
    }
}

// Pictures that come without their temperature data (no raw frame, the
// block cut off, a block that does not fit the frame) still make the video,
// but a measuring camera's stream is told as one without temperatures
// 2001 ms after the last frame that had them, and whole again with the next.
TEST_F(QVideoPlayTest, PicturesWithoutTheirTemperaturesAreToldAndComeBack)
{
    for (const int fault : {SIMCAM_FAULT_RAW_MISSING, SIMCAM_FAULT_RAW_LEN_NO_BLOCK, SIMCAM_FAULT_BLOCK_WIDTH}) {
        // The trace shows the fault's number.
        SCOPED_TRACE(fault);
        freshCamera(160, 120);
        VideoPlayHarness play;
        play.startPlay(&surface_, true);
        QVideoPlay* p = play.player();
        step(2, {&play});
        ASSERT_EQ(SIMCAM_SetStreamFault(0, fault), 1);
        step(50, {&play});
        EXPECT_EQ(p->streamState(), StreamWatch::kFlowing) << "2000 ms is not yet too long";
        step(1, {&play});
        EXPECT_EQ(p->streamState(), StreamWatch::kNoTemperatures);
        EXPECT_TRUE(p->hasRecentFrame()) << "the video goes on";
        // 2 whole frames and 51 without raw all reach the listeners: 53, none counted as damaged.
        EXPECT_EQ(play.frames.size(), 53u);
        EXPECT_FALSE(play.frames.back()->hasRaw());
        EXPECT_EQ(p->damagedFrames(), 0u);

        ASSERT_EQ(SIMCAM_SetStreamFault(0, SIMCAM_FAULT_NONE), 1);
        step(1, {&play});
        // One frame with its raw data makes the stream whole again.
        EXPECT_EQ(p->streamState(), StreamWatch::kFlowing);
        EXPECT_TRUE(play.frames.back()->hasRaw());
    }
    // A camera that sends no temperatures at all is not told so.
    freshCamera(160, 120);
    SIMCAM_DeviceProfile profile;
    ASSERT_EQ(SIMCAM_GetDeviceProfile(0, &profile), 1);
    profile.deviceType = 0;
    ASSERT_EQ(SIMCAM_SetDeviceProfile(0, &profile), 1);
    VideoPlayHarness plain;
    plain.startPlay(&surface_, true);
    // 60 frames, 2400 ms without temperatures, yet still flowing.
    step(60, {&plain});
    EXPECT_EQ(plain.player()->streamState(), StreamWatch::kFlowing);

    // Nor one switched to pictures only while it plays.
    freshCamera(160, 120);
    VideoPlayHarness switched;
    switched.startPlay(&surface_, true);
    step(2, {&switched});
    ASSERT_TRUE(switched.frames.back()->hasRaw());
    ASSERT_EQ(SIMCAM_GetDeviceProfile(0, &profile), 1);
    profile.rawOutput = 0;
    ASSERT_EQ(SIMCAM_SetDeviceProfile(0, &profile), 1);
    // The same 60 frames after raw output is switched off during play: no raw, still flowing.
    step(60, {&switched});
    EXPECT_FALSE(switched.frames.back()->hasRaw());
    EXPECT_EQ(switched.player()->streamState(), StreamWatch::kFlowing);
}

// The dumps get whole frames only: a frame whose raw data lacks its block is
// left out, and the dump goes on when whole frames come back.
TEST_F(QVideoPlayTest, ARawDumpLeavesOutFramesWithoutTheirWholeBlockAndGoesOn)
{
    // Static so the lambda, which captures nothing, can reach them; reset at each run because
    // statics outlive one run of the test.
    static int ended = -1;
    static int leftOut = 0;
    ended = -1;
    leftOut = 0;
    // Left-out frames are counted and writing progress ignored; any other code is kept as the way
    // the dump ended.
    const auto progress = [](int, int, void*, int finished) {
        if (finished == DeviceSdkWrapper::kDumpFrameLeftOut)
            ++leftOut;
        else if (finished != DeviceSdkWrapper::kDumpWriting)
            ended = finished;
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("frames.raw");
    DeviceSdkWrapper& sdk = DeviceSdkWrapper::getInstance();
    VideoPlayHarness live;
    // Set before the start, so this player is the one that feeds the dump.
    live.player()->setFeedsFrameDump(true);
    live.startPlay(&surface_, true);
    step(1, {&live});
    // A dump of 5 raw frames begins after the first frame; 2 whole ones are written, the next 2
    // lack their block and are left out, and the 4 whole ones after that are enough to finish the
    // 5.
    ASSERT_TRUE(sdk.startFrameDump(path, 5, progress, &live, DeviceSdkWrapper::kDumpRaw));
    step(2, {&live});
    ASSERT_EQ(SIMCAM_SetStreamFault(0, SIMCAM_FAULT_RAW_LEN_NO_BLOCK), 1);
    step(2, {&live});
    EXPECT_EQ(leftOut, 2);
    EXPECT_EQ(sdk.frameDumpLeftOut(DeviceSdkWrapper::kDumpRaw, DeviceSdkWrapper::kLeftOutNoBlock), 2);
    ASSERT_EQ(SIMCAM_SetStreamFault(0, SIMCAM_FAULT_NONE), 1);
    step(4, {&live});
    EXPECT_EQ(ended, -1);
    // 5 * (38400 + 1368) = 198840 bytes: five whole raw frames, with nothing from the two left
    // out.
    EXPECT_EQ(QFile(path).size(), 5 * (160 * 120 * 2 + 1368));
}

TEST_F(QVideoPlayTest, OnlyTheFeedingPlayerWritesTheFrameDump)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("frames.yuv");
    DeviceSdkWrapper& sdk = DeviceSdkWrapper::getInstance();
    VideoPlayHarness dialog;
    dialog.startPlay(&surface_, false);
    step(1, {&dialog});
    // Refused while the only playing player does not feed the dump.
    EXPECT_FALSE(sdk.startFrameDump(path, 2, nullptr, nullptr, DeviceSdkWrapper::kDumpYuv));

    VideoPlayHarness live;
    live.player()->setFeedsFrameDump(true);
    live.startPlay(&surface_, true);
    step(1, {&live, &dialog});
    ASSERT_TRUE(sdk.startFrameDump(path, 2, nullptr, nullptr, DeviceSdkWrapper::kDumpYuv));
    // 3 frames stepped but the dump takes 2, each written once though two players receive it: 2 *
    // 38400 = 76800 bytes.
    step(3, {&live, &dialog});
    EXPECT_EQ(QFile(path).size(), 2 * 160 * 120 * 2);
}

// ---- Snapshots -----------------------------------------------------------------------

qint64 plentyOfSpace(const QString&)
{
    // 100 << 30 bytes (100 GiB) free for any path, so no snapshot is refused for space.
    return qint64(100) << 30;
}

// The snapshot thread held in its hook: entered() returns once a write has
// begun, let() lets that many go on.
struct HeldWrites {
    QSemaphore begun, gate;
    std::function<void()> hook()
    {
        // Each write signals that it began, then waits for a permit; a snapshot held here stops
        // the snapshot thread only, not the frames.
        return [this] {
            begun.release();
            gate.acquire();
        };
    }
    void entered() { begun.acquire(); }
    void let(int n = 1) { gate.release(n); }
};

// Snapshots go under the temporary folder with the camera's global temperature settings; TearDown
// frees the picture loaded by expectPictureOf and gives back the free-space source.
class SnapshotThreadTest : public QVideoPlayTest {
protected:
    void SetUp() override
    {
        QVideoPlayTest::SetUp();
        FreeSpaceProbe::setSource(&plentyOfSpace);
        request_.root = dir_.path();
        USBSDK_GlobalTemperParam global{};
        ASSERT_NE(USBSDK_GetCommonTemperParam(&global), 0);
        request_.global = global;
    }
    void TearDown() override
    {
        ThermalImageData::getInstance().freePic();
        FreeSpaceProbe::setSource(nullptr);
        QVideoPlayTest::TearDown();
    }
    // Sorted so the list does not depend on the order of the walk through the folders.
    QStringList snapshotFiles() const
    {
        QStringList files;
        QDirIterator it(dir_.path(), {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next();
        files.sort();
        return files;
    }
    // The file is the PNG of frame with its radiometric data behind it.
    static void expectPictureOf(const QString& path, const FramePtr& frame)
    {
        QImage shown(path);
        ASSERT_EQ(shown.size(), QSize(frame->width, frame->height));
        // Converted first so the rows can be compared whatever format the PNG was loaded in.
        shown = shown.convertToFormat(QImage::Format_RGB888);
        std::vector<uint8_t> rgb(size_t(frame->width) * size_t(frame->height) * 3);
        Yuv422ToRgb(frame->yuv.data(), rgb.data(), frame->width, frame->height);
        const size_t line = size_t(frame->width) * 3;
        for (int y = 0; y < frame->height; ++y)
            ASSERT_EQ(std::memcmp(shown.constScanLine(y), rgb.data() + size_t(y) * line, line), 0) << "row " << y;
        ThermalImageData& picture = ThermalImageData::getInstance();
        // The same file read back as a thermal picture: its header and temperature graph must both
        // read with 0.
        ASSERT_EQ(picture.readPicFile(path), 0);
        EXPECT_EQ(picture.getPicHeaderInfo(), 0);
        EXPECT_EQ(picture.getThermalGraph(), 0);
    }

    QTemporaryDir dir_;
    SnapshotRequest request_;
};

TEST_F(SnapshotThreadTest, FramesGoOnWhileSnapshotsAreWrittenOneAfterTheOther)
{
    VideoPlayHarness play;
    QVideoPlay* p = play.player();
    HeldWrites held;
    p->setSnapshotHook(held.hook());
    QSignalSpy results(p, &QVideoPlay::sendSnapshotResultSignals);
    QSignalSpy heatMaps(p, &QVideoPlay::sendHeatMapExportRetSignal);
    QStringList told;  // both, in the order emitted (on the worker's thread)
    // A direct connection runs on the emitting thread at the moment of emission, so told records
    // the order in which results and paths are emitted.
    QObject::connect(p, &QVideoPlay::sendSnapshotResultSignals, p, [&](int code) { told << QString::number(code); },
                     Qt::DirectConnection);
    QObject::connect(p, &QVideoPlay::sendHeatMapExportRetSignal, p, [&](const QString&) { told << "heat map"; },
                     Qt::DirectConnection);
    play.startPlay(&surface_, false);
    step(2, {&play});
    const FramePtr asked = play.frames.back();
    // Both requests take the frame shown when asked, the second of the 2 stepped.
    play.run([&] { p->setHeatMapExportSlot(request_); });
    play.run([&] { p->setDealSnapshotSlots(request_); });
    held.entered();

    // Every frame is processed while the first snapshot is held.
    const quint64 received = p->framesReceived(), processed = p->framesProcessed();
    // Each frame is stepped and an empty task run before the next, so the worker has handled it
    // while the first snapshot is still held.
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(SIMCAM_StepFrames(1), 1);
        play.run([] {});
    }
    EXPECT_EQ(p->framesReceived(), received + 5);
    EXPECT_EQ(p->framesProcessed(), processed + 5);
    // Delivers the frames waiting for this thread: 2 + 5 = 7.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(play.frames.size(), 7u);
    // The newest frame differs from the asked one, so the snapshot files checked below show the
    // frame asked for, not a later one.
    EXPECT_NE(play.frames.back()->yuv, asked->yuv);
    EXPECT_EQ(results.count(), 0);

    // The second waits for the first, which is told before it begins.
    held.let();
    held.entered();
    // An empty task lets the result the worker emitted before the second write reach the spy.
    play.run([] {});
    ASSERT_EQ(results.count(), 1);
    EXPECT_EQ(results.at(0).at(0).toInt(), 0);
    ASSERT_EQ(heatMaps.count(), 1);
    const QString first = heatMaps.at(0).at(0).toString();
    expectPictureOf(first, asked);

    held.let();
    play.flush();
    ASSERT_EQ(results.count(), 2);
    EXPECT_EQ(results.at(1).at(0).toInt(), 0);
    EXPECT_EQ(heatMaps.count(), 1) << "only the heat-map export tells its path";
    // The export's result is emitted before its path, and both come before the second snapshot's
    // result.
    EXPECT_EQ(told, QStringList({"0", "heat map", "0"}));
    const QStringList files = snapshotFiles();
    ASSERT_EQ(files.size(), 2) << "each snapshot has a file of its own";
    EXPECT_TRUE(files.contains(first));
    for (const QString& f : files) expectPictureOf(f, asked);
}

TEST_F(SnapshotThreadTest, AFailedSnapshotIsToldAndExportsNoHeatMap)
{
    VideoPlayHarness play;
    QVideoPlay* p = play.player();
    QSignalSpy results(p, &QVideoPlay::sendSnapshotResultSignals);
    QSignalSpy heatMaps(p, &QVideoPlay::sendHeatMapExportRetSignal);
    // No startPlay: with no frame to take, the export is told as failure 1 and leaves no file.
    play.run([&] { p->setHeatMapExportSlot(request_); });  // no frame shown yet
    play.flush();
    ASSERT_EQ(results.count(), 1);
    EXPECT_EQ(results.at(0).at(0).toInt(), 1);
    EXPECT_EQ(heatMaps.count(), 0);
    EXPECT_TRUE(snapshotFiles().isEmpty());
}

TEST_F(SnapshotThreadTest, DestroyingThePlayerWaitsForTheSnapshotsBeingWritten)
{
    VideoPlayHarness play;
    QVideoPlay* p = play.player();
    HeldWrites held;
    p->setSnapshotHook(held.hook());
    play.startPlay(&surface_, true);
    step(2, {&play});
    const FramePtr asked = play.frames.back();
    play.run([&] {
        // Two snapshots queued; the first is held in its hook while the second waits behind it.
        p->setDealSnapshotSlots(request_);
        p->setDealSnapshotSlots(request_);
    });
    held.entered();

    // On its own thread because the destructor waits for the held writes; run here, it would never
    // get to let() below.
    std::thread destroyer([&] { play.destroyPlayer(); });
    // The destructor has begun once this player's sink is gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim("sinks") == 0.0; }, 30000));
    // One permit for each snapshot's hook.
    held.let(2);
    destroyer.join();
    const QStringList files = snapshotFiles();
    // Both writes finished before the destructor returned: two files, each a picture of the asked
    // frame.
    ASSERT_EQ(files.size(), 2);
    for (const QString& f : files) expectPictureOf(f, asked);
}

}  // namespace
