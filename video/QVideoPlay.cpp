#include "QVideoPlay.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMetaMethod>
#include <QThread>
#include <QTimer>
#include <QtGlobal>

#include <opencv2/core.hpp>

#include <algorithm>
#include <cstring>
#include <utility>

#include "FrameRgb.h"
#include "SnapshotWorker.h"
#include "SnapshotWriter.h"
#include "ZoomTable.h"
#include "camsdk.h"
#include "core/AppHelpers.h"
#include "core/CaptureFolder.h"
#include "core/DeviceSdkWrapper.h"
#include "ImageBufferHelpers.h"

std::atomic<int> gVideoWidth{0};
std::atomic<int> gVideoHeight{0};
std::atomic<qint64> gLastFrameTick{0};

namespace {

std::atomic<QVideoPlay::TickSource> gTickSource{nullptr};
std::atomic<QVideoPlay::DateSource> gRecordDateSource{nullptr};

qint64 monotonicMs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.msecsSinceReference() + clock.elapsed();
}

}  // namespace

QVideoPlay::QVideoPlay(QObject* parent)
    : QObject(parent),
      fpsTimer_(new QTimer(this)),
      snapshotThread_(new QThread(this)),
      snapshotWriter_(new SnapshotWorker)
{
    // OpenCV serves only the renderer, whose resizes take a few ms on one
    // thread: a pool's hand-offs and spinning cost more than they save
    // (livepage_bench, 1280 x 1024 at 60 fps: a tenth of a core).
    cv::setNumThreads(1);
    connect(this, &QVideoPlay::sendInputDataSignal, this, &QVideoPlay::setInputDataSlot, Qt::QueuedConnection);
    connect(this, &QVideoPlay::sendStopRecordSignals, this, &QVideoPlay::setStopRecordSlots, Qt::QueuedConnection);
    connect(fpsTimer_, &QTimer::timeout, this, &QVideoPlay::setFPSCountTimerSlot);

    snapshotThread_->setObjectName(QStringLiteral("snapshot"));
    snapshotWriter_->moveToThread(snapshotThread_);
    connect(snapshotWriter_, &SnapshotWorker::sendSnapshotWrittenSignal, this, &QVideoPlay::setSnapshotWrittenSlot,
            Qt::QueuedConnection);
    // A snapshot asked for is written even when the worker goes meanwhile:
    // what is still queued when the thread ends is written before it ends.
    connect(snapshotThread_, &QThread::finished, snapshotWriter_, &SnapshotWorker::writeQueued,
            Qt::DirectConnection);
    connect(snapshotThread_, &QThread::finished, snapshotWriter_, &QObject::deleteLater);
    snapshotThread_->start();
}

QVideoPlay::~QVideoPlay()
{
    stopRecording();
    // Only this worker's sink goes: the camera stays open for the other
    // players and is closed by the live page's disconnection.
    stopSink();
    releasePlay();
    // Results of the snapshots still being written have nobody to go to.
    disconnect(snapshotWriter_, nullptr, this, nullptr);
    snapshotThread_->quit();
    snapshotThread_->wait();
}

qint64 QVideoPlay::tickNow()
{
    const TickSource source = gTickSource.load();
    return source ? source() : monotonicMs();
}

void QVideoPlay::setTickSource(TickSource source)
{
    gTickSource.store(source);
}

void QVideoPlay::setRecordDateSource(DateSource source)
{
    gRecordDateSource.store(source);
}

bool QVideoPlay::isVideoAlive() const
{
    // Unsigned, so that "no frame" (tick 0) is never alive.
    return quint64(tickNow() - gLastFrameTick.load()) < quint64(kAliveLimitMs);
}

QSize QVideoPlay::getFrameSize() const
{
    return QSize(width_.load(), height_.load());
}

QPoint QVideoPlay::setZoomStep(int step)
{
    const int w = width_.load(), h = height_.load();
    if (step < 0 || w <= 0 || h <= 0) {
        zoomStep_.store(0);
        return QPoint(0, 0);
    }
    step = std::min(step, int(ZoomTable::kMaxStep));
    zoomStep_.store(step);
    const ZoomCrop crop = ZoomTable::crop(w, h, step);
    return QPoint(crop.cx, crop.cy);
}

void QVideoPlay::setColorType(int type)
{
    colorType_.store(type);
}

