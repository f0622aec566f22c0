// The value input widgets: range keeping of the numeric fields, commit
// signals, click-to-jump slider and the slider-plus-field control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QValidator>

#include "core/widgets/CSlider.h"
#include "core/widgets/QCombineImageParamWidget.h"
#include "core/widgets/QCustomLineEdit.h"
#include "core/widgets/QSelLineEdit.h"
#include "core/widgets/QUnitLabel.h"
#include "core/widgets/QUnitLineEdit.h"
#include "FakeUiPrompts.h"

namespace {

// Sends a FocusOut event straight to the widget without moving real focus, so a field's focus-out
// commit runs even when its window is never shown.
void sendFocusOut(QWidget* widget)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &event);
}

// ---------------------------------------------------------------- float field

// ------------------------------------------------------------ typed values

// How a value reaches the field: typed key by key, or pasted at once over
// the standing text (selected, as a user replaces a value).
enum class Entry { Typed, Pasted };

// One row of the table below. The name also becomes the test's suffix through the naming lambda,
// so each name must be unique and a valid identifier. An empty refusal means the value must be
// taken.
struct TypedCase {
    const char* name;
    int kind;  // 0: whole 10..1200; 1: float 0.01..1.00, 2 decimals; 2: float -20.0..150.0, 1 decimal
    Entry entry;
    const char* input;
    const char* refusal;  // what reading the value says after the field's name; empty: taken
};

// Only kinds 0, 1 and 2 set a range; any other index leaves the field unconfigured. The value name
// set here is the "Period: " prefix that every expected refusal carries.
void configure(QCustomLineEdit& field, int kind)
{
    if (kind == 0) field.setIntRange(10, 1200);
    if (kind == 1) field.setFloatRange(0.01f, 1.0f, 2);
    if (kind == 2) field.setFloatRange(-20.0f, 150.0f, 1);
    field.setValueName("Period");
}

class TypedValueTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedValueTest, TheTextStaysAsEnteredAndTheCommitRefusesWithTheNameAndRange)
{
    const TypedCase& c = GetParam();
    FakeUiPrompts prompts;
    QCustomLineEdit field;
    configure(field, c.kind);
    field.setText("30");  // a standing value the entry replaces
    // Selecting the standing "30" makes both typed and pasted input replace it rather than append
    // to it.
    field.selectAll();
    QSignalSpy commit(&field, &QCustomLineEdit::sendCommitSignal);
    const QString input = QString::fromLatin1(c.input);
    if (c.entry == Entry::Typed) {
        // Typing an empty string would leave "30" in place, so a Backspace first deletes the
        // selection and the field ends empty.
        if (input.isEmpty()) QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, input);
    } else {
        // A paste delivers the whole string as one edit, so none of the intermediate texts a
        // key-by-key entry passes through are ever seen.
        QApplication::clipboard()->setText(input);
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    }
    // Every keystroke and every paste is taken as it is: no character is
    // dropped, so the field never holds another number than entered.
    EXPECT_EQ(field.text(), input);
    // Entry alone raises no prompt, even for a value that will be refused; judging happens only on
    // commit or read.
    EXPECT_EQ(prompts.calls.size(), 0);

    // Enter commits the text as it stands.
    QTest::keyClick(&field, Qt::Key_Return);
    // Enter emits exactly one commit whether or not the text is in range; the verdict comes
    // afterwards from takeCommittedValue.
    EXPECT_EQ(commit.count(), 1);
    EXPECT_EQ(field.text(), input);
    // The -1 sentinel shows that a refused commit leaves the output untouched.
    double committed = -1;
    // The value is expected to be taken exactly when the case's refusal text is empty.
    const bool taken = field.takeCommittedValue(&committed);
    const QString says = QString::fromLatin1(c.refusal);
    EXPECT_EQ(taken, says.isEmpty());
    if (taken) {
        EXPECT_EQ(prompts.calls.size(), 0);
        EXPECT_DOUBLE_EQ(committed, input.toDouble());
    } else {
        // Nothing to send; the refusal names the field.
        EXPECT_EQ(committed, -1);
        // A refused commit shows a Toast; the Set path below shows a Notice. For example,
        // WholeBelow "5" gives "Period: The value must be at least 10." in both.
        EXPECT_EQ(prompts.texts(FakeUiPrompts::Kind::Toast), QStringList{"Period: " + says});
    }

    // A page's Set reads the same text the same way.
    double value = -1;
    // Both reading paths must judge the same text alike: readValueOrRefuse returns the same
    // verdict that takeCommittedValue gave.
    EXPECT_EQ(field.readValueOrRefuse(&value), taken);
    if (taken) {
        EXPECT_EQ(prompts.count(FakeUiPrompts::Kind::Notice), 0);
        EXPECT_DOUBLE_EQ(value, input.toDouble());
    } else {
        EXPECT_EQ(prompts.texts(FakeUiPrompts::Kind::Notice), QStringList{"Period: " + says});
        EXPECT_EQ(value, -1);
        // A refused read also keeps the text as entered, so the user can correct it in place.
        EXPECT_EQ(field.text(), input);
    }
}

