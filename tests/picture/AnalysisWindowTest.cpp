// The picture analysis window over fixture pictures: its combos keep their
// values through a language change, the "TemperShow" field and its check
// boxes, the heat-map export button without and with a camera, the rule
// limit, the answers to a drawing, the grid mode and its typed position,
// and the module's relay of the heat-map export.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QAbstractItemView>
#include <QTest>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "AnalysisWindowMouse.h"
#include "AnalysisWindowTestSupport.h"
#include "FakeUiPrompts.h"
#include "ScratchDir.h"
#include "SimCamera.h"
#include "simcam.h"
#include "core/AppHelpers.h"
#include "core/ConfigManager.h"
#include "core/DeviceSdkWrapper.h"
#include "core/widgets/QCustomLineEdit.h"
#include "core/widgets/QIconTextHBtn.h"
#include "core/widgets/QTemperScaleWidget.h"
#include "core/widgets/QUnitLabel.h"
#include "core/widgets/QUnitLineEdit.h"
#include "picture/QHotImageModule.h"
#include "picture/QHotImageParamSet.h"
#include "picture/QTemperRangeAdjust.h"
#include "picture/QTemperShow.h"
#include "picture/QTemperWidget.h"
#include "rulekit/RuleResultBlock.h"

using analysistest::kH;
using analysistest::kW;
using analysistest::windowText;

namespace {

QVector<int> comboData(const QComboBox* combo)
{
    QVector<int> data;
    for (int row = 0; row < combo->count(); ++row) data << combo->itemData(row).toInt();
    return data;
}

class AnalysisWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store().freePic();
        ConfigManager::getInstance().setTemperUnitCache(0);
        window_ = std::make_unique<QHotImageCtrl>();
        window_->resize(1097, 600);
    }
    void TearDown() override
    {
        window_.reset();
        store().freePic();
        ConfigManager::getInstance().setTemperUnitCache(0);
    }

    static ThermalImageData& store() { return ThermalImageData::getInstance(); }

    // The six-rule picture opened, its rule layer then resized to viewSize.
    void loadPicture(int32_t flip = 0, QSize viewSize = QSize(kW, kH))
    {
        ASSERT_TRUE(analysistest::openInWindow(*window_, analysistest::sixRulePicture(flip), dir_.file("pic.png")));
        QSceneViewCtrl* view = window_->sceneView();
        view->setGeometry(QRect(view->pos(), viewSize));
    }

    // The stored rules made up to count with point records.
    static void fillRules(int count)
    {
        PicRuleList* rules = store().getPicRuleList();
        ASSERT_NE(rules, nullptr);
        while (rules->size() < count) {
            PicRuleRecord r;
            std::memset(&r, 0, sizeof r);
            r.key = quint32(9000 + rules->size());
            r.rule.pointNum = 1;
            ASSERT_EQ(store().addPicRule(&r), 0);
        }
    }

    // The picture temperature at a pixel, C.
    static float pixelTemper(int x, int y)
    {
        std::vector<float> list;
        EXPECT_EQ(store().getTemperList(list), 0);
        return list.empty() ? 0.0f : list[size_t(y) * kW + size_t(x)];
    }

    QPushButton* tool(QHotImageCtrl::ToolButton which) const { return window_->toolButton(which); }

    FakeUiPrompts prompts_;
    fixtures::ScratchDir dir_;
    std::unique_ptr<QHotImageCtrl> window_;
};

TEST_F(AnalysisWindowTest, StartsEmptyWithTheToolBarDisabled)
{
    QHotImageCtrl& w = *window_;
    EXPECT_EQ(w.objectName(), "HotImageCtrl");
    EXPECT_FALSE(w.toolBar()->isEnabled());
    EXPECT_FALSE(w.gridXEdit()->isEnabled());
    EXPECT_FALSE(w.gridYEdit()->isEnabled());
    EXPECT_FALSE(w.gridTemperEdit()->isEnabled());
    EXPECT_FALSE(w.drawPointButton()->isEnabled());
    for (QWidget* hidden : {static_cast<QWidget*>(w.sceneView()), static_cast<QWidget*>(w.temperOverlay()),
                            static_cast<QWidget*>(w.rangeSlider()), static_cast<QWidget*>(w.paramPanel()),
                            static_cast<QWidget*>(w.lowMarker()), static_cast<QWidget*>(w.highMarker()),
                            static_cast<QWidget*>(w.colorScale()), static_cast<QWidget*>(w.imageTypeComboBox()),
                            static_cast<QWidget*>(w.imageInfoButton()),
                            static_cast<QWidget*>(w.toolButton(QHotImageCtrl::MaterialSaveAsTool))})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_FALSE(w.resultTable()->isHidden());
    EXPECT_FALSE(w.temperResultButton()->isEnabled()) << "its panel is the one shown";
    // The draw buttons carry the kinds; the grid button is not one of them.
    for (int kind = 1; kind <= 6; ++kind)
        EXPECT_EQ(w.drawButtonGroup()->button(kind), w.toolButton(QHotImageCtrl::ToolButton(kind - 1)));
    EXPECT_EQ(w.drawButtonGroup()->id(w.toolButton(QHotImageCtrl::GridTool)), -1);
    EXPECT_EQ(w.lowMarker()->valueLabel()->text(), "0.0");
}

