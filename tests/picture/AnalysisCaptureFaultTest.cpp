// The heat-map capture of the analysis window against the camera's faults,
// in the main window with the simulated camera on its manual clock (the
// frame worker's clock follows it): a stalled stream, damaged frames of each
// kind (all of them, and one in ten), a frame-size change, sleep, an unplug
// and each camera call of the capture failing. After each: the capture took
// a new picture and opened it, or it said why not in a message that stays;
// the picture open before and its file are as they were; nothing is left in
// the snapshot folder but whole snapshots; the window goes on answering.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FakeUiPrompts.h"
#include "SimCamera.h"
#include "core/CameraRefusal.h"
#include "core/ConfigManager.h"
#include "core/DeviceSdkWrapper.h"
#include "core/FreeSpaceProbe.h"
#include "core/MetaTypes.h"
#include "core/ThermalImageData.h"
#include "core/widgets/QIconTextCtrlBtn.h"
#include "core/widgets/QIconTextHBtn.h"
#include "liveview/QVideoPreviewModuleWidget.h"
#include "picture/QHotImageCtrl.h"
#include "picture/QHotImageModule.h"
#include "shell/MainWindow.h"
#include "shell/QCtrlModuleWidget.h"
#include "simcam.h"
#include "video/QLoginSetting.h"
#include "video/QVideoPlay.h"

namespace {

using Kind = FakeUiPrompts::Kind;
using Page = QVideoPreviewModuleWidget;
constexpr int kWaitMs = 30000;
constexpr int kModulePicture = 4;

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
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
double simValue(const char* key)
{
    double v = -1;
    SIMCAM_GetValue(0, key, &v);
    return v;
}
QString live(const char* source)
{
    return QCoreApplication::translate("QVideoPreviewModuleWidget", source);
}
QString analysis(const char* source)
{
    return QCoreApplication::translate("QHotImageCtrl", source);
}
QByteArray digest(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

class AnalysisCaptureFaultTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { registerQueuedTypes(); }

    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        FreeSpaceProbe::setSource(&plenty);
        ConfigManager::getInstance().setTemperUnitCache(0);
        ConfigManager::getInstance().setValue("GeneralConfig", "ManualSnapshotPath", snapFolder());
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        ASSERT_EQ(SIMCAM_SetFrameSize(0, 160, 120), 1);
        QVideoPlay::setTickSource(&simulatedTick);
        window_ = std::make_unique<MainWindow>();
        window_->setFixedSize(1080, 720);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        connectCamera();
        QTest::mouseClick(window_->ctrlModule()->entry(kModulePicture), Qt::LeftButton);
        ASSERT_TRUE(ctrl()->isVisible());
    }
    void TearDown() override
    {
        window_.reset();
        FreeSpaceProbe::setSource(nullptr);
        QVideoPlay::setTickSource(nullptr);
        sdk().SetSleepMode(4);
        sdk().Close();
        SIMCAM_Reset();
        ThermalImageData::getInstance().freePic();
    }

    QString snapFolder() const { return root_.path() + "/snap"; }
    Page* livePage() const { return window_->videoPreview(); }
    QHotImageCtrl* ctrl() const { return window_->hotImageModule()->hotImageCtrl(); }

