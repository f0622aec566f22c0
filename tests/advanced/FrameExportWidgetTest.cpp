// The frame export section against the simulated camera on its manual
// clock. A small frame handler stands in for the live view's: it makes the
// dump channels available on the first frame and offers every frame to both,
// RAW first, keeping a copy of what it offered, so the files can be compared
// with the frames byte for byte.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QtEndian>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <ostream>

#include "WriterRow.h"
#include "CorrectionTestSupport.h"
#include "FakeUiPrompts.h"
#include "FireTimer.h"
#include "IoFaults.h"
#include "core/WriteFailure.h"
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
#include "core/AppPaths.h"
#include "core/widgets/QSelLineEdit.h"
#include "video/QVideoPlay.h"
#include "video/QVideoWndWidget.h"

// Texts in failures, readable.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogShown(); }, 30000));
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
    ASSERT_TRUE(QTest::qWaitFor([] { return correctiontest::simValue("sinks") == 3; }, 30000));
    frames(2);  // the live worker has seen the frame size
    feeder_.clear();

    const QString dir = folder_.path();
    fill(true, true, QStringLiteral("10"), dir);
    page_->saveBtnSlot();
    frames(12);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogShown(); }, 30000));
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

// The folder picker opens where the program keeps the user's files, then
// at the folder the field holds; a cancel keeps the field.
TEST_F(FrameExportTest, BrowseStartsInTheDataFolderThenAtTheChosenOne)
{
    auto* field = page_->findChild<QSelLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->setText(QString());
    prompts_.clear();
    prompts_.picks << QStringLiteral("/tmp/frames") << QString();
    for (int i = 0; i < 2; ++i) emit field->sendSelBtnClickedSignals();
    ASSERT_EQ(prompts_.count(Kind::PickExistingDirectory), 2);
    EXPECT_EQ(prompts_.calls[0].text, AppPaths::get().userDataDir());
    EXPECT_EQ(prompts_.calls[1].text, QStringLiteral("/tmp/frames"));
    EXPECT_EQ(field->text(), QStringLiteral("/tmp/frames"));
}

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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogShown(); }, 30000));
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

// A folder that takes no file: each export that could not start names its
// file and the disk's cause, and nothing waits.
TEST_F(FrameExportTest, AFolderThatTakesNoFileIsToldWithTheFileAndTheCause)
{
    streaming();
    const QString dir = folder_.path() + QStringLiteral("/locked");
    ASSERT_TRUE(QDir().mkpath(dir));
    IoFaults::watch(dir);
    IoFaults::readOnly(dir);
    fill(true, true, QStringLiteral("5"), dir);
    page_->saveBtnSlot();
    IoFaults::stop();
    const QString cause = WriteFailure::cause(EROFS);
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              (QStringList{QStringLiteral("Save raw failed. %1 could not be made: %2")
                               .arg(QDir::toNativeSeparators(page_->rawFilePath()), cause),
                           QStringLiteral("Save yuv failed. %1 could not be made: %2")
                               .arg(QDir::toNativeSeparators(page_->yuvFilePath()), cause)}));
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(page_->isChecking());
    EXPECT_TRUE(QDir(dir).isEmpty());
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogShown(); }, 30000));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogShown(); }, 30000));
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
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogShown(); }, 30000));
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
              QStringList{QStringLiteral("RAW frame export stopped early: 2 of 10 frames saved. The file has grown "
                                         "beyond the largest size allowed.")});
}


// The program's question runs an event loop of its own, opened inside the
// check timer's tick: that timer does not tick again until the question is
// answered, so only the frame that comes back can take the question back.
// This stand-in opens a real nested loop and leaves it on withdraw().
class ModalPrompts : public FakeUiPrompts {
public:
    void withdraw(QWidget* parent) override
    {
        FakeUiPrompts::withdraw(parent);
        if (loop_) loop_->quit();
    }
    // Runs a nested loop until withdraw() or the time limit; false at the
    // limit.
    bool runLoop(int limitMs)
    {
        QEventLoop loop;
        loop_ = &loop;
        bool late = false;
        QTimer::singleShot(limitMs, &loop, [&] {
            late = true;
            loop.quit();
        });
        loop.exec();
        loop_ = nullptr;
        return !late;
    }

private:
    QEventLoop* loop_ = nullptr;
};

