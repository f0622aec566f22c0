// The frame export section against the simulated camera on its manual
// clock. A small frame handler stands in for the live view's: it makes the
// dump channels available on the first frame and offers every frame to both,
// RAW first, keeping a copy of what it offered, so the files can be compared
// with the frames byte for byte.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <mutex>
#include <ostream>

#include "CorrectionTestSupport.h"
#include "FakeUiPrompts.h"
#include "FireTimer.h"
#include "SimCamera.h"
#include "VideoSurface.h"
#include "camsdk.h"
#include "simcam.h"
#include "advanced/QFrameExportWidget.h"
#include "advanced/QShowVideo.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/widgets/QCustomLineEdit.h"
#include "core/widgets/QSelLineEdit.h"
#include "video/QVideoPlay.h"
#include "video/QVideoWndWidget.h"

namespace {

using Kind = FakeUiPrompts::Kind;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

// The live view's part in a dump: channels available from the first frame,
// every frame offered RAW first, then YUV. A kind can be held back to make
// its dump stall.
class FrameFeeder {
public:
    std::atomic<bool> feedRaw{true};
    std::atomic<bool> feedYuv{true};
    // Off: the frames are only recorded, someone else feeds the dumps.
    std::atomic<bool> writes{true};

    bool start() { return USBSDK_StartRealPlay(&FrameFeeder::onFrame, this) != 0; }
    void stop() { USBSDK_StopRealPlay(this); }

    // Copies of the frames offered to each channel since the last clear.
    QByteArray offered(int type)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return type == DeviceSdkWrapper::kDumpRaw ? raw_ : yuv_;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        raw_.clear();
        yuv_.clear();
    }

private:
    static void onFrame(const unsigned char* pYuv, int nYuvLen, const unsigned char* pRaw, int nRawLen, int nWidth,
                        int nHeight, void* pUser)
    {
        auto* self = static_cast<FrameFeeder*>(pUser);
        const RealPlayFrame frame{pYuv, nYuvLen, pRaw, nRawLen, nWidth, nHeight};
        if (!self->sized_) {
            self->sized_ = true;
            sdk().setFrameDumpEnable(true, DeviceSdkWrapper::kDumpYuv);
            if (pRaw) sdk().setFrameDumpEnable(true, DeviceSdkWrapper::kDumpRaw);
        }
        std::lock_guard<std::mutex> lock(self->mutex_);
        if (self->feedRaw) {
            if (pRaw) self->raw_.append(reinterpret_cast<const char*>(pRaw), nRawLen);
            if (self->writes) sdk().writeFrameDump(frame, DeviceSdkWrapper::kDumpRaw);
        }
        if (self->feedYuv) {
            self->yuv_.append(reinterpret_cast<const char*>(pYuv), nYuvLen);
            if (self->writes) sdk().writeFrameDump(frame, DeviceSdkWrapper::kDumpYuv);
        }
    }

    std::mutex mutex_;
    QByteArray raw_;
    QByteArray yuv_;
    bool sized_ = false;  // frame thread only
};

class FrameExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        SIMCAM_DeviceProfile profile;
        SIMCAM_GetDeviceProfile(0, &profile);
        profile.deviceType = 1;  // measuring camera: frames carry RAW data
        SIMCAM_SetDeviceProfile(0, &profile);
        SIMCAM_SetFrameSize(0, kWidth, kHeight);
        resetChannels();
        ASSERT_TRUE(folder_.isValid());
        page_.reset(new QFrameExportWidget);
        held_.reset(new HeldTimer(checkTimer()));
    }
    void TearDown() override
    {
        held_.reset();
        page_.reset();
        feeder_.stop();
        resetChannels();
        SIMCAM_Reset();
    }
    static void resetChannels()
    {
        for (int type : {DeviceSdkWrapper::kDumpYuv, DeviceSdkWrapper::kDumpRaw}) {
            sdk().stopFrameDump(type);
            sdk().setFrameDumpEnable(false, type);
        }
    }

    // Camera open and streaming, the channels available.
    void streaming()
    {
        ASSERT_TRUE(simcamera::openFirst());
        ASSERT_TRUE(feeder_.start());
        SIMCAM_StepFrames(1);
        feeder_.clear();
    }
    void fill(bool raw, bool yuv, const QString& count, const QString& path)
    {
        page_->findChildren<QCheckBox*>()[0]->setChecked(raw);
        page_->findChildren<QCheckBox*>()[1]->setChecked(yuv);
        page_->findChild<QCustomLineEdit*>()->setText(count);
        page_->findChild<QSelLineEdit*>()->setText(path);
    }
    // An export of count frames into the test's folder, started.
    void startExport(bool raw, bool yuv, const char* count)
    {
        fill(raw, yuv, QString::fromLatin1(count), folder_.path());
        page_->saveBtnSlot();
    }
    void frames(int n)
    {
        SIMCAM_StepFrames(n);
        QCoreApplication::processEvents();
    }
    QTimer* checkTimer() const { return page_->findChild<QTimer*>(QStringLiteral("frameDumpCheckTimer")); }
    bool dialogShown() const { return prompts_.count(Kind::WaitStatus) > 0 && prompts_.last(Kind::WaitStatus).shown; }
    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    FakeUiPrompts prompts_;
    QTemporaryDir folder_;
    FrameFeeder feeder_;
    std::unique_ptr<QFrameExportWidget> page_;
    std::unique_ptr<HeldTimer> held_;
};

TEST_F(FrameExportTest, TenFramesOfBothKindsLandInTheChosenFolderByteForByte)
{
    streaming();
    const QString dir = folder_.path() + QStringLiteral("/dumps");
    ASSERT_TRUE(QDir().mkpath(dir));
    fill(true, true, QStringLiteral("10"), dir);
    page_->saveBtnSlot();
    EXPECT_TRUE(dialogShown());
    EXPECT_TRUE(page_->isChecking());
    frames(4);
    held_->fire();  // both progress: no notice
    frames(12);     // two frames beyond the count
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogShown(); }, 5000));
    EXPECT_FALSE(page_->isChecking());
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{QStringLiteral("Frame export finished: 10 frames saved.")});

    const QStringList names = QDir(dir).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(names.size(), 2) << names.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(QRegExp(QStringLiteral("RawFile_\\d{8}_\\d{6}\\.raw")).exactMatch(names[0])) << names[0].toStdString();
    EXPECT_TRUE(QRegExp(QStringLiteral("YuvFile_\\d{8}_\\d{6}\\.yuv")).exactMatch(names[1])) << names[1].toStdString();
    EXPECT_EQ(names[0].mid(8, 15), names[1].mid(8, 15));  // one stamp for both
    EXPECT_EQ(QFileInfo(page_->rawFilePath()).absolutePath(), QFileInfo(dir).absoluteFilePath());

    const int yuvFrame = kWidth * kHeight * 2;
    const QByteArray raw = readAll(page_->rawFilePath());
    const QByteArray yuv = readAll(page_->yuvFilePath());
    ASSERT_EQ(yuv.size(), 10 * yuvFrame);
    EXPECT_TRUE(yuv == feeder_.offered(DeviceSdkWrapper::kDumpYuv).left(10 * yuvFrame));
    const QByteArray offeredRaw = feeder_.offered(DeviceSdkWrapper::kDumpRaw);
    ASSERT_EQ(offeredRaw.size() % 16, 0);
    const int rawFrame = offeredRaw.size() / 16;
    ASSERT_GE(rawFrame, yuvFrame);
    ASSERT_EQ(raw.size(), 10 * rawFrame);
    EXPECT_TRUE(raw == offeredRaw.left(10 * rawFrame));

    const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    if (ffprobe.isEmpty()) GTEST_SKIP() << "ffprobe not installed";
    QProcess probe;
    probe.start(ffprobe, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("rawvideo"),
                          QStringLiteral("-pixel_format"), QStringLiteral("uyvy422"), QStringLiteral("-video_size"),
                          QStringLiteral("%1x%2").arg(kWidth).arg(kHeight), QStringLiteral("-count_frames"),
                          QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                          QStringLiteral("stream=nb_read_frames"), QStringLiteral("-of"),
                          QStringLiteral("default=nokey=1:noprint_wrappers=1"), page_->yuvFilePath()});
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(QString::fromLatin1(probe.readAllStandardOutput()).trimmed(), QStringLiteral("10"));
}

