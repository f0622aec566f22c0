// The live page's capture controls on the simulated camera: the record
// button and its results, the record-time display, the hourly schedule on
// an injected clock, the snapshot button and its results, what every capture
// says of a folder it cannot write in, an unplug while recording, and the
// palette lock of the isotherm.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QLabel>
#include <QPointer>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <thread>
#include <memory>

#include "core/CameraRefusal.h"
#include "core/ConfigManager.h"
#include "core/DeviceSdkWrapper.h"
#include "FakeUiPrompts.h"
#include "FireTimer.h"
#include "IoFaults.h"
#include "core/FolderCheck.h"
#include "core/FreeSpaceProbe.h"
#include "core/MetaTypes.h"
#include "core/RecordingOutcome.h"
#include "core/widgets/HideTimer.h"
#include "core/WriteFailure.h"
#include "core/widgets/QIconTextVBtn.h"
#include "core/widgets/QTimerMessageboxWidget.h"
#include "video/QGainModeSwitch.h"
#include "video/QGlobalThermalSetting.h"
#include "core/widgets/QIconTextRBtn.h"
#include "video/QLoginSetting.h"
#include "video/QTempRule.h"
#include "video/QPreviewModuleWidget.h"
#include "core/widgets/QRecordTimeWidget.h"
#include "video/QVideoPlay.h"
#include "liveview/QVideoPreviewModuleWidget.h"
#include "video/RecordingWriter.h"
#include "video/SnapshotWriter.h"
#include "video/QVideoSceneViewCtrl.h"
#include "SimCamera.h"
#include "core/ThermalImageData.h"
#include "video/VideoRecorder.h"
#include "simcam.h"
#include "thermcore.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

using Kind = FakeUiPrompts::Kind;
using Page = QVideoPreviewModuleWidget;
constexpr int kWaitMs = 30000;

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}
QString tx(const char* source)
{
    return QCoreApplication::translate("QVideoPreviewModuleWidget", source);
}
qint64 plenty(const QString&)
{
    return qint64(100) << 30;
}

QStringList filesUnder(const QString& root, const QString& pattern)
{
    QStringList files;
    QDirIterator it(root, {pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    return files;
}

// Packets in a file that libavformat opens; -1 when it does not (a file
// still being written has no index yet: that is expected while waiting).
int packetsIn(const QString& path)
{
    av_log_set_level(AV_LOG_FATAL);
    AVFormatContext* ctx = nullptr;
    if (avformat_open_input(&ctx, QFile::encodeName(path).constData(), nullptr, nullptr) != 0) return -1;
    int n = 0;
    AVPacket* pkt = av_packet_alloc();
    while (av_read_frame(ctx, pkt) == 0) {
        ++n;
        av_packet_unref(pkt);
    }
    av_packet_free(&pkt);
    avformat_close_input(&ctx);
    return n;
}

// The folder the injected write probe refuses: a folder this user cannot
// write in, whoever runs the tests.
QString gRefused;
bool refuseOne(const QString& folder)
{
    return QDir::cleanPath(folder) != gRefused;
}

// The error a file written into the refused folder gives.
int gCause = 0;
int givenCause(const QString&)
{
    return gCause;
}
qint64 none(const QString&)
{
    return 0;
}

// A disk that fills up under the first write of a snapshot: the probe finds
// room until then, none after.
std::atomic<bool> gDiskFilled{false};
qint64 roomUntilAWriteFails(const QString&)
{
    return gDiskFilled ? 0 : qint64(100) << 30;
}
qint64 fillsTheDisk(QFile& file, const char* data, qint64 size)
{
    gDiskFilled = true;
    return file.write(data, size / 2);
}
// A write the disk refuses: mounted read-only under the program.
qint64 refusedReadOnly(QFile&, const char*, qint64)
{
    errno = EROFS;
    return -1;
}

QDateTime gNow;
QDateTime testClock()
{
    return gNow;
}

class LivePageCaptureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerQueuedTypes(); }

    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        SIMCAM_Reset();
        FreeSpaceProbe::setSource(&plenty);
        ConfigManager::getInstance().setValue("GeneralConfig", "ManualRecordPath", root_.path() + "/rec");
        ConfigManager::getInstance().setValue("GeneralConfig", "ManualSnapshotPath", root_.path() + "/snap");
        page_ = std::make_unique<Page>();
        page_->resize(1006, 686);
        page_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
    }
    void TearDown() override
    {
        page_.reset();
        FreeSpaceProbe::setSource(nullptr);
        FolderCheck::setWriteProbe(nullptr);
        FolderCheck::setCauseProbe(nullptr);
        SnapshotWriter::setWriteHook(nullptr);
        gRefused.clear();
        sdk().setAutoRecordTime(0, 0, 0);
        sdk().setFrozen(false);
        sdk().SetSleepMode(4);
        sdk().Close();
    }
    void connectCamera()
    {
        emit page_->loginDialog()->sendConncetDeviceSignal(simcamera::firstDevice());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return page_->isConnected() && page_->videoPlay()->isVideoAlive(); }, kWaitMs));
    }
    // Waits until n more frames went into the open file: n + 1 through the
    // frame worker, as the last may still be on its way to the file.
    bool framesRecorded(quint64 n) const
    {
        const quint64 from = page_->videoPlay()->framesProcessed();
        return QTest::qWaitFor([&] { return page_->videoPlay()->framesProcessed() >= from + n + 1; }, kWaitMs);
    }
    FakeUiPrompts::Call lastToast() const { return prompts_.last(Kind::Toast); }
    // Waits for the end of a recording on the real clock: "Recording
    // Finished", or, when the machine was too busy for the camera's thread
    // to send every frame, the one message naming what the file misses (the
    // manual-clock tables check those words).
    bool recordingEndTold() const
    {
        return QTest::qWaitFor(
            [&] {
                return lastToast().text == tx("Recording Finished") ||
                       (prompts_.count(Kind::Notice) == 1 &&
                        prompts_.last(Kind::Notice).text.startsWith(tx("The recording finished with gaps.")));
            },
            kWaitMs);
    }
    QRecordTimeWidget* recordTime() const { return page_->sceneView()->recordTimeWidget(); }

    QTemporaryDir root_;
    FakeUiPrompts prompts_;
    std::unique_ptr<Page> page_;
};

TEST_F(LivePageCaptureTest, RecordButtonStartsAndStopsAPlayableFile)
{
    connectCamera();
    sdk().setAutoRecordTime(1, 8, 17);
    page_->recordButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->isRecording(); }, kWaitMs));
    EXPECT_EQ(lastToast().text, tx("Recording Start"));
    EXPECT_EQ(lastToast().type, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->recordTimer()->isActive(); }, kWaitMs));
    EXPECT_FALSE(recordTime()->isHidden());
    ASSERT_TRUE(framesRecorded(20));

    page_->recordButton()->click();
    EXPECT_FALSE(page_->isRecording());
    EXPECT_FALSE(page_->recordTimer()->isActive());
    EXPECT_TRUE(recordingEndTold()) << "told once the frame worker closed the file whole";
    EXPECT_TRUE(recordTime()->isHidden());
    int enabled = -1, start = -1, end = -1;
    sdk().getAutoRecordTime(&enabled, &start, &end);
    EXPECT_EQ(enabled + start + end, 0) << "a recording stopped by hand clears the schedule";

    QStringList files;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            files = filesUnder(root_.path() + "/rec", "*.mp4");
            return files.size() == 1 && packetsIn(files[0]) > 10;
        },
        kWaitMs))
        << "closed and playable";
}