TEST_F(FrameExportTest, TheFirstFrameWrittenAgainClosesTheOpenQuestion)
{
    streaming();
    startExport(true, true, "100");
    frames(28);
    held_->fire();
    ASSERT_EQ(SIMCAM_SetStreaming(0, 0), 1);
    ASSERT_EQ(SIMCAM_AdvanceTime(1000), 1);
    ModalPrompts modal;  // installed over prompts_ for this test
    modal.answers.enqueue(true);  // "stop", had the user answered
    bool asked = false;
    bool closed = false;
    qint64 sizeAtClose = -1;
    modal.whileAsking = [&] {
        // Inside the question's loop: one frame comes.
        QTimer::singleShot(0, [] {
            SIMCAM_SetStreaming(0, 1);
            SIMCAM_StepFrames(1);
        });
        closed = modal.runLoop(20000);
        sizeAtClose = QFile(page_->rawFilePath()).size();
        asked = true;
    };
    // The checks tick through the event loop as in the program, only faster,
    // so the tick that asks is a real timer expiry.
    held_.reset();
    checkTimer()->setInterval(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked; }, 30000));
    checkTimer()->setInterval(QFrameExportWidget::kCheckPeriodMs);
    held_.reset(new HeldTimer(checkTimer()));
    UiPrompts::install(&prompts_);
    ASSERT_EQ(modal.count(Kind::Question), 1);
    EXPECT_TRUE(closed) << "the question stayed open while frames were written";
    EXPECT_EQ(modal.count(Kind::Withdraw), 1);
    EXPECT_EQ(sizeAtClose, 29 * (kWidth * kHeight * 2 + 1368));
    // Not stopped: the export goes on to its end.
    EXPECT_TRUE(page_->isChecking());
    frames(71);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogShown(); }, 5000));
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{QStringLiteral("Frame export finished: 100 frames saved.")});
}

// Damaged frames of every kind the camera can send, through the live view's
// own frame worker: the files take whole frames only, the dump goes on when
// whole frames come back, and the end says how many were left out and why.
struct Damage {
    const char* name;
    int fault;
    const char* rawLeftOut;  // the RAW line of the end, empty: none
    const char* yuvLeftOut;
};

std::ostream& operator<<(std::ostream& os, const Damage& c)
{
    return os << c.name;
}

class FrameExportDamageTest : public FrameExportTest, public ::testing::WithParamInterface<Damage> {
protected:
    // The live page's frame worker feeds the dumps, as in the program.
    void liveStreaming()
    {
        registerQueuedTypes();
        feeder_.writes = false;
        streaming();
        live_.setFeedsFrameDump(true);
        live_.setVideoPlaySlots(liveWindow_.getVideoWnd(), true);
        ASSERT_TRUE(QTest::qWaitFor([] { return correctiontest::simValue("sinks") == 2; }, 5000));
        frames(2);  // the worker has seen the frame size
    }
    void TearDown() override
    {
        live_.setVideoStopPlaySlot();
        FrameExportTest::TearDown();
    }
    // Every frame of a RAW file carries a block for its own window.
    static void expectWholeRawFrames(const QByteArray& raw, int count)
    {
        const int valueBytes = kWidth * kHeight * 2;
        const int frame = valueBytes + 1368;
        ASSERT_EQ(raw.size(), count * frame);
        for (int i = 0; i < count; ++i) {
            const auto* block = reinterpret_cast<const uchar*>(raw.constData()) + i * frame + valueBytes;
            EXPECT_EQ(qFromLittleEndian<quint16>(block + 824), kWidth) << "frame " << i;
            EXPECT_EQ(qFromLittleEndian<quint16>(block + 826), kHeight) << "frame " << i;
        }
    }

    QVideoWndWidget liveWindow_;
    QVideoPlay live_;
};