// Only the live page's frame worker feeds the dumps: with the player window
// playing beside it, each frame lands in the files once.
TEST_F(FrameExportTest, ThePlayerWindowAddsNoFramesToADump)
{
    registerQueuedTypes();
    feeder_.writes = false;
    streaming();
    QVideoWndWidget liveWindow;
    QVideoPlay live;
    live.setFeedsFrameDump(true);
    live.setVideoPlaySlots(liveWindow.getVideoWnd(), true);
    QShowVideo player;
    player.show();
    player.startVideo();
    ASSERT_TRUE(QTest::qWaitFor([] { return correctiontest::simValue("sinks") == 3; }, 5000));
    frames(2);  // the live worker has seen the frame size
    feeder_.clear();

    const QString dir = folder_.path();
    fill(true, true, QStringLiteral("10"), dir);
    page_->saveBtnSlot();
    frames(12);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogShown(); }, 5000));
    const QByteArray yuv = readAll(page_->yuvFilePath());
    const QByteArray raw = readAll(page_->rawFilePath());
    const QByteArray offeredYuv = feeder_.offered(DeviceSdkWrapper::kDumpYuv);
    const QByteArray offeredRaw = feeder_.offered(DeviceSdkWrapper::kDumpRaw);
    const int yuvFrame = kWidth * kHeight * 2;
    ASSERT_EQ(offeredYuv.size(), 12 * yuvFrame);
    const int rawFrame = offeredRaw.size() / 12;
    EXPECT_TRUE(yuv == offeredYuv.left(10 * yuvFrame)) << yuv.size();
    EXPECT_TRUE(raw == offeredRaw.left(10 * rawFrame)) << raw.size();
    live.setVideoStopPlaySlot();
    player.hide();
}

struct Refusal {
    const char* name;
    bool connected;
    bool raw;
    bool yuv;
    const char* count;
    bool withPath;
    const char* notice;
};

class FrameExportRefusalTest : public FrameExportTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FrameExportRefusalTest, RefusesWithItsNoticeAndStartsNothing)
{
    const Refusal& c = GetParam();
    if (c.connected) streaming();
    fill(c.raw, c.yuv, QString::fromLatin1(c.count), c.withPath ? folder_.path() : QString());
    page_->saveBtnSlot();
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{QString::fromLatin1(c.notice)});
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(page_->isChecking());
    EXPECT_TRUE(QDir(folder_.path()).entryList(QDir::Files).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameExportRefusalTest,
    ::testing::Values(Refusal{"NoCamera", false, true, true, "10", true, "Device is not connect."},
                      Refusal{"NoType", true, false, false, "10", true, "Please choose frame format."},
                      Refusal{"NoPath", true, true, false, "10", false, "Please input save path."},
                      Refusal{"ZeroFrames", true, true, true, "0", true, "Please save format in 1-1000."},
                      Refusal{"EmptiedCount", true, false, true, "", true, "Please save format in 1-1000."}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// A count beyond 1000 stays as typed (never turned into 1000) and is refused
// at Save with the range; 1000 itself is accepted.
TEST_F(FrameExportTest, CountBeyondAThousandIsRefusedAndThousandIsAccepted)
{
    auto* count = page_->findChild<QCustomLineEdit*>();
    streaming();
    fill(false, true, QStringLiteral("1500"), folder_.path());
    EXPECT_EQ(count->text(), QStringLiteral("1500"));
    page_->saveBtnSlot();
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{QStringLiteral("Please save format in 1-1000.")});
    EXPECT_FALSE(dialogShown());
    prompts_.clear();
    fill(false, true, QStringLiteral("1000"), folder_.path());
    page_->saveBtnSlot();
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    EXPECT_TRUE(dialogShown());
}

TEST_F(FrameExportTest, StreamWithoutRawRefusesRawThenRunsYuvAlone)
{
    SIMCAM_DeviceProfile profile;
    SIMCAM_GetDeviceProfile(0, &profile);
    profile.deviceType = 0;  // observation camera: no RAW data
    SIMCAM_SetDeviceProfile(0, &profile);
    streaming();
    fill(true, true, QStringLiteral("3"), folder_.path());
    page_->saveBtnSlot();
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{QStringLiteral("Save raw failed.")});
    EXPECT_TRUE(dialogShown());
    frames(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogShown(); }, 5000));
    EXPECT_EQ(readAll(page_->yuvFilePath()).size(), 3 * kWidth * kHeight * 2);
    EXPECT_FALSE(QFile::exists(page_->rawFilePath()));
}

