#include "VideoRecorder.h"

#include <QFile>
#include <QScopeGuard>
#include <QtGlobal>

#include <atomic>
#include <cerrno>

#include "streamconv.h"
#include "core/CaptureFolder.h"
#include "core/FolderCheck.h"
#include "core/FreeSpaceProbe.h"

namespace {

// streamconv's output type for MP4.
constexpr int kMp4 = 3;
// One tick of streamconv's file clock (1/90000 s), rounded up to whole
// microseconds: stamps closer than that would fall on one tick.
constexpr int64_t kFileTickUs = 12;
// What the writer's queue may hold: bytes of pictures, and pictures.
constexpr size_t kQueueBytes = size_t(64) << 20;
constexpr int kQueuePictures = 120;

std::atomic<int> gQueueLimit{0};
std::atomic<RecordingWriter::Gate> gOpenGate{nullptr};

}  // namespace

int VideoRecorder::fileFrameRate(int cameraFps)
{
    if (cameraFps > 30) return 50;
    if (cameraFps >= 26) return 30;
    return 25;
}

MAV_P264_EncParam VideoRecorder::encoderParams(int width, int height, int frameRate)
{
    MAV_P264_EncParam p{};
    p.word[0] = uint32_t(width);
    p.word[1] = uint32_t(height);
    p.word[3] = 16384;
    p.word[4] = uint32_t(frameRate);
    p.word[7] = 50;
    p.word[9] = 2;
    p.word[10] = 4;
    p.word[11] = 2;
    p.word[13] = 66;
    return p;
}

int VideoRecorder::queueCapacity(int width, int height)
{
    const size_t picture = size_t(qMax(width, 2)) * size_t(qMax(height, 2)) * 3 / 2;
    return int(qBound<size_t>(2, kQueueBytes / picture, kQueuePictures));
}

void VideoRecorder::setQueueLimit(int pictures)
{
    gQueueLimit.store(qMax(0, pictures));
}

void VideoRecorder::setOpenGate(RecordingWriter::Gate gate)
{
    gOpenGate.store(gate);
}

VideoRecorder::~VideoRecorder()
{
    stop();
}

int VideoRecorder::open(const QString& root, const QString& serial, int width, int height, int cameraFps,
                        const QDateTime& now)
{
    if (width <= 0 || height <= 0) return kFailed;
    const QString day = CaptureFolder::dayFolder(root, serial, QStringLiteral("Records"), now.date());
    QStringList made;
    if (const int prepared = CaptureFolder::prepareDayFolder(day, root, &made)) return prepared;
    // The folders made for a recording that does not start go again: a
    // failed start leaves no empty day folder behind.
    auto takeBack = qScopeGuard([&made] { FolderCheck::removeEmpty(made); });
    if (FreeSpaceProbe::tooLittle(root)) return kNoSpace;

    const int frameRate = fileFrameRate(cameraFps);
    const MAV_P264_EncParam params = encoderParams(width, height, frameRate);
    RecordingWriter::File file;
    file.width = width;
    file.height = height;
    if (const RecordingWriter::Gate gate = gOpenGate.load()) gate();
    if (MAV_P264_Enc_Open(&params, &file.encoder) < 0 || !file.encoder) return kFailed;
    const QString path = day + QLatin1Char('/') + CaptureFolder::fileName(now, QStringLiteral(".mp4"));
    // Without a converter the encoder has nothing to feed: close it too.
    if (!StreamConv_IsReady()) {
        MAV_P264_Enc_Close(file.encoder);
        return kFailed;
    }
    const QByteArray name = QFile::encodeName(path);
    file.path = name.toStdString();
    if (StreamConv_OpenFile(kMp4, name.constData(), name.size(), &file.converter) != 0 || !file.converter) {
        StreamConv_Release();
        MAV_P264_Enc_Close(file.encoder);
        return kFailed;
    }
    // The file keeps the camera's period, whatever the encoder's rate word:
    // a 2 fps camera's last frame lasts half a second, as every other does.
    const int periodFps = cameraFps > 0 ? cameraFps : frameRate;
    if (StreamConv_SetVideoFormat(file.converter, width, height, periodFps) != 0) {
        StreamConv_CloseFile(file.converter);
        StreamConv_Release();
        MAV_P264_Enc_Close(file.encoder);
        return kFailed;
    }
    if (path_.isEmpty()) {
        queued_ = 0;
        dropped_ = 0;
        damaged_ = 0;
        active_ = true;
        cameraFps_ = periodFps;
        files_ = 0;
        firstCaptureMs_ = -1;
        lastCaptureMs_ = -1;
        damagedAtLast_ = 0;
        firstDamaged_ = 0;
        stalls_ = 0;
        stalledMs_ = 0;
        stalledFrames_ = 0;
        stampedCaptureMs_ = -1;
        stampPeriods_ = 0;
    }
    lastStampUs_ = -1;
    const int limit = gQueueLimit.load();
    writer_.begin(file, limit > 0 ? limit : queueCapacity(width, height));
    ++files_;
    width_ = width;
    height_ = height;
    path_ = path;
    // The camera's own period, not the encoder's rate word: a 60 fps camera
    // keeps its 60 pictures a second.
    stamps_ = StampClock(periodFps, kFileTickUs);
    takeBack.dismiss();
    return kStarted;
}