TEST_F(LivePageCaptureTest, ButtonsRefuseWithoutACameraOrWhileAsleep)
{
    page_->recordButton()->click();
    page_->snapshotButton()->click();
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList({tx("Device is not connect."), tx("Device is not connect.")}));
    connectCamera();
    prompts_.clear();
    ASSERT_TRUE(sdk().SetSleepMode(5));
    page_->recordButton()->click();
    page_->snapshotButton()->click();
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList({tx("Device is sleeping"), tx("Device is sleeping")}));
    EXPECT_FALSE(page_->isRecording());
}

TEST_F(LivePageCaptureTest, RecordResultsAreToldAndAFailureStopsTheDisplay)
{
    struct Row {
        int code;
        QString text;
        int type;  // of the toast; -1 for a message that stays
        bool recording;
    };
    // A destination to change is a message that stays, with why; the others
    // pass in a second. The record folder here takes files: a folder told as
    // refusing them is one without write permission.
    const QString refused = tx("The recording could not start in %1. %2 Nothing was recorded.")
                                .arg(QDir::toNativeSeparators(root_.path() + "/rec"));
    const Row rows[] = {{0, "Recording Start", 0, true},
                        {1, "Recording Failed", 1, false},
                        {2, refused.arg(WriteFailure::cause(EACCES)), -1, false},
                        {3, refused.arg(WriteFailure::cause(ENOSPC)), -1, false},
                        {4, "Alarm has occurred, manual recording stop", 3, false},
                        {10, refused.arg(WriteFailure::cause(EACCES)), -1, false},
                        {11, refused.arg(tx("The chosen path is a file, not a folder.")), -1, false},
                        {13, refused.arg(tx("A file stands where one of its folders belongs.")), -1, false},
                        {5, "Unknown Error", 1, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        prompts_.clear();
        page_->resetRecordTimeSlot();  // a file was opened: the display runs
        page_->setDealRecordResultSlots(r.code);
        if (r.type < 0) {
            EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{r.text});
            EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        } else {
            EXPECT_EQ(prompts_.count(Kind::Notice), 0);
            EXPECT_EQ(lastToast().text, tx(r.text.toUtf8().constData()));
            EXPECT_EQ(lastToast().type, r.type);
            EXPECT_EQ(lastToast().msec, 1000);
            EXPECT_FALSE(lastToast().toRead);
        }
        EXPECT_EQ(page_->isRecording(), r.recording);
        EXPECT_EQ(page_->recordTimer()->isActive(), r.recording) << "a failed next file stops the display";
        EXPECT_EQ(recordTime()->isHidden(), !r.recording);
    }
}

// How a recording ended is told when it ends, in the user's words:
// "Recording Finished" only when every frame the camera sent is in files
// that were completed; otherwise a message to read that says why it stopped,
// what was kept and which frames are not in it. One that ended on its own
// (its file could not be written) stops the button and the time too.
RecordingOutcome ended(int cause, qint64 damaged = 0, qint64 dropped = 0, bool kept = false, qint64 keptMs = 0,
                       int openCode = 0, int osError = 0)
{
    RecordingOutcome o;
    o.cause = cause;
    o.frames = 180;
    o.damagedFrames = damaged;
    o.droppedFrames = dropped;
    if (cause == RecordingOutcome::kDiskFull || cause == RecordingOutcome::kWriteFailed)
        o.file = QStringLiteral("/data/Records/20261213/20261213_101112_013.mp4");
    o.kept = kept;
    o.keptMs = keptMs;
    o.openCode = openCode;
    o.osError = osError;
    return o;
}

RecordingOutcome stalled(int stalls, qint64 ms)
{
    RecordingOutcome o = ended(RecordingOutcome::kCompleted);
    o.stalls = stalls;
    o.stalledMs = ms;
    return o;
}

// A recording of recordedMs from its start to its stop whose files hold
// frames over videoMs, without a frame for leadMs after the start and tailMs
// before the stop.
RecordingOutcome timed(int cause, qint64 frames, qint64 recordedMs, qint64 videoMs, qint64 leadMs, qint64 tailMs)
{
    RecordingOutcome o = ended(cause);
    o.frames = frames;
    o.recordedMs = recordedMs;
    o.videoMs = videoMs;
    o.leadMs = leadMs;
    o.tailMs = tailMs;
    if (frames > 0) o.file = QStringLiteral("/data/Records/20261213/20261213_101112_013.mp4");
    return o;
}

RecordingOutcome keptWith(RecordingOutcome o, qint64 frames)
{
    o.keptFrames = frames;
    return o;
}

RecordingOutcome missed(RecordingOutcome o, qint64 frames)
{
    o.missedFrames = frames;
    return o;
}

RecordingOutcome missed(qint64 frames)
{
    return missed(timed(RecordingOutcome::kCompleted, 35997, 600000, 600000, 0, 0), frames);
}

RecordingOutcome files(RecordingOutcome o, int files)
{
    o.files = files;
    return o;
}