    void connectCamera()
    {
        emit livePage()->loginDialog()->sendConncetDeviceSignal(simcamera::firstDevice());
        ASSERT_TRUE(QTest::qWaitFor([&] { return livePage()->isConnected() && simValue("sinks") >= 1; }, kWaitMs));
        frames(2);
        // The camera's global parameters, as the live rule page keeps them:
        // a snapshot carries them.
        USBSDK_GlobalTemperParam global{};
        ASSERT_NE(USBSDK_GetCommonTemperParam(&global), 0);
        ASSERT_EQ(ThermalImageData::getInstance().setDevGlobalRuleConfig(&global), 0);
    }
    // n frames, the last one through the frame worker.
    void frames(int n)
    {
        const quint64 before = livePage()->videoPlay()->framesProcessed();
        ASSERT_EQ(SIMCAM_StepFrames(n), 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return livePage()->videoPlay()->framesProcessed() > before; }, kWaitMs));
    }
    // n frames of which every tenth has the fault, the others whole: the
    // camera's own for the kinds it spoils one in ten of, else one frame in
    // ten spoilt by hand.
    void oneInTen(int fault, int n)
    {
        if (fault == SIMCAM_FAULT_ZERO_SIZE_EVERY10 || fault == SIMCAM_FAULT_NULL_YUV_EVERY10) {
            ASSERT_EQ(SIMCAM_SetStreamFault(0, fault), 1);
            ASSERT_EQ(SIMCAM_StepFrames(n), 1);
        } else {
            for (int i = 0; i < n; ++i) {
                ASSERT_EQ(SIMCAM_SetStreamFault(0, i % 10 == 9 ? fault : SIMCAM_FAULT_NONE), 1);
                ASSERT_EQ(SIMCAM_StepFrames(1), 1);
            }
        }
        ASSERT_EQ(SIMCAM_SetStreamFault(0, SIMCAM_FAULT_NONE), 1);
        frames(1);
    }
    // Every file below the snapshot folder, hidden ones included.
    QStringList snapshots() const
    {
        QStringList files;
        QDirIterator it(snapFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next();
        files.sort();
        return files;
    }
    // Clicks the export button and waits for what the capture says: the
    // picture opened, or the message that says why not.
    void capture()
    {
        prompts_.clear();
        QTest::mouseClick(ctrl()->heatMapExportButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return prompts_.count(Kind::Notice) > 0 || prompts_.count(Kind::Toast) > 0; }, kWaitMs));
        // What a queued answer may still bring.
        livePage()->videoPlay()->waitForSnapshots();
        for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
    }

    QTemporaryDir root_;
    FakeUiPrompts prompts_;
    std::unique_ptr<MainWindow> window_;
};

// What the capture must do under a fault.
enum class Outcome {
    Taken,    // a new snapshot, opened, "Export heat map success"
    Refused,  // the message `told`, nothing written, the open picture kept
    // As Refused, in words of the frame intake's own: a message that stays
    // and is not the success.
    Failed,
};

struct Case {
    const char* name;
    std::function<void(AnalysisCaptureFaultTest&)> fault;
    Outcome outcome;
    std::function<QString(AnalysisCaptureFaultTest&)> told;  // for Refused
    std::function<void(AnalysisCaptureFaultTest&)> mend;     // whole frames again
};

class CaptureFaults : public AnalysisCaptureFaultTest {
public:
    void allFrames(int fault)
    {
        ASSERT_EQ(SIMCAM_SetStreamFault(0, fault), 1);
        // Past the span after which a stream without a whole frame is judged.
        ASSERT_EQ(SIMCAM_StepFrames(60), 1);
        QCoreApplication::processEvents();
    }
    QString damagedText()
    {
        return Page::streamProblemText(StreamWatch::kDamaged, livePage()->videoPlay()->damagedFrames());
    }
    void wholeAgain()
    {
        ASSERT_EQ(SIMCAM_SetStreamFault(0, SIMCAM_FAULT_NONE), 1);
        ASSERT_EQ(SIMCAM_SetStreaming(0, 1), 1);
        frames(2);
    }
    void runCase(const Case& c);
};