TEST_P(FrameExportDamageTest, LeavesOutDamagedFramesGoesOnAndSaysWhy)
{
    const Damage& c = GetParam();
    liveStreaming();
    startExport(true, true, "40");
    frames(5);
    held_->fire();
    ASSERT_EQ(SIMCAM_SetStreamFault(0, c.fault), 1);
    // The checks meanwhile: frames come, damaged or whole; no stall to
    // restart the camera for.
    for (int i = 0; i < 4; ++i) {
        frames(5);
        held_->fire();
    }
    ASSERT_EQ(SIMCAM_SetStreamFault(0, 0), 1);
    frames(40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogShown(); }, 5000));
    QCoreApplication::processEvents();
    expectWholeRawFrames(readAll(page_->rawFilePath()), 40);
    EXPECT_EQ(QFile(page_->yuvFilePath()).size(), 40 * kWidth * kHeight * 2);
    QStringList lines{QStringLiteral("Frame export finished: 40 frames saved.")};
    for (const char* line : {c.rawLeftOut, c.yuvLeftOut})
        if (*line) lines << QString::fromLatin1(line);
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{lines.join(QLatin1Char('\n'))});
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, FrameExportDamageTest,
    ::testing::Values(
        Damage{"RawMissing", SIMCAM_FAULT_RAW_MISSING,
               "RAW frame export: 20 damaged frames were left out (20 without RAW data); the file holds whole "
               "frames only.",
               ""},
        Damage{"YuvShort", SIMCAM_FAULT_YUV_LEN_SHORT, "",
               "YUV frame export: 20 damaged frames were left out (20 short or without a size); the file holds "
               "whole frames only."},
        Damage{"NoBlock", SIMCAM_FAULT_RAW_LEN_NO_BLOCK,
               "RAW frame export: 20 damaged frames were left out (20 without the radiometric block); the file "
               "holds whole frames only.",
               ""},
        Damage{"WrongBlock", SIMCAM_FAULT_BLOCK_WIDTH,
               "RAW frame export: 20 damaged frames were left out (20 with a radiometric block that does not "
               "match the frame); the file holds whole frames only.",
               ""},
        Damage{"NoSizeOneInTen", SIMCAM_FAULT_ZERO_SIZE_EVERY10,
               "RAW frame export: 2 damaged frames were left out (2 short or without a size); the file holds "
               "whole frames only.",
               "YUV frame export: 2 damaged frames were left out (2 short or without a size); the file holds "
               "whole frames only."},
        Damage{"NoYuvOneInTen", SIMCAM_FAULT_NULL_YUV_EVERY10, "",
               "YUV frame export: 2 damaged frames were left out (2 without YUV data); the file holds whole "
               "frames only."}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// Only damaged frames come: the question says so, and stopping tells what
// the file holds and what was left out.
class FrameExportAllDamagedTest : public FrameExportDamageTest {};

TEST_P(FrameExportAllDamagedTest, OnlyDamagedFramesAskWhetherToStop)
{
    const Damage& c = GetParam();
    liveStreaming();
    startExport(true, false, "40");
    frames(5);
    held_->fire();
    ASSERT_EQ(SIMCAM_SetStreamFault(0, c.fault), 1);
    prompts_.answers.enqueue(true);
    for (int i = 0; i < QFrameExportWidget::kSilentChecks; ++i) {
        frames(25);
        held_->fire();
    }
    ASSERT_EQ(prompts_.count(Kind::Question), 1);
    EXPECT_EQ(prompts_.last(Kind::Question).text,
              QStringLiteral("No whole frame has come from the camera for 3 s (75 damaged frames left out so far): "
                             "5 of 40 frames are written.\nStop the export? The files keep the frames written so far."));
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialogShown());
    expectWholeRawFrames(readAll(page_->rawFilePath()), 5);
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{QStringLiteral("RAW frame export stopped early: 5 of 40 frames saved.\n") +
                          QString::fromLatin1(c.rawLeftOut)});
}

INSTANTIATE_TEST_SUITE_P(
    RawKinds, FrameExportAllDamagedTest,
    ::testing::Values(Damage{"RawMissing", SIMCAM_FAULT_RAW_MISSING,
                             "RAW frame export: 75 damaged frames were left out (75 without RAW data); the file "
                             "holds whole frames only.",
                             ""},
                      Damage{"NoBlock", SIMCAM_FAULT_RAW_LEN_NO_BLOCK,
                             "RAW frame export: 75 damaged frames were left out (75 without the radiometric block); "
                             "the file holds whole frames only.",
                             ""},
                      Damage{"WrongBlock", SIMCAM_FAULT_BLOCK_WIDTH,
                             "RAW frame export: 75 damaged frames were left out (75 with a radiometric block that "
                             "does not match the frame); the file holds whole frames only.",
                             ""}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });


// The file faults of the matrix: the N-th write or close of the dumps fails,
// for N = 1, 2, ... until an export completes (the dumps do not sync: a
// sync on the frame thread would hold the video up). After each: the end is
// told in a message that stays, with its cause, and says what each file
// holds; the files hold whole frames only; the page is ready for the next.
struct FileFault {
    const char* name;
    IoFaults::Op op;
    int error;
    const char* cause;
};

