// The blackbody correction dialog over the simulated camera's live video,
// refreshed by a worker, the wait over, a balanced camera and a qualified
// drift check, saved as PNG files for a look (CI runs this under Xvfb), in
// English and in Chinese, every text whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QTest>
#include <QTranslator>

#include "CorrectionTestSupport.h"
#include "FakeUiPrompts.h"
#include "ScreenshotTexts.h"
#include "SimCamera.h"
#include "VideoSurface.h"
#include "camsdk.h"
#include "simcam.h"
#include "advanced/AdvancedRelays.h"
#include "advanced/QNUCDlg.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "shell/StartUp.h"
#include "video/QVideoWndWidget.h"

using namespace correctiontest;

namespace {

using D = QNUCDlg;

TEST(NucDlgScreenshot, TheDialogOverLiveVideoInBothLanguages)
{
    ASSERT_TRUE(prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance())));
    registerQueuedTypes();
    const QString folder = QString(CALIDRA_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    // Runs the whole scene twice, English first, then Chinese. Each pass resets the simulated
    // camera and opens it again, so neither screenshot carries state from the other. SCOPED_TRACE
    // tells which language a failure came from.
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english);
        SIMCAM_Reset();
        SIMCAM_SetClockMode(1);
        ASSERT_EQ(SIMCAM_SetFrameSize(0, 160, 120), 1);
        setFullProfile();
        ASSERT_TRUE(simcamera::openFirst());
        // The simulated camera reports equilibrium, a uniformity of 0.1 and environment 0. This
        // gives the balance and uniformity checks clicked below real answers to show.
        SIMCAM_SetValue(0, "balanced", 1);
        SIMCAM_SetValue(0, "uniformity", 0.1);
        SIMCAM_SetValue(0, "sffcEnvironment", 0);
        ASSERT_EQ(USBSDK_SetTemperDriftSwitch(1), 1);

        QTranslator catalogue;
        ASSERT_TRUE(
            catalogue.load(english ? ":/Translation/Translation/vxt_en.qm" : ":/Translation/Translation/vxt_zh.qm"));
        // The translator is installed before the dialog is built, so its texts come up in this
        // pass's language. It is removed only after the inner scope has destroyed the widgets.
        QApplication::installTranslator(&catalogue);
        {
            FakeUiPrompts prompts;
            // The worker is declared before the host and the dialog. In reverse destruction order
            // the dialog therefore goes first, while the worker it is connected to still exists.
            WorkerThread worker;
            // The advanced page's area below its button bar.
            QWidget host;
            host.setObjectName(QStringLiteral("functionWidget"));
            host.setAttribute(Qt::WA_StyledBackground);
            host.resize(1178, 825);
            // The dialog is a child of the host and covers its whole area. host.grab() then
            // captures it as the advanced page would show it.
            D dialog(&host);
            dialog.setGeometry(0, 0, 1178, 825);
            {
                using W = QDevCommExec;
                D* d = &dialog;
                W* w = worker.worker();
// UP connects each dialog request signal to the worker slot of the same row; qOverload picks the
// signal overload with the listed parameter types. DOWN connects each worker answer to the dialog
// slot of that row.
#define UP(name, slot, params) QObject::connect(d, qOverload<CALIDRA_PARAMS params>(&D::name), w, &W::slot);
#define DOWN(name, slot, params) QObject::connect(w, &W::name, d, &D::slot);
                CALIDRA_NUCDLG_REQUESTS(UP)
                CALIDRA_NUCDLG_ANSWERS(DOWN)
                CALIDRA_DELTAB_REQUESTS(UP)
                CALIDRA_DELTAB_ANSWERS(DOWN)
#undef DOWN
#undef UP
            }
            host.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
            dialog.showNUCDlg();
            // The show-time refresh is complete once the wait status prompt is closed.
            ASSERT_TRUE(waitFor([&] { return !prompts.last(FakeUiPrompts::Kind::WaitStatus).shown; }));
            // With Enable unchecked, Reset ends the wait at once and unlocks the balance check.
            dialog.enableCheckBox()->setChecked(false);
            dialog.resetButton()->click();
            dialog.balanceCheckButton()->click();
            dialog.uniformityCheckButton()->click();
            // The drift switch read back on, and its reads answered.
            ASSERT_TRUE(waitFor([&] { return dialog.driftOpenRadio()->isChecked(); }));
            QTest::qWait(50);
            QCoreApplication::processEvents();
            // Feeds the status byte that the drift tests read as a qualified check, so the drift
            // section shows a checked state.
            dialog.getDeltaBResultRetSlot(true, 0x32, 0);
            const VideoSurface* surface = dialog.videoWindow()->getVideoWnd();
            // Waits until more than three frames are shown, so the grab holds a picture rather
            // than an empty surface.
            ASSERT_TRUE(driveUntil([&] { return surface->framesShown() > 3; }, 40, 200));
            QTest::qWait(50);
            const QImage image = host.grab().toImage();
            EXPECT_TRUE(image.save(folder + QStringLiteral("/nuc_dialog_%1.png").arg(english ? "en" : "zh")));
            // Checks that every visible text fits its widget whole, in this pass's language.
            expectTextsFit(&dialog, visibleTexts(&dialog));
            dialog.hide();
        }
        QApplication::removeTranslator(&catalogue);
        // Closes the camera so the next pass's reset and open start from no device.
        DeviceSdkWrapper::getInstance().Close();
    }
}

}  // namespace
