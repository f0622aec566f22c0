// The live page with a camera that stays connected but stops sending, or
// sends only damaged frames, on the simulated camera's manual clock, which
// the frame worker's clock follows: the video says so, the values go "N/A",
// the capture buttons say why they do nothing, and all comes back by itself
// with whole frames.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

#include "FakeUiPrompts.h"
#include "FireTimer.h"
#include "SimCamera.h"
#include "VideoSurface.h"
#include "core/ConfigManager.h"
#include "core/DeviceSdkWrapper.h"
#include "core/FreeSpaceProbe.h"
#include "core/MetaTypes.h"
#include "core/widgets/QIconTextVBtn.h"
#include "core/widgets/QUnitLabel.h"
#include "video/QLoginSetting.h"
#include "video/QPreviewModuleWidget.h"
#include "video/QVideoPlay.h"
#include "liveview/QVideoPreviewModuleWidget.h"
#include "video/QVideoTemperResult.h"
#include "video/QVideoWndWidget.h"
#include "simcam.h"

namespace {

using Kind = FakeUiPrompts::Kind;
using Page = QVideoPreviewModuleWidget;
constexpr int kWaitMs = 30000;

QString tx(const char* source)
{
    return QCoreApplication::translate("QVideoPreviewModuleWidget", source);
}
// Clear of 0, which means "no frame".
qint64 simulatedTick()
{
    return SIMCAM_Now() + 1000000;
}
qint64 plenty(const QString&)
{
    return qint64(100) << 30;
}
QStringList filesUnder(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    return files;
}
double simValue(const char* key)
{
    double v = -1;
    SIMCAM_GetValue(0, key, &v);
    return v;
}

// How the camera fails while it stays connected, and what the page says.
struct Fault {
    const char* name;
    int streamFault;  // SIMCAM_SetStreamFault's kind; -1: the camera stops sending
    const char* notice;
    bool videoRuns;  // the pictures still come (only their temperatures do not)
};

class LivePageStreamTest : public ::testing::TestWithParam<Fault> {
protected:
    static void SetUpTestSuite() { registerQueuedTypes(); }

    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        FreeSpaceProbe::setSource(&plenty);
        ConfigManager::getInstance().setValue("GeneralConfig", "ManualSnapshotPath", root_.path());
        ConfigManager::getInstance().setValue("GeneralConfig", "ManualRecordPath", root_.path());
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        ASSERT_EQ(SIMCAM_SetFrameSize(0, 160, 120), 1);
        QVideoPlay::setTickSource(&simulatedTick);
        page_ = std::make_unique<Page>();
        page_->resize(1006, 686);
        page_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        emit page_->loginDialog()->sendConncetDeviceSignal(simcamera::firstDevice());
        ASSERT_TRUE(QTest::qWaitFor([&] { return page_->isConnected() && simValue("sinks") >= 1; }, kWaitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return page_->sidePanel()->isEnabled(); }, kWaitMs));
        frames(2);
    }
    void TearDown() override
    {
        page_.reset();
        FreeSpaceProbe::setSource(nullptr);
        QVideoPlay::setTickSource(nullptr);
        DeviceSdkWrapper::getInstance().SetSleepMode(4);
        DeviceSdkWrapper::getInstance().Close();
        SIMCAM_Reset();
    }

    // n frames, the last one through the frame worker.
    void frames(int n)
    {
        const quint64 before = page_->videoPlay()->framesProcessed();
        ASSERT_EQ(SIMCAM_StepFrames(n), 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page_->videoPlay()->framesProcessed() > before; }, kWaitMs));
    }
    // The page's look at the stream, as its timer makes it.
    void check()
    {
        QTimer* timer = page_->findChild<QTimer*>(QStringLiteral("streamCheckTimer"));
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(timer->isActive());
        fireTimer(timer);
    }
    QString videoNotice() const { return page_->videoWnd()->getVideoWnd()->notice(); }
    QString maxValue() const { return page_->maxTemperLabel()->valueLabel()->text(); }
    // The whole picture's maximum in the side panel's table.
    QString tableMax() const
    {
        const QTableWidget* table = page_->sidePanel()->resultTable()->table();
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 1) && table->item(row, 1)->text() == QLatin1String("G"))
                return table->item(row, 2) ? table->item(row, 2)->text() : QString();
        return QString();
    }

    QTemporaryDir root_;
    FakeUiPrompts prompts_;
    std::unique_ptr<Page> page_;
};