TEST_F(FrameExportTest, NoFramesYetBothStartsFail)
{
    ASSERT_TRUE(simcamera::openFirst());  // connected, but the live view has had no frame
    fill(true, true, QStringLiteral("5"), folder_.path());
    page_->saveBtnSlot();
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              (QStringList{QStringLiteral("Save raw failed."), QStringLiteral("Save yuv failed.")}));
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(page_->isChecking());
}

struct Stall {
    const char* name;
    bool raw;         // RAW dump checked
    bool yuv;         // YUV dump checked
    bool rawFlows;    // after the first check
    bool yuvFlows;
    const char* notice;  // empty: none
};

class FrameExportStallTest : public FrameExportTest, public ::testing::WithParamInterface<Stall> {};

TEST_P(FrameExportStallTest, ReportsOnlyOneDumpStalledWhileTheOtherProgresses)
{
    const Stall& c = GetParam();
    streaming();
    fill(c.raw, c.yuv, QStringLiteral("20"), folder_.path());
    page_->saveBtnSlot();
    frames(3);
    held_->fire();
    feeder_.feedRaw = c.rawFlows;
    feeder_.feedYuv = c.yuvFlows;
    frames(3);
    held_->fire();
    const QString notice = QString::fromLatin1(c.notice);
    if (notice.isEmpty()) {
        EXPECT_EQ(prompts_.count(Kind::Notice), 0);
        EXPECT_TRUE(dialogShown());
        EXPECT_TRUE(page_->isChecking());
    } else {
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{notice});
        EXPECT_FALSE(dialogShown());
        EXPECT_FALSE(page_->isChecking());
        // The stalled dump still runs: a new export of its kind is refused.
        prompts_.calls.clear();
        page_->saveBtnSlot();
        EXPECT_TRUE(prompts_.texts(Kind::Notice)
                        .contains(c.rawFlows ? QStringLiteral("Save yuv failed.") : QStringLiteral("Save raw failed.")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameExportStallTest,
    ::testing::Values(
        Stall{"RawStalls", true, true, false, true,
              "Unable to obtain RAW data, it is recommended to restart the movement."},
        Stall{"YuvStalls", true, true, true, false,
              "Unable to obtain YUV data, it is recommended to restart the movement."},
        Stall{"BothStall", true, true, false, false, ""}, Stall{"OnlyRawStalls", true, false, false, true, ""},
        Stall{"BothFlow", true, true, true, true, ""}),
    [](const ::testing::TestParamInfo<Stall>& info) { return std::string(info.param.name); });

// How an export ended, told once both dumps are over: a toast when every
// dump wrote all its frames, else a notice of what each short one saved.
struct Ending {
    const char* name;
    bool raw;
    bool yuv;
    int framesBefore;  // frames before the channels below close
    bool closeRaw;     // as the live view closes a channel
    bool closeYuv;
    int framesAfter;
    const char* toast;   // empty: none
    const char* notice;  // empty: none
};

std::ostream& operator<<(std::ostream& os, const Ending& c)
{
    return os << c.name;
}

class FrameExportEndingTest : public FrameExportTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(FrameExportEndingTest, SaysHowTheExportEnded)
{
    const Ending& c = GetParam();
    streaming();
    fill(c.raw, c.yuv, QStringLiteral("10"), folder_.path());
    page_->saveBtnSlot();
    ASSERT_TRUE(dialogShown());
    frames(c.framesBefore);
    // The live view loses the camera: YUV first, then RAW.
    if (c.closeYuv) sdk().stopFrameDump(DeviceSdkWrapper::kDumpYuv);
    if (c.closeRaw) sdk().stopFrameDump(DeviceSdkWrapper::kDumpRaw);
    frames(c.framesAfter);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogShown(); }, 5000));
    QCoreApplication::processEvents();
    const auto list = [](const char* text) { return *text ? QStringList{QString::fromUtf8(text)} : QStringList(); };
    EXPECT_EQ(prompts_.texts(Kind::Toast), list(c.toast));
    EXPECT_EQ(prompts_.texts(Kind::Notice), list(c.notice));
    EXPECT_EQ(prompts_.last(Kind::Toast).type, *c.toast ? 0 : -1) << "a success";

    // Told once: nothing more comes after the end.
    prompts_.clear();
    frames(3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompts_.calls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameExportEndingTest,
                         ::testing::Values(Ending{"BothWrote", true, true, 12, false, false, 0,
                                                  "Frame export finished: 10 frames saved.", ""},
                                           Ending{"YuvWrote", false, true, 10, false, false, 0,
                                                  "Frame export finished: 10 frames saved.", ""},
                                           Ending{"CameraLost", true, true, 4, true, true, 0, "",
                                                  "RAW frame export stopped early: 4 of 10 frames saved.\n"
                                                  "YUV frame export stopped early: 4 of 10 frames saved."},
                                           Ending{"RawLostYuvWrote", true, true, 3, true, false, 8, "",
                                                  "RAW frame export stopped early: 3 of 10 frames saved."},
                                           Ending{"YuvLostAtTheStart", false, true, 0, false, true, 0, "",
                                                  "YUV frame export stopped early: 0 of 10 frames saved."}),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

// A camera that changes its frame size mid-export: frames of two sizes in
// one file could not be read back as a sequence, so each file ends with the
// last frame of the first size and the user is told why.
TEST_F(FrameExportTest, AFrameSizeChangeEndsTheFilesWithTheFramesOfTheFirstSize)
{
    streaming();
    startExport(true, true, "10");
    frames(4);
    ASSERT_EQ(SIMCAM_SetFrameSize(0, 256, 192), 1);
    frames(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogShown(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(QFile(page_->rawFilePath()).size(), 4 * (kWidth * kHeight * 2 + 1368));
    EXPECT_EQ(QFile(page_->yuvFilePath()).size(), 4 * (kWidth * kHeight * 2));
    const QString why = QStringLiteral(" The camera's frame size changed; the file holds the frames of the first size.");
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{QStringLiteral("RAW frame export stopped early: 4 of 10 frames saved.") + why + "\n" +
                          QStringLiteral("YUV frame export stopped early: 4 of 10 frames saved.") + why});
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
}

TEST_F(FrameExportTest, ANewExportDoesNotCompareWithWhatTheLastOneLeft)
{
    streaming();
    fill(false, true, QStringLiteral("10"), folder_.path());
    page_->saveBtnSlot();
    frames(4);
    held_->fire();  // the YUV dump seen at 4
    sdk().stopFrameDump(DeviceSdkWrapper::kDumpYuv);  // the live view closes it (camera lost)
    QCoreApplication::processEvents();
    ASSERT_FALSE(dialogShown());
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{QStringLiteral("YUV frame export stopped early: 4 of 10 frames saved.")});
    prompts_.clear();

    fill(true, true, QStringLiteral("10"), folder_.path());
    page_->saveBtnSlot();
    ASSERT_TRUE(dialogShown());
    frames(4);  // both at 4, the count the last export's YUV dump was last seen at
    held_->fire();
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    EXPECT_TRUE(dialogShown());
}

TEST_F(FrameExportTest, ClosingThePageClosesItsDumps)
{
    streaming();
    fill(true, true, QStringLiteral("10"), folder_.path());
    page_->saveBtnSlot();
    frames(2);
    const QString yuvFile = page_->yuvFilePath();
    held_.reset();
    page_.reset();
    frames(3);  // no callback reaches the closed page
    EXPECT_EQ(readAll(yuvFile).size(), 2 * kWidth * kHeight * 2);
    EXPECT_TRUE(sdk().startFrameDump(folder_.path() + QStringLiteral("/again.yuv"), 1, nullptr, nullptr,
                                     DeviceSdkWrapper::kDumpYuv));
}

// A camera that stays connected but stops sending: after kSilentChecks
// checks without a frame the user is asked whether to stop, told how many
// frames are written; stopping ends the export with the files holding them.
struct Silence {
    const char* name;
    bool stop;  // the answer
};

class FrameExportSilenceTest : public FrameExportTest, public ::testing::WithParamInterface<Silence> {};

TEST_P(FrameExportSilenceTest, AsksWhetherToStopAndSaysWhatIsWritten)
{
    const Silence& c = GetParam();
    streaming();
    startExport(true, true, "100");
    frames(28);
    held_->fire();
    ASSERT_EQ(SIMCAM_SetStreaming(0, 0), 1);
    ASSERT_EQ(SIMCAM_AdvanceTime(1000), 1);
    for (int i = 1; i < QFrameExportWidget::kSilentChecks; ++i) held_->fire();
    EXPECT_EQ(prompts_.count(Kind::Question), 0) << "not at the first seconds";
    prompts_.answers.enqueue(c.stop);
    held_->fire();
    ASSERT_EQ(prompts_.count(Kind::Question), 1);
    EXPECT_EQ(prompts_.last(Kind::Question).text,
              QStringLiteral("No frame has come from the camera for 3 s: 28 of 100 frames are written.\n"
                             "Stop the export? The files keep the frames written so far."));
    QCoreApplication::processEvents();
    const qint64 rawFrame = kWidth * kHeight * 2 + 1368;
    const qint64 yuvFrame = kWidth * kHeight * 2;
    EXPECT_EQ(QFile(page_->rawFilePath()).size(), 28 * rawFrame);
    EXPECT_EQ(QFile(page_->yuvFilePath()).size(), 28 * yuvFrame);
    if (c.stop) {
        EXPECT_FALSE(dialogShown());
        EXPECT_FALSE(page_->isChecking());
        EXPECT_EQ(prompts_.texts(Kind::Notice),
                  QStringList{QStringLiteral("RAW frame export stopped early: 28 of 100 frames saved.\n"
                                             "YUV frame export stopped early: 28 of 100 frames saved.")});
    } else {
        // Waiting on: asked again after as many silent checks.
        EXPECT_TRUE(dialogShown());
        EXPECT_TRUE(page_->isChecking());
        EXPECT_EQ(prompts_.count(Kind::Notice), 0);
        for (int i = 0; i < QFrameExportWidget::kSilentChecks; ++i) held_->fire();
        EXPECT_EQ(prompts_.count(Kind::Question), 2);
        // Frames again: the export goes on to its end.
        ASSERT_EQ(SIMCAM_SetStreaming(0, 1), 1);
        frames(72);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogShown(); }, 5000));
        EXPECT_EQ(QFile(page_->rawFilePath()).size(), 100 * rawFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, FrameExportSilenceTest,
                         ::testing::Values(Silence{"Stop", true}, Silence{"WaitOn", false}),
                         [](const ::testing::TestParamInfo<Silence>& info) { return std::string(info.param.name); });

