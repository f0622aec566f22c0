// The gain-mode and two-gear group of the NUC and shutterless pages: what
// each button sends in each state, which buttons a gain or gear answer
// selects and enables, the answers it must ignore, and the refresh button
// that has to come back after a refresh without a camera.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <functional>

#include "FakeUiPrompts.h"
#include "camsdk.h"
#include "core/DeviceSdkWrapper.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/widgets/QIconTextFuncBtn.h"
#include "calibration/CorrectionGainControls.h"

namespace {

using Kind = FakeUiPrompts::Kind;
using G = CorrectionGainControls;
// These are the numeric states Look compares; stateOf maps icons back onto them.
constexpr int kNormal = QIconTextListBtn::NormalState;
constexpr int kSelected = QIconTextListBtn::SelectedState;

// A measuring camera with the extreme mode, so the high and ultimate buttons appear; only the
// second gear varies.
CorrectionCaps camera(bool twoGears)
{
    CorrectionCaps c;
    c.measuring = true;
    c.extreme = true;
    c.twoGears = twoGears;
    return c;
}

// A button's look: its visual state and whether it can be pressed.
struct Look {
    int state;
    bool enabled;
    bool operator==(const Look& o) const { return state == o.state && enabled == o.enabled; }
};
// Lets gtest print a failed Look as its state and enabled flag.
std::ostream& operator<<(std::ostream& os, const Look& l)
{
    return os << "{state " << l.state << (l.enabled ? ", enabled}" : ", disabled}");
}

// The visual state a button last got, told by its icon: grey normal, green
// selected (no mouse moves over the buttons here, so no hover look).
int stateOf(const QIconTextFuncBtn* b)
{
    const QString style = b->iconLabel()->styleSheet();
    // Any style without the green icon counts as normal.
    return style.contains("label_green_n") ? kSelected : kNormal;
}

Look lookOf(const QIconTextFuncBtn* b)
{
    return {stateOf(b), b->isEnabled()};
}

class GainControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The busy dialog and the group are children of page_, which deletes them. prompts_ is
        // declared before page_, so it outlives both.
        busy_ = new QLoadingMsgDlg(&page_);
        group_ = new G(&page_, busy_, "QNUCWidget");
        // Each request is logged as text, so a case compares the whole sequence, in order.
        QObject::connect(group_, &G::sendSetGainModeSignal, [this](int m) { sent_ << QString("gain(%1)").arg(m); });
        QObject::connect(group_, &G::sendGetLowTempTwoGearSignal, [this] { sent_ << "getGear"; });
        QObject::connect(group_, &G::sendSetLowTempTwoGearSignal,
                         [this](int a, int g) { sent_ << QString("gear(%1,%2)").arg(a).arg(g); });
        // The page is shown so isVisible reports what the group hides or shows; under a hidden
        // parent every child reads as invisible.
        page_.show();
    }

    FakeUiPrompts prompts_;
    QWidget page_;
    QLoadingMsgDlg* busy_ = nullptr;  // child of page_
    G* group_ = nullptr;              // child of page_
    QStringList sent_;
};

