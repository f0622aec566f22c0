// A numeric line edit with a range: a whole number or a float with a fixed
// number of decimals between a minimum and a maximum. GUI thread only.
//
// Typing, pasting and dropping never change the text: it stays as the user
// entered it, a comma, a sign or a letter included, so that no keystroke
// leaves another number behind ("1,5" never becomes 15, "-1" never 1). The
// form and the range apply when the value is used: at the commit (Return,
// Enter, focus out) of a field that acts on its own, or when the page reads
// it at its Set or Start through readValueOrRefuse(). A value outside the
// range, an empty text or one that is no number is then refused, named by
// the field and with the range; it is never turned into another number. The
// decimals of a float field set its bounds and how they are shown; a value
// typed with more ("0.955") is taken as typed, never cut to 0.95.
#pragma once

#include <QLineEdit>

class QCustomLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit QCustomLineEdit(QWidget* parent = nullptr);

    // Whole numbers 0 ... nMax.
    void setIntRange(int nMax);
    // Whole numbers nMin ... nMax.
    void setIntRange(int nMin, int nMax);
    // fMin ... fMax with at most nDecimals decimals and six integer digits.
    void setFloatRange(float fMin, float fMax, int nDecimals);

    // The page's own wording of a refusal, shown instead of the kit's for
    // every refused value (for example "The calibration time must be 15 to
    // 60 minutes"); empty restores the kit's.
    void setRangeMessage(const QString& text);
    // The text of the value in use, which a refused value gives way to:
    // readValueOrRefuse then shows it again and the refusal says it stays.
    // Empty (the default): the refused text stays for retyping.
    void setValueInUse(const QString& text) { inUse_ = text; }
    // What the field holds, as its caption says ("Emissivity"): the kit's
    // refusals start with it, so a message over a form names its field.
    void setValueName(const QString& name);
    // Whether a refusal names the field: by its name or by the page's own
    // wording.
    bool refusalNamesField() const { return !valueName_.isEmpty() || !rangeMessage_.isEmpty(); }

    enum class ValueState { Ok, Empty, NoNumber, NotWhole, Below, Above };
    struct ValueCheck {
        ValueState state = ValueState::Empty;
        double value = 0;  // the number read, when there is one
    };
    // Whether text is a number as a person types it: digits with at most one
    // point and a leading minus sign; no exponent, plus sign, comma or space.
    static bool isNumberText(const QString& text);
    // The text a field shows for a value in use: at least `decimals`
    // decimals, and as many more as the value needs to be read back as
    // itself (0.975 is not shown as 0.98, 24.95 not as 25.0): a value shown
    // rounded would be sent rounded by the next Set.
    static QString exactText(float value, int decimals);
    // Reads the current text against the range; changes nothing.
    ValueCheck checkText() const;
    // Why the current text cannot be used, with the range; empty when it can.
    QString refusalText() const;
    // The range as shown in refusals ("10 to 1200", "0.01 to 1.00").
    QString rangeText() const;
    double minimum() const { return min_; }
    double maximum() const { return max_; }

    // The value a page acts on: true with the value when the text is a
    // number inside the range (the text then shows it in its plain form:
    // "007" as "7"); otherwise tells why in the program's message box over
    // parent (the field's window when null), shows the value in use again
    // when it has one, selects the field's text and returns false.
    bool readValueOrRefuse(double* value, QWidget* parent = nullptr);
    bool readValueOrRefuse(float* value, QWidget* parent = nullptr);
    bool readValueOrRefuse(int* value, QWidget* parent = nullptr);

    // The value of a field that acts on its own commit (sendCommitSignal):
    // true with the value when the text is a number inside the range;
    // otherwise tells why in a notice to read (it must not take the focus
    // the user is moving elsewhere) and returns false, and the caller shows
    // the value that stands again.
    bool takeCommittedValue(double* value);

    // Whether the last refusal of takeCommittedValue() was made by a mouse
    // press that moved the focus from the field to `target` (a button beside
    // it): the button's action must not go on with the value that stands
    // again, since the user typed another. Asking forgets it.
    static bool takeRefusalOnTheWayTo(const QWidget* target);

signals:
    // The user ended an edit (Return, Enter or focus out after typing);
    // once per edit, before the base class handles the event.
    void sendCommitSignal();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class RangeKind { None, Int, Float };

    void setEditedSlot();
    QString formatBound(double value) const;
    // A plain number's text: no leading zeros, no "-0".
    QString plainText(double value) const;

    RangeKind kind_ = RangeKind::None;
    double min_ = 0;
    double max_ = 0;
    int decimals_ = 0;
    QString rangeMessage_;
    QString valueName_;
    QString inUse_;
    bool edited_ = false;
};
