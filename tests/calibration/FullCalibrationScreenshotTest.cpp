// The full calibration page on its own and its "Temp Params" dialog filled
// from the simulated camera after a collection, saved as PNG files for a
// look (CI runs this under Xvfb), in English and in Chinese; the texts of
// both whole, the dialog's tab titles too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

#include <memory>

#include "FakeUiPrompts.h"
#include "FullCalibrationTestSupport.h"
#include "ScreenshotPixels.h"
#include "ScreenshotTexts.h"
#include "SimCamera.h"
#include "simcam.h"
#include "core/DeviceCommandRecords.h"
#include "core/DeviceSdkWrapper.h"
#include "shell/StartUp.h"
#include "calibration/QFullCalibration.h"
#include "calibration/QFullCalibrationCollectTableDlg.h"

namespace {

using namespace fullcaltest;
using Dlg = QFullCalibrationCollectTableDlg;

// The program's catalogue of a language, installed while it lives.
struct Language {
    explicit Language(bool chinese)
    {
        catalogue.load(chinese ? ":/Translation/Translation/vxt_zh.qm" : ":/Translation/Translation/vxt_en.qm");
        QCoreApplication::installTranslator(&catalogue);
    }
    ~Language() { QCoreApplication::removeTranslator(&catalogue); }
    QTranslator catalogue;
};

// The program's 9 pt text as a 96 dpi screen draws it, 12 pixels, whatever
// the screen of the test run, while it lives.
struct ProgramFont {
    ProgramFont() : saved(QApplication::font())
    {
        QFont font = saved;
        font.setPixelSize(12);
        QApplication::setFont(font);
    }
    ~ProgramFont() { QApplication::setFont(saved); }
    QFont saved;
};

QImage save(QWidget* w, const QString& name)
{
    QTest::qWait(100);
    const QImage image = w->grab().toImage();
    const QString folder = QString(CALIDRA_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + "/" + name));
    return image;
}

TEST(FullCalibrationScreenshot, PageAndTempParamsInBothLanguages)
{
    ASSERT_TRUE(prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance())));
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese);
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        ASSERT_TRUE(simcamera::openFirst());
        // A collection of the current gear, finished on the clock.
        ASSERT_TRUE(setLiveRules({kRect, kRect}));
        USBSDK_Rules rules{};
        ASSERT_TRUE(DeviceCommandRecords::fullCalibrationRects(liveRuleCopy(), &rules));
        ASSERT_EQ(USBSDK_SetFullCalibrationRECT(rules), 1);
        ASSERT_EQ(USBSDK_SetFullCalibrationCollect(), 1);
        SIMCAM_AdvanceTime(6000);

        Language language(chinese);
        ProgramFont font;
        const QString suffix = chinese ? "zh" : "en";
        FakeUiPrompts prompts;
        {
            // The page as wide as the calibration module's column.
            QFullCalibration page;
            page.setStyleSheet("QFullCalibration{background-color:#3c3e39;}");
            page.setAttribute(Qt::WA_StyledBackground);
            page.resize(254, 720);
            page.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
            page.refreshDeviceSupport();
            save(&page, QString("full_calibration_page_%1.png").arg(suffix));
            expectTextsFit(&page, visibleTexts(&page));

            page.button(QFullCalibration::CollectTableButton)->click();
            Dlg* dialog = page.collectTableDialog();
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isLoading(); }, 30000));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
            for (Dlg::Tab tab : {Dlg::CollectConfigTab, Dlg::CavityTempTab, Dlg::GearLow1Tab}) {
                dialog->tabWidget()->setCurrentIndex(tab);
                const QImage image = save(dialog, QString("full_calibration_temp_params_%1_%2.png").arg(tab).arg(suffix));
                EXPECT_GT(distinctColours(image, image.rect()), 4);
                expectTextsFit(dialog, visibleTexts(dialog));
            }
            dialog->close();
        }
        clearLiveRules();
        DeviceSdkWrapper::getInstance().Close();
    }
}

}  // namespace