TEST_F(LivePageCaptureTest, HowARecordingEndedIsTold)
{
    using O = RecordingOutcome;
    const QString file = QStringLiteral("/data/Records/20261213/20261213_101112_013.mp4");
    const QString finishedShort = tx("The recording finished with gaps.");
    const QString full = tx("The recording stopped: the disk is full.");
    const QString damaged = tx("Frames the camera sent damaged, left out of the recording: %1.");
    const QString behind = tx("Frames the computer could not keep up with, left out of the recording: %1.");
    const QString holds = tx("The video holds %1 s of the %2 s recorded; frames in it: %3.");
    const QString missing = tx("Frames missing: %1. No frame came from the camera for their time.");
    const QString lost = tx("The recording stopped: the camera was disconnected.");
    // What a file cut short keeps, in the words of every other end.
    const QString kept = tx("Kept: %1 s of video in %2; frames in it: %3.");
    const struct {
        const char* name;
        RecordingOutcome outcome;
        QStringList lines;  // of the message to read; none: the "Recording Finished" toast
    } rows[] = {
        {"whole", ended(O::kCompleted), {}},
        {"damaged frames", ended(O::kCompleted, 20), {finishedShort, damaged.arg(20)}},
        {"frames the computer lost", ended(O::kCompleted, 0, 16), {finishedShort, behind.arg(16)}},
        {"disk full, a part kept", keptWith(ended(O::kDiskFull, 0, 0, true, 6400), 160),
         {full, kept.arg("6.4", file).arg(160)}},
        {"disk full, nothing kept", ended(O::kDiskFull, 0, 0, false),
         {full, tx("Nothing of %1 could be kept; the file was removed.").arg(file)}},
        {"write failed, damaged and lost frames", keptWith(ended(O::kWriteFailed, 3, 2, true, 125000, 0, EROFS), 3125),
         {tx("The recording stopped: its file could not be written.") + " " + WriteFailure::cause(EROFS),
          kept.arg("125.0", file).arg(3125), damaged.arg(3), behind.arg(2)}},
        {"write failed for an unknown reason, nothing kept", ended(O::kWriteFailed, 0, 0, false, 0, 0, EIO),
         {tx("The recording stopped: its file could not be written.") + " " + WriteFailure::cause(EIO),
          tx("Nothing of %1 could be kept; the file was removed.").arg(file)}},
        {"stalls of the camera", stalled(2, 5230),
         {finishedShort,
          tx("Camera stalls: %2, %1 s in all without a frame; the video holds its last picture there.")
              .arg("5.2")
              .arg(2)}},
        // Stalled from before the start to the stop: nothing recorded, said to stay.
        {"no frame from the start to the stop", timed(O::kCompleted, 0, 4600, 0, 4600, 0),
         {tx("Nothing was recorded: no frame came from the camera in the %1 s from the start to the stop. No file "
             "was kept.")
              .arg("4.6")}},
        {"a stall at the start", timed(O::kCompleted, 75, 6100, 3000, 3140, 0),
         {finishedShort, holds.arg("3.0", "6.1").arg(75),
          tx("No frame came for the first %1 s after the start: the video begins that much later.").arg("3.1")}},
        {"a stall before the stop", timed(O::kCompleted, 52, 5580, 2080, 0, 3500),
         {finishedShort, holds.arg("2.1", "5.6").arg(52),
          tx("No frame came for the last %1 s before the stop: the video ends that much earlier.").arg("3.5")}},
        // The time the camera was gone is the disconnection, not a stall.
        {"the camera unplugged", timed(O::kCameraLost, 79, 6200, 3160, 0, 3040), {lost, kept.arg("3.2", file).arg(79)}},
        // Its last file of several: the others are named when they open.
        {"the camera unplugged in the third file", files(timed(O::kCameraLost, 30079, 1206200, 1203160, 0, 3040), 3),
         {lost, tx("Kept: %1 s of video in %2 files, the last of them %3; frames in them: %4.")
                    .arg("1203.2")
                    .arg(3)
                    .arg(file)
                    .arg(30079)}},
        {"the camera unplugged before a frame came", timed(O::kCameraLost, 0, 3500, 0, 3500, 0),
         {lost, tx("No frame came before the camera went: no file was kept.")}},
        {"frames missing", missed(4), {finishedShort, holds.arg("600.0", "600.0").arg(35997), missing.arg(4)}},
        {"one frame missing", missed(1), {finishedShort, holds.arg("600.0", "600.0").arg(35997), missing.arg(1)}},
        // The file ends a period after its last frame, which came up to a
        // period before the stop: the file's length is told, that period
        // counted as recorded.
        {"a file a period longer than the time recorded", missed(timed(O::kCompleted, 998, 39930, 39960, 0, 0), 1),
         {finishedShort, holds.arg("40.0", "40.0").arg(998), missing.arg(1)}},
        {"next file refused", ended(O::kNextFileFailed, 0, 0, false, 0, 3),
         {tx("The recording stopped: its next file could not be opened (%1).").arg(tx("DiskFreeSpace Not Enough"))}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        prompts_.clear();
        page_->setDealRecordResultSlots(0);  // a recording runs
        page_->resetRecordTimeSlot();
        emit page_->videoPlay()->sendRecordEndedSignal(r.outcome);
        EXPECT_FALSE(page_->isRecording());
        EXPECT_FALSE(page_->recordTimer()->isActive());
        EXPECT_TRUE(recordTime()->isHidden());
        if (r.lines.isEmpty()) {
            EXPECT_EQ(lastToast().text, tx("Recording Finished"));
            EXPECT_EQ(lastToast().type, 0);
            EXPECT_EQ(prompts_.count(Kind::Notice), 0);
        } else {
            EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{r.lines.join('\n')}) << "a message that stays until read";
            EXPECT_NE(lastToast().text, tx("Recording Finished"));
        }
    }
}

// The counts of an end read right for one frame as for many, in English and
// in Chinese: each line as the user reads it, whole.
TEST_F(LivePageCaptureTest, AnEndReadsRightForOneFrameAndForMany)
{
    RecordingOutcome damagedOne = missed(0);
    damagedOne.damagedFrames = 1;
    RecordingOutcome droppedMany = missed(0);
    droppedMany.droppedFrames = 12;
    const struct {
        const char* name;
        const char* catalogue;  // empty: the sources
        RecordingOutcome outcome;
        const char* line;  // of the message, UTF-8
    } rows[] = {
        {"one frame missing", "", missed(1), "Frames missing: 1. No frame came from the camera for their time."},
        {"frames missing", "", missed(17), "Frames missing: 17. No frame came from the camera for their time."},
        {"one damaged frame", "", damagedOne, "Frames the camera sent damaged, left out of the recording: 1."},
        {"frames the computer lost", "", droppedMany,
         "Frames the computer could not keep up with, left out of the recording: 12."},
        {"one frame missing, Chinese", ":/Translation/Translation/vxt_zh.qm", missed(1),
         "缺失帧：1 帧。相机在这些帧的时段未送来画面。"},
        {"frames missing, Chinese", ":/Translation/Translation/vxt_zh.qm", missed(17),
         "缺失帧：17 帧。相机在这些帧的时段未送来画面。"},
        {"one damaged frame, Chinese", ":/Translation/Translation/vxt_zh.qm", damagedOne,
         "相机发来的损坏帧，未录入：1 帧。"},
        {"the camera unplugged, one file, Chinese", ":/Translation/Translation/vxt_zh.qm",
         timed(RecordingOutcome::kCameraLost, 1, 1200, 40, 0, 1160),
         "已保留：0.0 秒视频，文件为 /data/Records/20261213/20261213_101112_013.mp4；帧数：1。"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QTranslator catalogue;
        if (*r.catalogue) {
            ASSERT_TRUE(catalogue.load(QString::fromLatin1(r.catalogue)));
            QApplication::installTranslator(&catalogue);
        }
        prompts_.clear();
        page_->setDealRecordResultSlots(0);  // a recording runs
        emit page_->videoPlay()->sendRecordEndedSignal(r.outcome);
        if (*r.catalogue) QApplication::removeTranslator(&catalogue);
        ASSERT_EQ(prompts_.count(Kind::Notice), 1);
        const QStringList lines = prompts_.last(Kind::Notice).text.split('\n');
        EXPECT_TRUE(lines.contains(QString::fromUtf8(r.line))) << lines.join('\n').toStdString();
    }
}

// A short stall of the camera right after Record or right before the stop,
// on the camera's manual clock: the end names the frames missing and the
// frames the file holds, never "Recording Finished"; a recording without a
// gap still says so.
qint64 simulatedTick()
{
    return SIMCAM_Now() + 1000000;
}

class LivePageRecordingEdgeTest : public LivePageCaptureTest {
protected:
    void SetUp() override
    {
        LivePageCaptureTest::SetUp();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        ASSERT_EQ(SIMCAM_SetFrameSize(0, 160, 120), 1);
        QVideoPlay::setTickSource(&simulatedTick);
        emit page_->loginDialog()->sendConncetDeviceSignal(simcamera::firstDevice());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                double sinks = 0;
                return page_->isConnected() && SIMCAM_GetValue(0, "sinks", &sinks) == 1 && sinks >= 1;
            },
            kWaitMs));
        frames(2);
    }
    void TearDown() override
    {
        LivePageCaptureTest::TearDown();
        QVideoPlay::setTickSource(nullptr);
        SIMCAM_Reset();
    }
    // n frames, each through the frame worker before the next.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            const quint64 before = page_->videoPlay()->framesProcessed();
            ASSERT_EQ(SIMCAM_StepFrames(1), 1);
            ASSERT_TRUE(QTest::qWaitFor([&] { return page_->videoPlay()->framesProcessed() > before; }, kWaitMs));
        }
    }
    void stall(int ms)
    {
        ASSERT_EQ(SIMCAM_SetStreaming(0, 0), 1);
        ASSERT_EQ(SIMCAM_AdvanceTime(ms), 1);
        ASSERT_EQ(SIMCAM_SetStreaming(0, 1), 1);
    }
};

