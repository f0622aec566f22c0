#include "QCustomLineEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QValidator>

#include <cmath>

#include "core/dialogs/UiPrompts.h"

namespace {

// Six integer digits for a float (the camera's widest range fits), nine for
// a whole number (every such text fits an int).
constexpr int kFloatDigits = 6;
constexpr int kIntDigits = 9;

// Lets through what is, or can still become, a number of the field's form;
// the range is not its business, so that any value can be typed digit by
// digit. A float's integer part has no leading zero ("0.5", not "05").
class NumberValidator : public QValidator {
public:
    NumberValidator(bool negative, bool whole, int decimals, QObject* parent) : QValidator(parent), whole_(whole)
    {
        const QString sign = negative ? QStringLiteral("-?") : QString();
        if (whole) {
            full_.setPattern(QStringLiteral("^%1[0-9]{1,%2}$").arg(sign).arg(kIntDigits));
            // "1.5" stays as typed, to be refused as no whole number rather
            // than turned into 15 by a lost point.
            partial_.setPattern(
                QStringLiteral("^%1[0-9]{0,%2}(\\.[0-9]{0,%3})?$").arg(sign).arg(kIntDigits).arg(kFloatDigits));
            return;
        }
        const QString integer = QStringLiteral("(0|[1-9][0-9]{0,%1})").arg(kFloatDigits - 1);
        const QString fraction = decimals > 0 ? QStringLiteral("(\\.[0-9]{1,%1})?").arg(decimals) : QString();
        const QString partialFraction = decimals > 0 ? QStringLiteral("(\\.[0-9]{0,%1})?").arg(decimals) : QString();
        full_.setPattern(QStringLiteral("^%1%2%3$").arg(sign, integer, fraction));
        partial_.setPattern(QStringLiteral("^%1%2?%3$").arg(sign, integer, partialFraction));
    }

    State validate(QString& input, int&) const override
    {
        // An empty float field is a state of its own, read at the commit.
        if (input.isEmpty()) return whole_ ? Intermediate : Acceptable;
        if (full_.match(input).hasMatch()) return Acceptable;
        return partial_.match(input).hasMatch() ? Intermediate : Invalid;
    }

private:
    bool whole_;
    QRegularExpression full_;
    QRegularExpression partial_;
};

}  // namespace

QCustomLineEdit::QCustomLineEdit(QWidget* parent) : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QLineEdit::textEdited, this, &QCustomLineEdit::setEditedSlot);
    connect(this, &QLineEdit::inputRejected, this, &QCustomLineEdit::inputRefusedSlot);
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
    installValidator();
}

void QCustomLineEdit::setFloatRange(float fMin, float fMax, int nDecimals)
{
    kind_ = RangeKind::Float;
    decimals_ = qBound(0, nDecimals, 6);
    // The range as far as the decimals can reach it: 253.15 K with one
    // decimal starts at 253.2, and 423.15 K ends at 423.1.
    const double scale = std::pow(10.0, decimals_);
    min_ = std::ceil(double(fMin) * scale - 1e-3) / scale;
    max_ = std::floor(double(fMax) * scale + 1e-3) / scale;
    installValidator();
}

void QCustomLineEdit::setRangeMessage(const QString& text)
{
    rangeMessage_ = text;
}

void QCustomLineEdit::setValueName(const QString& name)
{
    valueName_ = name;
}

void QCustomLineEdit::installValidator()
{
    const QValidator* previous = validator();
    const bool whole = kind_ == RangeKind::Int;
    setValidator(new NumberValidator(min_ < 0, whole, decimals_, this));
    if (previous && previous->parent() == this) delete previous;
}

