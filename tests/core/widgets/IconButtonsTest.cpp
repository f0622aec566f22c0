// The icon-and-text buttons, the long-press step button and the switch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "FireTimer.h"
#include "core/widgets/QIconTextCtrlBtn.h"
#include "core/widgets/QIconTextFuncBtn.h"
#include "core/widgets/QIconTextHBtn.h"
#include <QLayout>
#include "core/widgets/QIconTextRBtn.h"
#include "core/widgets/QIconTextVBtn.h"
#include "core/widgets/QLongPressBtn.h"
#include "core/widgets/SwitchButton.h"

namespace {

// Delivers a bare Enter event synchronously through sendEvent, so the hover handling runs without
// a real cursor and without showing the widget; the event can live on the stack because sendEvent
// does not take ownership.
void sendEnter(QWidget* w)
{
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(w, &event);
}

// The matching Leave event, sent the same way, for the code that restores the normal look.
void sendLeave(QWidget* w)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

// ------------------------------------------------------ hover-look buttons

struct HoverCase {
    // Suffix of the generated test name, for example HoverButtonTest.ConstructionLook/Ctrl.
    const char* name;
    // Returns a new heap button; each test hands it straight to a unique_ptr, which deletes it.
    std::function<QIconTextHoverBtn*()> make;
    // Expected maximum side of the icon label: 48 for the Ctrl button, 36 for the V button.
    int iconSide;
    // The button's own stylesheet, compared as an exact string.
    const char* ownStyle;
    // Text label stylesheets before and during hover. For Ctrl they differ only by a space, so the
    // exact comparison still tells them apart.
    const char* normalText;
    const char* hoverText;
};

class HoverButtonTest : public ::testing::TestWithParam<HoverCase> {};

// The trailing semicolon matters: the button wraps the value as QLabel{border-image: + value +
// background-repeat:no-repeat;}, which gives the two expected styles below.
const char* const kNormalIcon = "url(:/Resource/Skin/a_n.png);";
const char* const kHoverIcon = "url(:/Resource/Skin/a_h.png);";
const QString kNormalIconStyle = "QLabel{border-image:url(:/Resource/Skin/a_n.png);background-repeat:no-repeat;}";
const QString kHoverIconStyle = "QLabel{border-image:url(:/Resource/Skin/a_h.png);background-repeat:no-repeat;}";

TEST_P(HoverButtonTest, ConstructionLook)
{
    const HoverCase& c = GetParam();
    std::unique_ptr<QIconTextHoverBtn> btn(c.make());
    // Both classes are fixed at 72 by 72, whatever their icon side.
    EXPECT_EQ(btn->minimumSize(), QSize(72, 72));
    EXPECT_EQ(btn->maximumSize(), QSize(72, 72));
    EXPECT_EQ(btn->styleSheet(), QString::fromLatin1(c.ownStyle));
    EXPECT_EQ(btn->iconLabel()->maximumSize(), QSize(c.iconSide, c.iconSide));
    EXPECT_EQ(btn->textLabel()->styleSheet(), QString::fromLatin1(c.normalText));
    EXPECT_EQ(btn->textLabel()->alignment(), Qt::AlignCenter);
    btn->setText("Live");
    EXPECT_EQ(btn->textLabel()->text(), "Live");
    // The icon label takes the exact size given (width 30, height 24), which fits within both
    // maximum sides.
    btn->setIconSize(30, 24);
    EXPECT_EQ(btn->iconLabel()->size(), QSize(30, 24));
}

TEST_P(HoverButtonTest, EnterAndLeaveSwitchIconAndTextColour)
{
    const HoverCase& c = GetParam();
    std::unique_ptr<QIconTextHoverBtn> btn(c.make());
    btn->setIcon(kNormalIcon, kHoverIcon);
    EXPECT_EQ(btn->iconLabel()->styleSheet(), kNormalIconStyle);

    sendEnter(btn.get());
    EXPECT_TRUE(btn->isHovered());
    EXPECT_EQ(btn->iconLabel()->styleSheet(), kHoverIconStyle);
    EXPECT_EQ(btn->textLabel()->styleSheet(), QString::fromLatin1(c.hoverText));

    sendLeave(btn.get());
    EXPECT_EQ(btn->iconLabel()->styleSheet(), kNormalIconStyle);
    EXPECT_EQ(btn->textLabel()->styleSheet(), QString::fromLatin1(c.normalText));
}

// While the button is disabled, entering applies the hover look and leaving does not undo it.
TEST_P(HoverButtonTest, DisabledButtonTakesTheHoverLookAndKeepsIt)
{
    const HoverCase& c = GetParam();
    std::unique_ptr<QIconTextHoverBtn> btn(c.make());
    btn->setIcon(kNormalIcon, kHoverIcon);
    btn->setEnabled(false);
    sendEnter(btn.get());
    EXPECT_EQ(btn->iconLabel()->styleSheet(), kHoverIconStyle);
    sendLeave(btn.get());
    EXPECT_EQ(btn->iconLabel()->styleSheet(), kHoverIconStyle);
    EXPECT_EQ(btn->textLabel()->styleSheet(), QString::fromLatin1(c.hoverText));
    // New icons show their normal one.
    btn->setIcon(kHoverIcon, kNormalIcon);
    EXPECT_EQ(btn->iconLabel()->styleSheet(), kHoverIconStyle);
    // The look stayed on hover, but the Leave event still cleared the hovered flag.
    EXPECT_FALSE(btn->isHovered());
}

INSTANTIATE_TEST_SUITE_P(
    Classes, HoverButtonTest,
    ::testing::Values(
        HoverCase{"Ctrl", [] { return new QIconTextCtrlBtn; }, 48,
                  "QPushButton{background-color: transparent;border:0px;}QPushButton:hover{background-color: "
                  "#303515;border:0px;}QPushButton:disabled{background-color: #A2B345;border:0px;}",
                  "QLabel{color:white;}", "QLabel{color: white;}"},
        HoverCase{"V", [] { return new QIconTextVBtn; }, 36, "QPushButton{background-color:transparent;}",
                  "QLabel{color:rgba(255,255,255,0.65);}", "QLabel{color:#C7DB55;}"}),
    [](const ::testing::TestParamInfo<HoverCase>& info) { return std::string(info.param.name); });

// ------------------------------------------------------- list-driven buttons

const QStringList kIcons = {"url(:/s0.png);", "url(:/s1.png);", "url(:/s2.png);", "url(:/s3.png);"};
// Each colour ends in a semicolon, so colorStyle(1) gives QLabel{color:#111111;}.
const QStringList kColors = {"#000000;", "#111111;", "#222222;", "#333333;"};

struct ListCase {
    const char* name;
    std::function<QIconTextListBtn*()> make;
    const char* iconHead;
    const char* iconTail;
    // Entry shown after a release while the cursor is still over the button: 1 (the hover entry)
    // for H and Func, 0 for R.
    int afterRelease;
};

// Builds the icon label style the button should produce. For H and entry 2:
// QLabel{border-image:url(:/s2.png);background-repeat:no-repeat; margin:1px;}.
QString iconStyle(const ListCase& c, int entry)
{
    return QString::fromLatin1(c.iconHead) + kIcons[entry] + QString::fromLatin1(c.iconTail);
}

QString colorStyle(int entry)
{
    return "QLabel{color:" + kColors[entry] + "}";
}

class ListButtonTest : public ::testing::TestWithParam<ListCase> {
protected:
    // Each test gets a fresh button with four icons and four colours, so every entry from 0 to 3
    // has both parts.
    void SetUp() override
    {
        btn.reset(GetParam().make());
        btn->setIconList(kIcons);
        btn->setColorList(kColors);
    }