TEST_F(GainControlsTest, ButtonsSendForTheStoredModeAndTheCamerasGears)
{
    struct Case {
        const char* name;
        bool twoGears;
        int mode;  // stored gain mode before the press
        void (*press)(G&);
        QStringList sent;
        // Whether the press opens the busy prompt.
        bool waits;
    };
    // Leaving low temperature for the low or second gear sends gain 0 first, then gear 1 with gear
    // 0 or 1. Already in low, only the gear goes out. Auto and manual send gear value 2, with 0
    // and 1 in front of it. Refresh asks for the gear without a busy prompt.
    const Case cases[] = {
        {"low from high, two gears", true, 1, [](G& g) { g.pressLowTemp(); }, {"gain(0)", "gear(1,0)"}, true},
        {"low from high, one gear", false, 1, [](G& g) { g.pressLowTemp(); }, {"gain(0)"}, true},
        {"low in low, two gears", true, 0, [](G& g) { g.pressLowTemp(); }, {"gear(1,0)"}, true},
        {"second from ultimate", true, 2, [](G& g) { g.pressSecondGear(); }, {"gain(0)", "gear(1,1)"}, true},
        {"second in low", true, 0, [](G& g) { g.pressSecondGear(); }, {"gear(1,1)"}, true},
        {"high", true, 0, [](G& g) { g.pressHighTemp(); }, {"gain(1)"}, true},
        {"ultimate", false, 1, [](G& g) { g.pressUltimate(); }, {"gain(2)"}, true},
        {"auto", true, 0, [](G& g) { g.pressAutoGear(); }, {"gear(0,2)"}, true},
        {"manual", true, 0, [](G& g) { g.pressManualGear(); }, {"gear(1,2)"}, true},
        {"refresh", true, 0, [](G& g) { g.pressRefresh(); }, {"getGear"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets capabilities and the stored mode afresh, then clears the logs so only the
        // press's requests and prompts count.
        group_->showForCamera(camera(c.twoGears));
        ASSERT_TRUE(group_->takeGainMode(true, c.mode));
        sent_.clear();
        prompts_.calls.clear();
        c.press(*group_);
        EXPECT_EQ(sent_, c.sent);
        EXPECT_EQ(prompts_.count(Kind::WaitStatus), c.waits ? 1 : 0);
        if (c.waits) {
            // The press opens the busy prompt; it does not close it.
            EXPECT_TRUE(prompts_.last(Kind::WaitStatus).shown);
        }
    }
}

TEST_F(GainControlsTest, AGainAnswerSelectsItsButtonAndShowsTheGearRowOnlyInLowTemperature)
{
    struct Case {
        bool twoGears;
        int mode;
        Look low, second, high, ultimate;
        bool gearRow;
    };
    // The selected button is disabled so the current choice can't be pressed again; the others
    // stay pressable.
    const Look sel{kSelected, false};
    const Look open{kNormal, true};
    const Look off{kNormal, false};  // second gear on a one-gear camera: never enabled
    // Mode 7 is none of the three: the buttons show low temperature, yet the gear row stays
    // hidden.
    const Case cases[] = {
        {true, 0, sel, open, open, open, true},   {true, 1, open, open, sel, open, false},
        {true, 2, open, open, open, sel, false},  {true, 7, sel, open, open, open, false},
        {false, 0, sel, off, open, open, false},  {false, 1, open, off, sel, open, false},
        {false, 2, open, off, open, sel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.twoGears) + " mode " + std::to_string(c.mode));
        // A new group per case, so no earlier answer leaks into the look.
        G group(&page_, busy_, "QNUCWidget");
        group.showForCamera(camera(c.twoGears));
        // Disabling the second gear first shows that a gain answer enables it again only on a
        // two-gear camera.
        group.secondGearButton()->setEnabled(false);
        ASSERT_TRUE(group.takeGainMode(true, c.mode));
        // The stored mode is whatever the answer said, 7 included.
        EXPECT_EQ(group.gainMode(), c.mode);
        EXPECT_EQ(lookOf(group.lowTempButton()), c.low);
        EXPECT_EQ(lookOf(group.secondGearButton()), c.second);
        EXPECT_EQ(lookOf(group.highTempButton()), c.high);
        EXPECT_EQ(lookOf(group.ultimateButton()), c.ultimate);
        // The gear row: label, auto, manual and refresh.
        for (QWidget* w : {static_cast<QWidget*>(group.twoGearLabel()), static_cast<QWidget*>(group.autoButton()),
                           static_cast<QWidget*>(group.manualButton()), static_cast<QWidget*>(group.refreshButton())})
            EXPECT_EQ(w->isVisible(), c.gearRow);
    }
}

TEST_F(GainControlsTest, FailedGainAnswersChangeNothing)
{
    group_->showForCamera(camera(true));
    // A mode 1 answer first makes high temperature the selected button.
    ASSERT_TRUE(group_->takeGainMode(true, 1));
    // A failed read returns false, and a refused write of mode 2 leaves the mode and the buttons
    // as they were.
    EXPECT_FALSE(group_->takeGainMode(false, 0));
    group_->takeSetGainMode(false, 2);
    EXPECT_EQ(group_->gainMode(), 1);
    EXPECT_EQ(lookOf(group_->highTempButton()), (Look{kSelected, false}));
    EXPECT_EQ(lookOf(group_->ultimateButton()), (Look{kNormal, true}));
    // The write answer closes the busy dialog whatever it says.
    EXPECT_EQ(prompts_.count(Kind::WaitStatus), 1);
    // A shown flag of false means the dialog was closed.
    EXPECT_FALSE(prompts_.last(Kind::WaitStatus).shown);
    // No notice appears: the group sent no request, so the refused write belongs to another page.
    EXPECT_TRUE(prompts_.texts(Kind::Notice).isEmpty());
}

// Every page that carries a group, and other pages that set the gain, take
// the same answers: a refusal is told by the group that asked, once; the
// answers to other pages' requests leave it silent.
TEST_F(GainControlsTest, OnlyTheGroupThatAskedTellsARefusalAndOnlyOnce)
{
    struct Case {
        const char* name;
        std::function<void()> run;
        QStringList told;  // the notices' failures
        QStringList sent;  // requests after the presses
    };
    // A group tells a refusal only after a press of its own, and only once. A second refused
    // answer, or one that comes after its request was already answered, stays silent. A refused
    // gear write also asks for the gear again.
    const Case cases[] = {
        {"another page's mode refused", [this] { group_->takeSetGainMode(false, 2); }, {}, {}},
        {"its mode refused, then another page's",
         [this] {
             group_->pressHighTemp();
             group_->takeSetGainMode(false, 1);
             group_->takeSetGainMode(false, 1);
         },
         {"Failed to set gain mode"},
         {}},
        {"another page's answer first",
         [this] {
             group_->pressUltimate();
             group_->takeSetGainMode(false, 1);
             group_->takeSetGainMode(false, 2);
         },
         {"Failed to set gain mode"},
         {}},
        {"its mode taken, then another page's refused",
         [this] {
             group_->pressHighTemp();
             group_->takeSetGainMode(true, 1);
             group_->takeSetGainMode(false, 1);
         },
         {},
         {}},
        {"its gear refused, then another page's",
         [this] {
             group_->pressAutoGear();
             group_->takeSetTwoGear(false);
             group_->takeSetTwoGear(false);
         },
         {"Failed to set low temp gear"},
         {"getGear"}},
        {"another page's gear refused", [this] { group_->takeSetTwoGear(false); }, {}, {}},
    };
    // The refusals the answers stand for, with the camera's codes.
    DeviceSdkWrapper::getInstance().keepRefusal("SetGainMode", USBSDK_ERR_BUSY);
    DeviceSdkWrapper::getInstance().keepRefusal("SetLowTemperatureTwoGear", USBSDK_ERR_BUSY);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's presses and answers go to a fresh group.
        G group(&page_, busy_, "QNUCWidget");
        // The cases' lambdas use group_, so it points at the fresh group while they run and back
        // at the fixture's group afterwards.
        G* const shared = group_;
        group_ = &group;
        QStringList sent;
        // This log holds only the fresh group's gear reads.
        QObject::connect(&group, &G::sendGetLowTempTwoGearSignal, [&sent] { sent << "getGear"; });
        group.showForCamera(camera(true));
        // Starts each case in low temperature, where the gear buttons apply.
        ASSERT_TRUE(group.takeGainMode(true, 0));
        // Drops the prompts the setup raised, leaving only the case's.
        prompts_.clear();
        c.run();
        group_ = shared;
        QStringList told;
        for (const QString& text : prompts_.texts(Kind::Notice)) {
            // The failure text is the part before the first comma; the rest must carry the error
            // code.
            told << text.section(',', 0, 0);
            EXPECT_TRUE(text.contains(",Error Code:")) << text.toStdString();
            // Each notice opens on the page.
            EXPECT_EQ(prompts_.last(Kind::Notice).parent, &page_);
        }
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(sent, c.sent);
    }
}