TEST_F(LivePageRecordingEdgeTest, AShortStallAtAnEndIsToldWithTheFramesMissing)
{
    const struct {
        const char* name;
        int leadMs, tailMs;  // without a frame after the start, before the stop
        int missed;          // frames told missing; 0: "Recording Finished"
    } rows[] = {
        {"none", 0, 0, 0},
        {"0.6 s after the start", 600, 0, 15},
        {"0.9 s after the start", 900, 0, 22},
        {"0.6 s before the stop", 0, 600, 14},
        {"0.9 s before the stop", 0, 900, 22},
    };
    const QRegularExpression framesIn(QStringLiteral("frames in it: (\\d+)"));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        prompts_.clear();
        QSignalSpy endings(page_->videoPlay(), &QVideoPlay::sendRecordEndedSignal);
        page_->recordButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return page_->isRecording(); }, kWaitMs));
        if (r.leadMs > 0) stall(r.leadMs);
        frames(50);
        if (r.tailMs > 0) stall(r.tailMs);
        page_->recordButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return endings.count() == 1; }, kWaitMs));
        QCoreApplication::processEvents();
        const QStringList files = filesUnder(root_.path() + "/rec", "*.mp4");
        ASSERT_EQ(files.size(), 1);
        const int inFile = packetsIn(files[0]);
        ASSERT_TRUE(QFile::remove(files[0]));
        if (r.missed == 0) {
            EXPECT_EQ(lastToast().text, tx("Recording Finished"));
            EXPECT_EQ(prompts_.count(Kind::Notice), 0);
        } else {
            EXPECT_FALSE(prompts_.texts(Kind::Toast).contains(tx("Recording Finished")));
            ASSERT_EQ(prompts_.count(Kind::Notice), 1);
            const QStringList lines = prompts_.last(Kind::Notice).text.split('\n');
            EXPECT_EQ(lines.value(0), tx("The recording finished with gaps."));
            EXPECT_TRUE(
                lines.contains(tx("Frames missing: %1. No frame came from the camera for their time.").arg(r.missed)))
                << lines.join('\n').toStdString();
            const QRegularExpressionMatch told = framesIn.match(prompts_.last(Kind::Notice).text);
            ASSERT_TRUE(told.hasMatch());
            EXPECT_EQ(told.captured(1).toInt(), inFile) << "the frames told are those in the file";
        }
        frames(2);
    }
}

// A slow camera (2 fps): the file keeps the camera's period, each frame
// half a second and the stream's rate the camera's, and what the end tells
// (the seconds held, the frames in it) is what the file holds.
struct Held {
    int packets = 0;
    double seconds = 0;
    AVRational rate{0, 1};
};

Held heldIn(const QString& path)
{
    Held h;
    av_log_set_level(AV_LOG_FATAL);
    AVFormatContext* ctx = nullptr;
    if (avformat_open_input(&ctx, QFile::encodeName(path).constData(), nullptr, nullptr) != 0) return h;
    if (avformat_find_stream_info(ctx, nullptr) >= 0 && ctx->nb_streams == 1) {
        const AVStream* s = ctx->streams[0];
        if (s->duration > 0) h.seconds = double(s->duration) * av_q2d(s->time_base);
        h.rate = s->avg_frame_rate;
        AVPacket* pkt = av_packet_alloc();
        while (av_read_frame(ctx, pkt) == 0) {
            ++h.packets;
            av_packet_unref(pkt);
        }
        av_packet_free(&pkt);
    }
    avformat_close_input(&ctx);
    return h;
}

class LivePageSlowCameraTest : public LivePageRecordingEdgeTest {
protected:
    static constexpr int kFps = 2;

    void SetUp() override
    {
        LivePageRecordingEdgeTest::SetUp();
        SIMCAM_DeviceProfile profile{};
        ASSERT_EQ(SIMCAM_GetDeviceProfile(0, &profile), 1);
        profile.width = 256;
        profile.height = 192;
        profile.fps = kFps;
        ASSERT_EQ(SIMCAM_SetDeviceProfile(0, &profile), 1);
        frames(2);
    }
};

TEST_F(LivePageSlowCameraTest, TheFileKeepsTheCameraPeriodAndTheEndTellsWhatItHolds)
{
    const struct {
        const char* name;
        int leadMs;                  // from the last frame before the start to the start
        int before, stallMs, after;  // frames, no frame for stallMs, frames
        int tailMs;                  // without a frame before the stop
        bool whole;                  // told "Recording Finished"
    } rows[] = {
        {"one frame", 0, 1, 0, 0, 0, true},
        {"one frame, then a stall", 0, 1, 0, 0, 2000, false},
        {"eight frames", 0, 8, 0, 0, 0, true},
        {"eight frames, then a stall", 0, 8, 0, 0, 3000, false},
        {"a stall between frames", 0, 4, 3000, 4, 0, false},
        // The last frame lasts its period past the stop.
        {"started between two frames, a stall between", 250, 4, 1000, 4, 0, false},
    };
    const QRegularExpression holds(
        QStringLiteral("The video holds ([0-9.]+) s of the [0-9.]+ s recorded; frames in it: (\\d+)\\."));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        prompts_.clear();
        QSignalSpy endings(page_->videoPlay(), &QVideoPlay::sendRecordEndedSignal);
        if (r.leadMs > 0) {
            ASSERT_EQ(SIMCAM_AdvanceTime(r.leadMs), 1);
        }
        page_->recordButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return page_->isRecording(); }, kWaitMs));
        frames(r.before);
        if (r.stallMs > 0) {
            stall(r.stallMs);
            frames(r.after);
        }
        if (r.tailMs > 0) stall(r.tailMs);
        page_->recordButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return endings.count() == 1; }, kWaitMs));
        QCoreApplication::processEvents();
        const RecordingOutcome outcome = endings.at(0).at(0).value<RecordingOutcome>();
        const QStringList files = filesUnder(root_.path() + "/rec", "*.mp4");
        ASSERT_EQ(files.size(), 1);
        const Held file = heldIn(files[0]);
        ASSERT_TRUE(QFile::remove(files[0]));

        EXPECT_EQ(file.packets, r.before + r.after);
        EXPECT_EQ(outcome.frames, file.packets) << "the frames told are those in the file";
        EXPECT_NEAR(outcome.videoMs / 1000.0, file.seconds, 0.001) << "the time told is the file's";
        if (r.stallMs == 0) {
            EXPECT_NEAR(file.seconds, double(file.packets) / kFps, 0.001) << "each frame lasts the camera's period";
            EXPECT_EQ(file.rate.num, kFps * file.rate.den) << "the stream's rate is the camera's";
        }
        if (r.whole) {
            EXPECT_EQ(lastToast().text, tx("Recording Finished"));
            EXPECT_EQ(prompts_.count(Kind::Notice), 0);
        } else {
            ASSERT_EQ(prompts_.count(Kind::Notice), 1);
            const QRegularExpressionMatch told = holds.match(prompts_.last(Kind::Notice).text);
            ASSERT_TRUE(told.hasMatch()) << prompts_.last(Kind::Notice).text.toStdString();
            EXPECT_EQ(told.captured(1), QString::number(file.seconds, 'f', 1));
            EXPECT_EQ(told.captured(2).toInt(), file.packets);
        }
        frames(2);
    }
}

// The recording goes on in a new file for a new frame size: the user reads
// why its time starts again, and the recording runs on.
TEST_F(LivePageCaptureTest, ANewFrameSizeDuringARecordingIsTold)
{
    page_->setDealRecordResultSlots(0);
    page_->resetRecordTimeSlot();
    prompts_.clear();
    emit page_->videoPlay()->sendRecordSizeChangedSignal(384, 288, "/data/Records/20261213/20261213_101118_200.mp4");
    EXPECT_EQ(prompts_.texts(Kind::Tell),
              QStringList{tx("The camera's picture size changed to %1 × %2: the recording goes on in a new file, %3.")
                              .arg(384)
                              .arg(288)
                              .arg("/data/Records/20261213/20261213_101118_200.mp4")})
        << "told without blocking";
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    EXPECT_TRUE(page_->isRecording());
    EXPECT_TRUE(page_->recordTimer()->isActive());
}