// Frames that come again while the question is open take it back: the
// question says no frame comes. When they carry the export to its end, the
// end is told as any other; when not, the export goes on being watched and a
// new silence asks again.
struct Resumed {
    const char* name;
    int frames;  // delivered while the question is open
    bool ends;   // they complete the 100 frames
};

class FrameExportResumeTest : public FrameExportTest, public ::testing::WithParamInterface<Resumed> {};

TEST_P(FrameExportResumeTest, FramesWhileAskingTakeTheQuestionBack)
{
    const Resumed& c = GetParam();
    streaming();
    startExport(true, false, "100");
    frames(28);
    held_->fire();
    ASSERT_EQ(SIMCAM_SetStreaming(0, 0), 1);
    ASSERT_EQ(SIMCAM_AdvanceTime(1000), 1);
    prompts_.answers.enqueue(true);  // "stop", had the user answered
    prompts_.whileAsking = [&] {
        prompts_.whileAsking = nullptr;
        ASSERT_EQ(SIMCAM_SetStreaming(0, 1), 1);
        frames(c.frames);
        if (!c.ends) held_->fire();
    };
    for (int i = 0; i < QFrameExportWidget::kSilentChecks; ++i) held_->fire();
    ASSERT_EQ(prompts_.count(Kind::Question), 1);
    ASSERT_EQ(prompts_.count(Kind::Withdraw), 1);
    EXPECT_EQ(prompts_.last(Kind::Withdraw).parent, page_.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts_.count(Kind::Notice), 0) << prompts_.texts(Kind::Notice).join('|').toStdString();
    const qint64 rawFrame = kWidth * kHeight * 2 + 1368;
    EXPECT_EQ(QFile(page_->rawFilePath()).size(), (28 + c.frames) * rawFrame);
    if (c.ends) {
        EXPECT_FALSE(dialogShown());
        EXPECT_FALSE(page_->isChecking());
        EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{QStringLiteral("Frame export finished: 100 frames saved.")});
    } else {
        EXPECT_TRUE(dialogShown());
        EXPECT_TRUE(page_->isChecking());
        ASSERT_EQ(SIMCAM_SetStreaming(0, 0), 1);
        for (int i = 0; i < QFrameExportWidget::kSilentChecks; ++i) held_->fire();
        EXPECT_EQ(prompts_.count(Kind::Question), 2);
        EXPECT_EQ(prompts_.last(Kind::Question).text,
                  QStringLiteral("No frame has come from the camera for 3 s: 38 of 100 frames are written.\n"
                                 "Stop the export? The files keep the frames written so far."));
    }
}