TEST_F(GainControlsTest, AGearAnswerInLowTemperatureSetsTheGearButtons)
{
    struct Case {
        int nAuto, nGear;
        Look low, second, autoGear, manual;
        int gear;
    };
    // nAuto 1 selects manual and 0 automatic; nGear 0 selects low and 1 the second gear. In
    // manual, the gear that is not selected stays pressable.
    const Case cases[] = {
        {1, 0, {kSelected, false}, {kNormal, true}, {kNormal, true}, {kSelected, false}, 0},
        {1, 1, {kNormal, true}, {kSelected, false}, {kNormal, true}, {kSelected, false}, 1},
        // Automatic: the camera picks the gear, so neither can be pressed.
        {0, 0, {kSelected, false}, {kNormal, false}, {kSelected, false}, {kNormal, true}, 0},
        {0, 1, {kNormal, false}, {kSelected, false}, {kSelected, false}, {kNormal, true}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nAuto) + "," + std::to_string(c.nGear));
        group_->showForCamera(camera(true));
        ASSERT_TRUE(group_->takeGainMode(true, 0));
        // Refresh is disabled first so the check shows the answer enabling it again.
        group_->refreshButton()->setEnabled(false);
        group_->takeTwoGear(true, c.nAuto, c.nGear);
        EXPECT_EQ(lookOf(group_->lowTempButton()), c.low);
        EXPECT_EQ(lookOf(group_->secondGearButton()), c.second);
        EXPECT_EQ(lookOf(group_->autoButton()), c.autoGear);
        EXPECT_EQ(lookOf(group_->manualButton()), c.manual);
        // The stored gear follows nGear.
        EXPECT_EQ(group_->gear(), c.gear);
        EXPECT_TRUE(group_->refreshButton()->isEnabled());
    }
}