class FrameExportFileFaultTest : public FrameExportTest {
protected:
    void TearDown() override
    {
        IoFaults::stop();
        FrameExportTest::TearDown();
    }
    // The notice line for a dump that holds `frames` of the 10, empty when
    // it holds them all and its file was completed.
    static QString expectedLine(const char* name, qint64 frames, bool completed, const QString& cause)
    {
        if (frames == 10 && completed) return QString();
        if (frames == 10)
            return QStringLiteral("%1 frame export: all 10 frames were written, but the file could not be completed; "
                                  "its end may be missing. %2")
                .arg(QLatin1String(name), cause);
        return QStringLiteral("%1 frame export stopped early: %2 of 10 frames saved. %3")
            .arg(QLatin1String(name))
            .arg(frames)
            .arg(cause);
    }
};

const FileFault kFileFaults[] = {{"WriteFails", IoFaults::Write, EIO, "The disk reported an input/output error."},
                                 {"WriteFindsTheDiskFull", IoFaults::Write, ENOSPC, "The disk is full."},
                                 {"CloseFails", IoFaults::Close, EIO, "The disk reported an input/output error."}};

WRITER_ROW_FIXTURE(FrameExportFileRow, FrameExportFileFaultTest);

TEST_P(FrameExportFileRow, EveryFailureEndsWithWholeFramesAndItsCause)
{
    for (const FileFault& c : kFileFaults) {
        SCOPED_TRACE(c.name);
        streaming();
        const qint64 rawFrame = kWidth * kHeight * 2 + 1368;
        const qint64 yuvFrame = kWidth * kHeight * 2;
        const QString root = folder_.path();
        int run = 0;
        IoFaults::watch(root);
        const int runs = IoFaults::forEachFailure(
            c.op,
            [&] {
                prompts_.clear();
                const QString dir = root + QStringLiteral("/run%1").arg(++run);
                {
                    IoFaults::Unwatched setUp;
                    ASSERT_TRUE(QDir().mkpath(dir));
                }
                fill(true, true, QStringLiteral("10"), dir);
                page_->saveBtnSlot();
                frames(12);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogShown(); }, 5000));
                QCoreApplication::processEvents();
            },
            [&](int n, bool fired) {
                SCOPED_TRACE(n);
                EXPECT_FALSE(page_->isChecking());
                const qint64 raw = QFile(page_->rawFilePath()).size();
                const qint64 yuv = QFile(page_->yuvFilePath()).size();
                EXPECT_EQ(raw % rawFrame, 0) << "a RAW file of whole frames";
                EXPECT_EQ(yuv % yuvFrame, 0) << "a YUV file of whole frames";
                // A dump without a whole frame leaves no file.
                EXPECT_EQ(QFile::exists(page_->rawFilePath()), raw > 0);
                EXPECT_EQ(QFile::exists(page_->yuvFilePath()), yuv > 0);
                if (!fired) {
                    EXPECT_EQ(prompts_.texts(Kind::Toast),
                              QStringList{QStringLiteral("Frame export finished: 10 frames saved.")});
                    EXPECT_EQ(raw, 10 * rawFrame);
                    EXPECT_EQ(yuv, 10 * yuvFrame);
                    return;
                }
                const QString cause = QString::fromLatin1(c.cause);
                if (c.op == IoFaults::Write) {
                    // One dump stopped short at the failed write, with whole
                    // frames; the other completed.
                    QStringList lines;
                    for (const QString& line : {expectedLine("RAW", raw / rawFrame, true, cause),
                                                expectedLine("YUV", yuv / yuvFrame, true, cause)})
                        if (!line.isEmpty()) lines << line;
                    EXPECT_EQ(lines.size(), 1) << "one dump met the fault";
                    writerrow::expectTold(prompts_.texts(Kind::Notice), QStringList{lines.join(QLatin1Char('\n'))});
                } else {
                    // A failed close comes after a dump's last frame:
                    // the dump it struck says its file may miss its end.
                    EXPECT_EQ(raw, 10 * rawFrame);
                    EXPECT_EQ(yuv, 10 * yuvFrame);
                    const QStringList told = prompts_.texts(Kind::Notice);
                    ASSERT_EQ(told.size(), 1);
                    writerrow::expectToldThat(told[0] == expectedLine("RAW", 10, false, cause) ||
                                              told[0] == expectedLine("YUV", 10, false, cause),
                                          told[0].toStdString());
                }
                EXPECT_EQ(prompts_.count(Kind::Toast), 0);
            },
            c.error);
        EXPECT_GT(runs, 1) << "the fault struck at least once";
    }
}

