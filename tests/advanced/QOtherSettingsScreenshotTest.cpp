// The factory settings page filled from the simulated camera, saved as PNG
// files for a look (CI runs this under Xvfb), in English and in Chinese:
// both part numbers and the spot markers read back, a NUC folder chosen,
// every text whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTranslator>


#include "CorrectionTestSupport.h"
#include "FakeUiPrompts.h"
#include "ScreenshotTexts.h"
#include "SimCamera.h"
#include "advanced/QOtherSettings.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "core/QDevCommExec.h"
#include "shell/StartUp.h"
#include "core/widgets/QSelLineEdit.h"

using namespace correctiontest;

namespace {

using S = QOtherSettings;
using W = QDevCommExec;

// Done once for each language: a fresh simulated camera with its hot marker on, the page placed in
// a host that stands for the main window's module column, then a wait until the part number and
// the hot marker have been read back before the grab.
TEST(OtherSettingsScreenshot, FilledFromTheCameraInBothLanguages)
{
    ASSERT_TRUE(prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance())));
    registerQueuedTypes();
    const QString folder = QString(CALIDRA_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english);
        // Reset and opened again on each pass, so both pictures start from the same camera state.
        SIMCAM_Reset();
        ASSERT_TRUE(simcamera::openFirst());
        // The camera's hot marker is switched on here, so the page's hot spot box is expected to
        // come back ticked.
        ASSERT_TRUE(USBSDK_SetHotAndColdPointSwitch(S::kHotSpot, 1));
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(english ? ":/Translation/Translation/vxt_en.qm"
                                           : ":/Translation/Translation/vxt_zh.qm"));
        QApplication::installTranslator(&catalogue);
        {
            FakeUiPrompts prompts;
            WorkerThread worker;
            // The advanced page's area below its button bar, in the main
            // window's module column.
            QWidget host;
            // The object name and a styled background let the program's style sheet paint the host
            // as it paints that area in the main window.
            host.setObjectName(QStringLiteral("functionWidget"));
            host.setAttribute(Qt::WA_StyledBackground);
            host.resize(682, 551);
            // The page is a child of the host and sized to it; the host is what gets grabbed, so
            // its background shows around the page.
            S page(&host);
            page.resize(host.size());
            // Two round trips through the worker: device information, and the CVBS spot markers.
            QObject::connect(&page, &S::sendGetDeviceInformationSignal, worker.worker(),
                             &W::getAdvanceDeviceInformationSlot);
            QObject::connect(worker.worker(), &W::sendGetAdvanceDeviceInformationRetSignal, &page,
                             &S::getDeviceInformationRetSlot);
            QObject::connect(&page, &S::sendGetCVBSSpotsSignal, worker.worker(), &W::getCVBSSpotsSlot);
            QObject::connect(worker.worker(), &W::sendGetCVBSSpotsRetSignal, &page, &S::getCVBSSpotsRetSlot);
            // The NUC folder is set by hand, so the path field shows a chosen folder in the
            // picture.
            page.nucBackupPathEdit()->setText(QDir::homePath() + QStringLiteral("/NUC"));
            host.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
            // Showing the host makes the page ask for its reads; this waits for both answers to
            // have reached the page.
            ASSERT_TRUE(waitFor([&] {
                return page.partNumberEdit()->text() == QStringLiteral("SIM-MPN-0001") &&
                       page.spotCheckBox(S::kHotSpot)->isChecked();
            }));
            // A short extra wait lets the last answers repaint before the grab.
            QTest::qWait(50);
            const QImage image = host.grab().toImage();
            EXPECT_TRUE(image.save(folder + QStringLiteral("/other_settings_%1.png").arg(english ? "en" : "zh")));
            // The device part, the other part number, is checked here as read from the camera.
            EXPECT_EQ(page.devicePartEdit()->text(), QStringLiteral("SIM-PN-0001"));
            expectTextsFit(&page, visibleTexts(&page));
        }
        QApplication::removeTranslator(&catalogue);
        // The camera is closed on each pass and opened again at the top of the next.
        DeviceSdkWrapper::getInstance().Close();
    }
}

}  // namespace
