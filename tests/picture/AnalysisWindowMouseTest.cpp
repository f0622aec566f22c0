// The analysis window under the mouse as a whole: a rule drawn from a start
// on the temperature overlay, and the palette range switch clicked twice at
// one place with its markers up. Gestures reach the window the way the
// system routes them (WindowMouse), each one whole before the event loop
// runs again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include <memory>
#include <vector>

#include "AnalysisWindowMouse.h"
#include "core/AppPaths.h"
#include "AnalysisWindowTestSupport.h"
#include "core/ConfigManager.h"
#include "FakeUiPrompts.h"
#include "core/PicRuleList.h"
#include "picture/QTemperRangeAdjust.h"
#include "picture/QTemperWidget.h"
#include "core/widgets/QUnitLabel.h"
#include "ScratchDir.h"
#include "core/widgets/SwitchButton.h"

namespace {

using analysistest::store;
using analysistest::WindowMouse;

// The stored points of the picture's rules, in rule space, in order.
std::vector<std::vector<QPoint>> storedRulePoints()
{
    std::vector<std::vector<QPoint>> out;
    const PicRuleList* list = store().getPicRuleList();
    if (!list) return out;
    for (int i = 0; i < list->size(); ++i) {
        const PicRuleConfig& rule = list->records[i].rule;
        std::vector<QPoint> points;
        for (int p = 0; p < rule.pointNum; ++p) points.emplace_back(rule.points[p].x, rule.points[p].y);
        out.push_back(points);
    }
    return out;
}

class AnalysisWindowMouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = analysistest::shownWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        ASSERT_TRUE(analysistest::openInWindow(*window_, analysistest::hotBlockPicture(), dir_.file("pic.png")));
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // A drawing left hanging must not hold the mouse for the next test.
        if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
        window_.reset();
        store().freePic();
    }

    // The overlay shown (over the picture's left side) or not shown.
    void showOverlay(bool shown)
    {
        window_->showComboBox()->setCurrentIndex(shown ? 1 : 0);
        QApplication::processEvents();
        ASSERT_EQ(window_->temperOverlay()->isVisible(), shown);
    }

    FakeUiPrompts prompts_;
    fixtures::ScratchDir dir_;
    std::unique_ptr<QHotImageCtrl> window_;
};

// Where on the overlay a drag starts, and which way it goes.
struct OverlayStart {
    const char* name;
    enum Place { BlockTitle, BlockValue, UnitLabel, BelowTheBlocks } place;
    QPoint offset;
};

TEST_F(AnalysisWindowMouseTest, ADragStartingOnTheOverlayDrawsAsAnywhereOnThePicture)
{
    QHotImageCtrl& w = *window_;
    QTemperShow* overlay = w.temperOverlay();
    showOverlay(true);
    const QTemperWidget* block = overlay->temperWidget(0);
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->isVisible());
    WindowMouse mouse(&w);
    const QPoint below = overlay->mapTo(&w, QPoint(overlay->width() / 2, overlay->height() - 30));

    const OverlayStart starts[] = {
        {"block title", OverlayStart::BlockTitle, QPoint(90, 60)},
        {"block value", OverlayStart::BlockValue, QPoint(120, 40)},
        {"unit label", OverlayStart::UnitLabel, QPoint(70, 90)},
        {"below the blocks", OverlayStart::BelowTheBlocks, QPoint(100, -70)},
    };
    for (const OverlayStart& s : starts) {
        QPoint from = below;
        if (s.place == OverlayStart::BlockTitle) from = mouse.centreOf(block->titleLabel());
        if (s.place == OverlayStart::BlockValue) from = mouse.centreOf(block->valueLabel(RuleResultBlock::MaxValue));
        if (s.place == OverlayStart::UnitLabel) from = mouse.centreOf(overlay->unitLabel());
        for (const QHotImageCtrl::ToolButton tool : {QHotImageCtrl::RectTool, QHotImageCtrl::LineTool}) {
            SCOPED_TRACE(testing::Message() << s.name << ", tool " << tool);
            ASSERT_TRUE(overlay->rect().contains(overlay->mapFrom(&w, from)));
            std::vector<std::vector<QPoint>> drawn[2];
            for (const bool overlayShown : {true, false}) {
                showOverlay(overlayShown);
                QTest::mouseClick(w.toolButton(tool), Qt::LeftButton);
                mouse.drag(from, from + s.offset);
                QApplication::processEvents();
                EXPECT_EQ(w.sceneView()->drawType(), 0) << "the tool is put down";
                EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
                drawn[overlayShown ? 0 : 1] = storedRulePoints();
                w.sceneView()->clearAllItems();
                if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
                w.sceneView()->setDrawType(0);
            }
            showOverlay(true);
            ASSERT_EQ(drawn[1].size(), 1U) << "the drag draws one rule on the bare picture";
            EXPECT_EQ(drawn[0], drawn[1]) << "and the same one over the overlay";
        }
    }
    EXPECT_TRUE(prompts_.texts(FakeUiPrompts::Kind::Notice).isEmpty());
}

