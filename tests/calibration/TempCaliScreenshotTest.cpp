// Module 7 in the main window over the simulated camera, saved as PNG files
// for a look (CI runs this under Xvfb): the second calibration and the full
// calibration page open in English and in Chinese, with what the camera
// answered, every text whole and inside the module.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QRadioButton>
#include <QTest>

#include "ConfigManager.h"
#include "CorrectionTestSupport.h"
#include "DeviceSdkWrapper.h"
#include "FakeUiPrompts.h"
#include "MainWindow.h"
#include "QFullCalibration.h"
#include "QGainModeSwitch.h"
#include "QIconTextRBtn.h"
#include "QPreviewModuleWidget.h"
#include "QSecondCalibration.h"
#include "QTempCaliModule.h"
#include "QVideoPreviewModuleWidget.h"
#include "ScreenshotPixels.h"
#include "ScreenshotTexts.h"
#include "SimCamera.h"
#include "StartUp.h"
#include "camsdk.h"

using namespace correctiontest;

namespace {

using Kind = FakeUiPrompts::Kind;
using M = QTempCaliModule;

struct Shot {
    M::Page page;
    const char* file;
};
const Shot kShots[] = {{M::SecondCalibrationPage, "second"}, {M::FullCalibrationPage, "full"}};

// The main window with the camera connected and module 7 shown.
struct CalibrationModuleWindow {
    explicit CalibrationModuleWindow(int language) : language(chooseCamera(language))
    {
        QDir().mkpath(folder);
        window.show();
        page = window.videoPreview();
        module = page->tempCaliModule();
    }
    ~CalibrationModuleWindow() { DeviceSdkWrapper::getInstance().Close(); }

    static int chooseCamera(int language)
    {
        SIMCAM_Reset();
        setFullProfile();
        ConfigManager::getInstance().setLanguage(language);
        return language;
    }

    bool connectAndShow()
    {
        if (!QTest::qWaitForWindowExposed(&window)) return false;
        page->setConnectDeviceSlot(simcamera::firstDevice());
        if (!QTest::qWaitFor([&] { return page->isConnected() && page->sidePanel()->isEnabled(); }, 8000)) return false;
        window.setModuleShow(7);
        QRadioButton* low = module->gainModePage()->modeButton(QGainModeSwitch::LowTemperMode);
        return QTest::qWaitFor([&] { return low->isChecked(); }, 5000);
    }

    QImage shot(const QString& name)
    {
        QTest::qWait(100);
        const QImage image = window.grab().toImage();
        EXPECT_TRUE(image.save(folder + "/" + name));
        return image;
    }

    const int language;
    FakeUiPrompts prompts;
    const QString folder = QString(CALIDRA_SCREENSHOT_DIR);
    MainWindow window;
    QVideoPreviewModuleWidget* page = nullptr;
    M* module = nullptr;
};

QWidget* pageOf(M* module, M::Page page)
{
    if (page == M::SecondCalibrationPage) return module->secondCalibrationPage();
    return module->fullCalibrationPage();
}

TEST(TempCaliScreenshot, EachPageOpenInBothLanguages)
{
    ASSERT_TRUE(prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance())));
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        CalibrationModuleWindow live(language);
        ASSERT_TRUE(live.connectAndShow());
        for (const Shot& s : kShots) {
            SCOPED_TRACE(s.file);
            QWidget* page = pageOf(live.module, s.page);
            if (page->isHidden()) live.module->foldButton(s.page)->click();
            ASSERT_EQ(live.module->currentPage(), s.page);
            // The page's own reads come back before the shot.
            QTest::qWait(300);
            const QImage image =
                live.shot(QString("temp_cali_module_%1_%2.png").arg(s.file, language == 1 ? "en" : "zh"));
            expectTextsFit(live.module, visibleTexts(live.module));
            EXPECT_GT(distinctColours(image, areaIn(page, &live.window)), 4) << "drawn";
        }
        EXPECT_TRUE(live.prompts.texts(Kind::Notice).isEmpty())
            << live.prompts.texts(Kind::Notice).join("; ").toStdString();
    }
}

}  // namespace