void QVideoPlay::onRealPlayFrame(const unsigned char* pYuv, int nYuvLen, const unsigned char* pRaw, int nRawLen,
                                 int nWidth, int nHeight, void* pUser)
{
    const RealPlayFrame frame{pYuv, nYuvLen, pRaw, nRawLen, nWidth, nHeight};
    QVideoPlay* self = static_cast<QVideoPlay*>(pUser);
    self->framesReceived_.fetch_add(1, std::memory_order_relaxed);
    bool withTemperatures = false;
    const bool whole = self->takeFrame(frame, &withTemperatures);
    const qint64 now = tickNow();
    // The camera is there either way; only whole frames make a picture.
    if (whole) {
        // A picture without temperatures is a loss only from a camera that
        // says it sends them (status queries answer at once).
        if (!withTemperatures) self->watch_.setExpectTemperatures(USBSDK_GetDeviceImageOutputMode() == 1);
        self->watch_.frameTaken(now, withTemperatures);
    } else {
        self->watch_.frameDamaged(now);
        // A hole in a recording that runs: told when it ends.
        self->recorder_.countDamaged();
    }
    gLastFrameTick.store(now);
}

bool QVideoPlay::rawFits(const RealPlayFrame& in, size_t rawBytes, int* version)
{
    if (!in.pRaw || in.nRawLen < 0 || size_t(in.nRawLen) < rawBytes) return false;
    // The raw frame has the picture's size; its block must say so in the
    // camera's layout. A camera whose layout changed is asked again, only
    // when a block does not fit the one known.
    const uint8_t* block = in.pRaw + (rawBytes - LiveFrame::kRedunBytes);
    const int w = in.nWidth, h = in.nHeight;
    int known = redunVersion_.load();
    if (known >= 0 && SnapshotWriter::blockFits(block, known, w, h, w, h)) {
        *version = known;
        return true;
    }
    const int asked = USBSDK_GetRedunType();
    if (asked < 0 || asked == known) return false;
    redunVersion_.store(asked);
    if (!SnapshotWriter::blockFits(block, asked, w, h, w, h)) return false;
    *version = asked;
    return true;
}

bool QVideoPlay::takeFrame(const RealPlayFrame& in, bool* withTemperatures)
{
    const int w = in.nWidth, h = in.nHeight;
    // Lengths are checked, never trusted: a frame is taken only whole, and
    // only in whole pixel pairs and chroma rows.
    const bool feedDump = feedsFrameDump_.load();
    DeviceSdkWrapper& sdk = DeviceSdkWrapper::getInstance();
    // The dumps check each frame for themselves: they count what they leave
    // out, so they are offered the damaged frames too.
    const auto offerToDumps = [&sdk, &in] {
        sdk.writeFrameDump(in, DeviceSdkWrapper::kDumpRaw);
        sdk.writeFrameDump(in, DeviceSdkWrapper::kDumpYuv);
    };
    const size_t yuvBytes = size_t(std::max(w, 0)) * size_t(std::max(h, 0)) * 2;
    if (w <= 0 || h <= 0 || !in.pYuv || w % 2 != 0 || h % 2 != 0 || in.nYuvLen < 0 ||
        size_t(in.nYuvLen) < yuvBytes) {
        if (feedDump) offerToDumps();
        return false;
    }
    const size_t rawBytes = yuvBytes + LiveFrame::kRedunBytes;
    // A raw frame that is not whole, or whose block does not fit the frame,
    // is no temperature data: the picture is taken without it.
    int version = -1;
    const bool withRaw = rawFits(in, rawBytes, &version);
    *withTemperatures = withRaw;
    std::shared_ptr<LiveFrame> frame = pool_.acquire(w, h, withRaw ? rawBytes : 0);
    if (!frame) return true;  // out of memory: the size stays unset, the next frame tries again
    frame->captureMs = tickNow();
    frame->redunVersion = withRaw ? version : -1;
    std::memcpy(frame->yuv.data(), in.pYuv, yuvBytes);
    if (withRaw) std::memcpy(frame->raw.data(), in.pRaw, rawBytes);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (w != width_.load() || h != height_.load()) {
            if (feedDump) {
                sdk.setFrameDumpEnable(true, DeviceSdkWrapper::kDumpYuv);
                if (withRaw) sdk.setFrameDumpEnable(true, DeviceSdkWrapper::kDumpRaw);
            }
            width_.store(w);
            height_.store(h);
            gVideoWidth.store(w);
            gVideoHeight.store(h);
            emit sendVideoPlayOutputSignals(0);
        }
        if (handOff_.put(frame)) emit sendInputDataSignal(RenderInfo{std::move(frame), w, h});
    }
    if (feedDump) offerToDumps();
    return true;
}