// Counts the layout requests that reach a window or any widget inside it.
class LayoutRequestCounter : public QObject {
public:
    explicit LayoutRequestCounter(const QWidget* root) : root_(root)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~LayoutRequestCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count() const { return count_; }
    void reset() { count_ = 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest && watched->isWidgetType()) {
            const auto* widget = static_cast<const QWidget*>(watched);
            if (widget == root_ || root_->isAncestorOf(widget)) ++count_;
        }
        return false;
    }

private:
    const QWidget* root_;
    int count_ = 0;
};

// A shown page left alone lays itself out once and then rests: no layout
// request answers another, whatever was done on it before.
TEST_F(AnalysisWindowTest, AShownPageLeftAloneStopsLayingItselfOut)
{
    QHotImageCtrl& w = *window_;
    struct Case {
        const char* what;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"empty", [] {}},
        {"a picture open", [&] { loadPicture(); }},
        {"units switched", [&] { w.temperUnitComboBox()->setCurrentIndex(1); }},
        {"language changed",
         [&] {
             QEvent change(QEvent::LanguageChange);
             QCoreApplication::sendEvent(&w, &change);
         }},
        {"panels switched", [&] { w.setParamSetDlgShowSlots(); }},
    };
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    LayoutRequestCounter requests(&w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
        requests.reset();
        for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
        EXPECT_EQ(requests.count(), 0);
    }
}

TEST_F(AnalysisWindowTest, CombosKeepTheirValuesAndSelectionsThroughALanguageChange)
{
    QHotImageCtrl& w = *window_;
    struct Combo {
        QComboBox* combo;
        QVector<int> data;
        int row;  // selected before the change
    };
    const Combo combos[] = {
        {w.showComboBox(), {0, 1}, 0},
        {w.falseColorComboBox(), {0, 1, 3, 4, 6, 7, 10, 11, 20, 21}, 8},
        {w.imageTypeComboBox(), {0}, 0},
        {w.temperUnitComboBox(), {0, 1}, 1},
    };
    EXPECT_EQ(w.showComboBox()->currentIndex(), 1) << "the overlay shows at the top left";
    for (const Combo& c : combos) c.combo->setCurrentIndex(c.row);

    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&w, &change);

    for (const Combo& c : combos) {
        SCOPED_TRACE(c.combo->objectName().toStdString());
        EXPECT_EQ(comboData(c.combo), c.data);
        EXPECT_EQ(c.combo->currentIndex(), c.row);
    }
    EXPECT_EQ(w.falseColorComboBox()->itemText(8), windowText("Thermal Detection"));
    EXPECT_EQ(w.temperUnitComboBox()->itemText(1), windowText("Fahrenheit"));
    EXPECT_EQ(w.temperShowLineEdit()->text(), windowText("TemperShow"));
    EXPECT_EQ(w.importButton()->textLabel()->text(), windowText("MapImport"));
    // The widths asked for fit the widest item again (a bar without the
    // room squeezes them; its list still opens that wide).
    const QFontMetrics metrics(w.falseColorComboBox()->font());
    const int fit = metrics.horizontalAdvance(windowText("Thermal Detection")) + 30;
    EXPECT_EQ(w.falseColorComboBox()->sizeHint().width(), fit);
    EXPECT_EQ(w.falseColorComboBox()->maximumWidth(), fit);
    EXPECT_GE(w.falseColorComboBox()->view()->minimumWidth(), fit);
    // The unit row was stored as the analysis unit.
    EXPECT_EQ(ConfigManager::getInstance().getTemperUnitCache(), 1);
}