    // Checks icon and colour together; the when text names the step in a failure message.
    void expectLook(int entry, const char* when)
    {
        EXPECT_EQ(btn->iconLabel()->styleSheet(), iconStyle(GetParam(), entry)) << when;
        EXPECT_EQ(btn->textLabel()->styleSheet(), colorStyle(entry)) << when;
    }

    std::unique_ptr<QIconTextListBtn> btn;
};

TEST_P(ListButtonTest, StatePicksTheListEntry)
{
    // States 0 to 3 pick their own entry, and the out-of-range states 4, -1 and 99 all fall back
    // to entry 0.
    const std::pair<int, int> stateToEntry[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}, {99, 0}};
    for (const auto& [state, entry] : stateToEntry) {
        btn->setBtnState(state);
        // The pointer from qPrintable lives only until the end of this statement, which covers the
        // call.
        expectLook(entry, qPrintable(QString("state %1").arg(state)));
    }
}

// Enter shows entry 1, press shows entry 2, release shows afterRelease and leave returns to entry
// 0.
TEST_P(ListButtonTest, MouseMovesBetweenTheLooks)
{
    sendEnter(btn.get());
    expectLook(1, "enter");
    QTest::mousePress(btn.get(), Qt::LeftButton);
    expectLook(2, "press");
    QTest::mouseRelease(btn.get(), Qt::LeftButton);
    expectLook(GetParam().afterRelease, "release");
    sendLeave(btn.get());
    expectLook(0, "leave");
}