// With the program's own message boxes: the size notice runs no modal loop
// of its own, and Stop, clicked while it is up, ends the recording there.
TEST_F(LivePageCaptureTest, TheSizeNoticeLeavesStopUsable)
{
    connectCamera();
    QSignalSpy endings(page_->videoPlay(), &QVideoPlay::sendRecordEndedSignal);
    page_->recordButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->isRecording(); }, kWaitMs));
    const QString text = tx("The camera's picture size changed to %1 × %2: the recording goes on in a new file, %3.")
                             .arg(384)
                             .arg(288)
                             .arg("/data/Records/20261213/20261213_101118_200.mp4");
    // Whatever modal box is up when events next run is closed, so an old
    // blocking notice returns and is caught.
    bool modal = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            modal = true;
            box->close();
        }
    });
    UiPrompts::install(nullptr);
    emit page_->videoPlay()->sendRecordSizeChangedSignal(384, 288, "/data/Records/20261213/20261213_101118_200.mp4");
    UiPrompts::install(&prompts_);
    QCoreApplication::processEvents();
    EXPECT_FALSE(modal) << "no modal loop over the recording controls";
    QDialog* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(w);
        if (dialog && dialog->isVisible()) {
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                if (label->text() == text) shown = dialog;
        }
    }
    ASSERT_NE(shown, nullptr) << "the notice is up";
    EXPECT_TRUE(page_->isRecording());

    page_->recordButton()->click();
    EXPECT_FALSE(page_->isRecording()) << "Stop acts while the notice is up";
    ASSERT_TRUE(QTest::qWaitFor([&] { return endings.count() == 1; }, kWaitMs));
    EXPECT_TRUE(shown->isVisible()) << "the notice stays until read";
    QPointer<QDialog> box(shown);
    shown->accept();
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }, kWaitMs)) << "gone after OK";
}

TEST_F(LivePageCaptureTest, RecordTimeCountsOneFileAtMost)
{
    page_->resetRecordTimeSlot();
    EXPECT_TRUE(page_->recordTimer()->isActive());
    EXPECT_EQ(recordTime()->timeText(), "00:00");
    for (int i = 0; i < 61; ++i) page_->setUpdateRecordTimeSlot();
    EXPECT_EQ(recordTime()->timeText(), "01:01");
    for (int i = 61; i < 600; ++i) page_->setUpdateRecordTimeSlot();
    EXPECT_EQ(recordTime()->timeText(), "10:00");
    page_->setUpdateRecordTimeSlot();
    EXPECT_EQ(recordTime()->timeText(), "10:00") << "above ten minutes the display keeps its text";
    page_->resetRecordTimeSlot();
    EXPECT_EQ(recordTime()->timeText(), "00:00") << "the next file starts again";
}

TEST_F(LivePageCaptureTest, ScheduleStartsAndEndsRecordingOnTheHour)
{
    connectCamera();
    page_->setClockForTests(&testClock);
    sdk().setAutoRecordTime(1, 8, 17);
    // Another module is open: the schedule is kept all the same.
    page_->hide();

    gNow = QDateTime(QDate(2026, 12, 10), QTime(8, 30));
    page_->setCheckAutoRecordTimeSlot();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->isRecording(); }, kWaitMs));
    ASSERT_TRUE(framesRecorded(5)) << "a recording without a frame ends as nothing recorded";

    gNow = QDateTime(QDate(2026, 12, 10), QTime(12, 0));
    page_->setCheckAutoRecordTimeSlot();
    EXPECT_TRUE(page_->isRecording());

    gNow = QDateTime(QDate(2026, 12, 10), QTime(17, 1));
    page_->setCheckAutoRecordTimeSlot();
    EXPECT_FALSE(page_->isRecording());
    EXPECT_TRUE(recordingEndTold());
    int enabled = 0, start = 0, end = 0;
    sdk().getAutoRecordTime(&enabled, &start, &end);
    EXPECT_EQ(enabled, 1) << "the schedule stays for the next day";

    sdk().setAutoRecordTime(0, 8, 17);
    gNow = QDateTime(QDate(2026, 12, 11), QTime(8, 0));
    QSignalSpy starts(page_.get(), &Page::sendStartRecordSignals);
    page_->setCheckAutoRecordTimeSlot();
    EXPECT_EQ(starts.count(), 0) << "a disabled schedule starts nothing";
    EXPECT_FALSE(page_->isRecording());
    page_->setClockForTests(nullptr);
}

TEST_F(LivePageCaptureTest, SnapshotButtonWritesARadiometricPicture)
{
    connectCamera();
    // The live global block comes with the thermal function.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->sidePanel()->isEnabled(); }, kWaitMs));
    // Taken in "Aurora" (camera palette 19), it must reopen in "Aurora":
    // the picture records the colour-bar index (21) the analysis uses.
    page_->setColorrizationRetSlot(true, 19);
    page_->snapshotButton()->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return prompts_.count(Kind::Toast) + prompts_.count(Kind::Notice) > 0; }, kWaitMs));
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList());
    EXPECT_EQ(lastToast().text, tx("Snapshot Succeed"));
    const QStringList files = filesUnder(root_.path() + "/snap", "*.png");
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].contains("/Snapshot/"));
    ThermalImageData& picture = ThermalImageData::getInstance();
    ASSERT_EQ(picture.readPicFile(files[0]), 0);
    int32_t colour = -1;
    ASSERT_EQ(picture.getColorType(&colour), 0);
    EXPECT_EQ(colour, 21);
}

