// The loss of the camera in the middle of work that waits on it: every wait
// dialog of the program open at that moment closes, a calibration's run
// ends and can be run again with the next camera, and the loss is told in
// one message that names what ended with it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include "ConnectedMainWindow.h"
#include "FakeUiPrompts.h"
#include "SimCamera.h"
#include "calibration/QImageCorrectModule.h"
#include "calibration/QNUCWidget.h"
#include "calibration/QTempCaliModule.h"
#include "core/CameraRefusal.h"
#include "core/ConfigManager.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "core/ThermalImageData.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "liveview/QVideoPreviewModuleWidget.h"
#include "shell/MainWindow.h"
#include "simcam.h"
#include "video/QLoginSetting.h"
#include "video/QPreviewModuleWidget.h"
#include "video/QSecondCalibration.h"
#include "video/QSecondCalibrationProcessDlg.h"

namespace {

using Kind = FakeUiPrompts::Kind;

constexpr int kWaitMs = 30000;
// The removal check runs 3000 ms after the system's notice.
constexpr int kRemovalWaitMs = 10000;

class ProcedureLoss : public ConnectedMainWindow {
protected:
    void SetUp() override
    {
        ConnectedMainWindow::SetUp();
        connectionDone();
    }
    // The connection's own wait is over: what follows is the test's.
    void connectionDone()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !live()->loadingDlg()->isWaiting(); }, kWaitMs));
    }
    void unplug()
    {
        ASSERT_EQ(SIMCAM_Unplug(0), 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !live()->isConnected(); }, kRemovalWaitMs));
        QTest::qWait(300);
    }
};

// Whatever a wait dialog waits for, its answer will not come from a camera
// that is gone: each open one closes. The dialogs are found in the window,
// so a page's new one is in this row the moment it exists.
TEST_F(ProcedureLoss, EveryWaitDialogOpenWhenTheCameraGoesCloses)
{
    const QList<QLoadingMsgDlg*> waits = window_->findChildren<QLoadingMsgDlg*>();
    ASSERT_GE(waits.size(), 15) << "the wait dialogs of every page";
    for (QLoadingMsgDlg* wait : waits) UiPrompts::instance().waitStatus(wait, true);
    prompts_.clear();
    ASSERT_NO_FATAL_FAILURE(unplug());
    for (QLoadingMsgDlg* wait : waits) {
        QString path;
        for (QObject* o = wait->parent(); o; o = o->parent()) path.prepend(o->metaObject()->className() + QString("/"));
        EXPECT_FALSE(wait->isWaiting()) << path.toStdString();
    }
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{CameraRefusal::lostText()}) << "one loss, one message";
}

// A second calibration's run whose progress answers are still on their way
// when the camera goes: the run ends with it, its dialog and poll go, and
// the removal names it. With the camera back, a new run starts.
TEST_F(ProcedureLoss, ASecondCalibrationRunEndsWithItsCameraAndRunsAgainWithTheNext)
{
    QSecondCalibration* page = live()->tempCaliModule()->secondCalibrationPage();
    auto startRun = [&] {
        ASSERT_EQ(SIMCAM_SetValue(0, "balanced", 1), 1);
        page->refreshDeviceSupport();
        prompts_.answers.enqueue(true);
        QTest::mouseClick(page->button(QSecondCalibration::SetCalibrationRectButton), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [] {
                const auto rules = ThermalImageData::getInstance().getDevRuleList();
                return rules && rules->size() == 2;
            },
            kWaitMs));
        QTest::mouseClick(page->button(QSecondCalibration::CalibrateButton), Qt::LeftButton);
        ASSERT_TRUE(page->processDialog()->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->progressTimer()->isActive(); }, kWaitMs));
    };
    ASSERT_NO_FATAL_FAILURE(startRun());
    // The progress answers are held back: the loss is found first.
    page->progressTimer()->stop();
    prompts_.clear();
    ASSERT_NO_FATAL_FAILURE(unplug());
    EXPECT_FALSE(page->processDialog()->isVisible());
    EXPECT_FALSE(page->progressTimer()->isActive());
    const QString ended = QCoreApplication::translate("QVideoPreviewModuleWidget", "Stopped with it: %1.")
                              .arg(QCoreApplication::translate("QSecondCalibration", "the second calibration"));
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{CameraRefusal::lostText() + "\n" + ended});

    ASSERT_EQ(SIMCAM_Replug(0), 1);
    ASSERT_NO_FATAL_FAILURE(connectCamera());
    ASSERT_NO_FATAL_FAILURE(connectionDone());
    prompts_.clear();
    ASSERT_NO_FATAL_FAILURE(startRun());
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
}

// A NUC collection between its two blackbodies, with no wait up: the
// camera gone takes it back to its first step, and the removal says so.
TEST_F(ProcedureLoss, ANucCollectionBetweenItsBlackbodiesEndsWithItsCamera)
{
    QNUCWidget* nuc = live()->imageCorrectModule()->nucPage();
    nuc->refreshPage();
    // The page's reads answered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !nuc->busyDialog()->isWaiting(); }, kWaitMs));
    QTest::mouseClick(nuc->startButton(), Qt::LeftButton);
    ASSERT_EQ(nuc->nucStep(), QNUCWidget::NucBlackOne);
    QTest::mouseClick(nuc->startButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return nuc->nucStep() == QNUCWidget::NucBlackTwo; }, kWaitMs));
    prompts_.clear();
    ASSERT_NO_FATAL_FAILURE(unplug());
    EXPECT_EQ(nuc->nucStep(), QNUCWidget::NucIdle);
    const QString ended = QCoreApplication::translate("QVideoPreviewModuleWidget", "Stopped with it: %1.")
                              .arg(QCoreApplication::translate("QNUCWidget", "the NUC collection"));
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{CameraRefusal::lostText() + "\n" + ended});
}

}  // namespace