WRITER_ROWS(FrameExportFileRow, {"open__DeviceSdkWrapper__startFrameDump"});

WRITER_ROW_FIXTURE(FrameExportDiskRow, FrameExportTest);

// The disk fills in the middle of a frame: each file keeps its whole frames,
// and the end says how many and that the disk is full.
TEST_P(FrameExportDiskRow, ADiskThatFillsPartWayIsNamedAsTheCause)
{
    streaming();
    const qint64 rawFrame = kWidth * kHeight * 2 + 1368;
    const qint64 yuvFrame = kWidth * kHeight * 2;
    IoFaults::watch(folder_.path());
    IoFaults::diskFullAfter(2 * (rawFrame + yuvFrame) + rawFrame / 2);
    startExport(true, true, "10");
    frames(12);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogShown(); }, 5000));

    QCoreApplication::processEvents();
    EXPECT_TRUE(IoFaults::fired());
    IoFaults::stop();
    EXPECT_EQ(QFile(page_->rawFilePath()).size(), 2 * rawFrame);
    EXPECT_EQ(QFile(page_->yuvFilePath()).size(), 2 * yuvFrame);
    writerrow::expectTold(
        prompts_.texts(Kind::Notice),
        QStringList{QStringLiteral("RAW frame export stopped early: 2 of 10 frames saved. The disk is full.\n"
                                   "YUV frame export stopped early: 2 of 10 frames saved. The disk is full.")});
    // The page is ready for the next export.
    prompts_.clear();
    startExport(false, true, "3");
    frames(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogShown(); }, 5000));
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{QStringLiteral("Frame export finished: 3 frames saved.")});
}

WRITER_ROWS(FrameExportDiskRow, {"open__DeviceSdkWrapper__startFrameDump"});

// The camera faults of the matrix besides the stalls and damaged frames
// above: unplugged (the live view closes the channels), asleep for a while,
// a camera call that fails.
TEST_F(FrameExportTest, AnUnpluggedCameraIsNamedAsTheCause)
{
    streaming();
    startExport(true, true, "10");
    frames(4);
    ASSERT_EQ(SIMCAM_Unplug(0), 1);
    // As the live view does when it finds the camera gone: YUV, then RAW.
    sdk().stopFrameDump(DeviceSdkWrapper::kDumpYuv);
    sdk().stopFrameDump(DeviceSdkWrapper::kDumpRaw);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{QStringLiteral("RAW frame export stopped early: 4 of 10 frames saved. The camera was "
                                         "disconnected.\nYUV frame export stopped early: 4 of 10 frames saved. "
                                         "The camera was disconnected.")});
    EXPECT_EQ(QFile(page_->rawFilePath()).size(), 4 * (kWidth * kHeight * 2 + 1368));
}

TEST_F(FrameExportTest, ASleepingCameraIsWaitedForAndTheExportCompletes)
{
    streaming();
    startExport(true, true, "20");
    frames(5);
    held_->fire();
    ASSERT_TRUE(sdk().SetSleepMode(5));
    ASSERT_EQ(SIMCAM_AdvanceTime(1000), 1);
    held_->fire();
    ASSERT_TRUE(sdk().SetSleepMode(4));
    frames(20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogShown(); }, 5000));
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{QStringLiteral("Frame export finished: 20 frames saved.")});
    EXPECT_EQ(QFile(page_->rawFilePath()).size(), 20 * (kWidth * kHeight * 2 + 1368));
}

TEST_F(FrameExportTest, AFailedConnectionCheckStartsNothing)
{
    streaming();
    ASSERT_EQ(SIMCAM_FailNext("Connect", 1, 0), 1);
    startExport(true, true, "10");
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{QStringLiteral("Device is not connect.")});
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(QDir(folder_.path()).entryList(QDir::Files).isEmpty());
    // The next try works.
    prompts_.clear();
    startExport(true, true, "2");
    frames(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogShown(); }, 5000));
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{QStringLiteral("Frame export finished: 2 frames saved.")});
}

}  // namespace