TEST_F(LivePageCaptureTest, SnapshotResultsAreToldByCode)
{
    struct Row {
        int code;
        Kind kind;
        QString text;
        bool toRead;  // a toast that stays for reading
    };
    const QString failed = tx("Export heat map failed") + ",";
    // The cause is the last snapshot's failed write; the full disk the
    // free-space check found when none failed.
    const QString kept = tx("The snapshot could not be saved in %1. %2 Nothing of it was kept.")
                             .arg(QDir::toNativeSeparators(root_.path() + "/snap"));
    // A destination that refuses it, before anything is written: where, and
    // why (the folder here takes files: told as one without write permission).
    const QString refused = tx("The snapshot could not be saved in %1. %2 Nothing of it was kept.")
                                .arg(QDir::toNativeSeparators(root_.path() + "/snap"));
    const int last = SnapshotWriter::lastError();
    const Row rows[] = {{0, Kind::Toast, tx("Snapshot Succeed"), false},
                        {1, Kind::Toast, tx("Snapshot Failed"), false},
                        {2, Kind::Notice, refused.arg(WriteFailure::cause(EACCES)), false},
                        {5, Kind::Toast, tx("Snapshot Failed"), false},
                        {3, Kind::Notice, kept.arg(WriteFailure::cause(last != 0 ? last : ENOSPC)), false},
                        {6, Kind::Notice, kept.arg(WriteFailure::cause(last)), false},
                        {7, Kind::Notice, kept.arg(WriteFailure::cause(last)), false},
                        {8, Kind::Notice, failed + tx("Parameters Error"), false},
                        {9, Kind::Notice, failed + tx("Shutter is acting."), false},
                        {10, Kind::Notice, refused.arg(WriteFailure::cause(EACCES)), false},
                        {11, Kind::Notice, refused.arg(tx("The chosen path is a file, not a folder.")), false},
                        {12, Kind::Notice,
                         tx("Snapshot failed: the camera sent the picture without its temperature data. Nothing "
                            "was saved."),
                         false},
                        {13, Kind::Notice, refused.arg(tx("A file stands where one of its folders belongs.")), false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        prompts_.clear();
        page_->setDealSnapshotResultSlots(r.code);
        ASSERT_EQ(prompts_.calls.size(), 1);
        EXPECT_EQ(prompts_.calls[0].kind, r.kind);
        EXPECT_EQ(prompts_.calls[0].text, r.text);
        if (r.kind == Kind::Toast) {
            EXPECT_EQ(prompts_.calls[0].type, r.code == 0 ? 0 : 1);
            EXPECT_EQ(prompts_.calls[0].toRead, r.toRead);
            EXPECT_EQ(prompts_.calls[0].msec, r.toRead ? UiPrompts::kToastToReadMs : 1000);
        }
    }
}

// The camera's type cannot be read when the picture is taken: the snapshot
// and the heat-map capture are still whole pictures with their
// temperatures, told as saved.
TEST_F(LivePageCaptureTest, ACameraTypeThatCannotBeReadLeavesTheSnapshotsWhole)
{
    connectCamera();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->sidePanel()->isEnabled(); }, kWaitMs));
    QSignalSpy heatMaps(page_.get(), &Page::sendHeatMapExportRetSignal);
    ASSERT_EQ(SIMCAM_FailNext("GetDeviceType", -1, 0), 1);
    page_->snapshotButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.count(Kind::Toast) > 0; }, kWaitMs));
    EXPECT_EQ(lastToast().text, tx("Snapshot Succeed"));
    page_->setHeatMapExportSlot();
    ASSERT_TRUE(QTest::qWaitFor([&] { return heatMaps.count() == 1; }, kWaitMs));
    ASSERT_EQ(SIMCAM_FailNext("GetDeviceType", 0, 0), 1);
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList());
    const QStringList files = filesUnder(root_.path() + "/snap", "*");
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files.contains(heatMaps.at(0).at(0).toString()));
    ThermalImageData& picture = ThermalImageData::getInstance();
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_EQ(picture.readPicFile(file), 0);
        EXPECT_EQ(picture.getPicHeaderInfo(), 0);
        EXPECT_EQ(picture.getThermalGraph(), 0) << "the picture carries its temperatures";
    }
    picture.freePic();
}

// A serial number that cannot be read after the connection: snapshots and
// recordings still go to the camera's own folders.
TEST_F(LivePageCaptureTest, CapturesKeepTheCamerasFoldersWhenItsSerialCannotBeRead)
{
    connectCamera();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->sidePanel()->isEnabled(); }, kWaitMs));
    ASSERT_EQ(SIMCAM_FailNext("GetSerialNumber", -1, 0), 1);
    page_->snapshotButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.count(Kind::Toast) > 0; }, kWaitMs));
    EXPECT_EQ(lastToast().text, tx("Snapshot Succeed"));
    page_->recordButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->isRecording(); }, kWaitMs));
    ASSERT_TRUE(framesRecorded(5));
    page_->recordButton()->click();
    ASSERT_EQ(SIMCAM_FailNext("GetSerialNumber", 0, 0), 1);
    const QStringList snapshots = filesUnder(root_.path() + "/snap", "*.png");
    ASSERT_EQ(snapshots.size(), 1);
    EXPECT_TRUE(snapshots[0].startsWith(root_.path() + "/snap/SIM00000001/Snapshot/")) << snapshots[0].toStdString();
    QStringList records;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            records = filesUnder(root_.path() + "/rec", "*.mp4");
            return records.size() == 1;
        },
        kWaitMs));
    EXPECT_TRUE(records[0].startsWith(root_.path() + "/rec/SIM00000001/Records/")) << records[0].toStdString();
}

// A camera whose serial number cannot be read has its captures straight in
// <folder>/<yyyyMMdd>: the confirmations say that folder, in a message that
// stays to be read, so that nobody looks for them under a serial number,
// and they say the number could not be read (with the code), not that the
// camera has none.
TEST_F(LivePageCaptureTest, ACameraWithoutASerialNumberIsToldWhereItsCapturesGo)
{
    ASSERT_EQ(SIMCAM_FailNext("GetSerialNumber", -1, USBSDK_ERR_TIMEOUT), 1);
    connectCamera();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->sidePanel()->isEnabled(); }, kWaitMs));
    const QString note = CameraRefusal::unread(tx("The serial number"), USBSDK_ERR_TIMEOUT) + "\n" +
                         tx("The files of this camera are saved in:") + "\n%1";
    ASSERT_TRUE(note.contains(",Error Code:8"));

    page_->snapshotButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.count(Kind::Toast) > 0; }, kWaitMs));
    const QStringList snapshots = filesUnder(root_.path() + "/snap", "*.png");
    ASSERT_EQ(snapshots.size(), 1);
    const QString snapFolder = QFileInfo(snapshots[0]).path();
    EXPECT_EQ(QFileInfo(snapFolder).path(), root_.path() + "/snap") << "straight under the chosen folder";
    EXPECT_EQ(lastToast().text, tx("Snapshot Succeed") + "\n" + note.arg(snapFolder));
    EXPECT_TRUE(lastToast().toRead);

    prompts_.clear();
    page_->recordButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->isRecording(); }, kWaitMs));
    ASSERT_TRUE(framesRecorded(5));
    page_->recordButton()->click();
    QStringList records;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            records = filesUnder(root_.path() + "/rec", "*.mp4");
            return records.size() == 1;
        },
        kWaitMs));
    const QString recFolder = QFileInfo(records[0]).path();
    EXPECT_EQ(QFileInfo(recFolder).path(), root_.path() + "/rec");
    const QStringList toasts = prompts_.texts(Kind::Toast);
    ASSERT_FALSE(toasts.isEmpty());
    EXPECT_EQ(toasts.first(), tx("Recording Start") + "\n" + note.arg(recFolder));
    ASSERT_EQ(SIMCAM_FailNext("GetSerialNumber", 0, 0), 1);
}

// A camera that answers with no serial number at all is told as one: the
// read succeeded, nothing failed.
TEST_F(LivePageCaptureTest, ACameraThatGivesAnEmptySerialNumberIsToldSo)
{
    SIMCAM_DeviceProfile profile;
    ASSERT_EQ(SIMCAM_GetDeviceProfile(0, &profile), 1);
    std::memset(profile.serial, 0, sizeof profile.serial);
    ASSERT_EQ(SIMCAM_SetDeviceProfile(0, &profile), 1);
    connectCamera();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->sidePanel()->isEnabled(); }, kWaitMs));
    page_->snapshotButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.count(Kind::Toast) > 0; }, kWaitMs));
    const QStringList snapshots = filesUnder(root_.path() + "/snap", "*.png");
    ASSERT_EQ(snapshots.size(), 1);
    EXPECT_EQ(lastToast().text, tx("Snapshot Succeed") + "\n" +
                                    tx("The camera gives no serial number; its files are saved in:") + "\n" +
                                    QFileInfo(snapshots[0]).path());
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
}

