// Module 3 in the main window over the simulated camera, saved as PNG files
// for a look (CI runs this under Xvfb): the panel filled from the camera
// with each of its sections open, in English and in Chinese, every text
// whole; and the live video before and after a contrast and a palette
// chosen on the panel, which must change the picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QTest>

#include <cstdlib>

#include "FakeUiPrompts.h"
#include "ImagePagesTestSupport.h"
#include "ScreenshotPixels.h"
#include "ScreenshotTexts.h"
#include "SimCamera.h"
#include "VideoSurface.h"
#include "core/ConfigManager.h"
#include "core/DeviceSdkWrapper.h"
#include "shell/MainWindow.h"
#include "shell/StartUp.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/widgets/QIconTextRBtn.h"
#include "video/QPreviewModuleWidget.h"
#include "liveview/QVideoPreviewModuleWidget.h"
#include "video/QVideoWndWidget.h"
#include "settings/QBasicSetting.h"
#include "settings/QImageInfo.h"
#include "settings/QImageInfoModule.h"

using namespace imagepages;

namespace {

using Kind = FakeUiPrompts::Kind;

// One file-name part per panel section, in section index order; each screenshot is saved as
// image_module_<part>_<en|zh>.png.
const char* const kSectionFiles[QImageInfo::SectionCount] = {"basic", "wide_dynamic", "gain", "ffc", "image_mode"};

// The share of pixels of an area whose colour moved by more than a few
// levels in some channel.
double changedShare(const QImage& a, const QImage& b)
{
    // Images of different sizes, or a null one, count as unchanged, so the later "> 0.3" checks
    // fail rather than divide by zero.
    if (a.size() != b.size() || a.isNull()) return 0;
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The summed channel distance: red 10, green 10 and blue 5 levels apart gives 25 and
            // counts; 8 in each channel gives 24 and does not.
            const int d = std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            changed += d > 24;
        }
    // For example, 3000 changed pixels in a 100 by 100 area give 0.3, which the video tests must
    // exceed.
    return double(changed) / (a.width() * a.height());
}

// The main window, its camera connected, module 3 shown and filled.
struct ImageModuleWindow {
    // Members are built in declaration order, so chooseLanguage runs in english's initialiser
    // before window exists: the simulator is reset and the language set before the main window is
    // built.
    explicit ImageModuleWindow(int language) : english(chooseLanguage(language))
    {
        // The screenshot folder must exist before any shot.save call.
        QDir().mkpath(folder);
        window.show();
        page = window.videoPreview();
        panel = page->imageInfoModule()->panel();
    }
    // Closes the camera so the next window in the language loop starts disconnected.
    ~ImageModuleWindow() { DeviceSdkWrapper::getInstance().Close(); }

    static bool chooseLanguage(int language)
    {
        SIMCAM_Reset();
        SIMCAM_Scene scene;
        SIMCAM_GetScene(0, &scene);
        scene.hotMotion = 0;
        SIMCAM_SetScene(0, &scene);
        ConfigManager::getInstance().setLanguage(language);
        // Language 1 is treated as English, which matches the "en" file suffix chosen in the
        // section test.
        return language == 1;
    }

    bool panelWaitClosed() const
    {
        // Only the panel's latest wait-dialog step counts: this is true once that step closed the
        // dialog, and false if the dialog was never shown.
        const FakeUiPrompts::Call* last = nullptr;
        for (const FakeUiPrompts::Call& c : prompts.calls)
            if (c.kind == Kind::WaitStatus && c.dialog == panel->waitDialog()) last = &c;
        return last && !last->shown;
    }

    // True once the video plays and module 3 shows the camera's values.
    bool connectAndShow()
    {
        if (!QTest::qWaitForWindowExposed(&window)) return false;
        page->setConnectDeviceSlot(simcamera::firstDevice());
        // Both the connection and the enabled side panel are needed before module 3 can be opened.
        if (!QTest::qWaitFor([&] { return page->isConnected() && page->sidePanel()->isEnabled(); }, 30000))
            return false;
        // Showing module 3 makes the panel fill itself from the camera; the frame check then shows
        // that the video still plays.
        window.setModuleShow(3);
        return QTest::qWaitFor([&] { return panelWaitClosed(); }, 30000) && framesAdvance();
    }