// SelectedState shows entry 3, and while the button is disabled, Enter and Leave leave that look
// alone.
TEST_P(ListButtonTest, SelectedDisabledButtonIgnoresEnterAndLeave)
{
    btn->setBtnState(QIconTextListBtn::SelectedState);
    btn->setEnabled(false);
    sendEnter(btn.get());
    expectLook(3, "enter");
    sendLeave(btn.get());
    expectLook(3, "leave");
    // After the button is enabled and set back to NormalState, hover changes the look again.
    btn->setEnabled(true);
    btn->setBtnState(QIconTextListBtn::NormalState);
    sendEnter(btn.get());
    expectLook(1, "enter after enabling");
}

TEST_P(ListButtonTest, ClickedHandlerCanSelectAfterTheReleaseLook)
{
    // Pages select in their clicked() slot, which runs after the release look.
    QObject::connect(btn.get(), &QPushButton::clicked, [this] {
        btn->setBtnState(QIconTextListBtn::SelectedState);
        btn->setEnabled(false);
    });
    // mouseClick presses, releases and then emits clicked. The selected look from the slot must
    // survive, so the release look has to be applied before clicked fires.
    QTest::mouseClick(btn.get(), Qt::LeftButton);
    expectLook(3, "after click");
}

TEST_P(ListButtonTest, IncompleteListsIgnoreStates)
{
    // Without an icon list, setBtnState and Enter leave both stylesheets empty.
    std::unique_ptr<QIconTextListBtn> fresh(GetParam().make());
    fresh->setBtnState(1);  // no icon list yet
    EXPECT_EQ(fresh->textLabel()->styleSheet(), "");
    EXPECT_EQ(fresh->iconLabel()->styleSheet(), "");
    sendEnter(fresh.get());
    EXPECT_EQ(fresh->textLabel()->styleSheet(), "");

    // Start from entry 2 so the test can see when later state changes are ignored.
    btn->setBtnState(2);
    // With only three icons, setBtnState(0) changes nothing and the look stays at entry 2.
    btn->setIconList(kIcons.mid(0, 3));
    btn->setBtnState(0);
    expectLook(2, "three icons");
    btn->setIconList(kIcons);
    // Four icons but only one colour is also incomplete, so the look again stays at entry 2.
    btn->setColorList({"#FFFFFF;"});
    btn->setBtnState(0);
    expectLook(2, "one colour");
}

// With no colour list set, the text is white, and the icon label starts at 20 by 20.
TEST_P(ListButtonTest, DefaultColourIsWhite)
{
    std::unique_ptr<QIconTextListBtn> fresh(GetParam().make());
    fresh->setIconList(kIcons);
    fresh->setBtnState(0);
    EXPECT_EQ(fresh->textLabel()->styleSheet(), "QLabel{color:#FFFFFF;}");
    EXPECT_EQ(fresh->iconLabel()->size(), QSize(20, 20));
}