// A file where a folder below the chosen one belongs (the serial number's,
// the kind's or the day's) is told in words of its own, for as long as the
// other refused destinations, and the file stays as it was.
TEST_F(LivePageCaptureTest, AFileInTheWayOfACaptureFolderIsToldAsSuch)
{
    connectCamera();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->sidePanel()->isEnabled(); }, kWaitMs));
    const QString day = QDate::currentDate().toString("yyyyMMdd");
    const struct {
        const char* what;
        const char* key;
        const char* kind;
        const char* below;  // the file's path below the chosen folder
        const char* text;
    } cases[] = {
        {"snapshot, serial folder", "ManualSnapshotPath", "snapshot", "SIM00000001",
         "The snapshot could not be saved in %1. %2 Nothing of it was kept."},
        {"snapshot, kind folder", "ManualSnapshotPath", "snapshot", "SIM00000001/Snapshot",
         "The snapshot could not be saved in %1. %2 Nothing of it was kept."},
        {"snapshot, day folder", "ManualSnapshotPath", "snapshot", "SIM00000001/Snapshot/%1",
         "The snapshot could not be saved in %1. %2 Nothing of it was kept."},
        {"recording, kind folder", "ManualRecordPath", "record", "SIM00000001/Records",
         "The recording could not start in %1. %2 Nothing was recorded."},
        {"recording, day folder", "ManualRecordPath", "record", "SIM00000001/Records/%1",
         "The recording could not start in %1. %2 Nothing was recorded."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString chosen = root_.path() + QStringLiteral("/blocked%1").arg(n++);
        const QString blocker = chosen + "/" + QString::fromLatin1(c.below).arg(day);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(blocker).absolutePath()));
        {
            QFile file(blocker);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write("x"), 1);
        }
        ConfigManager::getInstance().setValue("GeneralConfig", c.key, chosen);
        prompts_.clear();
        if (QString(c.kind) == "snapshot")
            page_->snapshotButton()->click();
        else
            page_->recordButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.count(Kind::Notice) > 0; }, kWaitMs));
        EXPECT_EQ(prompts_.texts(Kind::Notice),
                  QStringList{tx(c.text).arg(QDir::toNativeSeparators(chosen),
                                             tx("A file stands where one of its folders belongs."))});
        EXPECT_EQ(prompts_.count(Kind::Toast), 0) << "a message that stays, not a toast";
        EXPECT_FALSE(page_->isRecording());
        EXPECT_EQ(filesUnder(chosen, "*"), QStringList{blocker});
        EXPECT_EQ(QFileInfo(blocker).size(), 1);
    }
}

// Snapshot, heat-map capture and recording into a folder on a read-only
// disk, one the user may not write in, on a full disk, a path that is a file
// or a folder that cannot be made: each says in a message that stays what
// could not be written and where, why in words, and that nothing was kept;
// nothing is written, and the capture's folder is left as it was.
TEST_F(LivePageCaptureTest, EachCaptureTellsWhyItsFolderTakesNothing)
{
    connectCamera();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->sidePanel()->isEnabled(); }, kWaitMs));
    QSignalSpy heatMaps(page_.get(), &Page::sendHeatMapExportRetSignal);
    FolderCheck::setWriteProbe(&refuseOne);
    FolderCheck::setCauseProbe(&givenCause);

    const QString snapshot = tx("The snapshot could not be saved in %1. %2 Nothing of it was kept.");
    const QString recording = tx("The recording could not start in %1. %2 Nothing was recorded.");
    // A full disk says how much room a capture needs and how much is left.
    const QLocale locale;
    const QString noRoom = tx("Captures need at least %1 free; only %2 is free there.")
                               .arg(locale.formattedDataSize(FreeSpaceProbe::kMinFreeBytes, 1, QLocale::DataSizeIecFormat),
                                    locale.formattedDataSize(0, 1, QLocale::DataSizeIecFormat));
    struct Capture {
        const char* name;
        const char* key;
        std::function<void()> take;
        bool recording;
    };
    const Capture captures[] = {
        {"snapshot", "ManualSnapshotPath", [&] { page_->snapshotButton()->click(); }, false},
        {"heat-map capture", "ManualSnapshotPath", [&] { page_->setHeatMapExportSlot(); }, false},
        {"recording", "ManualRecordPath", [&] { page_->recordButton()->click(); }, true},
    };
    enum Blocker { kReadOnly, kNoPermission, kFull, kFile, kMissing };
    const struct {
        Blocker blocker;
        const char* name;
        QString cause;
    } blockers[] = {
        {kReadOnly, "read-only disk", WriteFailure::cause(EROFS)},
        {kNoPermission, "no write permission", WriteFailure::cause(EACCES)},
        {kFull, "full disk", noRoom},
        {kFile, "a file", tx("The chosen path is a file, not a folder.")},
        {kMissing, "missing, below a file", WriteFailure::cause(ENOTDIR)},
    };
    int n = 0;
    for (const Capture& c : captures) {
        for (const auto& b : blockers) {
            SCOPED_TRACE(std::string(c.name) + ", " + b.name);
            const QString base = root_.path() + QStringLiteral("/case%1").arg(n++);
            ASSERT_TRUE(QDir().mkpath(base));
            QString folder = base + "/dest";
            gRefused.clear();
            gCause = 0;
            FreeSpaceProbe::setSource(b.blocker == kFull ? &none : &plenty);
            if (b.blocker == kReadOnly || b.blocker == kNoPermission) {
                ASSERT_TRUE(QDir().mkpath(folder));
                gRefused = QDir::cleanPath(folder);
                gCause = b.blocker == kReadOnly ? EROFS : EACCES;
            } else if (b.blocker == kFile) {
                QFile file(folder);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            } else if (b.blocker == kMissing) {
                QFile file(base + "/file");
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                folder = base + "/file/dest";
            }
            ConfigManager::getInstance().setValue("GeneralConfig", c.key, folder);
            prompts_.clear();
            c.take();
            ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.count(Kind::Notice) > 0; }, kWaitMs));
            const QString where = QDir::toNativeSeparators(folder);
            const QString expected = c.recording ? recording.arg(where, b.cause) : snapshot.arg(where, b.cause);
            EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{expected});
            EXPECT_EQ(prompts_.count(Kind::Toast), 0) << "a message that stays, not a toast";
            EXPECT_FALSE(page_->isRecording());
            EXPECT_EQ(filesUnder(base, "*").size(), b.blocker == kFile || b.blocker == kMissing ? 1 : 0)
                << "only the blocking file";
            // Nothing made for it stays, not even an empty day folder.
            EXPECT_TRUE(QDir(base + "/dest").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        }
    }
    FolderCheck::setCauseProbe(nullptr);
    EXPECT_EQ(heatMaps.count(), 0) << "no picture to open";
}

// The disk fills up or refuses writing under a snapshot or a heat-map
// capture: the user reads one message that stays, with the cause in words
// and that nothing was kept; nothing is left in the folder, and no picture
// is offered to open.
TEST_F(LivePageCaptureTest, ADiskThatFailsUnderACaptureLeavesNoFileAndSaysWhy)
{
    connectCamera();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->sidePanel()->isEnabled(); }, kWaitMs));
    QSignalSpy heatMaps(page_.get(), &Page::sendHeatMapExportRetSignal);
    FreeSpaceProbe::setSource(&roomUntilAWriteFails);
    const struct {
        const char* name;
        SnapshotWriter::WriteFn hook;
        int error;
    } faults[] = {{"disk full", &fillsTheDisk, ENOSPC}, {"read-only", &refusedReadOnly, EROFS}};
    const std::function<void()> captures[] = {[&] { page_->snapshotButton()->click(); },
                                              [&] { page_->setHeatMapExportSlot(); }};
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        SnapshotWriter::setWriteHook(fault.hook);
        for (const auto& take : captures) {
            gDiskFilled = false;
            prompts_.clear();
            take();
            ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.count(Kind::Notice) > 0; }, kWaitMs));
            EXPECT_EQ(gDiskFilled.load(), fault.error == ENOSPC);
            EXPECT_EQ(prompts_.texts(Kind::Notice),
                      QStringList{tx("The snapshot could not be saved in %1. %2 Nothing of it was kept.")
                                      .arg(QDir::toNativeSeparators(root_.path() + "/snap"),
                                           WriteFailure::cause(fault.error))});
            EXPECT_EQ(prompts_.count(Kind::Toast), 0) << "one message, not a toast that goes";
            EXPECT_EQ(filesUnder(root_.path() + "/snap", "*").size(), 0);
        }
    }
    SnapshotWriter::setWriteHook(nullptr);
    EXPECT_EQ(heatMaps.count(), 0);
}