TEST_F(AnalysisWindowTest, ComboIndexByDataFallsBackToTheFirstRow)
{
    QComboBox* palette = window_->falseColorComboBox();
    EXPECT_EQ(QHotImageCtrl::comboIndexByData(palette, 20), 8);
    EXPECT_EQ(QHotImageCtrl::comboIndexByData(palette, 2), 0) << "2 is no palette of the list";
    EXPECT_EQ(QHotImageCtrl::comboIndexByData(nullptr, 1), 0);
    // The shared helper keeps the selection instead.
    palette->setCurrentIndex(5);
    SetComboBoxCurrentByData(palette, 2);
    EXPECT_EQ(palette->currentIndex(), 5);
}

TEST_F(AnalysisWindowTest, TemperShowFieldOpensTheCheckBoxListAndKeepsItsText)
{
    QHotImageCtrl& w = *window_;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QLineEdit* field = w.temperShowLineEdit();
    EXPECT_EQ(field->objectName(), "TemperShowLineEdit");
    EXPECT_TRUE(field->isReadOnly());

    // Without a picture the tool bar, and the combo in it, is disabled.
    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_FALSE(w.temperShowList()->isVisible());

    w.setPictureControlsEnabled(true);
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(w.temperShowList()->isVisible());
    EXPECT_EQ(w.temperShowList()->count(), 3);
    EXPECT_EQ(w.temperShowList()->itemWidget(w.temperShowList()->item(1)), w.minCheckBox());
    EXPECT_EQ(w.minCheckBox()->objectName(), "ChkComboBox");

    // Choosing a row of the list would put its (empty) text in the field.
    w.temperShowComboBox()->setCurrentIndex(2);
    w.temperShowComboBox()->hidePopup();
    EXPECT_EQ(field->text(), windowText("TemperShow"));
    field->setText(QString());
    EXPECT_EQ(field->text(), windowText("TemperShow"));
}

// Enter in the field (read-only, but an editable combo's) adds no row to
// the list of check boxes: a row without its box broke the next language
// change, which fits the combo to its boxes' texts.
TEST_F(AnalysisWindowTest, EnterInTheTemperShowFieldAddsNoRowAndALanguageChangeFollows)
{
    QHotImageCtrl& w = *window_;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.setPictureControlsEnabled(true);
    QLineEdit* field = w.temperShowLineEdit();
    field->setFocus();
    QTest::keyClicks(field, "0x10");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(w.temperShowList()->count(), 3);
    EXPECT_EQ(w.temperShowComboBox()->count(), 3);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&w, &change);
    EXPECT_EQ(field->text(), windowText("TemperShow"));
}

