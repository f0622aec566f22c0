/*
 * Runs a QVideoPlay worker on a thread of its own and records what it emits on the thread that
 * built the harness. run and post hand lambdas to an anchor object that lives on the worker's
 * thread, run waiting for them and post not. flush relies on that thread's queue being handled in
 * order: once an empty lambda has run, everything queued earlier is done, and sendPostedEvents
 * then delivers the queued emissions to the recording lambdas. The player is deleted on its own
 * thread before that thread is stopped.
 */
#include "VideoPlayHarness.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaType>
#include <QSignalSpy>

#include "core/RenderInfo.h"
#include "simcam.h"

// The signals cross threads, so their argument types must be registered before anything is
// emitted.
VideoPlayHarness::VideoPlayHarness()
{
    // The program registers these at start-up.
    qRegisterMetaType<FramePtr>("FramePtr");
    qRegisterMetaType<RenderInfo>("RenderInfo");
    qRegisterMetaType<RecordingOutcome>("RecordingOutcome");

    anchor_ = new QObject;
    player_ = new QVideoPlay;
    // Both objects move before the thread starts. The lambdas are connected with the harness as
    // context, so emissions arrive queued on the harness's thread.
    anchor_->moveToThread(&thread_);
    player_->moveToThread(&thread_);
    connect(player_, &QVideoPlay::sendYUVSignals, this,
            [this](const FramePtr& frame, int, int) { frames.push_back(frame); });
    connect(player_, &QVideoPlay::sendRGBSignal, this,
            [this](const QImage& image, int, int) { images.push_back(image); });
    connect(player_, &QVideoPlay::sendVideoPlayOutputSignals, this, [this](int code) { outputs.push_back(code); });
    connect(player_, &QVideoPlay::sendVideoPlayFpsSignals, this, [this](float value) { fps.push_back(value); });
    connect(player_, &QVideoPlay::sendRecordEndedSignal, this,
            [this](const RecordingOutcome& outcome) { endings.push_back(outcome); });
    connect(player_, &QVideoPlay::sendRecordSizeChangedSignal, this,
            [this](int w, int h, const QString& file) { sizeChanges.push_back(NewSize{QSize(w, h), file}); });
    thread_.start();
}

VideoPlayHarness::~VideoPlayHarness()
{
    // The player is deleted through run, which needs the thread's event loop, so it comes before
    // quit.
    destroyPlayer();
    thread_.quit();
    thread_.wait();
    // The anchor is deleted only once its thread has stopped, so no queued work can still reach
    // it.
    delete anchor_;
}

void VideoPlayHarness::run(const std::function<void()>& work)
{
    // BlockingQueuedConnection waits until the lambda has run. Calling this from the worker's own
    // thread would deadlock.
    QMetaObject::invokeMethod(anchor_, work, Qt::BlockingQueuedConnection);
}

void VideoPlayHarness::post(const std::function<void()>& work)
{
    QMetaObject::invokeMethod(anchor_, work, Qt::QueuedConnection);
}

void VideoPlayHarness::flush()
{
    // The empty lambda runs after everything queued before it, so all work handed over so far is
    // finished.
    run([] {});
    // Snapshots asked for are written on a thread of their own; their results
    // come back to the worker's thread.
    if (player_) {
        player_->waitForSnapshots();
        // The snapshot results come back to the worker's thread, so another empty lambda waits for
        // them to be handled.
        run([] {});
    }
    // Delivers the emissions queued to this thread, including pictures posted to widgets.
    QCoreApplication::sendPostedEvents();
}

void VideoPlayHarness::stepFrames(int n)
{
    for (int i = 0; i < n; ++i) {
        // A failed step ends stepFrames here, without the flush, and the test records the failure.
        ASSERT_EQ(SIMCAM_StepFrames(1), 1);
        flush();
    }
}

int VideoPlayHarness::startRecording()
{
    QSignalSpy results(player_, &QVideoPlay::sendRecordResultSignals);
    run([this] { player_->setStartRecordSlots(); });
    flush();
    // The result is read from the last recorded emission. -1 means no result came during start and
    // flush.
    return results.isEmpty() ? -1 : results.last().at(0).toInt();
}

void VideoPlayHarness::startPlay(void* target, bool video)
{
    run([this, target, video] { player_->setVideoPlaySlots(target, video); });
    flush();
}

void VideoPlayHarness::stopPlay()
{
    run([this] { player_->setVideoStopPlaySlot(); });
    flush();
}

void VideoPlayHarness::destroyPlayer()
{
    if (!player_) return;
    run([this] { delete player_; });
    // Cleared after the deletion so that flush skips the snapshot wait and a second call returns
    // at once.
    player_ = nullptr;
    QCoreApplication::sendPostedEvents();
}