void QVideoPlay::setInputDataSlot(const RenderInfo& stRenderInfo)
{
    FrameMailbox::Batch batch;
    int lost = 0;
    int count = handOff_.takeAll(batch, &lost);
    // Only a recording deepens the hand-off, and only a deep one loses frames.
    if (lost > 0) recorder_.countLost(lost);
    if (count == 0) {
        batch[0] = stRenderInfo.frame;
        count = 1;
    }
    // Frames that waited while this thread was behind go into the recording;
    // only the newest is drawn and published.
    for (int i = 0; i < count; ++i) process(std::move(batch[size_t(i)]), i + 1 == count);
}

void QVideoPlay::process(FramePtr frame, bool newest)
{
    // A hand-off still queued when play stopped (size 0) is stale; so is a
    // frame of the size before a change, unless a recording takes it.
    if (!frame || frame->width < 1 || frame->height < 1 || width_.load() == 0) return;
    if ((frame->width != width_.load() || frame->height != height_.load()) && !recording_) return;
    // The time of the frame that came, also while a frozen one is shown.
    const qint64 captureMs = frame->captureMs;

    // Frozen: the frame shown when the freeze began stays, for the display
    // and the listeners alike, until the size changes.
    if (frame->hasRaw()) lastThermal_ = frame;
    if (!DeviceSdkWrapper::getInstance().isFrozen() || !shown_ || shown_->width != frame->width ||
        shown_->height != frame->height)
        shown_ = std::move(frame);
    announceFrozenFrame();
    const FramePtr& current = shown_;
    const int w = current->width, h = current->height;

    if (newest) {
        if (bVideo_) {
            render(*current);
        } else if (isSignalConnected(QMetaMethod::fromSignal(&QVideoPlay::sendRGBSignal))) {
            // Pictures are made only for someone: the bad-pixel editor plays
            // in RGB mode but reads the YUV frames.
            QImage rgb;
            if (!FrameRgb::convert(*current, rgb)) return;  // out of memory: the frame is skipped
            emit sendRGBSignal(rgb, w, h);
        }
        emit sendYUVSignals(current, w, h);
    }
    ++frameCount_;
    framesProcessed_.fetch_add(1, std::memory_order_relaxed);
    if (!recording_) return;
    // A file holds one frame size and lasts kRecordSplitMs by the frames'
    // clock: the frame that changes the size or passes the time opens the
    // next one, and the recording goes on there.
    const bool newSize = !recorder_.takes(w, h);
    if (newSize || captureMs - fileOpenedMs_ >= kRecordSplitMs) {
        setSubcontractRecordTimer();
        // The display of the time starts again with the new file: the
        // user is told why.
        if (newSize && recording_) emit sendRecordSizeChangedSignal(w, h, recorder_.filePath());
    }
    if (!recording_) return;
    // The recording takes the frame shown, frozen or not, in either mode. A
    // file that cannot be written ends the recording, told by its outcome.
    framesRecorded_.fetch_add(1, std::memory_order_relaxed);
    if (!recorder_.encode(*current, captureMs)) stopRecording();
}

void QVideoPlay::setFrozenFrameWatchSlot(bool watch)
{
    watchFrozen_ = watch;
    frozenTold_.reset();
    announceFrozenFrame();
}

void QVideoPlay::announceFrozenFrame()
{
    // Read after shown_ was chosen: a freeze that began meanwhile keeps the
    // frame just taken, and that is the one told.
    if (!watchFrozen_ || !shown_ || shown_ == frozenTold_ || !DeviceSdkWrapper::getInstance().isFrozen()) return;
    frozenTold_ = shown_;
    emit sendFrozenFrameSignal(shown_);
}

