// Module 6 in the main window over a simulated camera with every correction
// capability, saved as PNG files for a look (CI runs this under Xvfb): each
// of the four pages open in English and in Chinese, with what the camera
// answered, every text whole and inside the module; the bad-pixel page with
// the camera's lists in its tables and as markers over the live picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QGraphicsView>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <algorithm>

#include "core/ConfigManager.h"
#include "calibration/CorrectionRules.h"
#include "CorrectionTestSupport.h"
#include "ModuleWindow.h"
#include "core/DeviceSdkWrapper.h"
#include "FakeUiPrompts.h"
#include "shell/MainWindow.h"
#include "core/widgets/QIconTextRBtn.h"
#include "calibration/QDPCWidget.h"
#include "calibration/QImageCorrectModule.h"
#include "video/QPreviewModuleWidget.h"
#include "liveview/QVideoPreviewModuleWidget.h"
#include "video/QVideoWndWidget.h"
#include "ScreenshotPixels.h"
#include "ScreenshotTexts.h"
#include "SimCamera.h"
#include "shell/StartUp.h"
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

// Pixels of an area in the markers' blue (their one-pixel outlines come out
// of the view's antialiasing as shades of it).
int countMarkerBlue(const QImage& image, const QRect& area)
{
    int n = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            n += qBlue(c) - std::max(qRed(c), qGreen(c)) > 100;
        }
    }
    return n;
}

// A table's header texts are whole.
void expectHeadersFit(const QTableWidget* table)
{
    const QHeaderView* header = table->horizontalHeader();
    const QFontMetrics metrics(header->font());
    for (int section = 0; section < table->columnCount(); ++section) {
        const QTableWidgetItem* item = table->horizontalHeaderItem(section);
        if (!item || item->text().isEmpty()) continue;
        SCOPED_TRACE(item->text().toStdString());
        EXPECT_LE(metrics.horizontalAdvance(item->text()) + 8, header->sectionSize(section));
    }
}

bool pageShows(const QWidget* page, const QString& text)
{
    for (const QLabel* l : page->findChildren<QLabel*>())
        if (l->text() == text && l->isVisibleTo(page)) return true;
    return false;
}

// Module 6 shown with the drift entry: Ultimate on a measuring camera
// offers the drift page, its switch on shows the page's state.
bool showModule(ModuleWindow& live)
{
    if (!live.connect()) return false;
    USBSDK_SetGainMode(correction::kUltimate);
    USBSDK_SetTemperDriftSwitch(1);
    live.window.setModuleShow(6);
    M* module = live.page->imageCorrectModule();
    return QTest::qWaitFor([&] { return !module->foldButton(M::DeltaBPage)->isHidden(); }, 30000);
}

TEST(ImageCorrectScreenshot, EachPageOpenInBothLanguages)
{
    ASSERT_TRUE(prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance())));
    const QString factory = correction::formatSaveTime(1704067200u);
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        ModuleWindow live(language);
        ASSERT_TRUE(showModule(live));
        M* module = live.page->imageCorrectModule();
        EXPECT_EQ(live.prompts.count(Kind::Notice), 1) << "the guidance warning";
        for (const Shot& s : kShots) {
            SCOPED_TRACE(s.file);
            if (module->page(s.page)->isHidden()) module->foldButton(s.page)->click();
            ASSERT_EQ(module->currentPage(), s.page);
            QWidget* page = module->page(s.page);
            if (s.page == M::NUCPage || s.page == M::SFFCPage) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return pageShows(page, factory); }, 30000)) << "records read";
            }
            if (s.page == M::DeltaBPage) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return pageShows(page, "Not collected") || pageShows(page, "未采集"); },
                                            30000));
            }
            QVideoWndWidget* video = live.page->videoWnd();
            if (s.page == M::DPCPage) {
                // The camera's four pixels and one column in the tables and
                // over the picture.
                QDPCWidget* dpc = module->dpcPage();
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] {
                        return dpc->pixelTable()->rowCount() == 4 && dpc->colTable()->rowCount() == 1 &&
                               video->badPixels().size() == 4 && video->badCols().size() == 1 && video->pixmapItem();
                    },
                    30000));
            }
            const QImage image = live.shot(QString("image_correct_module_%1").arg(s.file));
            expectTextsFit(module, visibleTexts(module));
            EXPECT_GT(distinctColours(image, areaIn(page, &live.window)), 4) << "drawn";
            if (s.page == M::DPCPage) {
                QDPCWidget* dpc = module->dpcPage();
                const QRect picture = areaIn(video->graphicsView(), &live.window);
                EXPECT_GT(distinctColours(image, picture), 50) << "the frames in picture mode";
                EXPECT_GT(countMarkerBlue(image, picture), 20) << "the markers";
                for (QTableWidget* t : {dpc->pixelTable(), dpc->colTable()}) expectHeadersFit(t);
            }
        }
        EXPECT_EQ(live.prompts.count(Kind::Notice), 1) << live.prompts.texts(Kind::Notice).join("; ").toStdString();
    }
}

}  // namespace