    const VideoSurface* surface() const { return page->videoWnd()->getVideoWnd(); }
    bool framesAdvance(int n = 6) const
    {
        const quint64 start = surface()->framesShown();
        // With the default n of 6, at least seven new frames must be shown after the call.
        return QTest::qWaitFor([&] { return surface()->framesShown() > start + quint64(n); }, 30000);
    }
    // The whole window is grabbed, then cropped to the video surface's area in window coordinates.
    QImage videoShot() { return window.grab().toImage().copy(areaIn(surface(), &window)); }

    FakeUiPrompts prompts;
    const QString folder = QString(CALIDRA_SCREENSHOT_DIR);
    const bool english;
    MainWindow window;
    QVideoPreviewModuleWidget* page = nullptr;
    QImageInfo* panel = nullptr;
};

TEST(ImagePanelScreenshot, EachSectionOpenInBothLanguages)
{
    ASSERT_TRUE(prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance())));
    // Runs English first, then Chinese, each with a fresh window, camera and prompt log.
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        ImageModuleWindow live(language);
        ASSERT_TRUE(live.connectAndShow());
        QImageInfo* panel = live.panel;
        ASSERT_FALSE(panel->isHidden());
        const FoldSections& folds = panel->sections();
        for (int s = 0; s < QImageInfo::SectionCount; ++s) {
            SCOPED_TRACE(kSectionFiles[s]);
            // The header is clicked only when its section is closed, because a click on an open
            // header would close it.
            if (!folds.isOpen(s)) folds.header(s)->click();
            ASSERT_TRUE(folds.isOpen(s));
            // The short wait lets the opened page lay out and paint before the grab.
            QTest::qWait(50);
            const QImage shot = live.window.grab().toImage();
            const QString name = QString("image_module_%1_%2.png").arg(kSectionFiles[s], language == 1 ? "en" : "zh");
            ASSERT_TRUE(shot.save(live.folder + "/" + name));
            expectTextsFit(panel, visibleTexts(panel));
            // More than four distinct colours in the section's page shows that something was drawn
            // there.
            EXPECT_GT(distinctColours(shot, areaIn(folds.page(s), &live.window)), 4) << "the page is drawn";
        }
        EXPECT_EQ(live.prompts.count(Kind::Notice), 0) << live.prompts.texts(Kind::Notice).join("; ").toStdString();
    }
}

TEST(ImagePanelScreenshot, ContrastAndPaletteChangeTheLiveVideo)
{
    ASSERT_TRUE(prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance())));
    ImageModuleWindow live(1);
    ASSERT_TRUE(live.connectAndShow());
    QBasicSetting* basic = live.panel->basicPage();
    const QImage before = live.videoShot();
    ASSERT_TRUE(before.save(live.folder + "/image_live_before.png"));
    // A plain or empty frame would have far fewer than 100 colours.
    EXPECT_GT(distinctColours(before, before.rect()), 100) << "a thermal picture";

    drag(basic->valueControl(QBasicSetting::ContrastValue), 100);
    // The shot is taken only after the simulator holds the new contrast and further frames have
    // arrived, so it shows the change.
    ASSERT_TRUE(QTest::qWaitFor([] { return simValue("contrast") == 100; }, 30000));
    ASSERT_TRUE(live.framesAdvance());
    const QImage contrast = live.videoShot();
    ASSERT_TRUE(contrast.save(live.folder + "/image_live_contrast.png"));
    EXPECT_GT(changedShare(before, contrast), 0.3) << "the contrast shows in the video";

    QComboBox* palette = basic->paletteCombo();
    // The palette is looked up by its item data, 3, which is the value the simulator's "palette"
    // key must reach; the combo index can differ.
    const int rainbow = palette->findData(3);
    ASSERT_GE(rainbow, 0);
    palette->setCurrentIndex(rainbow);
    // setCurrentIndex does not emit activated, so it is emitted here as a user's choice would be.
    emit palette->activated(rainbow);
    ASSERT_TRUE(QTest::qWaitFor([] { return simValue("palette") == 3; }, 30000));
    ASSERT_TRUE(live.framesAdvance());
    const QImage colours = live.videoShot();
    ASSERT_TRUE(colours.save(live.folder + "/image_live_palette.png"));
    // The comparison is against the contrast shot, so only the palette's own change is measured.
    EXPECT_GT(changedShare(contrast, colours), 0.3) << "the palette shows in the video";
    EXPECT_EQ(palette->currentData().toInt(), 3);
    EXPECT_EQ(live.prompts.count(Kind::Notice), 0);
}

}  // namespace