void QVideoPlay::render(const LiveFrame& frame)
{
    if (!view_) return;
    if (frame.width != viewWidth_ || frame.height != viewHeight_) {
        RenderCore::setSize(view_, frame.width, frame.height);
        viewWidth_ = frame.width;
        viewHeight_ = frame.height;
    }
    const ZoomCrop crop = ZoomTable::crop(frame.width, frame.height, zoomStep_.load());
    const RenderFrameDesc desc = RenderCore::describe(frame.yuv.data(), frame.width, frame.height);
    const RenderRect source = RenderCore::sourceRect(frame.width, frame.height, crop.cx, crop.cy);
    RenderCore::draw(view_, &desc, &source, 0);
    RenderCore::present(view_);
}

void QVideoPlay::setVideoPlaySlots(void* pParam, bool bVideo)
{
    if (!pParam) return;
    bVideo_ = bVideo;
    gLastFrameTick.store(0);
    // A camera whose frames carry a raw radiometric frame is expected to
    // send it with every picture; its stream is judged by that too.
    redunVersion_.store(USBSDK_GetRedunType());
    watch_.start(tickNow(), USBSDK_GetDeviceImageOutputMode() == 1);
    // RGB mode draws nothing: its frames leave as pictures.
    if (view_ && (window_ != pParam || !bVideo)) closeView(true);
    if (bVideo && !view_) {
        RenderViewOpen record;
        record.window = pParam;
        view_ = RenderCore::open(&record);
        if (!view_) return;
        window_ = pParam;
        viewWidth_ = viewHeight_ = 0;
    }
    if (USBSDK_StartRealPlay(&QVideoPlay::onRealPlayFrame, this)) {
        sinkStarted_ = true;
    } else {
        // Kept on this thread for the page that tells it.
        DeviceSdkWrapper::getInstance().keepRefusal("StartRealPlay");
        qWarning("QVideoPlay: the camera refused play (error %d)", USBSDK_GetLastError());
        emit sendVideoPlayOutputSignals(1);
    }
    fpsTimer_->stop();
    fpsTimer_->start(kFpsPeriodMs);
}

void QVideoPlay::setVideoStopPlaySlot()
{
    if (!stopSink()) {
        // The camera still sends its frames here: the player goes on
        // showing them, as it did.
        emit sendVideoPlayOutputSignals(3);
        return;
    }
    releasePlay();
}

void QVideoPlay::releasePlay()
{
    watch_.stop();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        width_.store(0);
        height_.store(0);
    }
    handOff_.clear();
    if (view_) closeView(false);
    shown_.reset();
    lastThermal_.reset();
    fpsTimer_->stop();
    frameCount_ = 0;
}

bool QVideoPlay::stopSink()
{
    // Never under mutex_: the layer waits for a running callback, which may
    // be waiting for that lock.
    if (!std::exchange(sinkStarted_, false)) return true;
    if (USBSDK_StopRealPlay(this)) return true;
    // A camera closed or gone sends nothing more: closing removed the sinks.
    if (!USBSDK_Connect()) return true;
    DeviceSdkWrapper::getInstance().keepRefusal("StopRealPlay");
    qWarning("QVideoPlay: the camera refused to stop play (error %d)", USBSDK_GetLastError());
    sinkStarted_ = true;
    return false;
}

void QVideoPlay::closeView(bool clearTarget)
{
    if (clearTarget) {
        const RenderRect whole;
        RenderCore::clear(view_, &whole);
    }
    RenderCore::close(view_);
    view_ = 0;
    window_ = nullptr;
    viewWidth_ = viewHeight_ = 0;
}

void QVideoPlay::setFPSCountTimerSlot()
{
    // While the camera is away the count goes on, and the next figure
    // covers the whole time.
    if (!USBSDK_Connect()) return;
    const int counted = std::min(frameCount_, USBSDK_GetFps());
    emit sendVideoPlayFpsSignals(float(counted));
    frameCount_ = 0;
}

// ---- Recording ---------------------------------------------------------------------

int QVideoPlay::openRecordFile(int width, int height)
{
    recordFps_ = USBSDK_GetFps();
    const int code =
        recorder_.open(GetManualRecordPath(), CaptureFolder::readSerial(), width, height, recordFps_, recordDate());
    if (code != VideoRecorder::kStarted) return code;
    fileOpenedMs_ = tickNow();
    emit sendResetRecordTimeSignal();
    return code;
}