void CaptureFaults::runCase(const Case& c)
{
    ThermalImageData& store = ThermalImageData::getInstance();
    const QString open = store.getPicPath();
    const QByteArray openBytes = digest(open);
    const QStringList before = snapshots();
    c.fault(*this);
    capture();
    if (c.outcome == Outcome::Taken) {
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{analysis("Export heat map success")});
        const QStringList after = snapshots();
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_NE(store.getPicPath(), open);
        EXPECT_TRUE(after.contains(store.getPicPath()));
    } else {
        const QStringList notices = prompts_.texts(Kind::Notice);
        if (c.outcome == Outcome::Refused) {
            EXPECT_EQ(notices, QStringList{c.told(*this)}) << "told in a message that stays";
        }
        EXPECT_EQ(notices.size(), 1) << "told in a message that stays";
        EXPECT_FALSE(notices.contains(analysis("Export heat map success")));
        EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        EXPECT_EQ(snapshots(), before) << "no picture of an old frame, nothing half-made";
        EXPECT_EQ(store.getPicPath(), open) << "the open picture stays";
    }
    EXPECT_EQ(digest(open), openBytes) << "the picture open before is as it was";
    c.mend(*this);
    // The window answers, and the capture works again once whole frames come.
    capture();
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{analysis("Export heat map success")});
}