TEST_F(GainControlsTest, GearAnswersOutsideLowTemperatureAndFailedOnesTouchOnlyWhatTheyMust)
{
    group_->showForCamera(camera(true));
    ASSERT_TRUE(group_->takeGainMode(true, 0));
    // A low-temperature answer stores gear 1.
    group_->takeTwoGear(true, 1, 1);
    for (int mode : {1, 2}) {
        ASSERT_TRUE(group_->takeGainMode(true, mode));
        group_->refreshButton()->setEnabled(false);
        // Outside low temperature a gear answer is ignored: the gear stays 1 and refresh stays
        // disabled.
        group_->takeTwoGear(true, 1, 0);
        EXPECT_EQ(group_->gear(), 1) << mode;
        EXPECT_FALSE(group_->refreshButton()->isEnabled()) << mode;
    }
    ASSERT_TRUE(group_->takeGainMode(true, 0));
    const Look low = lookOf(group_->lowTempButton());
    group_->refreshButton()->setEnabled(false);
    // A failed answer in low temperature only enables refresh again; the look and the gear keep
    // their values.
    group_->takeTwoGear(false, 0, 0);
    EXPECT_TRUE(group_->refreshButton()->isEnabled());
    EXPECT_EQ(lookOf(group_->lowTempButton()), low);
    EXPECT_EQ(group_->gear(), 1);
}

TEST_F(GainControlsTest, ARefreshOutsideLowTemperatureKeepsTheGearRowHidden)
{
    group_->showForCamera(camera(true));
    EXPECT_TRUE(group_->twoGearLabel()->isVisible()) << "before any answer: low temperature";
    ASSERT_TRUE(group_->takeGainMode(true, 2));
    // After an ultimate answer, showing the camera again must not bring back the gear row, though
    // the second gear button stays visible on this two-gear camera.
    group_->showForCamera(camera(true));
    for (QWidget* w : {static_cast<QWidget*>(group_->twoGearLabel()), static_cast<QWidget*>(group_->autoButton()),
                       static_cast<QWidget*>(group_->manualButton()), static_cast<QWidget*>(group_->refreshButton())})
        EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(group_->secondGearButton()->isVisible());
}

TEST_F(GainControlsTest, ACameraAfterNoCameraGetsItsGearRefreshBack)
{
    group_->showForCamera(camera(true));
    // Without a camera all seven buttons are disabled.
    group_->showNoCamera();
    for (QWidget* w : {static_cast<QWidget*>(group_->lowTempButton()), static_cast<QWidget*>(group_->secondGearButton()),
                       static_cast<QWidget*>(group_->highTempButton()), static_cast<QWidget*>(group_->ultimateButton()),
                       static_cast<QWidget*>(group_->autoButton()), static_cast<QWidget*>(group_->manualButton()),
                       static_cast<QWidget*>(group_->refreshButton())})
        EXPECT_FALSE(w->isEnabled());
    group_->showForCamera(camera(true));
    // The gear state is read only through this button.
    EXPECT_TRUE(group_->refreshButton()->isEnabled());
}

TEST_F(GainControlsTest, TheCamerasCapabilitiesPickButtonsAndTheLowTemperatureText)
{
    struct Case {
        CorrectionCaps caps;
        bool high, ultimate, second;
        const char* lowText;
    };
    // none has no capabilities. extremeOnly has the extreme mode without measuring, which shows
    // ultimate but not high temperature.
    CorrectionCaps none;
    CorrectionCaps all = camera(true);
    CorrectionCaps extremeOnly;
    extremeOnly.extreme = true;
    // The low button reads "Low TemperFirst" only when the second gear button is shown.
    const Case cases[] = {
        {none, false, false, false, "Low Temper"},
        {all, true, true, true, "Low TemperFirst"},
        {extremeOnly, false, true, false, "Low Temper"},
    };
    for (const Case& c : cases) {
        group_->showForCamera(c.caps);
        EXPECT_EQ(group_->highTempButton()->isVisible(), c.high);
        EXPECT_EQ(group_->ultimateButton()->isVisible(), c.ultimate);
        EXPECT_EQ(group_->secondGearButton()->isVisible(), c.second);
        // The gear label shows and hides with the second gear button.
        EXPECT_EQ(group_->twoGearLabel()->isVisible(), c.second);
        EXPECT_EQ(group_->lowTempButton()->textLabel()->text(), c.lowText);
    }
}

}  // namespace
