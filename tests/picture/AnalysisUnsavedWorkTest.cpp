// Work on an opened picture is not lost without a word: every edit that a
// save would write (and nothing else) makes Import, a heat map's answer and
// closing the main window ask Save / Discard / Cancel, and each answer does
// what it says; the trash button asks before it removes every rule; the
// Delete key removes the selected rule as its context menu does.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGraphicsView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

#include "AnalysisWindowMouse.h"
#include "AnalysisWindowTestSupport.h"
#include "FakeUiPrompts.h"
#include "SceneMouse.h"
#include "ScratchDir.h"
#include "simcam.h"
#include "core/ConfigManager.h"
#include "core/DeviceSdkWrapper.h"
#include "shell/MainWindow.h"
#include "shell/QCtrlModuleWidget.h"
#include "core/widgets/QIconTextCtrlBtn.h"
#include "core/widgets/QIconTextHBtn.h"
#include "core/widgets/QUnitLineEdit.h"
#include "core/widgets/SwitchButton.h"
#include "picture/QHotImageModule.h"
#include "picture/QHotImageParamSet.h"
#include "picture/QTemperRangeAdjust.h"
#include "picture/QTemperResult.h"
#include "rulekit/RuleItem.h"

using analysistest::fileBytes;
using analysistest::kH;
using analysistest::kW;
using analysistest::store;
using analysistest::windowText;

namespace {

using Kind = FakeUiPrompts::Kind;
using SaveChoice = UiPrompts::SaveChoice;
// Indexes passed to the module bar's entry() and compared with currentModule(); showModule clicks
// the entry for one of them.
constexpr int kModuleLive = 0;
constexpr int kModulePicture = 4;
// Picture pixels inside the six-rule picture's rectangle "R1".
const QPoint kInsideR1(192, 70);

// The main window on the analysis module with the six-rule picture open.
class AnalysisUnsavedWorkTest : public ::testing::Test {
protected:
    // The two pictures are written before startWindow, which loads path_; original_ keeps the
    // file's first bytes so a test can tell later whether any save rewrote it.
    void SetUp() override
    {
        SIMCAM_Reset();
        store().freePic();
        ConfigManager::getInstance().setTemperUnitCache(0);
        ASSERT_TRUE(analysistest::sixRulePicture().writeTo(path_));
        ASSERT_TRUE(analysistest::hotBlockPicture().writeTo(otherPath_));
        original_ = fileBytes(path_);
        startWindow();
    }
    // The save hook is cleared first so a failing hook left by a case cannot reach the next test;
    // the window is destroyed before the device is closed and the store freed.
    void TearDown() override
    {
        store().setSaveInterruptHook({});
        window_.reset();
        DeviceSdkWrapper::getInstance().Close();
        store().freePic();
    }

public:
    // For the tables' steps, which the tests hand the fixture.
    void startWindow()
    {
        // Each call replaces any earlier window, and destroying it goes through the unique_ptr;
        // the prompts are cleared at the end so nothing asked while opening is counted by a case.
        window_ = std::make_unique<MainWindow>();
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        showModule(kModulePicture);
        ASSERT_TRUE(analysis().loadHotImage(path()));
        prompts_.clear();
    }
    void showModule(int module) { QTest::mouseClick(window_->ctrlModule()->entry(module), Qt::LeftButton); }
    QHotImageCtrl& analysis() const { return *window_->hotImageModule()->hotImageCtrl(); }
    QString path() const { return QString::fromStdString(path_); }
    QString otherPath() const { return QString::fromStdString(otherPath_); }
    // -1 when the store holds no rule list at all, so a missing list is never mistaken for zero
    // rules.
    int ruleCount() const
    {
        const PicRuleList* rules = store().getPicRuleList();
        return rules ? rules->size() : -1;
    }
    // Titles come from the scene view's rule list in its own order, so they show what the layer
    // draws; ruleCount shows what the store would save.
    QStringList ruleTitles() const
    {
        QStringList titles;
        for (const RuleItemList::Entry& e : analysis().sceneView()->ruleItemList()) titles << e.title;
        return titles;
    }
    // Picture pixels 150,150 to 209,189 with no flip, which adds one rule: the six-rule picture
    // becomes seven.
    void drawRule() { analysistest::drawRectangle(analysis(), QRect(150, 150, 60, 40), QSize(kW, kH), 0); }
    void clickImport() { QTest::mouseClick(analysis().importButton(), Qt::LeftButton); }
    void clickSave() { QTest::mouseClick(analysis().toolButton(QHotImageCtrl::MaterialSaveTool), Qt::LeftButton); }
    // The one Save / Discard / Cancel question asked, over the analysis.
    void expectAsked(int times)
    {
        // Asserted, not expected, so last() below is never read when the count is off; with zero
        // asked there is no call to check.
        ASSERT_EQ(prompts_.count(Kind::SaveDiscardCancel), times);
        if (times == 0) return;
        const FakeUiPrompts::Call asked = prompts_.last(Kind::SaveDiscardCancel);
        EXPECT_EQ(asked.parent, &analysis());
        EXPECT_EQ(asked.title, windowText("Tip"));
        EXPECT_EQ(asked.text, windowText("The picture has unsaved changes. Save them?"));
    }