TEST_F(CaptureFaults, EachStreamFaultTakesAWholeNewPictureOrSaysWhyNot)
{
    capture();
    ASSERT_EQ(prompts_.texts(Kind::Notice), QStringList{analysis("Export heat map success")});
    ASSERT_EQ(snapshots().size(), 1);

    using T = AnalysisCaptureFaultTest;
    const auto noFrames = [](T&) { return live("No video: the camera sends no frames"); };
    const auto damaged = [](T& t) { return static_cast<CaptureFaults&>(t).damagedText(); };
    const auto whole = [](T& t) { static_cast<CaptureFaults&>(t).wholeAgain(); };
    const auto all = [](int fault) { return [fault](T& t) { static_cast<CaptureFaults&>(t).allFrames(fault); }; };
    const auto tenth = [](int fault) { return [fault](T& t) { t.oneInTen(fault, 30); }; };
    const std::vector<Case> cases = {
        {"stream stalled 5 s",
         [](T&) {
             ASSERT_EQ(SIMCAM_SetStreaming(0, 0), 1);
             ASSERT_EQ(SIMCAM_AdvanceTime(5000), 1);
         },
         Outcome::Refused, noFrames, whole},
        {"stream stalled 1 s", [](T&) {
             ASSERT_EQ(SIMCAM_SetStreaming(0, 0), 1);
             ASSERT_EQ(SIMCAM_AdvanceTime(1000), 1);
         },
         Outcome::Taken, nullptr, whole},
        {"every frame short", all(SIMCAM_FAULT_YUV_LEN_SHORT), Outcome::Refused, damaged, whole},
        {"every frame without raw data", all(SIMCAM_FAULT_RAW_MISSING), Outcome::Failed, nullptr, whole},
        {"every frame without its block", all(SIMCAM_FAULT_RAW_LEN_NO_BLOCK), Outcome::Failed, nullptr, whole},
        {"every frame with a wrong block", all(SIMCAM_FAULT_BLOCK_WIDTH), Outcome::Failed, nullptr, whole},
        {"one in ten without raw data", tenth(SIMCAM_FAULT_RAW_MISSING), Outcome::Taken, nullptr, whole},
        {"one in ten short", tenth(SIMCAM_FAULT_YUV_LEN_SHORT), Outcome::Taken, nullptr, whole},
        {"one in ten without its block", tenth(SIMCAM_FAULT_RAW_LEN_NO_BLOCK), Outcome::Taken, nullptr, whole},
        {"one in ten with a wrong block", tenth(SIMCAM_FAULT_BLOCK_WIDTH), Outcome::Taken, nullptr, whole},
        {"one in ten without size", tenth(SIMCAM_FAULT_ZERO_SIZE_EVERY10), Outcome::Taken, nullptr, whole},
        {"one in ten without a picture", tenth(SIMCAM_FAULT_NULL_YUV_EVERY10), Outcome::Taken, nullptr, whole},
        {"frame size changed",
         [](T& t) {
             ASSERT_EQ(SIMCAM_SetFrameSize(0, 256, 192), 1);
             t.frames(3);
         },
         Outcome::Taken, nullptr, whole},
        {"camera asleep", [](T&) { ASSERT_TRUE(sdk().SetSleepMode(5)); }, Outcome::Refused,
         [](T&) { return live("Device is sleeping"); },
         [](T& t) {
             ASSERT_TRUE(sdk().SetSleepMode(4));
             static_cast<CaptureFaults&>(t).wholeAgain();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runCase(c);
        if (HasFatalFailure()) return;
    }
}

}  // namespace

namespace {

// Each camera call the capture makes, failing once: the calls logged while
// a capture runs, and the status queries the export button asks first.
TEST_F(CaptureFaults, EachCameraCallOfTheCaptureFailingIsToldAndLeavesNothing)
{
    capture();
    ASSERT_EQ(prompts_.texts(Kind::Notice), QStringList{analysis("Export heat map success")});
    SIMCAM_ClearCallLog();
    capture();
    ASSERT_EQ(prompts_.texts(Kind::Notice), QStringList{analysis("Export heat map success")});
    std::vector<SIMCAM_CallRecord> log(4096);
    int total = 0;
    SIMCAM_GetCallLog(log.data(), int(log.size()), &total, nullptr);
    std::set<std::string> calls{"USBSDK_Connect", "USBSDK_GetShutterStatus"};
    for (int i = 0; i < total && i < int(log.size()); ++i) calls.insert(log[size_t(i)].function);

    ThermalImageData& store = ThermalImageData::getInstance();
    for (const std::string& call : calls) {
        SCOPED_TRACE(call);
        const QString open = store.getPicPath();
        const QByteArray openBytes = digest(open);
        const QStringList before = snapshots();
        ASSERT_EQ(SIMCAM_FailNext(call.c_str(), 1, 0), 1);
        capture();
        ASSERT_EQ(SIMCAM_FailNext(call.c_str(), 0, 0), 1);
        const QStringList notices = prompts_.texts(Kind::Notice);
        ASSERT_EQ(notices.size(), 1) << "told in a message that stays";
        if (notices.first() == analysis("Export heat map success")) {
            EXPECT_EQ(snapshots().size(), before.size() + 1);
            EXPECT_NE(store.getPicPath(), open);
        } else {
            EXPECT_EQ(snapshots(), before) << "nothing half-made: " << notices.first().toStdString();
            EXPECT_EQ(store.getPicPath(), open);
        }
        EXPECT_EQ(digest(open), openBytes);
        wholeAgain();
    }
    capture();
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{analysis("Export heat map success")});
}

// Unplugged: the capture writes nothing, at once and at every try (the page
// goes on answering), before and after the live page has taken the camera's
// removal in. The first try is the news of the loss, told as the removal,
// once: the removal notice does not follow; later tries say the camera is
// not connected.
TEST_F(CaptureFaults, AnUnpluggedCameraIsToldAndLeavesNothing)
{
    capture();
    ASSERT_EQ(prompts_.texts(Kind::Notice), QStringList{analysis("Export heat map success")});
    ThermalImageData& store = ThermalImageData::getInstance();
    const QString open = store.getPicPath();
    const QByteArray openBytes = digest(open);
    const QStringList before = snapshots();
    ASSERT_EQ(SIMCAM_Unplug(0), 1);
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        prompts_.clear();
        QTest::mouseClick(ctrl()->heatMapExportButton(), Qt::LeftButton);
        livePage()->videoPlay()->waitForSnapshots();
        for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
        EXPECT_EQ(prompts_.texts(Kind::Notice),
                  QStringList{attempt == 0 ? CameraRefusal::lostText() : analysis("Device is not connect.")})
            << "one loss, one message";
        EXPECT_EQ(snapshots(), before);
        EXPECT_EQ(store.getPicPath(), open);
        EXPECT_EQ(digest(open), openBytes);
        ASSERT_EQ(SIMCAM_AdvanceTime(1000), 1);
    }
}

}  // namespace