// A click on the field's text, routed as the system routes it (the release
// goes to the popup the press opened), leaves the list open.
TEST_F(AnalysisWindowTest, AClickOnTheTemperShowTextLeavesItsListOpen)
{
    QHotImageCtrl& w = *window_;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.setPictureControlsEnabled(true);
    analysistest::WindowMouse mouse(&w);
    mouse.click(mouse.centreOf(w.temperShowLineEdit()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.temperShowList()->isVisible());
    w.temperShowComboBox()->hidePopup();
}

TEST_F(AnalysisWindowTest, UncheckingMinTempHidesEveryMinimumAtOnce)
{
    loadPicture();
    QHotImageCtrl& w = *window_;
    QTableWidget* table = w.resultTable()->table();
    ASSERT_EQ(table->rowCount(), 7) << "G and the six rules";
    const quint32 rect = w.resultTable()->rowKey(3);
    ASSERT_EQ(w.resultTable()->rowTitle(3), "R1");
    QTemperWidget* rectBlock = w.temperOverlay()->temperWidget(rect);
    ASSERT_NE(rectBlock, nullptr);
    EXPECT_NE(table->item(3, RuleResultTable::MinColumn)->text(), "-");
    EXPECT_FALSE(rectBlock->valueLabel(RuleResultBlock::MinValue)->isHidden());

    w.minCheckBox()->setChecked(false);

    for (int row = 0; row < table->rowCount(); ++row) {
        SCOPED_TRACE(w.resultTable()->rowTitle(row).toStdString());
        EXPECT_EQ(table->item(row, RuleResultTable::MinColumn)->text(), "-");
        QTemperWidget* block = w.temperOverlay()->temperWidget(w.resultTable()->rowKey(row));
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(block->valueLabel(RuleResultBlock::MinValue)->isHidden());
    }
    EXPECT_NE(table->item(3, RuleResultTable::MaxColumn)->text(), "-");
    EXPECT_FALSE(rectBlock->valueLabel(RuleResultBlock::MaxValue)->isHidden());
    EXPECT_EQ(w.temperShowLineEdit()->text(), windowText("TemperShow"));
}

TEST_F(AnalysisWindowTest, PointRulesShowOnlyTheirAverage)
{
    loadPicture();
    QHotImageCtrl& w = *window_;
    QTableWidget* table = w.resultTable()->table();
    ASSERT_EQ(w.resultTable()->rowTitle(1), "P1");
    EXPECT_EQ(table->item(1, RuleResultTable::MaxColumn)->text(), "-");
    EXPECT_EQ(table->item(1, RuleResultTable::MinColumn)->text(), "-");
    EXPECT_NE(table->item(1, RuleResultTable::AvgColumn)->text(), "-");
    // The stored point lies at pixel (1200 * 384 / 8192, 1500 * 288 / 8192).
    const float avg = table->item(1, RuleResultTable::AvgColumn)->data(RuleResultTable::kDataRole).toFloat();
    EXPECT_NEAR(avg, pixelTemper(56, 52), 0.1f);
    // An area rule's minimum lies below its maximum.
    const float max = table->item(6, RuleResultTable::MaxColumn)->data(RuleResultTable::kDataRole).toFloat();
    const float min = table->item(6, RuleResultTable::MinColumn)->data(RuleResultTable::kDataRole).toFloat();
    EXPECT_EQ(w.resultTable()->rowTitle(6), "Po1");
    EXPECT_GT(max, min + 1.0f);
}

// Pumps the layout requests a change set off, one level per round.
void settle()
{
    for (int round = 0; round < 8; ++round) QCoreApplication::processEvents();
}

// The temperature overlay over the shown picture: it lies inside it, every
// block of it shows whole without scrolling (the last rule's too, with a
// rule on the bottom edge), and where the picture has room beside the
// rules it covers none of them. A picture with the six rules and a
// rectangle along the bottom edge, and one with three rules in its top
// left corner.
TEST_F(AnalysisWindowTest, TemperatureOverlayStaysInsideThePictureAndBesideTheRules)
{
    using analysistest::setRule;
    struct Case {
        const char* name;
        std::function<fixtures::RadioPictureWriter()> picture;
        int blocks;           // the picture's "G" and one per rule
        bool besideTheRules;  // there is room for it beside every rule
    };
    const Case cases[] = {
        {"six rules and one on the bottom edge",
         [] {
             fixtures::RadioPictureWriter p = analysistest::sixRulePicture();
             PicViewInfo& info = p.picViewInfo();
             setRule(info.rules[6], 7, 2, 1, "R2", {{2000, 7700}, {4000, 7700}, {4000, 8190}, {2000, 8190}});
             info.ruleCount = 7;
             return p;
         },
         8, false},
        {"three rules in the top left corner",
         [] {
             fixtures::RadioPictureWriter p = analysistest::sixRulePicture();
             PicViewInfo& info = p.picViewInfo();
             setRule(info.rules[0], 1, 2, 1, "R1", {{100, 100}, {1500, 100}, {1500, 1500}, {100, 1500}});
             setRule(info.rules[1], 2, 0, 0, "P1", {{2000, 600}});
             setRule(info.rules[2], 3, 2, 2, "Ep1", {{200, 2000}, {1600, 2000}, {1600, 3000}, {200, 3000}});
             info.ruleCount = 3;
             return p;
         },
         4, true},
    };
    auto window = analysistest::shownWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QHotImageCtrl& w = *window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(analysistest::openInWindow(w, c.picture(), dir_.file("pic.png")));
        settle();
        QTemperShow* overlay = w.temperOverlay();
        ASSERT_TRUE(overlay->isVisible());
        const QRect view = w.sceneView()->geometry();
        const QRect shown = overlay->geometry();
        EXPECT_TRUE(view.contains(shown)) << "overlay " << shown.x() << "," << shown.y() << " " << shown.width() << "x"
                                          << shown.height() << " over a view ending at " << view.bottom();
        ASSERT_EQ(overlay->blocksInOrder().size(), c.blocks);
        // Nothing to scroll to: every block lies whole in the overlay.
        EXPECT_EQ(overlay->scrollArea()->verticalScrollBar()->maximum(), 0);
        const QRect visible(overlay->scrollArea()->viewport()->mapTo(overlay->parentWidget(), QPoint(0, 0)),
                            overlay->scrollArea()->viewport()->size());
        for (const RuleResultBlock* b : overlay->blocksInOrder()) {
            ASSERT_TRUE(b->isVisible()) << b->title().toStdString();
            const QRect block(b->mapTo(overlay->parentWidget(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(visible.contains(block) && view.contains(block)) << b->title().toStdString();
        }
        if (c.besideTheRules) {
            for (QRect rule : w.sceneView()->ruleAreas()) {
                rule.translate(view.topLeft());
                EXPECT_FALSE(rule.intersects(shown)) << rule.x() << "," << rule.y();
            }
        }
    }
}

// The result table takes the column's free height: the rows of the six
// rules and the picture show without a scroll bar.
TEST_F(AnalysisWindowTest, ResultTableShowsItsRowsWhileThePanelHasRoom)
{
    auto window = analysistest::shownWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QHotImageCtrl& w = *window;
    ASSERT_TRUE(analysistest::openInWindow(w, analysistest::sixRulePicture(), dir_.file("pic.png")));
    settle();
    QTableWidget* table = w.resultTable()->table();
    ASSERT_EQ(table->rowCount(), 7);
    EXPECT_EQ(table->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(table->verticalScrollBar()->isVisible());
    for (int row = 0; row < table->rowCount(); ++row) {
        const QRect cell = table->visualRect(table->model()->index(row, RuleResultTable::NameColumn));
        EXPECT_TRUE(table->viewport()->rect().contains(cell)) << w.resultTable()->rowTitle(row).toStdString();
    }
}

TEST_F(AnalysisWindowTest, AMovedRuleIsStoredAndMeasuredWhereItWasMoved)
{
    loadPicture();
    QHotImageCtrl& w = *window_;
    const quint32 point = w.resultTable()->rowKey(1);
    // The point is dragged to view pixel (300, 200) of the 384 x 288 view.
    w.setItemChangeSlots(ItemInfo{point, {QPoint(300, 200)}});
    const PicRuleConfig* rule = store().findPicRuleById(point);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->points[0].x, 300 * 8192 / kW);
    EXPECT_EQ(rule->points[0].y, 200 * 8192 / kH);
    const float avg =
        w.resultTable()->table()->item(1, RuleResultTable::AvgColumn)->data(RuleResultTable::kDataRole).toFloat();
    EXPECT_NEAR(avg, pixelTemper(300, 200), 0.1f);
    EXPECT_EQ(w.resultTable()->rowTitle(1), "P1") << "the title stays";
}

TEST_F(AnalysisWindowTest, HeatMapExportButtonShowsOnlyWithACamera)
{
    QHotImageCtrl& w = *window_;
    SIMCAM_Reset();
    w.show();
    EXPECT_TRUE(w.heatMapExportButton()->isHidden()) << "no camera";
    w.hide();

    ASSERT_TRUE(simcamera::openFirst());
    ASSERT_NE(USBSDK_GetDeviceType(), 0);
    EXPECT_TRUE(w.heatMapExportButton()->isHidden()) << "until the next show";
    w.show();
    EXPECT_FALSE(w.heatMapExportButton()->isHidden());
    w.hide();
    DeviceSdkWrapper::getInstance().Close();
    SIMCAM_Reset();
}

TEST_F(AnalysisWindowTest, TheThirtySecondRuleIsTheLast)
{
    loadPicture();
    QHotImageCtrl& w = *window_;
    struct Case {
        int rules;
        bool armed;
    };
    for (const Case c : {Case{31, true}, Case{32, false}}) {
        SCOPED_TRACE(c.rules);
        fillRules(c.rules);
        prompts_.clear();
        QTest::mouseClick(tool(QHotImageCtrl::RectTool), Qt::LeftButton);
        EXPECT_EQ(w.sceneView()->drawType(), c.armed ? 3 : 0);
        EXPECT_EQ(prompts_.texts(FakeUiPrompts::Kind::Notice),
                  c.armed ? QStringList() : QStringList{windowText("Can not add more rules")});
        w.sceneView()->setDrawType(0);
    }
}

TEST_F(AnalysisWindowTest, AChosenToolIsLitUntilTheDrawingEnds)
{
    loadPicture();
    QHotImageCtrl& w = *window_;
    const QString lit = QStringLiteral("QPushButton{background-color:rgb(55, 60, 28);}");
    QTest::mouseClick(tool(QHotImageCtrl::EllipseTool), Qt::LeftButton);
    EXPECT_EQ(w.sceneView()->drawType(), 4);
    EXPECT_EQ(tool(QHotImageCtrl::EllipseTool)->styleSheet(), lit);
    EXPECT_NE(tool(QHotImageCtrl::PointTool)->styleSheet(), lit);
    // The style is taken: the lit button is painted otherwise than a plain
    // one.
    const QImage litFace = tool(QHotImageCtrl::EllipseTool)->grab().toImage();
    const QImage plainFace = tool(QHotImageCtrl::PointTool)->grab().toImage();
    const QPoint edge(3, litFace.height() / 2);
    EXPECT_NE(litFace.pixel(edge), plainFace.pixel(edge));

    // A drawing that was too small is refused with a message; one that
    // worked ends quietly. Either way no tool is lit afterwards.
    struct Case {
        bool ok;
        int notices;
    };
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.ok);
        prompts_.clear();
        w.setTempRuleDrawBtnClickedSlots(4);
        emit w.sceneView()->sendRuleDrawCompleteSignals(c.ok);
        EXPECT_EQ(prompts_.count(FakeUiPrompts::Kind::Notice), c.notices);
        if (c.notices) {
            EXPECT_EQ(prompts_.last(FakeUiPrompts::Kind::Notice).text, windowText("The drawing area is too small"));
        }
        for (int i = 0; i <= QHotImageCtrl::GridTool; ++i)
            EXPECT_NE(tool(QHotImageCtrl::ToolButton(i))->styleSheet(), lit) << i;
    }
}

TEST_F(AnalysisWindowTest, GridPointButtonNeedsGridMode)
{
    loadPicture();
    QHotImageCtrl& w = *window_;
    QSignalSpy drawPoint(&w, &QHotImageCtrl::sendDrawGridPointSignal);
    QTest::mouseClick(w.drawPointButton(), Qt::LeftButton);
    EXPECT_EQ(prompts_.texts(FakeUiPrompts::Kind::Notice), QStringList{windowText("Please open grid first")});
    EXPECT_EQ(drawPoint.count(), 0);

    QSignalSpy transparent(&w, &QHotImageCtrl::sendMouseTransparentSignals);
    QTest::mouseClick(tool(QHotImageCtrl::GridTool), Qt::LeftButton);
    EXPECT_TRUE(w.isGridMode());
    EXPECT_EQ(w.sceneView()->drawType(), QHotImageCtrl::kGridKind);
    ASSERT_EQ(transparent.count(), 1);
    EXPECT_TRUE(transparent.at(0).at(0).toBool());
    prompts_.clear();
    QTest::mouseClick(w.drawPointButton(), Qt::LeftButton);
    EXPECT_EQ(prompts_.count(FakeUiPrompts::Kind::Notice), 0);
    EXPECT_EQ(drawPoint.count(), 1);

    // The grid button again, or the layer's "Quit grid", leaves grid mode.
    QTest::mouseClick(tool(QHotImageCtrl::GridTool), Qt::LeftButton);
    EXPECT_FALSE(w.isGridMode());
    EXPECT_EQ(w.sceneView()->drawType(), 0);
    EXPECT_FALSE(transparent.last().at(0).toBool());
    QTest::mouseClick(tool(QHotImageCtrl::GridTool), Qt::LeftButton);
    emit w.sceneView()->sendQuitGridModeSignal();
    EXPECT_FALSE(w.isGridMode());
    EXPECT_EQ(w.sceneView()->drawType(), 0);
}

// A committed grid position moves the cursor to the centre of that pixel on
// the screen (mirrored with the picture) and the fields show the pixel and
// its temperature; one beyond the picture is refused with its range and
// never moved to the edge.
TEST_F(AnalysisWindowTest, TypedGridPositionOutsideThePictureIsRefused)
{
    struct Case {
        int flip;
        const char* typedX;
        int pixelX;       // -1: refused
        double cursorX;   // in the 500-pixel-wide view: the centre of the pixel's area
    };
    const Case cases[] = {
        {0, "500", -1, 0},
        {0, "17", 17, 17.5 * 500 / 384},
        {2, "383", 383, 0.5 * 500 / 384},
        {2, "384", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.flip << " " << c.typedX);
        TearDown();
        SetUp();
        loadPicture(c.flip, QSize(500, 375));
        QHotImageCtrl& w = *window_;
        EXPECT_EQ(w.gridXEdit()->toolTip(), "0 -383");
        EXPECT_EQ(w.gridYEdit()->toolTip(), "0 -287");
        QSignalSpy moved(&w, &QHotImageCtrl::sendGridPosChangedSignal);
        w.gridYEdit()->setText("100");
        w.gridXEdit()->setText(QString());
        prompts_.clear();
        QTest::keyClicks(w.gridXEdit(), QString::fromLatin1(c.typedX));
        EXPECT_EQ(moved.count(), 0) << "nothing moves before the commit";
        QTest::keyClick(w.gridXEdit(), Qt::Key_Return);

        if (c.pixelX < 0) {
            EXPECT_FALSE(w.isGridMode());
            EXPECT_EQ(moved.count(), 0);
            EXPECT_EQ(prompts_.texts(FakeUiPrompts::Kind::Toast), QStringList{"X position: The value must be at most 383."});
            EXPECT_EQ(w.gridXEdit()->text(), "");
            continue;
        }
        EXPECT_TRUE(w.isGridMode()) << "a committed position opens the grid";
        ASSERT_EQ(moved.count(), 1);
        const QPointF cursor = moved.last().at(0).toPointF();
        EXPECT_NEAR(cursor.x(), c.cursorX, 1e-6);
        EXPECT_NEAR(cursor.y(), 100.5 * 375 / 288, 1e-6);
        EXPECT_NEAR(w.sceneView()->gridPos().x(), c.cursorX, 1e-6);
        EXPECT_EQ(w.gridXEdit()->text(), QString::number(c.pixelX));
        EXPECT_EQ(w.gridYEdit()->text(), "100");
        EXPECT_NEAR(w.gridTemper(), pixelTemper(c.pixelX, 100), 0.1f);
        EXPECT_EQ(w.gridTemperEdit()->text(), QString::number(double(w.gridTemper()), 'f', 1));
    }
}

// A press on "add point" that refuses the position typed beside it adds no
// point where the user did not ask; the next press adds one where the grid
// stands.
TEST_F(AnalysisWindowTest, APressOnAddPointThatRefusesTheTypedPositionAddsNothing)
{
    QHotImageCtrl& w = *window_;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    loadPicture();
    w.gridYEdit()->setText("100");
    w.gridXEdit()->setFocus();
    w.gridXEdit()->selectAll();
    QTest::keyClicks(w.gridXEdit(), "17");
    QTest::keyClick(w.gridXEdit(), Qt::Key_Return);
    ASSERT_TRUE(w.isGridMode());
    QSignalSpy drawPoint(&w, &QHotImageCtrl::sendDrawGridPointSignal);
    for (const char* typed : {"500", "1,5"}) {
        SCOPED_TRACE(typed);
        prompts_.clear();
        w.gridXEdit()->setFocus();
        w.gridXEdit()->selectAll();
        QTest::keyClicks(w.gridXEdit(), typed);
        QTest::mouseClick(w.drawPointButton(), Qt::LeftButton);
        EXPECT_EQ(prompts_.count(FakeUiPrompts::Kind::Toast), 1);
        EXPECT_EQ(drawPoint.count(), 0);
        EXPECT_EQ(w.gridXEdit()->text(), "17");
    }
    QTest::mouseClick(w.drawPointButton(), Qt::LeftButton);
    EXPECT_EQ(drawPoint.count(), 1);
}

TEST_F(AnalysisWindowTest, GridTemperatureFollowsTheUnit)
{
    loadPicture();
    QHotImageCtrl& w = *window_;
    emit w.sceneView()->sendCalGridTemperSignal(QPointF(200.5, 150.5));
    EXPECT_EQ(w.gridXEdit()->text(), "200");
    EXPECT_EQ(w.gridYEdit()->text(), "150");
    const float celsius = w.gridTemper();
    EXPECT_NEAR(celsius, pixelTemper(200, 150), 0.1f);

    w.temperUnitComboBox()->setCurrentIndex(1);
    EXPECT_EQ(ConfigManager::getInstance().getTemperUnitCache(), 1);
    EXPECT_FLOAT_EQ(w.gridTemper(), celsius) << "kept in Celsius";
    EXPECT_EQ(w.gridTemperEdit()->text(), QString::number(double(celsius * 1.8f + 32.0f), 'f', 1));
    EXPECT_TRUE(w.resultTable()->table()->item(0, RuleResultTable::AvgColumn)->text().endsWith(QChar(0x2109)));
}

// A unit change rewrites the values in their places: the colour column, the
// side column and the picture keep their sizes.
TEST_F(AnalysisWindowTest, AUnitChangeLeavesThePictureAsLargeAsItWas)
{
    QHotImageCtrl& w = *window_;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    loadPicture();
    const auto layout = [&] {
        QCoreApplication::processEvents();
        return QVector<QRect>{w.sceneView()->geometry(), w.pictureLabel()->geometry(),
                              w.colorScale()->parentWidget()->geometry(), w.resultTable()->parentWidget()->geometry()};
    };
    const QVector<QRect> celsius = layout();
    for (const int unit : {1, 0, 1}) {
        SCOPED_TRACE(unit);
        w.temperUnitComboBox()->setCurrentIndex(unit);
        EXPECT_EQ(layout(), celsius);
    }
}

TEST_F(AnalysisWindowTest, PanelSwitchShowsOneOfTableAndParameters)
{
    QHotImageCtrl& w = *window_;
    QTest::mouseClick(w.paramSetButton(), Qt::LeftButton);
    EXPECT_TRUE(w.resultTable()->isHidden());
    EXPECT_FALSE(w.paramPanel()->isHidden());
    EXPECT_TRUE(w.temperResultButton()->isEnabled());
    EXPECT_FALSE(w.paramSetButton()->isEnabled());
    QTest::mouseClick(w.temperResultButton(), Qt::LeftButton);
    EXPECT_FALSE(w.resultTable()->isHidden());
    EXPECT_TRUE(w.paramPanel()->isHidden());
    EXPECT_FALSE(w.temperResultButton()->isEnabled());
    EXPECT_TRUE(w.paramSetButton()->isEnabled());
}

TEST_F(AnalysisWindowTest, ColourBarRangeReadsInTheAnalysisUnit)
{
    QHotImageCtrl& w = *window_;
    ConfigManager::getInstance().setTemperUnitCache(1);
    w.setColorBarRange(25.0f, 100.0f);
    EXPECT_EQ(w.lowMarker()->valueLabel()->text(), "77.0");
    EXPECT_EQ(w.colorBarLowLabel()->valueLabel()->text(), "77.0");
    EXPECT_EQ(w.highMarker()->valueLabel()->text(), "212.0");
    EXPECT_EQ(w.colorBarHighLabel()->unitLabel()->text(), QString(QChar(0x2109)));
    EXPECT_FLOAT_EQ(w.rangeLow(), 25.0f);
    EXPECT_FLOAT_EQ(w.rangeHigh(), 100.0f);

    // The markers stand 18 pixels above the slider, at the handle's x.
    w.rangeSlider()->show();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.moveLowMarker(40);
    const QPoint slider = w.rangeSlider()->mapTo(&w, QPoint(0, 0));
    EXPECT_EQ(w.lowMarker()->pos(), QPoint(slider.x() + 40, slider.y() - 18));
    w.setLowMarkerVisible(true);
    EXPECT_TRUE(w.lowMarker()->isVisible());
    w.setColorBarVisible(true);
    EXPECT_FALSE(w.colorScale()->isHidden());
    EXPECT_FALSE(w.colorBarHighLabel()->isHidden());
}

TEST(AnalysisModuleTest, RelaysTheHeatMapExportBothWays)
{
    FakeUiPrompts prompts;
    fixtures::ScratchDir dir;
    QHotImageModule module;
    ASSERT_NE(module.hotImageCtrl(), nullptr);
    EXPECT_EQ(module.hotImageCtrl()->parentWidget(), &module);
    QSignalSpy asked(&module, &QHotImageModule::sendHeatMapExportSignal);
    emit module.hotImageCtrl()->sendHeatMapExportSignal();
    EXPECT_EQ(asked.count(), 1);

    // The answer reaches the window, which opens the picture.
    const std::string path = dir.file("heat.png");
    ASSERT_TRUE(analysistest::sixRulePicture().writeTo(path));
    QSignalSpy answered(&module, &QHotImageModule::sendHeatMapExportRetSignal);
    module.setHeatMapExportRetSlot(QString::fromStdString(path));
    ASSERT_EQ(answered.count(), 1);
    EXPECT_EQ(answered.at(0).at(0).toString(), QString::fromStdString(path));
    EXPECT_EQ(prompts.texts(FakeUiPrompts::Kind::Notice), QStringList{windowText("Export heat map success")});
    EXPECT_TRUE(module.hotImageCtrl()->toolBar()->isEnabled());
    EXPECT_EQ(module.hotImageCtrl()->resultTable()->table()->rowCount(), 7);
    ThermalImageData::getInstance().freePic();
}

}  // namespace