    // Declared before window_ and so destroyed after it; its queues hold the answers a case hands
    // out ahead of the question.
    FakeUiPrompts prompts_;
    fixtures::ScratchDir dir_;
    // Initialised from dir_, which must be declared above it so the scratch directory exists
    // first.
    std::string path_ = dir_.file("pic.png");
    std::string otherPath_ = dir_.file("other.png");
    QByteArray original_;
    std::unique_ptr<MainWindow> window_;
};

// What a save writes counts as unsaved until a save; looking at the picture
// in other ways does not.
TEST_F(AnalysisUnsavedWorkTest, EveryEditASaveWouldWriteIsUnsavedUntilSaved)
{
    // One case: what to do to the open picture and whether a save would then have something to
    // write.
    struct Edit {
        const char* name;
        std::function<void(AnalysisUnsavedWorkTest&)> apply;
        bool unsaved;
    };
    const Edit edits[] = {
        {"nothing", [](AnalysisUnsavedWorkTest&) {}, false},
        {"a rule drawn", [](AnalysisUnsavedWorkTest& t) { t.drawRule(); }, true},
        {"a rule moved",
         [](AnalysisUnsavedWorkTest& t) {
             QHotImageCtrl& w = t.analysis();
             // Entry 2 of the list P1, L1, R1, ... is R1; its id lets the store's first point be
             // read before and after the drag.
             const quint32 r1 = RuleItem::idOf(w.sceneView()->ruleItemList().entries().at(2).item);
             const int leftBefore = store().findPicRuleById(r1)->points[0].x;
             const QPoint at = analysistest::viewPoint(w, kInsideR1, QSize(kW, kH), 0).toPoint();
             const SceneMouse mouse(w.sceneView());
             // The first click only selects; the drag by 20,15 view pixels must then raise the
             // stored left x.
             mouse.click(at);  // selected, and movable from its first release
             mouse.drag(at, at + QPoint(20, 15));
             EXPECT_GT(store().findPicRuleById(r1)->points[0].x, leftBefore) << "R1 moved";
         },
         true},
        {"a rule deleted",
         [](AnalysisUnsavedWorkTest& t) {
             // R1 is selected by title and the first action of the rule menu is run; after the
             // queued events the store holds 5 of the 6 rules.
             t.analysis().sceneView()->setSelectedItemSlot("R1");
             t.analysis().sceneView()->ruleMenu()->actions().first()->trigger();
             QCoreApplication::processEvents();
             EXPECT_EQ(t.ruleCount(), 5);
         },
         true},
        {"parameters set",
         [](AnalysisUnsavedWorkTest& t) {
             QHotImageParamSet* panel = t.analysis().paramPanel();
             // Typing alone is not an edit; only pressing the panel's Set button applies the
             // emissivity.
             panel->field(QHotImageParamSet::EmissivityRow)->setText("0.8");
             QTest::mouseClick(panel->setButton(), Qt::LeftButton);
         },
         true},
        {"the palette",
         [](AnalysisUnsavedWorkTest& t) {
             QComboBox* palette = t.analysis().falseColorComboBox();
             // The palette whose item data is 0 is chosen by data, not by position in the box.
             palette->setCurrentIndex(QHotImageCtrl::comboIndexByData(palette, 0));
         },
         true},
        {"the range", [](AnalysisUnsavedWorkTest& t) { t.analysis().rangeSlider()->setValues(24.0f, 30.0f); }, true},
        {"the range switched off",
         [](AnalysisUnsavedWorkTest& t) {
             // The switch starts on, so one click turns it off.
             QTest::mouseClick(t.analysis().rangeSlider()->rangeSwitch(), Qt::LeftButton);
             EXPECT_FALSE(t.analysis().rangeSlider()->isSwitchOn());
         },
         true},
        {"a rule only selected",
         [](AnalysisUnsavedWorkTest& t) {
             // A click inside R1 with no drag selects it and changes nothing a save would write.
             QHotImageCtrl& w = t.analysis();
             SceneMouse(w.sceneView()).click(analysistest::viewPoint(w, kInsideR1, QSize(kW, kH), 0).toPoint());
         },
         false},
        {"the unit", [](AnalysisUnsavedWorkTest& t) { t.analysis().temperUnitComboBox()->setCurrentIndex(1); }, false},
        {"the overlay hidden", [](AnalysisUnsavedWorkTest& t) { t.analysis().showComboBox()->setCurrentIndex(0); },
         false},
    };
    // Each case reopens the file, so earlier cases leave no unsaved state behind.
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(analysis().loadHotImage(path()));
        ASSERT_FALSE(analysis().hasUnsavedChanges()) << "a picture opens clean";
        e.apply(*this);
        EXPECT_EQ(analysis().hasUnsavedChanges(), e.unsaved);

        // Import asks only over unsaved changes; Cancel keeps the picture.
        prompts_.clear();
        // Cancel is queued before the click; when nothing is unsaved no question is asked and the
        // file picker opens instead, and in both paths the open picture stays.
        prompts_.choices.enqueue(SaveChoice::Cancel);
        clickImport();
        expectAsked(e.unsaved ? 1 : 0);
        EXPECT_EQ(prompts_.count(Kind::PickOpenFile), e.unsaved ? 0 : 1) << "the picker opens after the question";
        EXPECT_EQ(store().getPicPath(), path());

        // Saved, nothing is unsaved any more.
        clickSave();
        // Save succeeds with a toast, after which Import asks nothing even where the case had
        // edits.
        ASSERT_EQ(prompts_.last(Kind::Toast).text, windowText("Save succeed"));
        EXPECT_FALSE(analysis().hasUnsavedChanges());
        prompts_.clear();
        clickImport();
        expectAsked(0);
        // The unit and the overlay go back to the indexes that the "unit" and "overlay hidden"
        // cases change, and the file is rewritten because the save above rewrote it.
        analysis().temperUnitComboBox()->setCurrentIndex(0);
        analysis().showComboBox()->setCurrentIndex(1);
        ASSERT_TRUE(analysistest::sixRulePicture().writeTo(path_));
    }
}

