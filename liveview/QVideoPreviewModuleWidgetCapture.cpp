// The live page: recording (its time and schedule), snapshots, FFC and
// the heat-map export.

#include "QVideoPreviewModuleWidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <optional>

#include "camsdk.h"
#include "core/CameraRefusal.h"
#include "core/AppHelpers.h"
#include "core/CaptureFolder.h"
#include "core/FolderCheck.h"
#include "core/FreeSpaceProbe.h"
#include "LivePageShared.h"
#include "core/widgets/QIconTextVBtn.h"
#include "video/QVideoPlay.h"
#include "video/QVideoSceneViewCtrl.h"
#include "core/ThermalImageData.h"
#include "core/WriteFailure.h"
#include "video/SnapshotWriter.h"
#include "video/VideoRecorder.h"

using livepage::sdk;
using livepage::prompts;
using livepage::skinIcon;

// ---- Recording, snapshots, FFC -------------------------------------------------------

namespace {

// The camera writes at most 32 bytes of its serial number; the zeroed rest
// ends the text.
constexpr int kSerialBufferSize = 256;

// Result codes of a recording start or a snapshot and what the toast says of
// them: text and toast type (0 success, 1 failure, 3 information). A
// destination that refuses a start is told apart (refusedCaptureText); the
// record rows of those name the failed opening of a recording's next file.
struct CodeText {
    int code;
    const char* text;
    int type;
};
constexpr CodeText kRecordResults[] = {
    {0, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Recording Start"), 0},
    {1, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Recording Failed"), 1},
    {2, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Record Path Not Exit"), 3},
    {3, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "DiskFreeSpace Not Enough"), 1},
    {4, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Alarm has occurred, manual recording stop"), 3},
    {10, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Record folder cannot be written"), 1},
    {11, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Record path is not a folder"), 1},
    {13, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "A file stands where the record folder belongs"), 1},
};
constexpr CodeText kSnapshotToasts[] = {
    {0, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Snapshot Succeed"), 0},
    {1, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Snapshot Failed"), 1},
};
// Snapshot failures told in a message box: "Export heat map failed," and why.
constexpr CodeText kSnapshotNotices[] = {
    {8, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Parameters Error"), 0},
    {9, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Shutter is acting."), 0},
};
// Snapshot failures told in a message box of their own words.
constexpr CodeText kSnapshotReasons[] = {
    {12,
     QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget",
                       "Snapshot failed: the camera sent the picture without its temperature data. Nothing was saved."),
     0},
};

template <size_t N>
const CodeText* findCode(const CodeText (&table)[N], int code)
{
    for (const CodeText& row : table)
        if (row.code == code) return &row;
    return nullptr;
}

// The toast of a result row; an unknown code is told as a failure. A note
// joins the text on a line of its own and makes it a message to read.
void toastResult(const CodeText* row, const char* unknown, const QString& note = QString())
{
    QString text = QCoreApplication::translate("QVideoPreviewModuleWidget", row ? row->text : unknown);
    if (!note.isEmpty()) text += QLatin1Char('\n') + note;
    if (!note.isEmpty())
        prompts().toastToRead(text, row->type);
    else
        prompts().toast(text, row ? row->type : 1, QVideoPreviewModuleWidget::kToastMs);
}

// Codes of a destination that refused a capture before anything was
// written (the same for snapshots and recordings).
bool isRefusedDestination(int code)
{
    return code == CaptureFolder::kNoFolder || code == CaptureFolder::kNotWritable ||
           code == CaptureFolder::kNotFolder || code == CaptureFolder::kFileInTheWay || code == VideoRecorder::kNoSpace;
}

// A capture refused before anything was written for want of room: how much
// a capture needs and what the folder's disk has; the disk's own words when
// the room can no longer be read or is there again.
QString noRoomText(const QString& folder)
{
    const qint64 free = FreeSpaceProbe::bytesAvailable(folder);
    if (free < 0 || free >= FreeSpaceProbe::kMinFreeBytes) return WriteFailure::cause(ENOSPC);
    const QLocale locale;
    return QCoreApplication::translate("QVideoPreviewModuleWidget",
                                       "Captures need at least %1 free; only %2 is free there.")
        .arg(locale.formattedDataSize(FreeSpaceProbe::kMinFreeBytes, 1, QLocale::DataSizeIecFormat),
             locale.formattedDataSize(free, 1, QLocale::DataSizeIecFormat));
}

// Why the destination refused, in words: the error a file written into the
// folder gives (a read-only disk, a folder without write permission, a full
// disk), or the file that stands in the way.
QString refusalCause(int code, const QString& day)
{
    switch (code) {
        case CaptureFolder::kNotFolder:
            return QCoreApplication::translate("QVideoPreviewModuleWidget", "The chosen path is a file, not a folder.");
        case CaptureFolder::kFileInTheWay:
            return QCoreApplication::translate("QVideoPreviewModuleWidget",
                                               "A file stands where one of its folders belongs.");
        case VideoRecorder::kNoSpace:
            return noRoomText(day);
        default:
            return WriteFailure::cause(FolderCheck::refusalCause(day));
    }
}

// A capture its destination refused, told in a message that stays: what
// could not be written and where, why, and that nothing of it was kept.
QString refusedCaptureText(bool recording, int code, const QString& root, const QDate& date)
{
    const QString day = CaptureFolder::dayFolder(
        root, CaptureFolder::readSerial(), recording ? QStringLiteral("Records") : QStringLiteral("Snapshot"), date);
    const QString where = QDir::toNativeSeparators(root);
    if (recording)
        return QCoreApplication::translate("QVideoPreviewModuleWidget",
                                           "The recording could not start in %1. %2 Nothing was recorded.")
            .arg(where, refusalCause(code, day));
    return QCoreApplication::translate("QVideoPreviewModuleWidget",
                                       "The snapshot could not be saved in %1. %2 Nothing of it was kept.")
        .arg(where, refusalCause(code, day));
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString QVideoPreviewModuleWidget::recordTimeText(int seconds)
{
    return QStringLiteral("%1:%2").arg(twoDigits(seconds / 60), twoDigits(seconds % 60));
}

void QVideoPreviewModuleWidget::setRecordButtonSkin(bool bRecording)
{
    if (bRecording)
        recordBtn_->setIcon(skinIcon("TEMPIcon_Video_Recording.png"), skinIcon("TEMPIcon_Video_Recording_Select.png"));
    else
        recordBtn_->setIcon(skinIcon("TEMPIcon_Video_normal.png"), skinIcon("TEMPIcon_Video_Select.png"));
}

void QVideoPreviewModuleWidget::stopRecording(bool cameraLost)
{
    if (cameraLost)
        emit sendRecordCameraLostSignal();
    else
        emit sendStopRecordSignals();
    setRecordButtonSkin(false);
    recording_ = false;
    recordTimer_->stop();
    recordSeconds_ = 0;
    sceneView_->setRecordTimeVisible(false);
    sceneView_->setRecordTimeText(recordTimeText(0));
    // "Recording Finished" waits for the frame worker's word: only a
    // recording that ended whole says so.
}

bool QVideoPreviewModuleWidget::canCapture()
{
    if (!sdk().Connect()) {
        prompts().notice(this, CameraRefusal::noCamera());
        return false;
    }
    if (sdk().isSleeping()) {
        prompts().notice(this, tr("Device is sleeping"));
        return false;
    }
    return true;
}

bool QVideoPreviewModuleWidget::hasVideoToCapture()
{
    if (videoPlay_->hasRecentFrame()) return true;
    // Right after the start of play the stream is not judged yet: no frame
    // has come all the same.
    const bool damaged = videoPlay_->streamState() == StreamWatch::kDamaged;
    prompts().notice(this, streamProblemText(damaged ? StreamWatch::kDamaged : StreamWatch::kNoFrames,
                                             videoPlay_->damagedFrames()));
    return false;
}

void QVideoPreviewModuleWidget::startRecordingIfLive()
{
    // Without a recent whole frame there is nothing to record; the schedule
    // tries again at its next check.
    if (sdk().Connect() && videoPlay_->hasRecentFrame()) emit sendStartRecordSignals();
}

void QVideoPreviewModuleWidget::setVideoRecordBtnSlots()
{
    if (!canCapture()) return;
    if (recording_) {
        stopRecording();
        // Stopped by hand: the schedule must not start it again.
        sdk().setAutoRecordTime(0, 0, 0);
        return;
    }
    if (hasVideoToCapture()) emit sendStartRecordSignals();
}

void QVideoPreviewModuleWidget::setDealRecordResultSlots(int nCode)
{
    recording_ = false;
    setRecordButtonSkin(false);
    const CodeText* row = findCode(kRecordResults, nCode);
    if (nCode == 0) {
        setRecordButtonSkin(true);
        recording_ = true;
        sceneView_->setRecordTimeVisible(true);
    } else {
        // A failed start or next file ends what ran: the display stops too.
        recordTimer_->stop();
        recordSeconds_ = 0;
        sceneView_->setRecordTimeVisible(false);
        if (isRefusedDestination(nCode)) {
            prompts().notice(this, refusedCaptureText(true, nCode, GetManualRecordPath(), clock_().date()));
            return;
        }
    }
    toastResult(row, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Unknown Error"),
                nCode == 0 ? noSerialFolderText(GetManualRecordPath()) : QString());
}

QString QVideoPreviewModuleWidget::noSerialFolderText(const QString& root) const
{
    // Without a serial number the captures go straight into the chosen
    // folder's day folder, not under <serial>/Snapshot or <serial>/Records
    // where the user would look for them.
    if (!sdk().Connect() || !CaptureFolder::sanitiseSerial(sdk().connectedSerial()).isEmpty()) return QString();
    // Asked again: a camera that answers with no usable serial number is
    // told apart from a read that failed, which says nothing of the camera.
    char serial[kSerialBufferSize] = {};
    const bool read = sdk().GetSerialNumber(serial);
    if (read && !CaptureFolder::sanitiseSerial(QByteArray(serial, int(strnlen(serial, sizeof serial)))).isEmpty())
        return QString();
    const QString day = QDir::toNativeSeparators(CaptureFolder::dayFolder(root, QString(), QString(), clock_().date()));
    // The folder on a line of its own: a long path stays whole in the toast.
    if (read) return tr("The camera gives no serial number; its files are saved in:") + QLatin1Char('\n') + day;
    return CameraRefusal::unread(tr("The serial number"), CameraRefusal::codeOf("GetSerialNumber")) +
           QLatin1Char('\n') + tr("The files of this camera are saved in:") + QLatin1Char('\n') + day;
}

QString QVideoPreviewModuleWidget::recordEndText(const RecordingOutcome& outcome)
{
    const auto seconds = [](qint64 ms) { return QString::number(double(ms) / 1000.0, 'f', 1); };
    const bool nothing = outcome.frames == 0;
    QStringList lines;
    switch (outcome.cause) {
    case RecordingOutcome::kDiskFull:
        lines << tr("The recording stopped: the disk is full.");
        break;
    case RecordingOutcome::kWriteFailed:
        // Why, in words: a read-only disk, a folder taken away, ...
        lines << (outcome.osError != 0 ? tr("The recording stopped: its file could not be written. %1")
                                             .arg(WriteFailure::cause(outcome.osError))
                                       : tr("The recording stopped: its file could not be written."));
        break;
    case RecordingOutcome::kNextFileFailed: {
        const CodeText* row = findCode(kRecordResults, outcome.openCode);
        lines << tr("The recording stopped: its next file could not be opened (%1).")
                     .arg(QCoreApplication::translate("QVideoPreviewModuleWidget", row ? row->text : "Recording Failed"));
        break;
    }
    case RecordingOutcome::kCameraLost:
        lines << tr("The recording stopped: the camera was disconnected.");
        break;
    default:
        lines << (nothing ? tr("Nothing was recorded: no frame came from the camera in the %1 s from the start to "
                               "the stop. No file was kept.")
                                .arg(seconds(outcome.recordedMs))
                          : tr("The recording finished with gaps."));
        break;
    }
    if (outcome.cause == RecordingOutcome::kDiskFull || outcome.cause == RecordingOutcome::kWriteFailed) {
        const QString file = QDir::toNativeSeparators(outcome.file);
        // Told as every other end tells what it kept: seconds and frames.
        if (outcome.kept)
            lines << tr("Kept: %1 s of video in %2; frames in it: %3.")
                         .arg(seconds(outcome.keptMs), file)
                         .arg(outcome.keptFrames);
        else
            lines << tr("Nothing of %1 could be kept; the file was removed.").arg(file);
    } else if (outcome.cause == RecordingOutcome::kCameraLost) {
        if (nothing)
            lines << tr("No frame came before the camera went: no file was kept.");
        else if (outcome.files > 1)
            lines << tr("Kept: %1 s of video in %2 files, the last of them %3; frames in them: %4.")
                         .arg(seconds(outcome.videoMs))
                         .arg(outcome.files)
                         .arg(QDir::toNativeSeparators(outcome.file))
                         .arg(outcome.frames);
        else
            lines << tr("Kept: %1 s of video in %2; frames in it: %3.")
                         .arg(seconds(outcome.videoMs), QDir::toNativeSeparators(outcome.file))
                         .arg(outcome.frames);
    } else if (!nothing && outcome.recordedMs > 0) {
        // What the files hold of the time from the start to the stop, as a
        // player reads them. They end a period after their last frame,
        // which may come up to a period before the stop: that period counts
        // as recorded too.
        lines << tr("The video holds %1 s of the %2 s recorded; frames in it: %3.")
                     .arg(seconds(outcome.videoMs), seconds(qMax(outcome.videoMs, outcome.recordedMs)))
                     .arg(outcome.frames);
    }
    if (!nothing && outcome.leadMs > 0)
        lines << tr("No frame came for the first %1 s after the start: the video begins that much later.")
                     .arg(seconds(outcome.leadMs));
    if (!nothing && outcome.tailMs > 0 && outcome.cause != RecordingOutcome::kCameraLost)
        lines << tr("No frame came for the last %1 s before the stop: the video ends that much earlier.")
                     .arg(seconds(outcome.tailMs));
    // Counts after a colon: they read right for one frame as for many.
    if (outcome.damagedFrames > 0)
        lines << tr("Frames the camera sent damaged, left out of the recording: %1.").arg(outcome.damagedFrames);
    if (outcome.droppedFrames > 0)
        lines << tr("Frames the computer could not keep up with, left out of the recording: %1.")
                     .arg(outcome.droppedFrames);
    // Why no frame came is not known (the camera made none, or dropped
    // them): told as the frames the file lacks, within it or at its ends.
    if (outcome.missedFrames > 0)
        lines << tr("Frames missing: %1. No frame came from the camera for their time.").arg(outcome.missedFrames);
    if (outcome.stalls > 0)
        lines << tr("Camera stalls: %2, %1 s in all without a frame; the video holds its last picture there.")
                     .arg(seconds(outcome.stalledMs))
                     .arg(outcome.stalls);
    return lines.join(QLatin1Char('\n'));
}

void QVideoPreviewModuleWidget::setRecordEndedSlot(const RecordingOutcome& outcome)
{
    if (recording_) {
        // Ended on its own: the button and the time stop as after a refusal.
        recording_ = false;
        setRecordButtonSkin(false);
        recordTimer_->stop();
        recordSeconds_ = 0;
        sceneView_->setRecordTimeVisible(false);
    }
    if (outcome.whole()) {
        prompts().toast(tr("Recording Finished"), 0, kToastMs);
        return;
    }
    prompts().notice(this, recordEndText(outcome));
}

void QVideoPreviewModuleWidget::setRecordSizeChangedSlot(int nWidth, int nHeight, const QString& strFile)
{
    // Told without blocking: the recording goes on, and its Stop with it.
    prompts().tell(this, tr("The camera's picture size changed to %1 × %2: the recording goes on in a new file, %3.")
                             .arg(nWidth)
                             .arg(nHeight)
                             .arg(QDir::toNativeSeparators(strFile)));
}

void QVideoPreviewModuleWidget::resetRecordTimeSlot()
{
    if (recordTimer_->isActive()) {
        setUpdateRecordTimeSlot();
        recordTimer_->stop();
    }
    recordSeconds_ = 0;
    sceneView_->setRecordTimeText(recordTimeText(0));
    recordTimer_->start(kRecordTickMs);
}

void QVideoPreviewModuleWidget::setUpdateRecordTimeSlot()
{
    ++recordSeconds_;
    // One file lasts ten minutes; the next file starts the display again.
    if (recordSeconds_ <= kRecordFileSeconds) sceneView_->setRecordTimeText(recordTimeText(recordSeconds_));
}

void QVideoPreviewModuleWidget::setCheckAutoRecordTimeSlot()
{
    // Checked whether the page is visible or not: a schedule must end on
    // time while another module is open.
    if (!sdk().Connect() || sdk().isSleeping()) return;
    int enabled = 0, startHour = 0, endHour = 0;
    sdk().getAutoRecordTime(&enabled, &startHour, &endHour);
    if (!enabled) return;
    const int hour = clock_().time().hour();
    if (hour == startHour && !recording_) {
        startRecordingIfLive();
    } else if (hour == endHour && recording_) {
        stopRecording();
    }
}

void QVideoPreviewModuleWidget::setClockForTests(Clock clock)
{
    clock_ = clock ? clock : &QDateTime::currentDateTime;
}

SnapshotRequest QVideoPreviewModuleWidget::snapshotRequest() const
{
    SnapshotRequest request;
    request.root = GetManualSnapshotPath();
    request.serial = CaptureFolder::readSerial();
    ThermalImageData& store = ThermalImageData::getInstance();
    request.global = store.getDevGlobalRuleConfig();
    request.saveRules = GetSaveRules() != 0;
    if (const std::optional<PicRuleList> list = store.getDevRuleList())
        for (int i = 0; i < list->size(); ++i) request.rules.append(list->records[i].rule);
    // The picture reopens in the palette it was taken in: the analysis
    // chooses palettes by their colour-bar index.
    request.colorType = colorBarIndex_;
    request.flip = sdk().getFlipMode();
    return request;
}

bool QVideoPreviewModuleWidget::canTakeSnapshot()
{
    if (!canCapture()) return false;
    // A frozen picture is there to be taken whatever the camera sends now.
    if (sdk().isFrozen()) return true;
    if (!hasVideoToCapture()) return false;
    // A measuring camera's snapshot needs the temperatures the camera does
    // not send now: said before, rather than after, a try.
    if (videoPlay_->streamState() == StreamWatch::kNoTemperatures) {
        prompts().notice(this, streamProblemText(StreamWatch::kNoTemperatures, 0));
        return false;
    }
    return true;
}

void QVideoPreviewModuleWidget::setScreenshotBtnSlots()
{
    if (canTakeSnapshot()) emit sendSnapshotSignals(snapshotRequest());
}

void QVideoPreviewModuleWidget::setDealSnapshotResultSlots(int nCode)
{
    // A file that could not be written (the disk full before or while it
    // was, a write, close or rename that failed): why, in words, and that
    // nothing stands under the snapshot's name.
    if (nCode == SnapshotWriter::kNoSpace || nCode == SnapshotWriter::kOpenFailed ||
        nCode == SnapshotWriter::kShortWrite) {
        const int error = SnapshotWriter::lastError();
        const QString root = GetManualSnapshotPath();
        prompts().notice(this, tr("The snapshot could not be saved in %1. %2 Nothing of it was kept.")
                                   .arg(QDir::toNativeSeparators(root),
                                        error == 0 && nCode == SnapshotWriter::kNoSpace ? noRoomText(root)
                                                                                        : WriteFailure::cause(error)));
        return;
    }
    if (isRefusedDestination(nCode)) {
        prompts().notice(this, refusedCaptureText(false, nCode, GetManualSnapshotPath(), clock_().date()));
        return;
    }
    if (const CodeText* row = findCode(kSnapshotReasons, nCode)) {
        prompts().notice(this, tr(row->text));
        return;
    }
    if (const CodeText* row = findCode(kSnapshotNotices, nCode)) {
        prompts().notice(this, tr("Export heat map failed") + QStringLiteral(",") + tr(row->text));
        return;
    }
    toastResult(findCode(kSnapshotToasts, nCode), QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Snapshot Failed"),
                nCode == 0 ? noSerialFolderText(GetManualSnapshotPath()) : QString());
}

void QVideoPreviewModuleWidget::setFFCBtnSlots()
{
    if (canCapture()) emit sendShutterCorrectSignal();
}

void QVideoPreviewModuleWidget::setShutterCorrectRetSlot(bool bRet)
{
    if (bRet) {
        prompts().toast(tr("Operate succeed"), 0, 1000);
        return;
    }
    CameraRefusal::tell(this, tr("Failed to FFC"), "ShutterCorrect");
}

void QVideoPreviewModuleWidget::setHeatMapExportSlot()
{
    // The heat map is a snapshot: where the snapshot button would refuse, so
    // does the capture, in the same words, and the analysis page is answered
    // with no picture instead of the last frame that came.
    if (!canTakeSnapshot()) {
        emit sendHeatMapExportRetSignal(QString());
        return;
    }
    emit sendHeatMapExportSignal(snapshotRequest());
}

void QVideoPreviewModuleWidget::setHeatMapExportRetSlot(QString strHeapMapDir)
{
    emit sendHeatMapExportRetSignal(strHeapMapDir);
}