TEST_P(LivePageStreamTest, IsToldOnTheVideoValuesAndButtonsAndComesBack)
{
    const Fault& c = GetParam();
    QSignalSpy flowing(page_.get(), &Page::sendStreamFlowingSignal);
    check();
    EXPECT_EQ(videoNotice(), QString());
    EXPECT_EQ(flowing.count(), 0) << "told on a change only";
    page_->setUpdateTemperSlots();
    ASSERT_NE(maxValue(), tx("N/A"));

    // 2001 ms without a whole frame.
    if (c.streamFault < 0) {
        ASSERT_EQ(SIMCAM_SetStreaming(0, 0), 1);
        ASSERT_EQ(SIMCAM_AdvanceTime(2001), 1);
    } else {
        ASSERT_EQ(SIMCAM_SetStreamFault(0, c.streamFault), 1);
        ASSERT_EQ(SIMCAM_StepFrames(51), 1);
    }
    check();
    const QString notice = tx(c.notice);
    EXPECT_EQ(videoNotice(), notice);
    EXPECT_EQ(maxValue(), tx("N/A")) << "no value of an old frame stays on show";
    EXPECT_EQ(tableMax(), QStringLiteral("N/A"));
    ASSERT_EQ(flowing.count(), 1) << "the pages that show values of the frames are told";
    EXPECT_EQ(flowing.takeFirst().at(0).toBool(), false);
    page_->setUpdateTemperSlots();
    EXPECT_EQ(maxValue(), tx("N/A"));

    if (c.videoRuns) frames(1);
    page_->snapshotButton()->click();
    if (c.videoRuns) {
        // The video is there to record; a snapshot would lack the
        // temperatures it is taken for.
        EXPECT_EQ(prompts_.texts(Kind::Notice), (QStringList{notice}));
    } else {
        page_->recordButton()->click();
        EXPECT_EQ(prompts_.texts(Kind::Notice), (QStringList{notice, notice}));
        EXPECT_FALSE(page_->isRecording());
    }
    EXPECT_TRUE(filesUnder(root_.path()).isEmpty());

    // Sleep says so first; the camera still sends its dark frames.
    ASSERT_TRUE(DeviceSdkWrapper::getInstance().SetSleepMode(5));
    page_->setSleepModeRetSlot(true);
    EXPECT_EQ(videoNotice(), QCoreApplication::translate("QVideoWndWidget", "Sleeping"));
    ASSERT_TRUE(DeviceSdkWrapper::getInstance().SetSleepMode(4));
    page_->setSleepModeRetSlot(true);
    EXPECT_EQ(videoNotice(), notice);

    ASSERT_EQ(SIMCAM_SetStreaming(0, 1), 1);
    ASSERT_EQ(SIMCAM_SetStreamFault(0, SIMCAM_FAULT_NONE), 1);
    frames(1);
    check();
    EXPECT_EQ(videoNotice(), QString());
    ASSERT_EQ(flowing.count(), 1);
    EXPECT_EQ(flowing.takeFirst().at(0).toBool(), true);
    page_->setUpdateTemperSlots();
    EXPECT_NE(maxValue(), tx("N/A"));
    EXPECT_NE(tableMax(), QStringLiteral("N/A"));
    prompts_.clear();
    page_->snapshotButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.count(Kind::Toast) > 0; }, kWaitMs));
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LivePageStreamTest,
    ::testing::Values(
        Fault{"StopsSending", -1, "No video: the camera sends no frames", false},
        Fault{"SendsDamagedFrames", SIMCAM_FAULT_YUV_LEN_SHORT,
              "No video: every frame from the camera arrives damaged (51 dropped)", false},
        Fault{"SendsNoRawFrames", SIMCAM_FAULT_RAW_MISSING,
              "No temperatures: the camera sends no temperature data", true},
        Fault{"SendsRawFramesWithoutTheirBlock", SIMCAM_FAULT_RAW_LEN_NO_BLOCK,
              "No temperatures: the camera sends no temperature data", true},
        Fault{"SendsBlocksThatDoNotFit", SIMCAM_FAULT_BLOCK_WIDTH,
              "No temperatures: the camera sends no temperature data", true}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// The stream stalls a moment before Record (the last frame is still recent,
// so the recording starts) and stays stalled until Record again: no file is
// left, and the end says nothing was recorded in a message that stays,
// never the "Recording Finished" toast.
TEST_F(LivePageStreamTest, ARecordingWithoutAFrameLeavesNoFileAndSaysSo)
{
    ASSERT_EQ(SIMCAM_SetStreaming(0, 0), 1);
    ASSERT_EQ(SIMCAM_AdvanceTime(400), 1);
    QSignalSpy endings(page_->videoPlay(), &QVideoPlay::sendRecordEndedSignal);
    page_->recordButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->isRecording(); }, kWaitMs));
    EXPECT_EQ(prompts_.last(Kind::Toast).text, tx("Recording Start"));
    ASSERT_EQ(SIMCAM_AdvanceTime(4600), 1);
    page_->recordButton()->click();
    EXPECT_FALSE(page_->isRecording());
    ASSERT_TRUE(QTest::qWaitFor([&] { return endings.count() == 1; }, kWaitMs));
    QCoreApplication::processEvents();
    const QString nothing = tx("Nothing was recorded: no frame came from the camera in the %1 s from the start to the "
                               "stop. No file was kept.")
                                .arg("4.6");
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{nothing});
    EXPECT_FALSE(prompts_.texts(Kind::Toast).contains(tx("Recording Finished")));
    EXPECT_TRUE(filesUnder(root_.path()).filter(QStringLiteral(".mp4")).isEmpty());
}

// A reconnect after a stall starts clean: the notice goes with the camera
// and does not come back with the next one.
TEST_F(LivePageStreamTest, DisconnectClearsTheNoticeAndAReconnectStartsClean)
{
    ASSERT_EQ(SIMCAM_SetStreaming(0, 0), 1);
    ASSERT_EQ(SIMCAM_AdvanceTime(2001), 1);
    check();
    ASSERT_FALSE(videoNotice().isEmpty());
    QSignalSpy flowing(page_.get(), &Page::sendStreamFlowingSignal);
    ASSERT_TRUE(DeviceSdkWrapper::getInstance().Close());
    page_->setDevDisconnectRetSlot(true);
    EXPECT_EQ(videoNotice(), QString());
    ASSERT_EQ(flowing.count(), 1) << "no stall is left behind with the camera";
    EXPECT_EQ(flowing.takeFirst().at(0).toBool(), true);
    EXPECT_FALSE(page_->findChild<QTimer*>(QStringLiteral("streamCheckTimer"))->isActive());

    ASSERT_EQ(SIMCAM_SetStreaming(0, 1), 1);
    emit page_->loginDialog()->sendConncetDeviceSignal(simcamera::firstDevice());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->isConnected() && simValue("sinks") >= 1; }, kWaitMs));
    frames(1);
    check();
    EXPECT_EQ(videoNotice(), QString());
}

}  // namespace