TEST_F(AnalysisWindowMouseTest, TheRangeSwitchStaysUnderThePointerAndItsMarkersGoWithIt)
{
    QHotImageCtrl& w = *window_;
    QTemperRangeAdjust* slider = w.rangeSlider();
    ASSERT_TRUE(slider->isSwitchOn());
    WindowMouse mouse(&w);
    const float lowest = slider->lowest();
    const float highest = slider->highest();
    slider->setValues(lowest + 2.0f, highest - 2.0f);

    mouse.hover(slider->mapTo(&w, slider->band().center()));
    ASSERT_TRUE(w.lowMarker()->isVisible());
    ASSERT_TRUE(w.highMarker()->isVisible());

    const QPoint at = mouse.centreOf(slider->rangeSwitch());
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        mouse.click(at);
        QApplication::processEvents();  // the slider's layout answers
        EXPECT_EQ(slider->isSwitchOn(), on);
        EXPECT_EQ(mouse.centreOf(slider->rangeSwitch()), at);
        EXPECT_FALSE(w.lowMarker()->isVisible());
        EXPECT_FALSE(w.highMarker()->isVisible());
        EXPECT_FLOAT_EQ(w.rangeLow(), on ? lowest + 2.0f : lowest);
        EXPECT_FLOAT_EQ(w.rangeHigh(), on ? highest - 2.0f : highest);
    }
}

// Tmp.bmp as the picture it holds, in one format to compare with the store's.
QImage tmpBmpPicture()
{
    return QImage(AppPaths::get().tmpBmp()).convertToFormat(QImage::Format_RGB888);
}

// A drag of the low handle renders and shows each step, but leaves Tmp.bmp
// alone until the picture settles: the drag stops, or a report grabs the
// view before the mouse is let go. Then the file holds the last step.
TEST_F(AnalysisWindowMouseTest, ADragWritesTmpBmpOnceWhenThePictureSettles)
{
    enum class Settle { Release, Report };
    for (const Settle settle : {Settle::Release, Settle::Report}) {
        SCOPED_TRACE(settle == Settle::Release ? "release" : "report");
        QHotImageCtrl& w = *window_;
        QTemperRangeAdjust* slider = w.rangeSlider();
        ASSERT_TRUE(slider->isSwitchOn());
        slider->setValues(slider->lowest(), slider->highest());
        w.updateHotImage(slider->lowest(), slider->highest());
        const QImage before = tmpBmpPicture();
        ASSERT_FALSE(before.isNull());
        ASSERT_EQ(before, store().renderedImage().convertToFormat(QImage::Format_RGB888));

        WindowMouse mouse(&w);
        const QPoint from = mouse.centreOf(slider->lowHandle());
        mouse.send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        constexpr int kSteps = 6;
        for (int i = 1; i <= kSteps; ++i)
            mouse.send(QEvent::MouseMove, from + QPoint(12 * i, 0), Qt::NoButton, Qt::LeftButton);
        const QImage shown = store().renderedImage().convertToFormat(QImage::Format_RGB888);
        ASSERT_NE(shown, before) << "the drag renders the picture anew";
        EXPECT_EQ(tmpBmpPicture(), before) << "no step of the drag is written";

        if (settle == Settle::Release) {
            mouse.send(QEvent::MouseButtonRelease, from + QPoint(12 * kSteps, 0), Qt::LeftButton, Qt::NoButton);
        } else {
            ASSERT_TRUE(w.grabPictureView(QString::fromStdString(dir_.file("IR.bmp"))));
            mouse.send(QEvent::MouseButtonRelease, from + QPoint(12 * kSteps, 0), Qt::LeftButton, Qt::NoButton);
        }
        EXPECT_EQ(tmpBmpPicture(), shown);
    }
}

}  // namespace
