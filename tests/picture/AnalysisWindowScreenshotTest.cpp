// The picture analysis window with a fixture picture opened as an import
// opens it, one rule of every kind, unflipped and mirrored, a range chosen
// on the slider, once with the parameter panel and the slider's markers, saved as PNG files for a look (CI runs this
// under Xvfb). Checks what a glance would: the picture, the rules over it,
// the tool bar and the column are drawn and the rule layer covers the
// picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>

#include <cstdlib>

#include "AnalysisWindowTestSupport.h"
#include "core/ConfigManager.h"
#include "FakeUiPrompts.h"
#include "OpenComboList.h"
#include "shell/MainWindow.h"
#include "picture/QHotImageModule.h"
#include "core/widgets/QUnitLineEdit.h"
#include "picture/QHotImageParamSet.h"
#include "picture/QTemperRangeAdjust.h"
#include "core/widgets/QTemperScaleWidget.h"
#include "core/widgets/QUnitLabel.h"
#include "ScratchDir.h"
#include "ScreenshotPixels.h"
#include "ScreenshotTexts.h"
#include "shell/StartUp.h"

namespace {

// A range chosen on the slider, as a drag of both handles leaves it.
void chooseRange(QHotImageCtrl& w)
{
    ThermalImageData& s = ThermalImageData::getInstance();
    const float low = s.getMinTemper() + 4.0f, high = s.getMaxTemper() - 5.0f;
    w.rangeSlider()->setValues(low, high);
    w.setColorBarRange(low, high);
    w.updateHotImage(low, high);
}

TEST(AnalysisWindowScreenshot, SixRulesFlippedAndNot)
{
    ASSERT_TRUE(prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance())));
    FakeUiPrompts prompts;
    const QString folder = QString(CALIDRA_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    fixtures::ScratchDir dir;

    struct Shot {
        int flip;
        bool panel;  // parameter panel and slider markers
        const char* language;
        const char* file;
    };
    QTranslator translator;
    for (const Shot& shot :
         {Shot{0, false, "en", "analysis_flip0_en.png"}, Shot{2, false, "en", "analysis_flip2_en.png"},
          Shot{0, true, "en", "analysis_panel_en.png"}, Shot{2, false, "zh", "analysis_flip2_zh.png"},
          Shot{0, true, "zh", "analysis_panel_zh.png"}}) {
        SCOPED_TRACE(shot.file);
        QApplication::removeTranslator(&translator);
        ASSERT_TRUE(translator.load(QString(":/Translation/Translation/vxt_%1.qm").arg(shot.language)));
        QApplication::installTranslator(&translator);
        QHotImageCtrl window;
        window.resize(1097, 640);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(analysistest::openInWindow(window, analysistest::sixRulePicture(shot.flip), dir.file("pic.png")));
        QApplication::processEvents();
        chooseRange(window);
        if (shot.panel) {
            QTest::mouseClick(window.paramSetButton(), Qt::LeftButton);
            QTemperRangeAdjust* slider = window.rangeSlider();
            window.moveLowMarker(slider->lowHandle()->x());
            window.moveHighMarker(slider->highHandle()->x());
            window.setLowMarkerVisible(true);
            window.setHighMarkerVisible(true);
        }
        QApplication::processEvents();

        const QImage image = window.grab().toImage();
        ASSERT_TRUE(image.save(folder + "/" + shot.file));
        ASSERT_FALSE(window.pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
        EXPECT_EQ(window.sceneView()->geometry().size(), window.pictureLabel()->pixmap(Qt::ReturnByValue).size());
        EXPECT_GT(distinctColours(image, areaIn(window.sceneView(), &window)), 100) << "the picture under the rules";
        EXPECT_GT(distinctColours(image, areaIn(window.toolBar(), &window)), 8) << "the tool bar";
        EXPECT_GT(distinctColours(image, areaIn(window.colorScale(), &window)), 20) << "the colour scale";
        QWidget* column =
            shot.panel ? static_cast<QWidget*>(window.paramPanel()) : static_cast<QWidget*>(window.resultTable());
        EXPECT_GT(distinctColours(image, areaIn(column, &window)), 4) << "the column's panel";
        if (shot.panel) {
            EXPECT_TRUE(window.lowMarker()->isVisible());
        }
        // Every text is whole. The overlay's blocks scroll where the picture
        // has no room for their columns, so they are only checked for their
        // width.
        QList<QWidget*> texts, overlayTexts;
        for (QWidget* t : visibleTexts(&window))
            (window.temperOverlay()->isAncestorOf(t) ? overlayTexts : texts) << t;
        expectTextsFit(&window, texts);
        for (QWidget* t : overlayTexts) EXPECT_TRUE(showsWholeText(t)) << shownText(t).toStdString();
        expectTextsBesideScrollBar(window.temperOverlay()->scrollArea());
    }
    QApplication::removeTranslator(&translator);
    ThermalImageData::getInstance().freePic();
}

// Delivers the layout requests a change set off: a label's new text lays
// out its parent, which lays out its own, one level per round.
void settleLayouts()
{
    for (int round = 0; round < 8; ++round) QApplication::processEvents();
}

// The picture and its rule layer fill the picture label as the column
// beside it now leaves it: centred, as wide or as high as the label.
void expectPictureFitted(QHotImageCtrl& w)
{
    const QRect label = w.pictureLabel()->geometry();
    const QRect shown = w.sceneView()->geometry();
    EXPECT_LE((shown.center() - label.center()).manhattanLength(), 1)
        << "picture at " << shown.x() << "," << shown.y() << " in a label at " << label.x() << "," << label.y();
    EXPECT_TRUE(std::abs(shown.width() - label.width()) <= 1 || std::abs(shown.height() - label.height()) <= 1)
        << shown.width() << "x" << shown.height() << " in " << label.width() << "x" << label.height();
    EXPECT_EQ(shown.size(), w.pictureLabel()->pixmap(Qt::ReturnByValue).size());
}

// Every text of the window whole: labels, buttons, combo boxes, fields, the
// result table's cells and captions, and the overlay's blocks for their
// width (they may scroll).
void expectWindowTextsWhole(QHotImageCtrl& w)
{
    QList<QWidget*> texts, overlayTexts;
    for (QWidget* t : visibleTexts(&w)) (w.temperOverlay()->isAncestorOf(t) ? overlayTexts : texts) << t;
    expectTextsFit(&w, texts);
    for (QWidget* t : overlayTexts) EXPECT_TRUE(showsWholeText(t)) << shownText(t).toStdString();
    expectTextsBesideScrollBar(w.temperOverlay()->scrollArea());
    expectFieldsFit(&w);
    if (w.resultTable()->isVisible()) expectCellsFit(w.resultTable()->table());
}

// The main window at its 1080 x 720 with the analysis module shown and a
// picture whose rules read from below zero to far above 100 C (over 1000 F,
// over 900 K), in English and in Chinese, switched at run time and back, and
// in every unit: Celsius and Fahrenheit as the window's unit combo offers
// them, and Kelvin, which the live settings offer, through the unit slot.
// The result table, the parameter panel with a rule's reflected
// temperature, the range markers, the colour bar, the grid reading and the
// "TemperShow" check list all show their whole texts; the tool bar's buttons
// have their tooltips.
TEST(AnalysisWindowScreenshot, EveryTextWholeInEveryUnitAndLanguage)
{
    ASSERT_TRUE(prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance())));
    FakeUiPrompts prompts;
    const QString folder = QString(CALIDRA_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    fixtures::ScratchDir dir;
    ConfigManager& config = ConfigManager::getInstance();
    // Started in English: the unit combo first sized to "℃" and "℉".
    config.setLanguage(1);
    config.setTemperUnitCache(0);

    MainWindow main;
    // Its own size, also on a screen smaller than that (offscreen).
    main.setFixedSize(1080, 720);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    ASSERT_EQ(main.size(), QSize(1080, 720));
    main.setModuleShow(4);
    QHotImageCtrl& w = *main.hotImageModule()->hotImageCtrl();
    ASSERT_TRUE(w.isVisible());
    // The high-range camera's scale, -25 C up to 640 C.
    ASSERT_TRUE(analysistest::openInWindow(w, analysistest::sixRulePicture(0, -25.0f, 640.0f, 1), dir.file("hot.png")));
    QApplication::processEvents();
    chooseRange(w);
    // A grid reading near the hottest corner.
    const QSize view = w.sceneView()->size();
    w.setCalGridTemperSlot(QPointF(view.width() - 2, view.height() - 2));
    ASSERT_FALSE(w.gridTemperEdit()->text().isEmpty());

    struct Unit {
        int value;
        const char* name;
    };
    for (const int language : {1, 0, 1}) {
        main.changeTranslatorSlot(language);
        const char* lang = language == 0 ? "zh" : "en";
        for (const Unit unit : {Unit{0, "C"}, Unit{1, "F"}, Unit{2, "K"}}) {
            SCOPED_TRACE(std::string(lang) + " " + unit.name);
            QComboBox* units = w.temperUnitComboBox();
            const int row = QHotImageCtrl::comboIndexByData(units, unit.value);
            if (units->itemData(row).toInt() == unit.value)
                units->setCurrentIndex(row);
            else
                w.onTemperUnitComboxSelectSlot(unit.value);
            ASSERT_EQ(config.getTemperUnitCache(), unit.value);
            const QString stem = folder + QStringLiteral("/analysis_texts_%1_%2").arg(lang, unit.name);

            // The result table.
            w.setTemperResultDlgShowSlots();
            settleLayouts();
            expectToolTips(w.toolBar(), language == 0);
            EXPECT_TRUE(w.grab().toImage().save(stem + "_table.png"));
            expectWindowTextsWhole(w);
            expectPictureFitted(w);

            // The parameter panel with a rule selected, and the markers.
            w.setParamSetDlgShowSlots();
            w.paramPanel()->setItemSelectSlots(w.resultTable()->rowKey(2));
            QTemperRangeAdjust* slider = w.rangeSlider();
            w.moveLowMarker(slider->lowHandle()->x());
            w.moveHighMarker(slider->highHandle()->x());
            w.setLowMarkerVisible(true);
            w.setHighMarkerVisible(true);
            settleLayouts();
            EXPECT_TRUE(w.grab().toImage().save(stem + "_panel.png"));
            expectWindowTextsWhole(w);
            w.setLowMarkerVisible(false);
            w.setHighMarkerVisible(false);

            // The "TemperShow" check list, opened.
            QComboBox* show = w.temperShowComboBox();
            ASSERT_TRUE(openComboList(show));
            QListWidget* list = w.temperShowList();
            EXPECT_TRUE(list->window()->grab().toImage().save(stem + "_tempshow.png"));
            for (QCheckBox* box : {w.maxCheckBox(), w.minCheckBox(), w.avgCheckBox()}) {
                SCOPED_TRACE(box->text().toStdString());
                EXPECT_TRUE(showsWholeText(box)) << "hint " << box->sizeHint().width() << " px, has " << box->width();
                // The box's text, not the row it stretches over, inside the list.
                const QRect at(box->mapTo(list->viewport(), QPoint(0, 0)),
                               QSize(box->sizeHint().width(), box->height()));
                EXPECT_TRUE(list->viewport()->rect().contains(at))
                    << at.x() << "," << at.y() << " " << at.width() << "x" << at.height() << " in a list of "
                    << list->viewport()->width() << "x" << list->viewport()->height();
            }
            show->hidePopup();
        }
    }
    w.setParamSetDlgShowSlots();
    w.setTemperResultDlgShowSlots();
    config.setTemperUnitCache(0);
    ThermalImageData::getInstance().freePic();
}

}  // namespace