// Two refusal forms appear. Text that reads as a number outside the range gives "at least" or "at
// most"; any other form gives "Enter …", including a comma, a lone or doubled sign, a plus sign,
// an exponent, letters, two numbers, or decimals in a whole field. A twenty-digit whole string
// still reads as above 1200. A float field accepts more decimals than configured, and "0." reads
// as zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedValueTest,
    ::testing::Values(
        // A minimum of two digits: every prefix of 600 can be typed.
        TypedCase{"Whole600", 0, Entry::Typed, "600", ""}, TypedCase{"WholeAtMinimum", 0, Entry::Typed, "10", ""},
        TypedCase{"WholeAtMaximum", 0, Entry::Typed, "1200", ""},
        TypedCase{"WholeBelow", 0, Entry::Typed, "5", "The value must be at least 10."},
        TypedCase{"WholeZero", 0, Entry::Typed, "0", "The value must be at least 10."},
        TypedCase{"WholeBeyond", 0, Entry::Typed, "99999", "The value must be at most 1200."},
        TypedCase{"WholePastedBeyond", 0, Entry::Pasted, "2000", "The value must be at most 1200."},
        TypedCase{"WholeEmpty", 0, Entry::Typed, "", "Enter a whole number from 10 to 1200."},
        // A comma or a sign once dropped at the keystroke: 15, 1 and 5 went out.
        TypedCase{"WholeCommaTyped", 0, Entry::Typed, "1,5", "Enter a whole number from 10 to 1200."},
        TypedCase{"WholeCommaPasted", 0, Entry::Pasted, "1,5", "Enter a whole number from 10 to 1200."},
        TypedCase{"WholeMinusTyped", 0, Entry::Typed, "-1", "The value must be at least 10."},
        TypedCase{"WholeMinusPasted", 0, Entry::Pasted, "-1", "The value must be at least 10."},
        TypedCase{"WholeMinusFive", 0, Entry::Typed, "-5", "The value must be at least 10."},
        TypedCase{"WholeMinusAlone", 0, Entry::Typed, "-", "Enter a whole number from 10 to 1200."},
        TypedCase{"WholeLetters", 0, Entry::Typed, "abc", "Enter a whole number from 10 to 1200."},
        TypedCase{"WholeDecimalPasted", 0, Entry::Pasted, "1.5", "Enter a whole number from 10 to 1200."},
        TypedCase{"WholeDecimalTyped", 0, Entry::Typed, "15.5", "Enter a whole number from 10 to 1200."},
        TypedCase{"WholeTextAround", 0, Entry::Pasted, "12abc", "Enter a whole number from 10 to 1200."},
        TypedCase{"WholeTwoNumbers", 0, Entry::Pasted, "-5 7", "Enter a whole number from 10 to 1200."},
        TypedCase{"WholeExponent", 0, Entry::Typed, "1e2", "Enter a whole number from 10 to 1200."},
        TypedCase{"WholePlus", 0, Entry::Typed, "+20", "Enter a whole number from 10 to 1200."},
        TypedCase{"WholeOverlong", 0, Entry::Pasted, "12345678901234567890", "The value must be at most 1200."},
        TypedCase{"WholeLeadingZeros", 0, Entry::Typed, "0600", ""},
        TypedCase{"FloatInside", 1, Entry::Typed, "0.95", ""}, TypedCase{"FloatAtMinimum", 1, Entry::Typed, "0.01", ""},
        TypedCase{"FloatTrailingZero", 1, Entry::Typed, "0.950", ""},
        TypedCase{"FloatEmpty", 1, Entry::Typed, "", "Enter a number from 0.01 to 1.00."},
        TypedCase{"FloatZero", 1, Entry::Typed, "0", "The value must be at least 0.01."},
        TypedCase{"FloatBeyond", 1, Entry::Typed, "1.5", "The value must be at most 1.00."},
        TypedCase{"FloatPoint", 1, Entry::Typed, "0.", "The value must be at least 0.01."},
        TypedCase{"FloatComma", 1, Entry::Typed, "0,5", "Enter a number from 0.01 to 1.00."},
        TypedCase{"FloatNegative", 1, Entry::Pasted, "-0.5", "The value must be at least 0.01."},
        TypedCase{"FloatMoreDecimals", 1, Entry::Pasted, "0.955", ""},  // as typed, never cut to 0.95
        TypedCase{"FloatLetters", 1, Entry::Pasted, "0.9x", "Enter a number from 0.01 to 1.00."},
        TypedCase{"SignedInside", 2, Entry::Typed, "-12.5", ""},
        TypedCase{"SignedMinusAlone", 2, Entry::Typed, "-", "Enter a number from -20.0 to 150.0."},
        TypedCase{"SignedBelow", 2, Entry::Typed, "-25", "The value must be at least -20.0."},
        TypedCase{"SignedBeyond", 2, Entry::Typed, "151", "The value must be at most 150.0."},
        TypedCase{"SignedTwoSigns", 2, Entry::Typed, "--5", "Enter a number from -20.0 to 150.0."},
        TypedCase{"SignedOverlong", 2, Entry::Pasted, "1234567", "The value must be at most 150.0."}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

TEST(TypedValue, ReadingGivesThePlainFormAndFocusesARefusedField)
{
    FakeUiPrompts prompts;
    QWidget window;
    // The field needs a parent so that the notice's parent can be compared with the window; the
    // window owns and deletes it.
    auto* field = new QCustomLineEdit(&window);
    field->setIntRange(10, 1200);
    QTest::keyClicks(field, "007");
    int value = 0;
    // "007" reads as 7, which is below the minimum of 10.
    EXPECT_FALSE(field->readValueOrRefuse(&value));
    // The notice is parented to the field's window, not to the field itself.
    EXPECT_EQ(prompts.last(FakeUiPrompts::Kind::Notice).parent, &window);
    EXPECT_EQ(field->selectedText(), "007");  // refused, left as typed to be corrected
    field->setText("0600");
    // Leading zeros are accepted on read, and the field's text is rewritten to the plain form
    // "600".
    EXPECT_TRUE(field->readValueOrRefuse(&value));
    EXPECT_EQ(value, 600);
    EXPECT_EQ(field->text(), "600");
}

TEST(TypedValue, BoundsFollowTheDecimalsOfTheField)
{
    // Kelvin with one decimal: 253.15 .. 423.15 K can be typed as 253.2 .. 423.1.
    FakeUiPrompts prompts;
    // Traced: at one decimal, 253.15 rounds up to 253.2 and 423.15 rounds down to 423.1. Each
    // shown bound therefore lies inside the true range, and those rounded bounds are also what
    // checkText compares against.
    QCustomLineEdit field;
    field.setFloatRange(253.15f, 423.15f, 1);
    EXPECT_EQ(field.rangeText(), "253.2 to 423.1");
    for (const char* inside : {"253.2", "300", "423.1"}) {
        field.setText(inside);
        EXPECT_EQ(field.checkText().state, QCustomLineEdit::ValueState::Ok) << inside;
    }
    field.setText("423.2");
    EXPECT_EQ(field.checkText().state, QCustomLineEdit::ValueState::Above);
}

TEST(TypedValue, APageCanWordTheRefusal)
{
    FakeUiPrompts prompts;
    QCustomLineEdit field;
    field.setIntRange(15, 60);
    // The page's wording replaces both refusal forms: empty text (no number), 5 (below) and 61
    // (above) all give the same sentence. No value name is set, so no prefix is added.
    field.setRangeMessage("The calibration time must be 15 to 60 minutes");
    for (const char* text : {"", "5", "61"}) {
        field.setText(text);
        // The output pointer is null; only the returned verdict and the recorded notices are
        // checked.
        EXPECT_FALSE(field.readValueOrRefuse(static_cast<int*>(nullptr)));
    }
    const QString says = "The calibration time must be 15 to 60 minutes";
    EXPECT_EQ(prompts.texts(FakeUiPrompts::Kind::Notice), (QStringList{says, says, says}));
}

TEST(TypedValue, CommitSignalOncePerEditEvenForAValueOutsideTheRange)
{
    QCustomLineEdit field;
    field.setIntRange(10, 1200);
    QSignalSpy commit(&field, &QCustomLineEdit::sendCommitSignal);
    QTest::keyClicks(&field, "5");
    // The second Enter and the focus-out follow no new edit, so they emit nothing; one edit yields
    // one commit.
    QTest::keyClick(&field, Qt::Key_Return);
    QTest::keyClick(&field, Qt::Key_Return);
    sendFocusOut(&field);
    EXPECT_EQ(commit.count(), 1);
    EXPECT_EQ(field.text(), "5");
    field.clear();  // the program's change is no edit
    sendFocusOut(&field);
    EXPECT_EQ(commit.count(), 1);
    // Typing is an edit, so the next focus-out commits again and the count reaches 2.
    QTest::keyClicks(&field, "7");
    sendFocusOut(&field);
    EXPECT_EQ(commit.count(), 2);
}

struct FormCase {
    const char* text;
    QCustomLineEdit::ValueState state;
};

class FloatFormTest : public ::testing::TestWithParam<FormCase> {};

// The field has two decimals and a range of -100000 to 999999. checkText sorts each text into
// Empty, Ok, Below, Above or NoNumber.
TEST_P(FloatFormTest, TheCommitReadsTheFormOfAFieldWithTwoDecimals)
{
    QCustomLineEdit field;
    field.setFloatRange(-100000.0f, 999999.0f, 2);
    // With no validator, every keystroke reaches the text, and the form is judged only when
    // checkText runs.
    EXPECT_EQ(field.validator(), nullptr);  // nothing refuses a keystroke
    field.setText(QString::fromLatin1(GetParam().text));
    EXPECT_EQ(field.checkText().state, GetParam().state) << GetParam().text;
}

using VS = QCustomLineEdit::ValueState;
// Ok covers surrounding spaces, "1.", ".5", leading zeros and three decimals. A plus sign,
// exponent, comma, a second point, "inf" and a lone minus are NoNumber. Numbers past the range are
// Below or Above.
INSTANTIATE_TEST_SUITE_P(Cases, FloatFormTest,
                         ::testing::Values(FormCase{"", VS::Empty}, FormCase{"123456", VS::Ok},
                                           FormCase{"-12345", VS::Ok}, FormCase{"1234567", VS::Above},
                                           FormCase{"-123456", VS::Below}, FormCase{"0.12", VS::Ok},
                                           FormCase{"0.123", VS::Ok}, FormCase{"12.5", VS::Ok},
                                           FormCase{"01", VS::Ok}, FormCase{"1.", VS::Ok}, FormCase{".5", VS::Ok},
                                           FormCase{" 12 ", VS::Ok}, FormCase{"-", VS::NoNumber},
                                           FormCase{"1e3", VS::NoNumber}, FormCase{"abc", VS::NoNumber},
                                           FormCase{"1,5", VS::NoNumber}, FormCase{"1.2.3", VS::NoNumber},
                                           FormCase{"+1", VS::NoNumber}, FormCase{"inf", VS::NoNumber}));

TEST(FloatField, DigitsBeyondTheFieldStayAsTyped)
{
    FakeUiPrompts prompts;
    QCustomLineEdit field;
    // The field has one decimal. Neither the digit count nor the decimal count stops a keystroke:
    // "1234567" stays whole and is Above, while "3.14" is read as 3.14 with its text unchanged and
    // no prompt.
    field.setFloatRange(0.0f, 999999.0f, 1);
    QTest::keyClicks(&field, "1234567");
    EXPECT_EQ(field.text(), "1234567");
    EXPECT_EQ(field.checkText().state, QCustomLineEdit::ValueState::Above);
    field.clear();
    QTest::keyClicks(&field, "3.14");
    EXPECT_EQ(field.text(), "3.14");
    double value = 0;
    EXPECT_TRUE(field.readValueOrRefuse(&value));
    EXPECT_DOUBLE_EQ(value, 3.14);
    EXPECT_EQ(field.text(), "3.14");
    EXPECT_TRUE(prompts.calls.isEmpty());
}

TEST(FloatField, DecimalsCountComesFromTheRange)
{
    QCustomLineEdit field;
    // rangeText formats both bounds with the field's decimals, and the empty-text refusal embeds
    // that same range text. Zero decimals drops the point: "0 to 10".
    field.setFloatRange(0.0f, 10.0f, 3);
    EXPECT_EQ(field.rangeText(), "0.000 to 10.000");
    field.setText("");
    EXPECT_EQ(field.refusalText(), "Enter a number from 0.000 to 10.000.");
    field.setFloatRange(0.0f, 10.0f, 0);
    EXPECT_EQ(field.rangeText(), "0 to 10");
}

TEST(CustomLineEdit, HasNoContextMenu)
{
    QCustomLineEdit field;
    EXPECT_EQ(field.contextMenuPolicy(), Qt::NoContextMenu);
}

// -------------------------------------------------------------- integer field

// ------------------------------------------------------------------ unit field

TEST(UnitLineEdit, ReturnCommitsOncePerEdit)
{
    QUnitLineEdit field;
    field.setIntRange(100);
    QSignalSpy enter(&field, &QUnitLineEdit::keyEnterSignals);
    QSignalSpy focusOut(&field, &QUnitLineEdit::focusOutSignals);

    // Return before any typing emits nothing, because no edit exists yet.
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(enter.count(), 0);  // nothing typed since construction

    QTest::keyClicks(&field, "12");
    QTest::keyClick(&field, Qt::Key_Return);
    // Repeated Return and keypad Enter after one edit still give a single signal; both keys count
    // as commit keys.
    QTest::keyClick(&field, Qt::Key_Return);
    QTest::keyClick(&field, Qt::Key_Enter);
    EXPECT_EQ(enter.count(), 1);

    QTest::keyClicks(&field, "3");
    QTest::keyClick(&field, Qt::Key_Enter);
    EXPECT_EQ(enter.count(), 2);

    // The Enter commit already consumed the edit, so this focus-out emits nothing. The two signals
    // share one record of whether an edit is pending.
    sendFocusOut(&field);  // already committed by Enter
    EXPECT_EQ(focusOut.count(), 0);
}

TEST(UnitLineEdit, FocusOutCommitsOncePerEdit)
{
    QUnitLineEdit field;
    QSignalSpy enter(&field, &QUnitLineEdit::keyEnterSignals);
    QSignalSpy focusOut(&field, &QUnitLineEdit::focusOutSignals);
    QTest::keyClicks(&field, "7");
    sendFocusOut(&field);
    sendFocusOut(&field);
    EXPECT_EQ(focusOut.count(), 1);
    // The focus-out commit likewise consumes the edit, so a later Return emits nothing.
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(enter.count(), 0);
}

TEST(UnitLineEdit, ProgramTextIsNotAnEdit)
{
    QUnitLineEdit field;
    QSignalSpy enter(&field, &QUnitLineEdit::keyEnterSignals);
    // Text set by the program does not count as an edit, so Return afterwards commits nothing.
    field.setText("5");
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(enter.count(), 0);
}

TEST(UnitLineEdit, UnitWidensTheRightMarginByItsWidth)
{
    QUnitLineEdit field;
    // The unit label is found by type, so the field is expected to own exactly one QLabel child.
    auto* unit = field.findChild<QLabel*>();
    ASSERT_NE(unit, nullptr);
    const QString celsius(QChar(0x2103));
    field.setUnitText(celsius);
    EXPECT_EQ(unit->text(), celsius);
    // The right text margin equals the unit text's advance width exactly and is recomputed on each
    // setUnitText. The left margin stays 0.
    EXPECT_EQ(field.textMargins().right(), field.fontMetrics().horizontalAdvance(celsius));
    field.setUnitText("%");
    EXPECT_EQ(field.textMargins().right(), field.fontMetrics().horizontalAdvance("%"));
    EXPECT_EQ(field.textMargins().left(), 0);
}

// --------------------------------------------------------------------- slider

void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // Unlike QTest::mousePress, this builds the event with an explicit button and held-buttons
    // state, so a move can report the left button still down.
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

struct SliderCase {
    bool horizontal;
    QSize size;
    QPoint click;
    // The expected values match position × range / length, truncated, with the vertical axis
    // counted from the bottom.
    int value;  // expected after the click, starting from 10
};

class SliderClickTest : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderClickTest, JumpsToTheClickedPosition)
{
    const SliderCase& c = GetParam();
    CSlider slider;
    slider.setOrientation(c.horizontal ? Qt::Horizontal : Qt::Vertical);
    // Both the Qt orientation and the slider's own setHorizontal are set, and the cases keep them
    // equal.
    slider.setHorizontal(c.horizontal);
    slider.setRange(0, 100);
    slider.setValue(10);
    slider.resize(c.size);
    // A left press away from the handle jumps straight to the pressed position.
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, c.click);
    EXPECT_EQ(slider.value(), c.value);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, c.click);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SliderClickTest,
    ::testing::Values(SliderCase{true, {200, 20}, {150, 10}, 75}, SliderCase{true, {200, 20}, {0, 10}, 0},
                      SliderCase{true, {300, 20}, {100, 10}, 33},  // truncated, not rounded
                      SliderCase{false, {20, 200}, {10, 50}, 75}, SliderCase{false, {20, 200}, {10, 150}, 25},
                      SliderCase{true, {0, 20}, {150, 10}, 10}, SliderCase{false, {20, 0}, {10, 50}, 10}));