// H and Func add a 1 px margin and R does not; Func uses image: where the other two use
// border-image:.
INSTANTIATE_TEST_SUITE_P(Classes, ListButtonTest,
                         ::testing::Values(ListCase{"H", [] { return new QIconTextHBtn; }, "QLabel{border-image:",
                                                    "background-repeat:no-repeat; margin:1px;}", 1},
                                           ListCase{"R", [] { return new QIconTextRBtn; },
                                                    "QLabel{border-image:", "background-repeat:no-repeat;}", 0},
                                           ListCase{"Func", [] { return new QIconTextFuncBtn; },
                                                    "QLabel{image:", "background-repeat:no-repeat; margin:1px;}", 1}),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// setText fixes the width (minimum equals maximum) to the layout's size hint, which has room for
// the whole text.
TEST(IconTextHBtn, TextFixesTheWidth)
{
    QIconTextHBtn btn;
    btn.setText("Rectangle");
    const int text = QFontMetrics(btn.textLabel()->font()).horizontalAdvance("Rectangle");
    // Margins 10 and 10, spacing 6, icon and the text label: the whole text
    // shows.
    EXPECT_EQ(btn.minimumWidth(), btn.maximumWidth());
    EXPECT_EQ(btn.width(), btn.layout()->sizeHint().width());
    // If the text advance is t, the width is at least 10 + 20 + 6 + t + 10, that is 46 + t.
    EXPECT_GE(btn.width(), 10 + 20 + 6 + text + 10);
    EXPECT_GE(btn.textLabel()->width(), btn.textLabel()->sizeHint().width());
    // The width is worked out again only when the text is set, so the text is set again after the
    // icon change. The 4 px smaller icon must make the button narrower.
    btn.setIconSize(16, 16);
    btn.setText("Rectangle");
    EXPECT_GE(btn.width(), 10 + 16 + 6 + text + 10);
    EXPECT_LT(btn.width(), 10 + 20 + 6 + text + 10) << "follows the icon size";
}

// The button sets 12 px text through its stylesheet, and its width comes out exactly at the sum
// checked below.
TEST(IconTextFuncBtn, TextInTwelvePixelsFixesTheWidth)
{
    QIconTextFuncBtn btn;
    EXPECT_EQ(btn.styleSheet(), "background-color:transparent; border:none; font-size:12px;");
    btn.setIconSize(10, 10);
    btn.setText("Save");
    EXPECT_EQ(btn.textLabel()->font().pixelSize(), 12);
    // Measures with a copy forced to 12 px. The 10 in the sum is the icon width set above; the 26
    // is a fixed amount the test takes as given.
    QFont twelve = btn.textLabel()->font();
    twelve.setPixelSize(12);
    EXPECT_EQ(btn.width(), 10 + 26 + QFontMetrics(twelve).horizontalAdvance("Save"));
}

// Enabled or not, the button shows the page behind it around its icon and
// text: no bevel or face of the platform style.
TEST(IconTextFuncBtn, ShowsThePageBehindIt)
{
    // Each state gets a fresh page. The button is the page's child, so it is deleted with the page
    // at the end of each pass.
    for (bool enabled : {true, false}) {
        QWidget page;
        page.setStyleSheet("QWidget{background-color:#2A2A2A;}");
        page.resize(200, 40);
        auto* btn = new QIconTextFuncBtn(&page);
        btn->setIconSize(10, 10);
        btn->setText("Save");
        btn->setFixedHeight(32);
        btn->setEnabled(enabled);
        page.show();
        // grab renders the page together with its children, so the button's pixels are painted
        // over the page background.
        const QImage image = page.grab().toImage();
        // The left edge of the button, beside its 10 px icon, and its bottom row.
        for (const QPoint& p : {QPoint(btn->x() + 1, btn->y() + 1), QPoint(btn->x() + btn->width() / 2, btn->y() + 31)})
            EXPECT_EQ(QColor(image.pixel(p)).name().toStdString(), "#2a2a2a") << enabled << " at " << p.x() << "," << p.y();
    }
}

// At a fixed 254 by 32, the text label is 200 by 30 whatever the text, and setText does not change
// the width.
TEST(IconTextRBtn, TextLabelHasAFixedSizeAndTheWidthStays)
{
    QIconTextRBtn btn;
    btn.setFixedSize(254, 32);
    btn.setText("Settings");
    EXPECT_EQ(btn.textLabel()->text(), "Settings");
    EXPECT_EQ(btn.textLabel()->size(), QSize(200, 30));
    EXPECT_EQ(btn.width(), 254);
}

// ---------------------------------------------------------------- long press

struct LongPressSpies {
    // The spies connect once the button exists and count each signal from then on.
    explicit LongPressSpies(QLongPressBtn* b)
        : clicked(b, &QLongPressBtn::sendBtnClickedSignal),
          longPressed(b, &QLongPressBtn::sendBtnLongPressedSignal),
          released(b, &QLongPressBtn::sendBtnReleaseSignal)
    {
    }
    QSignalSpy clicked;
    QSignalSpy longPressed;
    QSignalSpy released;
};

// The flag picks the skin: false gives the increase images and true the decrease images. The
// expected decrease style is built by replacing every occurrence of increase.
TEST(LongPressBtn, LookFollowsTheFlag)
{
    const QString increase =
        "QPushButton{border-image:url(:/Resource/Skin/Icon-increase_Normal.png); background-color:transparent;outline: "
        "none;}QPushButton:hover{border-image:url(:/Resource/Skin/Icon-increase_Hover.png);}QPushButton:pressed{border-"
        "image:url(:/Resource/Skin/Icon-increase_Select.png);}QPushButton:disabled{border-image:url(:/Resource/Skin/"
        "Icon-increase_Disable.png);}";
    QString decrease = increase;
    decrease.replace("increase", "decrease");
    // Temporaries with a null parent, each destroyed at the end of its statement.
    EXPECT_EQ(QLongPressBtn(nullptr, false).styleSheet(), increase);
    EXPECT_EQ(QLongPressBtn(nullptr, true).styleSheet(), decrease);
}

TEST(LongPressBtn, ShortPressIsOnlyAClick)
{
    QLongPressBtn btn;
    LongPressSpies spies(&btn);
    QTest::mousePress(&btn, Qt::LeftButton);
    // Looked up after the press; the test assumes the press timer is the button's only QTimer
    // child.
    auto* timer = btn.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 200);
    // Releasing before the 200 ms are up stops the timer and reports only a click, with no release
    // signal.
    QTest::mouseRelease(&btn, Qt::LeftButton);  // before the timer ran
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(spies.clicked.count(), 1);
    EXPECT_EQ(spies.longPressed.count(), 0);
    EXPECT_EQ(spies.released.count(), 0);
}