TEST_F(LivePageCaptureTest, UnplugWhileRecordingLeavesACompleteFile)
{
    connectCamera();
    page_->recordButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->isRecording(); }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->recordTimer()->isActive(); }, kWaitMs));
    ASSERT_TRUE(framesRecorded(10));
    ASSERT_EQ(SIMCAM_Unplug(0), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page_->isConnected(); }, 15000));
    EXPECT_FALSE(page_->isRecording());
    QStringList files;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            files = filesUnder(root_.path() + "/rec", "*.mp4");
            return files.size() == 1 && packetsIn(files[0]) > 5;
        },
        kWaitMs))
        << "the file is closed and plays";
    // The recording's end says the camera went and names what was kept, in
    // a message that stays beside the disconnection's, never "Finished".
    const QString lost = tx("The recording stopped: the camera was disconnected.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.texts(Kind::Notice).join('|').contains(lost); }, kWaitMs));
    const QStringList notices = prompts_.texts(Kind::Notice);
    EXPECT_EQ(notices.size(), 2) << notices.join('|').toStdString();
    EXPECT_TRUE(notices.last().startsWith(lost + '\n')) << notices.last().toStdString();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(notices.last().contains(QDir::toNativeSeparators(files[0]))) << "the file kept is named";
    EXPECT_FALSE(prompts_.texts(Kind::Toast).contains(tx("Recording Finished")));
}

// The disk fills while the recording runs: the recording stops by itself,
// the user reads that the disk is full and what was kept, in a message that
// stays, and the file left plays to its last whole part.
TEST_F(LivePageCaptureTest, ADiskThatFillsUnderARecordingStopsItAndSaysWhatWasKept)
{
    connectCamera();
    QSignalSpy endings(page_->videoPlay(), &QVideoPlay::sendRecordEndedSignal);
    IoFaults::watch(root_.path() + "/rec");
    page_->recordButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->isRecording(); }, kWaitMs));
    // A key frame every two seconds: past three, one part of the file is
    // whole, and the encoder, behind its own queue, has written it.
    ASSERT_TRUE(framesRecorded(80));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList written = filesUnder(root_.path() + "/rec", "*.mp4");
            return written.size() == 1 && packetsIn(written[0]) >= 50;
        },
        kWaitMs));
    IoFaults::diskFullAfter(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page_->isRecording(); }, kWaitMs)) << "it stops by itself";
    IoFaults::stop();
    ASSERT_EQ(endings.count(), 1);
    const RecordingOutcome outcome = endings.at(0).at(0).value<RecordingOutcome>();
    EXPECT_EQ(outcome.cause, RecordingOutcome::kDiskFull);
    EXPECT_TRUE(outcome.kept);
    EXPECT_GE(outcome.keptMs, 1900);
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{Page::recordEndText(outcome)});
    EXPECT_TRUE(prompts_.texts(Kind::Notice).value(0).startsWith(tx("The recording stopped: the disk is full.")));
    EXPECT_FALSE(page_->recordTimer()->isActive());
    EXPECT_TRUE(recordTime()->isHidden());
    const QStringList files = filesUnder(root_.path() + "/rec", "*.mp4");
    ASSERT_EQ(files, QStringList{outcome.file});
    EXPECT_GE(packetsIn(files[0]), 45) << "what was recorded before the disk filled plays";
    // Told in seconds and frames, as every other end is: those of the file.
    const QRegularExpressionMatch told =
        QRegularExpression(QStringLiteral("Kept: ([0-9.]+) s of video in .*; frames in it: (\\d+)\\."))
            .match(prompts_.texts(Kind::Notice).value(0));
    ASSERT_TRUE(told.hasMatch()) << prompts_.texts(Kind::Notice).value(0).toStdString();
    const Held file = heldIn(files[0]);
    EXPECT_EQ(told.captured(1), QString::number(file.seconds, 'f', 1));
    EXPECT_EQ(told.captured(2).toInt(), file.packets);
}

// The camera goes while the recorder's queue is full behind a held encoder:
// the stop writes what was queued into a file that plays.
TEST_F(LivePageCaptureTest, UnplugWhileTheRecordingQueueIsFullLeavesACompleteFile)
{
    constexpr int kQueued = 4;
    VideoRecorder::setQueueLimit(kQueued);
    static std::atomic<bool> held;
    held = true;
    RecordingWriter::setGate([] {
        while (held.load()) std::this_thread::yield();
    });
    connectCamera();
    page_->recordButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->isRecording(); }, kWaitMs));
    ASSERT_TRUE(framesRecorded(2 * kQueued)) << "the queue is full, and frames are dropped";
    ASSERT_EQ(SIMCAM_Unplug(0), 1);
    held = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page_->isConnected(); }, 15000));
    EXPECT_FALSE(page_->isRecording());
    RecordingWriter::setGate(nullptr);
    VideoRecorder::setQueueLimit(0);
    const QStringList files = filesUnder(root_.path() + "/rec", "*.mp4");
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return packetsIn(files[0]) >= kQueued; }, kWaitMs))
        << "the file is closed, with every queued frame";
}

TEST_F(LivePageCaptureTest, IsothermLocksBothPalettePanels)
{
    page_->setColorizationChangeSlot(true, 3);
    for (QPushButton* b : page_->newPalettePanel()->findChildren<QPushButton*>()) EXPECT_FALSE(b->isEnabled());
    for (QPushButton* b : page_->oldPalettePanel()->findChildren<QPushButton*>()) EXPECT_FALSE(b->isEnabled());
    page_->setColorizationChangeSlot(false, 3);
    for (QPushButton* b : page_->newPalettePanel()->findChildren<QPushButton*>()) EXPECT_TRUE(b->isEnabled());
}

// The side panel's pages are wired through the live page to the camera:
// "Manual" on the gain page reaches the worker and the answer closes the
// page's wait dialog; the refresh interval chosen without a camera applies
// once the thermal function opens.
TEST_F(LivePageCaptureTest, PanelPagesReachTheCameraThroughTheLivePage)
{
    QGlobalThermalSetting* global = page_->sidePanel()->globalPage();
    global->refreshTimeComboBox()->setCurrentIndex(1);  // 500 ms, no camera yet
    connectCamera();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->sidePanel()->isEnabled(); }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page_->tempRule()->refreshPeriod() == 500; }, kWaitMs))
        << "the choice made without a camera runs";

    QGainModeSwitch* gain = page_->sidePanel()->gainPage();
    page_->sidePanel()->header(QPreviewModuleWidget::GainModelSection)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gain->manualGearButton()->isEnabled(); }, kWaitMs));
    const auto waitSteps = [&] {
        QVector<bool> steps;
        for (const FakeUiPrompts::Call& c : prompts_.calls)
            if (c.kind == Kind::WaitStatus && c.dialog == gain->waitDialog()) steps << c.shown;
        return steps;
    };
    prompts_.clear();
    gain->manualGearButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return waitSteps().size() >= 2; }, kWaitMs));
    const QVector<bool> steps = waitSteps();
    EXPECT_EQ(steps.first(), true);
    EXPECT_EQ(steps.count(true), 1) << "shown once, for the request";
    EXPECT_EQ(steps.last(), false) << "closed by the answer";
    EXPECT_TRUE(gain->manualGearButton()->isChecked());
    EXPECT_TRUE(gain->firstGearButton()->isEnabled()) << "manual: the gears can be chosen";
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
}

}  // namespace