bool VideoRecorder::encode(const LiveFrame& picture, qint64 captureMs)
{
    if (path_.isEmpty()) return true;
    if (writer_.failed()) return false;
    // Skipped, it would leave a hole in the file that nobody is told of.
    if (!takes(picture.width, picture.height) || picture.yuv.size() < size_t(width_) * size_t(height_) * 2)
        return false;
    // The file holds the last picture over a stall of the camera: told. A
    // gap the camera filled with damaged frames is told as those.
    const qint64 damaged = damaged_.load(std::memory_order_relaxed);
    if (lastCaptureMs_ >= 0 && captureMs - lastCaptureMs_ >= kStallMs && damaged == damagedAtLast_) {
        ++stalls_;
        stalledMs_ += captureMs - lastCaptureMs_;
        stalledFrames_ += periods(captureMs - lastCaptureMs_) - 1;
    }
    if (firstCaptureMs_ < 0) {
        firstCaptureMs_ = captureMs;
        firstDamaged_ = damaged;
    }
    lastCaptureMs_ = captureMs;
    damagedAtLast_ = damaged;
    RecordingWriter::Picture* queued = writer_.acquire();
    if (!queued) {
        // The encoder is behind: the live view goes on, the frame is told.
        const qint64 dropped = ++dropped_;
        if (dropped == 1 || dropped % 60 == 0)
            qWarning("Recording: the encoder is behind, %lld frame(s) dropped so far (%lld queued)", dropped, queued_);
        return true;
    }
    uint8_t* y = queued->i420.data();
    uint8_t* u = y + size_t(width_) * size_t(height_);
    uint8_t* v = u + size_t(width_) * size_t(height_) / 4;
    // BT.601 chroma, as the stream announces: players show the live colours.
    MAV_P264_CameraToI420(picture.yuv.data(), width_, height_, y, u, v);
    queued->stampUs = stamps_.stamp(int64_t(captureMs) * 1000);
    // The periods the file steps over; from a file to the next, those
    // between the frames' capture times.
    if (lastStampUs_ >= 0)
        stampPeriods_ += (int64_t(queued->stampUs - lastStampUs_) * cameraFps_ + 500000) / 1000000;
    else if (stampedCaptureMs_ >= 0)
        stampPeriods_ += periods(captureMs - stampedCaptureMs_);
    lastStampUs_ = queued->stampUs;
    stampedCaptureMs_ = captureMs;
    writer_.submit(queued);
    ++queued_;
    return true;
}

qint64 VideoRecorder::periodsHeld() const
{
    if (firstCaptureMs_ < 0) return 0;
    // The fewer of two counts: a last frame that came late holds its
    // period in the file (the stamp clock keeps it), and the frames of a
    // catch-up that the file spreads ahead of their times are on time by
    // their capture times. Neither is a frame missing.
    const qint64 byCapture = periods(lastCaptureMs_ - firstCaptureMs_) + 1;
    return stampedCaptureMs_ >= 0 ? qMin(byCapture, stampPeriods_ + 1) : byCapture;
}

void VideoRecorder::countLost(int frames)
{
    if (path_.isEmpty() || frames <= 0) return;
    const qint64 before = dropped_.fetch_add(frames), dropped = before + frames;
    // Told as the encoder's drops are: at the first and every 60 more.
    if (before == 0 || before / 60 != dropped / 60)
        qWarning("Recording: the frame worker is behind, %lld frame(s) dropped so far", dropped);
}