QCustomLineEdit::ValueCheck QCustomLineEdit::checkText() const
{
    ValueCheck check;
    const QString current = text();
    if (current.isEmpty()) return check;
    bool ok = false;
    check.value = current.toDouble(&ok);
    if (!ok || !std::isfinite(check.value)) {
        check.state = ValueState::NoNumber;
        return check;
    }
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

QString QCustomLineEdit::formatBound(double value) const
{
    return QString::number(value, 'f', kind_ == RangeKind::Float ? decimals_ : 0);
}

QString QCustomLineEdit::rangeText() const
{
    return tr("%1 to %2").arg(formatBound(min_), formatBound(max_));
}

QString QCustomLineEdit::refusalText() const
{
    const ValueState state = checkText().state;
    if (state == ValueState::Ok) return {};
    if (!rangeMessage_.isEmpty()) return rangeMessage_;
    QString why;
    switch (state) {
    case ValueState::Below:
        why = tr("The value must be at least %1.").arg(formatBound(min_));
        break;
    case ValueState::Above:
        why = tr("The value must be at most %1.").arg(formatBound(max_));
        break;
    default:
        why = kind_ == RangeKind::Int ? tr("Enter a whole number from %1.").arg(rangeText())
                                      : tr("Enter a number from %1.").arg(rangeText());
        break;
    }
    return valueName_.isEmpty() ? why : tr("%1: %2").arg(valueName_, why);
}

QString QCustomLineEdit::plainText(double value) const
{
    if (kind_ == RangeKind::Int) return QString::number(qlonglong(value));
    // "-0" and "-0.0" are zero.
    const QString current = text();
    return value == 0 && current.startsWith(QLatin1Char('-')) ? current.mid(1) : current;
}

bool QCustomLineEdit::readValueOrRefuse(double* value, QWidget* parent)
{
    const ValueCheck check = checkText();
    if (check.state != ValueState::Ok) {
        const QString why = refusalText();
        UiPrompts::instance().notice(parent ? parent : window(), why);
        setFocus(Qt::OtherFocusReason);
        selectAll();
        return false;
    }
    const QString plain = plainText(check.value);
    if (plain != text()) setText(plain);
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
    if (value) *value = int(std::lround(read));
    return true;
}

bool QCustomLineEdit::takeCommittedValue(double* value)
{
    const ValueCheck check = checkText();
    if (check.state != ValueState::Ok) {
        UiPrompts::instance().toastToRead(refusalText(), 1);
        return false;
    }
    if (value) *value = check.value;
    return true;
}

void QCustomLineEdit::setEditedSlot()
{
    edited_ = true;
}

void QCustomLineEdit::inputRefusedSlot()
{
    // A keystroke or paste the field cannot take says what it takes; a text
    // the program writes is not the user's to be told about.
    if (kind_ == RangeKind::None || !userEntry_) return;
    const QString what = rangeMessage_.isEmpty()
                             ? (kind_ == RangeKind::Int ? tr("Enter a whole number from %1.").arg(rangeText())
                                                        : tr("Enter a number from %1.").arg(rangeText()))
                             : rangeMessage_;
    UiPrompts::instance().toastToRead(what, 1);
}

void QCustomLineEdit::focusOutEvent(QFocusEvent* event)
{
    if (edited_) {
        edited_ = false;
        emit sendCommitSignal();
    }
    QLineEdit::focusOutEvent(event);
}

void QCustomLineEdit::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && edited_) {
        edited_ = false;
        emit sendCommitSignal();
    }
    const QScopedValueRollback<bool> entry(userEntry_, true);
    QLineEdit::keyPressEvent(event);
}

void QCustomLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QScopedValueRollback<bool> entry(userEntry_, true);
    QLineEdit::inputMethodEvent(event);
}

void QCustomLineEdit::dropEvent(QDropEvent* event)
{
    const QScopedValueRollback<bool> entry(userEntry_, true);
    QLineEdit::dropEvent(event);
}

void QCustomLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection on X11.
    const QScopedValueRollback<bool> entry(userEntry_, true);
    QLineEdit::mouseReleaseEvent(event);
}
