// Module 7 in the main window over the simulated camera, saved as PNG files
// for a look (CI runs this under Xvfb): the second calibration and the full
// calibration page open in English and in Chinese, with what the camera
// answered, every text whole and inside the module.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include "CorrectionTestSupport.h"
#include "ModuleWindow.h"
#include "ScreenshotPixels.h"
#include "ScreenshotTexts.h"
#include "camsdk.h"
#include "shell/StartUp.h"
#include "core/widgets/QIconTextRBtn.h"
#include "calibration/QFullCalibration.h"
#include "calibration/QTempCaliModule.h"
#include "video/QGainModeSwitch.h"
#include "video/QSecondCalibration.h"

using namespace correctiontest;

namespace {

using Kind = FakeUiPrompts::Kind;
using M = QTempCaliModule;

struct Shot {
    M::Page page;
    const char* file;
};
const Shot kShots[] = {{M::SecondCalibrationPage, "second"}, {M::FullCalibrationPage, "full"}};

// Module 7 shown once the gain-mode page has the camera's mode.
bool showModule(ModuleWindow& live)
{
    if (!live.connect()) return false;
    live.window.setModuleShow(7);
    QRadioButton* low = live.page->tempCaliModule()->gainModePage()->modeButton(QGainModeSwitch::LowTemperMode);
    return QTest::qWaitFor([&] { return low->isChecked(); }, 30000);
}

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
        ModuleWindow live(language);
        ASSERT_TRUE(showModule(live));
        M* module = live.page->tempCaliModule();
        for (const Shot& s : kShots) {
            SCOPED_TRACE(s.file);
            QWidget* page = pageOf(module, s.page);
            if (page->isHidden()) module->foldButton(s.page)->click();
            ASSERT_EQ(module->currentPage(), s.page);
            // The page's own reads come back before the shot.
            QTest::qWait(300);
            const QImage image = live.shot(QString("temp_cali_module_%1").arg(s.file));
            expectTextsFit(module, visibleTexts(module));
            EXPECT_GT(distinctColours(image, areaIn(page, &live.window)), 4) << "drawn";
        }
        EXPECT_TRUE(live.prompts.texts(Kind::Notice).isEmpty())
            << live.prompts.texts(Kind::Notice).join("; ").toStdString();
    }
}

}  // namespace