// Each action that drops the open picture, with each answer to the
// question: Save goes on with the work in the file, a failed save stops the
// action, Discard goes on and leaves the file as it was, Cancel stops.
TEST_F(AnalysisUnsavedWorkTest, ActionsThatDropThePictureAskAndFollowTheAnswer)
{
    // How one action that can drop the picture is run and how its result is read.
    struct Action {
        const char* name;
        // Runs the action; true when the open picture was dropped.
        std::function<bool(AnalysisUnsavedWorkTest&)> run;
    };
    const Action actions[] = {
        {"import",
         [](AnalysisUnsavedWorkTest& t) {
             // The pick is queued so the picker returns the other file; the picture was dropped
             // only if the store now holds that path.
             t.prompts_.picks.enqueue(t.otherPath());
             t.clickImport();
             return store().getPicPath() == t.otherPath();
         }},
        {"heat map",
         [](AnalysisUnsavedWorkTest& t) {
             // The answer is dropped exactly when the store opened the other file, and the success
             // notice must appear in that case and no other.
             t.analysis().setHeatMapExportRetSlot(t.otherPath());
             const bool opened = store().getPicPath() == t.otherPath();
             EXPECT_EQ(t.prompts_.texts(Kind::Notice).contains(windowText("Export heat map success")), opened);
             return opened;
         }},
        {"close from another module",
         [](AnalysisUnsavedWorkTest& t) {
             // The close starts on the live module; when a question is asked, the window must
             // first have switched back to the picture module.
             t.showModule(kModuleLive);
             const bool closed = t.window_->close();
             EXPECT_EQ(closed, !t.window_->isVisible());
             if (t.prompts_.count(Kind::SaveDiscardCancel) > 0) {
                 EXPECT_EQ(t.window_->ctrlModule()->currentModule(), kModulePicture) << "asked over the picture";
             }
             return closed;
         }},
    };
    // choice empty means no question is expected; saveFails makes every save step fail; dropped
    // and saved are the expected outcomes.
    struct Answer {
        const char* name;
        bool edited;
        std::optional<SaveChoice> choice;
        bool saveFails;
        bool dropped;
        bool saved;
    };
    const Answer answers[] = {
        {"nothing unsaved", false, std::nullopt, false, true, false},
        {"Save", true, SaveChoice::Save, false, true, true},
        {"Save that fails", true, SaveChoice::Save, true, false, false},
        {"Discard", true, SaveChoice::Discard, false, true, false},
        {"Cancel", true, SaveChoice::Cancel, false, false, false},
    };
    // 3 actions times 5 answers gives 15 cases, each on a freshly written file and a new window.
    for (const Action& action : actions) {
        for (const Answer& a : answers) {
            SCOPED_TRACE(std::string(action.name) + ", " + a.name);
            ASSERT_TRUE(analysistest::sixRulePicture().writeTo(path_));
            startWindow();
            if (a.edited) drawRule();
            // 7 rules after the drawn one, else the picture's own 6.
            ASSERT_EQ(ruleCount(), a.edited ? 7 : 6);
            if (a.choice) prompts_.choices.enqueue(*a.choice);
            // Returning false at every SaveStep makes any save in the action fail.
            if (a.saveFails) store().setSaveInterruptHook([](ThermalImageData::SaveStep) { return false; });

            EXPECT_EQ(action.run(*this), a.dropped);
            // Cleared at once so the reload below cannot fail through it.
            store().setSaveInterruptHook({});
            expectAsked(a.choice ? 1 : 0);
            // A failed save shows one notice, whose text starts with the failure line followed by
            // more text after a line break.
            if (a.choice == SaveChoice::Save && a.saveFails) {
                // Told until read.
                ASSERT_EQ(prompts_.count(Kind::Notice), 1);
                EXPECT_TRUE(prompts_.last(Kind::Notice).text.startsWith(windowText("Save failed") + "\n"));
            } else if (a.choice == SaveChoice::Save) {
                EXPECT_EQ(prompts_.last(Kind::Toast).text, windowText("Save succeed"));
            }
            // When the action stops, the same file, its seven rules and its unsaved mark all
            // remain.
            if (!a.dropped) {
                EXPECT_EQ(store().getPicPath(), path());
                EXPECT_EQ(ruleCount(), 7) << "the drawn rule is still there";
                EXPECT_TRUE(analysis().hasUnsavedChanges());
            }
            // The file holds the work only after Save.
            if (a.saved) {
                // Only Save changes the file, and reloading it shows the drawn rule; Discard,
                // Cancel and a failed save leave the bytes equal to original_.
                EXPECT_NE(fileBytes(path_), original_);
                ASSERT_TRUE(analysis().loadHotImage(path()));
                EXPECT_EQ(ruleCount(), 7);
            } else {
                EXPECT_EQ(fileBytes(path_), original_);
            }
        }
    }
}

