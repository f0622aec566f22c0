/*
 * Keeps a numeric field's text as typed and judges it only when the value is used. checkText reads
 * the trimmed text against the kind and range set by setIntRange or setFloatRange, and refusalText
 * words its verdict. readValueOrRefuse and takeCommittedValue are the two ways a page takes a
 * value: the first with a message box and the focus back on the field, the second with a toast and
 * a record of where the focus went. An edit marks edited_, and Return, Enter or focus out turn a
 * marked edit into one sendCommitSignal.
 */
#include "QCustomLineEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QKeyEvent>
#include <QRegularExpression>

#include <cmath>

#include "core/dialogs/UiPrompts.h"

namespace {

// A number as a person types it: a leading minus sign, digits and at
// most one point. No exponent, plus sign, comma or group separator: what
// QString::toDouble() would read beyond this is no number a field shows.
const QRegularExpression& numberForm()
{
    // Either digits, then an optional point and more digits ("5", "5.", "5.25"), or a point and
    // digits (".5"); a lone "-" or "." does not match.
    static const QRegularExpression form(QStringLiteral("^-?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return form;
}

}  // namespace

QCustomLineEdit::QCustomLineEdit(QWidget* parent) : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    // textEdited fires only on user edits, not on setText, so text the code sets never counts as
    // an edit to commit.
    connect(this, &QLineEdit::textEdited, this, &QCustomLineEdit::setEditedSlot);
}

void QCustomLineEdit::setIntRange(int nMax)
{
    setIntRange(0, nMax);
}

void QCustomLineEdit::setIntRange(int nMin, int nMax)
{
    kind_ = RangeKind::Int;
    min_ = nMin;
    max_ = nMax;
    decimals_ = 0;
}

void QCustomLineEdit::setFloatRange(float fMin, float fMax, int nDecimals)
{
    kind_ = RangeKind::Float;
    // Decimals are clamped to 0..6, so the scale is at most 10^6.
    decimals_ = qBound(0, nDecimals, 6);
    // The range as far as the decimals can reach it: 253.15 K with one
    // decimal starts at 253.2, and 423.15 K ends at 423.1.
    const double scale = std::pow(10.0, decimals_);
    // The 1e-3 margin keeps a float's binary error from costing a step: 1.1f is 1.10000002 as a
    // double, times 10 is 11.0000002, whose plain ceil would give 1.2; here it gives 1.1.
    min_ = std::ceil(double(fMin) * scale - 1e-3) / scale;
    // Likewise 0.01f times 100 is 0.99999998, whose plain floor would give a maximum of 0.00; with
    // the margin it is 0.01.
    max_ = std::floor(double(fMax) * scale + 1e-3) / scale;
}

void QCustomLineEdit::setRangeMessage(const QString& text)
{
    rangeMessage_ = text;
}

void QCustomLineEdit::setValueName(const QString& name)
{
    valueName_ = name;
}

bool QCustomLineEdit::isNumberText(const QString& text)
{
    return numberForm().match(text).hasMatch();
}

QCustomLineEdit::ValueCheck QCustomLineEdit::checkText() const
{
    ValueCheck check;
    const QString current = text().trimmed();
    // An empty text returns the default state Empty with value 0.
    if (current.isEmpty()) return check;
    bool ok = false;
    if (isNumberText(current)) check.value = current.toDouble(&ok);
    if (!ok || !std::isfinite(check.value)) {
        check.state = ValueState::NoNumber;
        return check;
    }
    // The checks run in order: "5.0" passes as 5, while "5.5" is NotWhole even when it is also out
    // of range.
    if (kind_ == RangeKind::Int && check.value != std::trunc(check.value)) {
        check.state = ValueState::NotWhole;
    } else if (kind_ != RangeKind::None && check.value < min_) {
        check.state = ValueState::Below;
    } else if (kind_ != RangeKind::None && check.value > max_) {
        check.state = ValueState::Above;
    } else {
        check.state = ValueState::Ok;
    }
    return check;
}

QString QCustomLineEdit::exactText(float value, int decimals)
{
    // A float holds seven significant digits at most.
    for (int d = qMax(0, decimals); d < 7; ++d) {
        // For 0.975f with two decimals: "0.98" does not read back as the same float, but "0.975"
        // does, so the loop stops at three decimals.
        const QString text = QString::number(double(value), 'f', d);
        if (text.toFloat() == value) return text;
    }
    // This is reached only when no text with up to six decimals reads back as the value.
    return QString::number(double(value), 'f', 7);
}

QString QCustomLineEdit::formatBound(double value) const
{
    // Int bounds show no decimals; float bounds show decimals_, so a minimum of 0.01 with two
    // decimals shows as "0.01".
    return QString::number(value, 'f', kind_ == RangeKind::Float ? decimals_ : 0);
}

QString QCustomLineEdit::rangeText() const
{
    return tr("%1 to %2").arg(formatBound(min_), formatBound(max_));
}

QString QCustomLineEdit::refusalText() const
{
    const ValueState state = checkText().state;
    // The empty result tells callers the value can be used.
    if (state == ValueState::Ok) return {};
    // The page's wording replaces every kit message, including the field name.
    if (!rangeMessage_.isEmpty()) return rangeMessage_;
    QString why;
    switch (state) {
        case ValueState::Below:
            why = tr("The value must be at least %1.").arg(formatBound(min_));
            break;
        case ValueState::Above:
            why = tr("The value must be at most %1.").arg(formatBound(max_));
            break;
        // This covers Empty, NoNumber and NotWhole, which name the whole range rather than one
        // bound.
        default:
            why = kind_ == RangeKind::Int ? tr("Enter a whole number from %1.").arg(rangeText())
                                          : tr("Enter a number from %1.").arg(rangeText());
            break;
    }
    return valueName_.isEmpty() ? why : tr("%1: %2").arg(valueName_, why);
}

QString QCustomLineEdit::plainText(double value) const
{
    // Int fields show the integer part: "007" becomes "7" and "5.0" becomes "5".
    if (kind_ == RangeKind::Int) return QString::number(qlonglong(value));
    // "-0" and "-0.0" are zero.
    const QString current = text().trimmed();
    // Otherwise a float's text stays as typed, only trimmed, so "0.955" keeps its three decimals.
    return value == 0 && current.startsWith(QLatin1Char('-')) ? current.mid(1) : current;
}

bool QCustomLineEdit::readValueOrRefuse(double* value, QWidget* parent)
{
    const ValueCheck check = checkText();
    if (check.state != ValueState::Ok) {
        QString why = refusalText();
        // With a value in use, the refused text gives way to it and the message says so; without
        // one, the refused text stays for retyping.
        if (!inUse_.isEmpty()) {
            why += QLatin1Char('\n') + tr("It stays %1.").arg(inUse_);
            setText(inUse_);
        }
        UiPrompts::instance().notice(parent ? parent : window(), why);
        // The focus and the selection come back to the field, so the next keystrokes replace the
        // refused text.
        setFocus(Qt::OtherFocusReason);
        selectAll();
        return false;
    }
    const QString plain = plainText(check.value);
    // setText does not emit textEdited, so this normalising never marks a new edit.
    if (plain != text()) setText(plain);
    // A null pointer makes the call only check and normalise the text.
    if (value) *value = check.value;
    return true;
}

bool QCustomLineEdit::readValueOrRefuse(float* value, QWidget* parent)
{
    double read = 0;
    if (!readValueOrRefuse(&read, parent)) return false;
    if (value) *value = float(read);
    return true;
}

bool QCustomLineEdit::readValueOrRefuse(int* value, QWidget* parent)
{
    double read = 0;
    if (!readValueOrRefuse(&read, parent)) return false;
    // lround rounds to the nearest value; in an Int field the value is already whole, while a
    // float value of 2.5 read as int gives 3.
    if (value) *value = int(std::lround(read));
    return true;
}

namespace {

// Where the focus went when a field's commit was last refused by a mouse
// press elsewhere; null after a commit that was taken.
QPointer<QWidget>& refusedTowards()
{
    static QPointer<QWidget> widget;
    return widget;
}

}  // namespace

bool QCustomLineEdit::takeCommittedValue(double* value)
{
    const ValueCheck check = checkText();
    if (check.state != ValueState::Ok) {
        // The focus has already moved on when the field hears its focus out.
        QWidget* next = QApplication::focusWidget();
        refusedTowards() = (next != this && QApplication::mouseButtons() != Qt::NoButton) ? next : nullptr;
        UiPrompts::instance().toastToRead(refusalText(), 1);
        return false;
    }
    // A taken value forgets any earlier refusal.
    refusedTowards() = nullptr;
    if (value) *value = check.value;
    return true;
}

bool QCustomLineEdit::takeRefusalOnTheWayTo(const QWidget* target)
{
    // A null target never matches, and the record is cleared either way, so one refusal stops one
    // action at most. The QPointer reads null once its widget is deleted.
    const bool refused = target && refusedTowards() == target;
    refusedTowards() = nullptr;
    return refused;
}

void QCustomLineEdit::setEditedSlot()
{
    edited_ = true;
}

void QCustomLineEdit::focusOutEvent(QFocusEvent* event)
{
    // edited_ is cleared before emitting, so a Return followed by a focus out commits once.
    if (edited_) {
        edited_ = false;
        emit sendCommitSignal();
    }
    QLineEdit::focusOutEvent(event);
}

void QCustomLineEdit::keyPressEvent(QKeyEvent* event)
{
    // Return without a new edit emits nothing; the base class gets the key either way.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && edited_) {
        edited_ = false;
        emit sendCommitSignal();
    }
    QLineEdit::keyPressEvent(event);
}