INSTANTIATE_TEST_SUITE_P(WhileAsking, FrameExportResumeTest,
                         ::testing::Values(Resumed{"FramesToTheEnd", 72, true}, Resumed{"SomeFrames", 10, false}),
                         [](const ::testing::TestParamInfo<Resumed>& info) { return std::string(info.param.name); });

// Escape on the wait dialog does not leave the export running unseen: it
// ends it and says what the files hold.
TEST_F(FrameExportTest, EscapeOnTheWaitDialogStopsTheExportAndSaysWhatIsSaved)
{
    streaming();
    startExport(true, false, "100");
    frames(5);
    QLoadingMsgDlg* wait = page_->findChild<QLoadingMsgDlg*>();
    ASSERT_NE(wait, nullptr);
    QTest::keyClick(wait, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(page_->isChecking());
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{QStringLiteral("RAW frame export stopped early: 5 of 100 frames saved.")});
    frames(3);
    EXPECT_EQ(QFile(page_->rawFilePath()).size(), 5 * (kWidth * kHeight * 2 + 1368));
}

// A disk that fills up part-way through a frame: the file keeps the whole
// frames and the end says how many. The file size limit of the process
// stands in for the full disk.
TEST_F(FrameExportTest, AFileThatFillsUpKeepsItsWholeFrames)
{
    streaming();
    const qint64 rawFrame = kWidth * kHeight * 2 + 1368;
    startExport(true, false, "10");
    frames(1);
    struct rlimit before = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = before;
    limited.rlim_cur = rlim_t(rawFrame * 5 / 2);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    frames(2);  // the third frame finds the file full half-way
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(QFile(page_->rawFilePath()).size(), 2 * rawFrame);
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{QStringLiteral("RAW frame export stopped early: 2 of 10 frames saved.")});
}

}  // namespace