TEST(LongPressBtn, HeldPressReportsLongPressOnceThenRelease)
{
    QLongPressBtn btn;
    LongPressSpies spies(&btn);
    QTest::mousePress(&btn, Qt::LeftButton);
    auto* timer = btn.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->isActive());
    // fireTimer from FireTimer.h is used here instead of waiting the 200 ms.
    fireTimer(timer);  // its 200 ms are up
    EXPECT_EQ(spies.longPressed.count(), 1);
    // The timer is not restarted, so a held press is reported as a long press once.
    EXPECT_FALSE(timer->isActive()) << "held on: no second report";
    QTest::mouseRelease(&btn, Qt::LeftButton);
    // For each press, either a release or a click is reported, never both.
    EXPECT_EQ(spies.released.count(), 1);
    EXPECT_EQ(spies.clicked.count(), 0);

    // The next press starts afresh.
    QTest::mouseClick(&btn, Qt::LeftButton);
    EXPECT_EQ(spies.clicked.count(), 1);
    EXPECT_EQ(spies.released.count(), 1);
}

TEST(LongPressBtn, TimerSlotMarksTheLongPress)
{
    QLongPressBtn btn;
    LongPressSpies spies(&btn);
    QTest::mousePress(&btn, Qt::LeftButton);
    // Calling the timer slot directly does what the timeout does: it stops the timer, and the
    // counts after the release show that it reported the long press and turned the release into a
    // release signal.
    btn.setLongPressSlot();
    EXPECT_FALSE(btn.findChild<QTimer*>()->isActive());
    QTest::mouseRelease(&btn, Qt::LeftButton);
    EXPECT_EQ(spies.longPressed.count(), 1);
    EXPECT_EQ(spies.released.count(), 1);
    EXPECT_EQ(spies.clicked.count(), 0);
}