TEST_F(AnalysisUnsavedWorkTest, TheTrashButtonAsksBeforeRemovingEveryRule)
{
    // rules chooses the six-rule picture or the other one; answer is queued for a question that
    // may not come; asked and left are the expected question count and rule count.
    struct Case {
        const char* name;
        bool rules;
        bool answer;
        int asked;
        int left;
    };
    const Case cases[] = {
        {"yes", true, true, 1, 0},
        {"no", true, false, 1, 6},
        {"no rules to remove", false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The other picture is expected to open with no rules, so the button asks nothing and 0
        // remain.
        ASSERT_TRUE(analysis().loadHotImage(c.rules ? path() : otherPath()));
        prompts_.clear();
        prompts_.answers.enqueue(c.answer);
        QTest::mouseClick(analysis().toolButton(QHotImageCtrl::RuleClearTool), Qt::LeftButton);
        ASSERT_EQ(prompts_.count(Kind::Question), c.asked);
        if (c.asked) {
            const FakeUiPrompts::Call asked = prompts_.last(Kind::Question);
            EXPECT_EQ(asked.parent, &analysis());
            EXPECT_EQ(asked.title, windowText("Tip"));
            EXPECT_EQ(asked.text, windowText("Are you sure you want to delete all rules?"));
        }
        // The store and the scene's list must agree after the click.
        EXPECT_EQ(ruleCount(), c.left);
        EXPECT_EQ(ruleTitles().size(), c.left);
    }
}

// The Delete key on the rules is the context menu's "Delete Rule", whether
// the rule was chosen on the picture or in the result table, in every mode
// of the page: selecting, the grid on, a drawing tool chosen.
TEST_F(AnalysisUnsavedWorkTest, TheDeleteKeyRemovesTheSelectedRule)
{
    enum Mode { Selecting, Grid, Drawing };
    struct Case {
        QString selected;  // empty: none
        bool inTable;      // chosen by a press on its row of the result table
        Mode mode;
        QStringList left;
    };
    // The six-rule picture's titles in list order; every case starts from this.
    const QStringList all{"P1", "L1", "R1", "Ep1", "Cr1", "Po1"};
    const Case cases[] = {
        {QString(), false, Selecting, all},
        {"R1", false, Selecting, {"P1", "L1", "Ep1", "Cr1", "Po1"}},
        {"Po1", false, Selecting, {"P1", "L1", "R1", "Ep1", "Cr1"}},
        {"R1", true, Selecting, {"P1", "L1", "Ep1", "Cr1", "Po1"}},
        {"G", true, Selecting, all},
        {"R1", true, Grid, {"P1", "L1", "Ep1", "Cr1", "Po1"}},
        {"L1", true, Drawing, {"P1", "R1", "Ep1", "Cr1", "Po1"}},
        {"G", true, Grid, all},
    };
    // The window must be active for keyboard focus and the Delete key to reach its widgets.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected.toStdString() + (c.inTable ? " in the table" : " on the picture") + " mode " +
                     std::to_string(int(c.mode)));
        // Reopening restores all six rules after the previous case deleted one.
        ASSERT_TRUE(analysis().loadHotImage(path()));
        ASSERT_EQ(ruleTitles(), all);
        QSceneViewCtrl* layer = analysis().sceneView();
        // The grid or the rectangle tool is chosen before the rule is selected, so the key has to
        // work in that mode.
        if (c.mode == Grid) QTest::mouseClick(analysis().toolButton(QHotImageCtrl::GridTool), Qt::LeftButton);
        if (c.mode == Drawing) QTest::mouseClick(analysis().toolButton(QHotImageCtrl::RectTool), Qt::LeftButton);
        if (c.inTable) {
            // Focus is moved off the view first, so whatever the press on the row leaves focused
            // is what takes the key.
            analysis().importButton()->setFocus();
            QTableWidget* table = analysis().resultTable()->table();
            // The row is found by exact text and pressed at its first cell's centre in viewport
            // coordinates.
            const QList<QTableWidgetItem*> rows = table->findItems(c.selected, Qt::MatchExactly);
            ASSERT_FALSE(rows.isEmpty());
            const QRect cell = table->visualItemRect(rows.first());
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            // With an empty title nothing is selected, and the key must then remove nothing.
            if (!c.selected.isEmpty()) layer->setSelectedItemSlot(c.selected);
            layer->view()->setFocus();
            ASSERT_TRUE(layer->view()->hasFocus());
        }
        // The key goes where the keyboard is.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Delete);
        QCoreApplication::processEvents();
        EXPECT_EQ(ruleTitles(), c.left);
        EXPECT_EQ(ruleCount(), c.left.size());
        // The picture is unsaved exactly when one rule was removed.
        EXPECT_EQ(analysis().hasUnsavedChanges(), c.left.size() != all.size());
    }
}

}  // namespace