void QVideoPlay::setStartRecordSlots()
{
    // Asked again before the first answer came (a double click): the file
    // that runs goes on.
    if (recording_) {
        emit sendRecordResultSignals(VideoRecorder::kStarted);
        return;
    }
    // Every frame from here on goes into the file: the frames that come
    // while this thread is held up, from the encoder's opening on, wait for
    // it instead of replacing each other (beyond the hand-off's depth they
    // are counted with the recording's drops).
    handOff_.setDepth(kRecordingHandOff);
    // The recording's time runs from here, whenever its first frame comes.
    recorder_.startAt(tickNow());
    const int code = openRecordFile(width_.load(), height_.load());
    if (code == VideoRecorder::kStarted) {
        recording_ = true;
    } else {
        handOff_.setDepth(1);
        recorder_.startAt(-1);
    }
    emit sendRecordResultSignals(code);
}

QDateTime QVideoPlay::recordDate()
{
    const DateSource source = gRecordDateSource.load();
    return source ? source() : QDateTime::currentDateTime();
}

void QVideoPlay::stopRecording(int nextFileCode, bool cameraLost)
{
    const bool wasRecording = std::exchange(recording_, false);
    handOff_.setDepth(1);
    recorder_.stop(tickNow(), cameraLost);
    if (!wasRecording) return;
    // A file left cut short (a full disk), frames that are in none of the
    // files, stalls from the start to the stop, a next file refused and a
    // camera gone are told, not only logged.
    RecordingOutcome outcome = recorder_.outcome();
    if (nextFileCode != VideoRecorder::kStarted && outcome.cause == RecordingOutcome::kCompleted) {
        outcome.cause = RecordingOutcome::kNextFileFailed;
        outcome.openCode = nextFileCode;
    } else if (cameraLost && outcome.cause == RecordingOutcome::kCompleted) {
        outcome.cause = RecordingOutcome::kCameraLost;
    }
    emit sendRecordEndedSignal(outcome);
}

void QVideoPlay::setStopRecordSlots()
{
    stopRecording();
}

void QVideoPlay::setCameraLostRecordSlot()
{
    stopRecording(VideoRecorder::kStarted, true);
}

void QVideoPlay::setSubcontractRecordTimer()
{
    // The next file takes over from the one that ends, which the recorder
    // closes behind its last frame without holding up this thread. A file
    // that could not be completed ends the recording at the next frame. The
    // new file takes the size of the frame shown, which may be a new one.
    const int code = shown_ ? openRecordFile(shown_->width, shown_->height)
                            : openRecordFile(width_.load(), height_.load());
    if (code == VideoRecorder::kStarted) {
        recording_ = true;
        return;
    }
    stopRecording(code);
}

// ---- Snapshots -----------------------------------------------------------------------

void QVideoPlay::setDealSnapshotSlots(const SnapshotRequest& request)
{
    queueSnapshot(request, false);
}

void QVideoPlay::setHeatMapExportSlot(const SnapshotRequest& request)
{
    queueSnapshot(request, true);
}

void QVideoPlay::queueSnapshot(const SnapshotRequest& request, bool heatMap)
{
    // The frame shown now is shared, not copied: frames are immutable. A
    // picture that came without its temperatures is stood in for by the
    // last one that had them, a moment older; when there is none, the
    // writer tells why there is no snapshot.
    FramePtr frame = shown_;
    if (frame && !frame->hasRaw() && lastThermal_ && !DeviceSdkWrapper::getInstance().isFrozen() &&
        lastThermal_->width == frame->width && lastThermal_->height == frame->height &&
        frame->captureMs - lastThermal_->captureMs <= kThermalStandInMs)
        frame = lastThermal_;
    SnapshotRequest job = request;
    job.measuring = job.measuring || watch_.expectsTemperatures();
    snapshotWriter_->enqueue(
        SnapshotWorker::Job{std::move(job), std::move(frame), QDateTime::currentDateTime(), heatMap});
}

void QVideoPlay::setSnapshotWrittenSlot(int nCode, const QString& path, bool heatMap)
{
    emit sendSnapshotResultSignals(nCode);
    if (heatMap && nCode == SnapshotWriter::kSaved) emit sendHeatMapExportRetSignal(path);
}

void QVideoPlay::waitForSnapshots()
{
    snapshotWriter_->waitUntilIdle();
}

void QVideoPlay::setSnapshotHook(std::function<void()> hook)
{
    snapshotWriter_->setBeforeWriteHook(std::move(hook));
}

void QVideoPlay::setUpdateHWndSlots(void*) {}