void VideoRecorder::countDamaged()
{
    if (active_.load(std::memory_order_relaxed)) damaged_.fetch_add(1, std::memory_order_relaxed);
}

bool VideoRecorder::stop(qint64 stopMs, bool cameraGone)
{
    active_ = false;
    RecordingWriter::Failure failure;
    const bool complete = writer_.finish(&failure);
    const qint64 dropped = dropped_;
    if (!path_.isEmpty() && dropped > 0)
        qWarning("Recording: %lld of %lld frames were dropped while the encoder or the frame worker was behind",
                 dropped, dropped + queued_);
    outcome_ = RecordingOutcome{};
    if (!path_.isEmpty()) {
        outcome_.frames = queued_;
        outcome_.droppedFrames = dropped;
        outcome_.damagedFrames = damaged_;
        outcome_.stalls = stalls_;
        outcome_.stalledMs = stalledMs_;
        outcome_.stalledFrames = stalledFrames_;
        // Every period of the camera's from the first frame to the last is
        // a frame in the files or one missing from them, however short the
        // time without it and however close to the stop: those whose cause
        // is unknown (no frame came for their time) are told as missed. The
        // frames' own times, as the files' stamps and videoMs take them.
        if (firstCaptureMs_ >= 0) {
            const qint64 damagedBetween = damagedAtLast_ - firstDamaged_;
            outcome_.missedFrames =
                qMax<qint64>(0, periodsHeld() - queued_ - dropped - damagedBetween - stalledFrames_);
        }
        outcome_.files = files_;
        tellTimes(stopMs, cameraGone);
        if (!complete) {
            // No room left is the user's to mend; any other cause is told
            // as a write that failed.
            const bool full = failure.osError == ENOSPC || failure.osError == EDQUOT;
            outcome_.cause = full ? RecordingOutcome::kDiskFull : RecordingOutcome::kWriteFailed;
            outcome_.file = QFile::decodeName(QByteArray::fromStdString(failure.path));
            outcome_.osError = failure.osError;
            outcome_.kept = failure.kept;
            outcome_.keptMs = failure.keptUs / 1000;
            outcome_.keptFrames = failure.keptFrames;
            qWarning("Recording: %s could not be completed (errno %d); %s", failure.path.c_str(), failure.osError,
                     failure.kept ? "cut back to its whole fragments" : "removed");
        }
    }
    path_.clear();
    width_ = height_ = 0;
    startMs_ = -1;
    return complete;
}

void VideoRecorder::tellTimes(qint64 stopMs, bool cameraGone)
{
    const bool anyFrame = firstCaptureMs_ >= 0;
    const qint64 start = startMs_ >= 0 ? startMs_ : firstCaptureMs_;
    const qint64 end = stopMs >= 0 ? stopMs : lastCaptureMs_;
    if (anyFrame) outcome_.file = path_;
    // The periods the files hold, as the frames missing are counted.
    outcome_.videoMs = (periodsHeld() * 1000 + cameraFps_ / 2) / cameraFps_;
    if (start < 0 || end < 0) return;
    outcome_.recordedMs = qMax<qint64>(0, end - start);
    if (!anyFrame) {
        // Nothing came whole from the start to the stop: no file is left.
        if (damaged_ == 0) outcome_.leadMs = outcome_.recordedMs;
        return;
    }
    // The file starts with its first frame and ends with its last: a gap
    // before or after them is time the recording does not hold. Time the
    // camera filled with damaged frames is told as those.
    if (firstDamaged_ == 0) outcome_.leadMs = tellEdge(firstCaptureMs_ - start, true);
    if (damaged_ == damagedAtLast_) outcome_.tailMs = tellEdge(end - lastCaptureMs_, !cameraGone);
}

qint64 VideoRecorder::tellEdge(qint64 ms, bool framesMissing)
{
    // Counted as a gap between two frames is, the start or the stop standing
    // for the frame on the other side: a second or more is a stall, told by
    // its time; a shorter one lacks the frames of its periods.
    const qint64 missing = periods(ms) - 1;
    if (missing <= kEdgeAllowance) return 0;
    if (framesMissing && ms < kStallMs) outcome_.missedFrames += missing;
    return ms;
}
