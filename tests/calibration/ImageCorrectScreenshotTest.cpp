// Module 6 in the main window over a simulated camera with every correction
// capability, saved as PNG files for a look (CI runs this under Xvfb): each
// of the four pages open in English and in Chinese, with what the camera
// answered, every text whole and inside the module.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "ConfigManager.h"
#include "CorrectionRules.h"
#include "CorrectionTestSupport.h"
#include "DeviceSdkWrapper.h"
#include "FakeUiPrompts.h"
#include "MainWindow.h"
#include "QIconTextRBtn.h"
#include "QImageCorrectModule.h"
#include "QPreviewModuleWidget.h"
#include "QVideoPreviewModuleWidget.h"
#include "ScreenshotPixels.h"
#include "ScreenshotTexts.h"
#include "SimCamera.h"
#include "StartUp.h"
#include "camsdk.h"

using namespace correctiontest;

namespace {

using Kind = FakeUiPrompts::Kind;
using M = QImageCorrectModule;

struct Shot {
    M::Page page;
    const char* file;
};
const Shot kShots[] = {
    {M::NUCPage, "nuc"}, {M::SFFCPage, "sffc"}, {M::DeltaBPage, "deltab"}, {M::DPCPage, "dpc"}};

bool pageShows(const QWidget* page, const QString& text)
{
    for (const QLabel* l : page->findChildren<QLabel*>())
        if (l->text() == text && l->isVisibleTo(page)) return true;
    return false;
}

// The main window with the camera connected and module 6 shown.
struct CorrectionModuleWindow {
    explicit CorrectionModuleWindow(int language) : language(chooseCamera(language))
    {
        QDir().mkpath(folder);
        window.show();
        page = window.videoPreview();
        module = page->imageCorrectModule();
    }
    ~CorrectionModuleWindow() { DeviceSdkWrapper::getInstance().Close(); }

    // The camera and the language, before the window reads them.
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
        // Ultimate on a measuring camera offers the drift page; its switch
        // on shows the page's state.
        USBSDK_SetGainMode(correction::kUltimate);
        USBSDK_SetTemperDriftSwitch(1);
        window.setModuleShow(6);
        return QTest::qWaitFor([&] { return !module->foldButton(M::DeltaBPage)->isHidden(); }, 5000);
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

TEST(ImageCorrectScreenshot, EachPageOpenInBothLanguages)
{
    ASSERT_TRUE(prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance())));
    const QString factory = correction::formatSaveTime(1704067200u);
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        CorrectionModuleWindow live(language);
        ASSERT_TRUE(live.connectAndShow());
        EXPECT_EQ(live.prompts.count(Kind::Notice), 1) << "the guidance warning";
        for (const Shot& s : kShots) {
            SCOPED_TRACE(s.file);
            if (live.module->page(s.page)->isHidden()) live.module->foldButton(s.page)->click();
            ASSERT_EQ(live.module->currentPage(), s.page);
            QWidget* page = live.module->page(s.page);
            if (s.page == M::NUCPage || s.page == M::SFFCPage) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return pageShows(page, factory); }, 5000)) << "records read";
            }
            if (s.page == M::DeltaBPage) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return pageShows(page, "Not collected") || pageShows(page, "未采集"); },
                                            5000));
            }
            const QImage image =
                live.shot(QString("image_correct_module_%1_%2.png").arg(s.file, language == 1 ? "en" : "zh"));
            expectTextsFit(live.module, visibleTexts(live.module));
            if (s.page != M::DPCPage) {
                EXPECT_GT(distinctColours(image, areaIn(page, &live.window)), 4) << "drawn";
            }
        }
        EXPECT_EQ(live.prompts.count(Kind::Notice), 1) << live.prompts.texts(Kind::Notice).join("; ").toStdString();
    }
}

}  // namespace