TEST(Slider, RangeNotStartingAtZero)
{
    CSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(-50, 50);
    slider.resize(200, 20);
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, {50, 10});
    // Traced: −50 + 100 × 50/200 = −25, so the range's minimum is added to the offset.
    EXPECT_EQ(slider.value(), -25);
}

TEST(Slider, MovesAfterAJumpDoNotDrag)
{
    CSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.resize(200, 20);
    sendMouse(&slider, QEvent::MouseButtonPress, {150, 10}, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(slider.value(), 75);
    // A move with the button still held after a jump does not drag the handle back.
    sendMouse(&slider, QEvent::MouseMove, {20, 10}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(slider.value(), 75);
    sendMouse(&slider, QEvent::MouseButtonRelease, {20, 10}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(slider.value(), 75);
}

TEST(Slider, PressOnTheHandleDragsInsteadOfJumping)
{
    CSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.resize(200, 20);
    // Showing the slider gives the handle real geometry, so a press can land on it.
    slider.show();
    // Value 0: the handle sits at the left end.
    sendMouse(&slider, QEvent::MouseButtonPress, {3, 10}, Qt::LeftButton, Qt::LeftButton);
    // Traced: a jump at x = 3 would give 3 × 100/200 = 1.5, truncated to 1. The value staying 0
    // shows that the press grabbed the handle instead of jumping.
    EXPECT_EQ(slider.value(), 0);
    sendMouse(&slider, QEvent::MouseMove, {120, 10}, Qt::NoButton, Qt::LeftButton);
    EXPECT_GT(slider.value(), 40);
    const int dragged = slider.value();
    sendMouse(&slider, QEvent::MouseButtonRelease, {120, 10}, Qt::LeftButton, Qt::NoButton);
    // After release, a move with no button held leaves the dragged value alone.
    sendMouse(&slider, QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(slider.value(), dragged);
}

TEST(Slider, RightButtonDoesNotJump)
{
    CSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.resize(200, 20);
    QTest::mousePress(&slider, Qt::RightButton, Qt::NoModifier, {150, 10});
    // The right button does not jump; the value stays at the range minimum of 0.
    EXPECT_EQ(slider.value(), 0);
}

// ------------------------------------------------------- slider-plus-field

class CombineWidgetTest : public ::testing::Test {
protected:
    // Children are found by object name; a failed ASSERT here aborts each test that uses the
    // fixture.
    void SetUp() override
    {
        widget.setMaxValue(100);
        widget.setMinValue(0);
        field = widget.findChild<QCustomLineEdit*>("LineEditStyle2");
        plus = widget.findChild<QPushButton*>("addBtnStyle");
        minus = widget.findChild<QPushButton*>("minusBtnStyle");
        slider = widget.findChild<CSlider*>("SliderStyle1");
        ASSERT_TRUE(field && plus && minus && slider);
    }

    // Collects the first argument of each recorded emission as an int.
    QList<int> emitted(const QSignalSpy& spy) const
    {
        QList<int> values;
        for (const auto& args : spy) values << args.at(0).toInt();
        return values;
    }

    QCombineImageParamWidget widget;
    QCustomLineEdit* field = nullptr;
    QPushButton* plus = nullptr;
    QPushButton* minus = nullptr;
    CSlider* slider = nullptr;
};

TEST_F(CombineWidgetTest, Layout)
{
    EXPECT_EQ(widget.minimumHeight(), 28);
    EXPECT_EQ(widget.maximumHeight(), 28);
    EXPECT_EQ(field->minimumSize(), QSize(40, 28));
    EXPECT_EQ(field->maximumSize(), QSize(40, 28));
    EXPECT_EQ(field->alignment(), Qt::AlignCenter);
    EXPECT_EQ(plus->maximumSize(), QSize(20, 14));
    EXPECT_EQ(minus->maximumSize(), QSize(20, 14));
    EXPECT_EQ(slider->orientation(), Qt::Horizontal);
    EXPECT_EQ(slider->maximumHeight(), 22);
    EXPECT_EQ(slider->pageStep(), 1);
    EXPECT_EQ(slider->maximum(), 100);
    QCombineImageParamWidget fresh;
    // A widget that has never been given a value shows "0".
    EXPECT_EQ(fresh.text(), "0");
}

TEST_F(CombineWidgetTest, SetValueEmitsNothingAndEnablesTheButtons)
{
    QSignalSpy spy(&widget, &QCombineImageParamWidget::sendValueChangedSignal);
    // setValue emits no change signal. The plus button is disabled at the maximum and the minus
    // button at the minimum.
    widget.setValue(100);
    EXPECT_EQ(widget.text(), "100");
    EXPECT_EQ(slider->value(), 100);
    EXPECT_FALSE(plus->isEnabled());
    EXPECT_TRUE(minus->isEnabled());

    widget.setValue(0);
    EXPECT_TRUE(plus->isEnabled());
    EXPECT_FALSE(minus->isEnabled());

    widget.setValue(150);  // the field shows it as passed, the slider clamps
    EXPECT_EQ(widget.text(), "150");
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(CombineWidgetTest, MinimumRaisesTheSliderFloor)
{
    widget.setMinValue(10);
    EXPECT_EQ(slider->minimum(), 10);
    widget.setValue(10);
    EXPECT_FALSE(minus->isEnabled());
    widget.setValue(11);
    EXPECT_TRUE(minus->isEnabled());
}

TEST_F(CombineWidgetTest, SliderMovesAreReportedAndShown)
{
    QSignalSpy spy(&widget, &QCombineImageParamWidget::sendValueChangedSignal);
    // Unlike the widget's setValue, a value set on the slider, even by the program, is reported
    // once and written into the field.
    slider->setValue(30);
    EXPECT_EQ(emitted(spy), QList<int>{30});
    EXPECT_EQ(widget.text(), "30");
    slider->setValue(100);
    EXPECT_FALSE(plus->isEnabled());
    EXPECT_TRUE(minus->isEnabled());
}

TEST_F(CombineWidgetTest, PlusAndMinusStepByOne)
{
    widget.setValue(99);
    QSignalSpy spy(&widget, &QCombineImageParamWidget::sendValueChangedSignal);
    // Each click steps by one and reports the new value. Reaching 100 disables plus, and stepping
    // back down re-enables it.
    plus->click();
    EXPECT_EQ(emitted(spy), QList<int>{100});
    EXPECT_EQ(widget.text(), "100");
    EXPECT_FALSE(plus->isEnabled());
    minus->click();
    EXPECT_EQ(emitted(spy), (QList<int>{100, 99}));
    EXPECT_TRUE(plus->isEnabled());
}

TEST_F(CombineWidgetTest, StepsAtTheEndsOnlyDisableTheButton)
{
    widget.setValue(0);
    QSignalSpy spy(&widget, &QCombineImageParamWidget::sendValueChangedSignal);
    minus->setEnabled(true);
    // Called at the minimum with minus forced on, the slot only disables the button, and no step
    // or signal follows. The same holds for plus at the maximum.
    widget.setMinusBtnSlot();
    EXPECT_FALSE(minus->isEnabled());
    widget.setValue(100);
    plus->setEnabled(true);
    widget.setPlusBtnSlot();
    EXPECT_FALSE(plus->isEnabled());
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(CombineWidgetTest, OnlyTheCommittedValueIsReported)
{
    // A minimum of two digits: 600 is typed over 30 through 6 and 60.
    widget.setMaxValue(1200);
    widget.setMinValue(10);
    widget.setValue(30);
    QSignalSpy spy(&widget, &QCombineImageParamWidget::sendValueChangedSignal);
    field->selectAll();
    QTest::keyClicks(field, "600");
    // Typing alone reports nothing and leaves the slider at 30; only Enter commits the text and
    // moves the slider to 600.
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(slider->value(), 30);
    EXPECT_EQ(widget.text(), "600");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(emitted(spy), QList<int>{600});
    EXPECT_EQ(slider->value(), 600);
    EXPECT_EQ(widget.text(), "600");
}

struct CombineRefusal {
    const char* name;
    const char* typed;
    const char* says;
};

class CombineRefusalTest : public ::testing::TestWithParam<CombineRefusal> {};

TEST_P(CombineRefusalTest, AValueOutsideTheRangeIsRefusedAndTheStandingOneShown)
{
    FakeUiPrompts prompts;
    QCombineImageParamWidget w;
    w.setMaxValue(1200);
    w.setMinValue(10);
    w.setValue(30);
    auto* edit = w.findChild<QCustomLineEdit*>("LineEditStyle2");
    QSignalSpy spy(&w, &QCombineImageParamWidget::sendValueChangedSignal);
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(GetParam().typed));
    // keyClicks types nothing for the empty case, so a Backspace deletes the selected "30".
    if (QString::fromLatin1(GetParam().typed).isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    sendFocusOut(edit);
    // A refused focus-out commit reports nothing and restores the standing 30. It raises one toast
    // with the bare refusal text, with no value-name prefix.
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(w.text(), "30");
    EXPECT_EQ(prompts.texts(FakeUiPrompts::Kind::Toast), QStringList{QString::fromLatin1(GetParam().says)});
    // The toast's type field is expected to equal 1.
    EXPECT_EQ(prompts.last(FakeUiPrompts::Kind::Toast).type, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CombineRefusalTest,
    ::testing::Values(CombineRefusal{"Below", "5", "The value must be at least 10."},
                      CombineRefusal{"Zero", "0", "The value must be at least 10."},
                      CombineRefusal{"Beyond", "99999", "The value must be at most 1200."},
                      CombineRefusal{"Empty", "", "Enter a whole number from 10 to 1200."},
                      // Once 15 and 1: the comma and the sign were dropped.
                      CombineRefusal{"Comma", "1,5", "Enter a whole number from 10 to 1200."},
                      CombineRefusal{"Minus", "-1", "The value must be at least 10."}),
    [](const ::testing::TestParamInfo<CombineRefusal>& info) { return std::string(info.param.name); });

TEST_F(CombineWidgetTest, StepsStartFromTheStandingValueNotAnUncommittedEdit)
{
    widget.setValue(50);
    QSignalSpy spy(&widget, &QCombineImageParamWidget::sendValueChangedSignal);
    field->selectAll();
    // "9" is typed but never committed.
    QTest::keyClicks(field, "9");
    // The step starts from the committed 50, not the typed 9, giving 51. The field then shows 51
    // and the uncommitted text is discarded.
    plus->click();
    EXPECT_EQ(emitted(spy), QList<int>{51});
    EXPECT_EQ(widget.text(), "51");
}

// ---------------------------------------------------------- path and labels

TEST(SelLineEdit, RelaysTheButtonAndHoldsThePath)
{
    QSelLineEdit sel;
    auto* edit = sel.findChild<QLineEdit*>("SelLineEdit");
    auto* button = sel.findChild<QPushButton*>("SelButton");
    ASSERT_TRUE(edit && button);
    // The inner line edit is disabled, so the path is changed only through setText. Each style
    // sheet goes to its own child, and a button click is relayed once as the widget's own signal.
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(edit->textMargins(), QMargins(10, 2, 8, 2));
    EXPECT_EQ(edit->maximumHeight(), 32);
    EXPECT_EQ(button->maximumSize(), QSize(38, 32));

    sel.setText("/home/user/Calidra/UserData");
    EXPECT_EQ(sel.text(), "/home/user/Calidra/UserData");
    sel.setLineEditStyleSheet("QLineEdit{color:red;}");
    sel.setButtonStyleSheet("QPushButton{color:blue;}");
    EXPECT_EQ(edit->styleSheet(), "QLineEdit{color:red;}");
    EXPECT_EQ(button->styleSheet(), "QPushButton{color:blue;}");

    QSignalSpy spy(&sel, &QSelLineEdit::sendSelBtnClickedSignals);
    button->click();
    EXPECT_EQ(spy.count(), 1);
}

// A path longer than the field shows its end behind "…", whole glyphs from
// the field's left edge (with the border and padding a style sheet gives);
// text() and the tool tip keep the whole path.
TEST(SelLineEdit, ALongPathIsElidedAtItsStart)
{
    QSelLineEdit sel;
    // The border and padding from the style sheet narrow the drawing area that the fits check
    // below must account for.
    sel.setLineEditStyleSheet("QLineEdit{border:3px solid red;padding:0 14px;}");
    sel.setFixedWidth(300);
    sel.show();
    // The widget must be exposed so that its sizes and font metrics are real when the elision is
    // computed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sel));
    auto* edit = sel.findChild<QLineEdit*>("SelLineEdit");
    // Whether the text fits where QLineEdit draws it: the style's contents
    // rectangle less the text margins and 2 px on each side.
    const auto fits = [edit] {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        option.state |= QStyle::State_Sunken;
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        const QMargins m = edit->textMargins();
        return edit->fontMetrics().horizontalAdvance(edit->text()) <= contents.width() - m.left() - m.right() - 4;
    };
    const QString shortPath = "/srv/a";
    const QString longPath = "/home/user/Documents/Calidra/ExportReport/a/very/long/folder/of/reports/for/2026";
    // A path short enough to fit is shown unchanged.
    sel.setText(shortPath);
    EXPECT_EQ(edit->text(), shortPath);
    sel.setText(longPath);
    EXPECT_EQ(sel.text(), longPath);
    EXPECT_EQ(edit->toolTip(), longPath);
    const QString shown = edit->text();
    // The shown text starts with the elision character and its remainder is a suffix of the full
    // path. The cursor sits at 0 so the start of the shown text is visible, and the text fits.
    ASSERT_TRUE(shown.startsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(longPath.endsWith(shown.mid(1))) << shown.toStdString();
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_TRUE(fits()) << shown.toStdString();
    // A wider field shows more of the path, still whole.
    sel.setFixedWidth(600);
    // Processing events delivers the resize so that the elision is recomputed for the wider field.
    QCoreApplication::processEvents();
    EXPECT_GT(edit->text().size(), shown.size());
    EXPECT_TRUE(fits()) << edit->text().toStdString();
}

TEST(UnitLabel, ValueUnitAndFontSize)
{
    QUnitLabel label;
    label.setValueAndUnit("36.5", QString(QChar(0x2103)));
    EXPECT_EQ(label.valueLabel()->text(), "36.5");
    EXPECT_EQ(label.unitLabel()->text(), QString(QChar(0x2103)));
    // A pixel size becomes the same "font: 12px;" style sheet on both the value label and the unit
    // label.
    label.setFontPx(12);
    EXPECT_EQ(label.valueLabel()->styleSheet(), "font: 12px;");
    EXPECT_EQ(label.unitLabel()->styleSheet(), "font: 12px;");
}

}  // namespace

// A value in use is shown as itself: the field's decimals at least, more
// where the value has them, so that the next Set sends it unchanged.
TEST(CustomLineEditExactText, ShowsTheValueWithTheDecimalsItNeeds)
{
    // Traced: 2.46f with one decimal shows "2.46", not "2.5", and 25.0f with one decimal shows
    // "25.0". The field's decimals are a minimum, and more are added only where the float needs
    // them.
    const struct {
        float value;
        int decimals;
        const char* shown;
    } cases[] = {
        {0.975f, 2, "0.975"}, {0.95f, 2, "0.95"},  {24.95f, 1, "24.95"}, {25.05f, 1, "25.05"},
        {25.0f, 1, "25.0"},   {-0.5f, 1, "-0.5"},  {45.0f, 0, "45"},     {2.46f, 1, "2.46"},
    };
    for (const auto& c : cases) {
        const QString shown = QCustomLineEdit::exactText(c.value, c.decimals);
        EXPECT_EQ(shown, c.shown) << c.value;
        // Each shown text must parse back to the identical float, so sending it again does not
        // change the value.
        EXPECT_EQ(shown.toFloat(), c.value) << "read back as itself";
    }
}