TEST(LongPressBtn, DisabledButtonReportsNothing)
{
    // The window is shown and exposed so that the click on its handle at (30, 30) is routed to the
    // button, whose geometry runs from 10 to 50.
    QWidget window;
    window.resize(100, 100);
    auto* btn = new QLongPressBtn(&window);
    btn->setGeometry(10, 10, 40, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    btn->setEnabled(false);
    // Spies are made after disabling, so only the two clicks below can add to their counts.
    LongPressSpies spies(btn);
    // Through the window, as the platform delivers it.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    // A second click sent straight to the widget must also report nothing.
    QTest::mouseClick(btn, Qt::LeftButton);
    EXPECT_EQ(spies.clicked.count(), 0);
    EXPECT_EQ(spies.longPressed.count(), 0);
    EXPECT_EQ(spies.released.count(), 0);
}

// A long press that has begun still reports its release after the button is disabled.
TEST(LongPressBtn, DisablingDuringALongPressStillReportsTheRelease)
{
    QLongPressBtn btn;
    LongPressSpies spies(&btn);
    QTest::mousePress(&btn, Qt::LeftButton);
    btn.setLongPressSlot();
    btn.setEnabled(false);
    QTest::mouseRelease(&btn, Qt::LeftButton);
    EXPECT_EQ(spies.released.count(), 1);
}

// -------------------------------------------------------------------- switch

QList<int> runAnimation(SwitchButton& sw, int maxSteps = 1000)
{
    QList<int> positions;
    // The target shows up twice in the 100 by 20 trace: the step that reaches it leaves the
    // animation running, and the next step ends it.
    for (int i = 0; i < maxSteps && sw.isAnimating(); ++i) {
        sw.updateValue();
        positions << sw.knobPosition();
    }
    return positions;
}

TEST(SwitchButton, Construction)
{
    SwitchButton sw;
    // Minimum 100 by 20, a 10-point Microsoft Yahei font, unchecked, and an animation timer with a
    // 5 ms interval.
    EXPECT_EQ(sw.minimumSize(), QSize(100, 20));
    EXPECT_EQ(sw.font().family(), "Microsoft Yahei");
    EXPECT_EQ(sw.font().pointSize(), 10);
    EXPECT_FALSE(sw.isChecked());
    auto* timer = sw.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 5);
}

TEST(SwitchButton, PressAnimatesTheKnobInTenthsOfTheWidth)
{
    SwitchButton sw;
    sw.resize(100, 20);
    QSignalSpy spy(&sw, &SwitchButton::checkedChanged);

    QTest::mouseClick(&sw, Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    // checkedChanged carries the new checked state as its first argument.
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_TRUE(sw.isChecked());
    // The target is width minus height: 100 - 20 = 80. Each step moves a tenth of the width, 10
    // px.
    EXPECT_EQ(sw.knobTarget(), 80);
    EXPECT_TRUE(sw.isAnimating());
    EXPECT_EQ(runAnimation(sw), (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 80}));
    EXPECT_FALSE(sw.isAnimating());

    QTest::mouseClick(&sw, Qt::LeftButton);
    EXPECT_FALSE(spy.at(1).at(0).toBool());
    // The way back runs down from 80 in the same 10 px steps and repeats 0 on the last step.
    EXPECT_EQ(runAnimation(sw), (QList<int>{70, 60, 50, 40, 30, 20, 10, 0, 0}));
}

TEST(SwitchButton, TimerDrivesTheAnimation)
{
    SwitchButton sw;
    sw.resize(100, 20);
    QTest::mouseClick(&sw, Qt::LeftButton);
    // Here the real 5 ms timer drives the steps; QTRY polls the event loop for up to 5 s until the
    // knob stops.
    QTRY_VERIFY_WITH_TIMEOUT(!sw.isAnimating(), 5000);
    EXPECT_EQ(sw.knobPosition(), 80);
}

// setChecked puts the knob at its end at once, with no animation and no checkedChanged signal.
TEST(SwitchButton, SetCheckedPlacesAtOnceWithoutSignal)
{
    SwitchButton sw;
    sw.resize(100, 20);
    QSignalSpy spy(&sw, &SwitchButton::checkedChanged);
    sw.setChecked(true);
    EXPECT_TRUE(sw.isChecked());
    EXPECT_EQ(sw.knobPosition(), 80);
    EXPECT_FALSE(sw.isAnimating());
    sw.setChecked(false);
    EXPECT_EQ(sw.knobPosition(), 0);
    EXPECT_EQ(spy.count(), 0);
}

// setChecked during a running animation stops it, so further updateValue calls leave the knob at
// 0.
TEST(SwitchButton, SetCheckedDuringAnimationEndsIt)
{
    SwitchButton sw;
    sw.resize(100, 20);
    QTest::mouseClick(&sw, Qt::LeftButton);
    sw.updateValue();
    sw.setChecked(false);
    EXPECT_FALSE(sw.isAnimating());
    sw.updateValue();
    EXPECT_EQ(sw.knobPosition(), 0);
}

TEST(SwitchButton, ResizePlacesTheKnob)
{
    SwitchButton sw;
    sw.resize(100, 20);
    sw.show();  // hidden widgets get their resize events when shown
    sw.setChecked(true);
    // With the switch checked, a resize moves the knob to the new width minus height: 48 - 24 =
    // 24. When unchecked, it stays at 0.
    sw.setFixedSize(48, 24);
    EXPECT_EQ(sw.knobPosition(), 24);
    sw.setChecked(false);
    sw.setFixedSize(60, 24);
    EXPECT_EQ(sw.knobPosition(), 0);
}

TEST(SwitchButton, NarrowSwitchStillArrives)
{
    // A tenth of 5 or 8 pixels is less than one pixel, yet the knob must still reach width minus
    // height (3, 4 and 24) within width + 1 steps, and then come back to 0.
    for (const QSize size : {QSize(5, 2), QSize(8, 4), QSize(48, 24)}) {
        SwitchButton sw;
        sw.setFixedSize(size);
        QTest::mouseClick(&sw, Qt::LeftButton);
        const QList<int> on = runAnimation(sw);
        EXPECT_FALSE(sw.isAnimating()) << size.width();
        EXPECT_EQ(sw.knobPosition(), size.width() - size.height());
        EXPECT_LE(on.size(), size.width() + 1);
        QTest::mouseClick(&sw, Qt::LeftButton);
        runAnimation(sw);
        EXPECT_FALSE(sw.isAnimating()) << size.width();
        EXPECT_EQ(sw.knobPosition(), 0);
    }
}

// Unchecked: the track centre is #6C7688 and the knob, 20 px wide at x = 0, makes x = 12 white.
// Checked: the track is #A2B345 and the knob sits from 80 to 100, so x = 90 is white.
TEST(SwitchButton, PaintsTrackAndKnob)
{
    SwitchButton sw;
    sw.resize(100, 20);
    QImage off = sw.grab().toImage();
    EXPECT_EQ(off.pixelColor(50, 10), QColor("#6C7688"));
    EXPECT_EQ(off.pixelColor(12, 10), QColor(Qt::white));
    sw.setChecked(true);
    QImage on = sw.grab().toImage();
    EXPECT_EQ(on.pixelColor(50, 10), QColor("#A2B345"));
    EXPECT_EQ(on.pixelColor(90, 10), QColor(Qt::white));
}

}  // namespace
