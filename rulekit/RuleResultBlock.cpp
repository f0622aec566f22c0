/*
 * A widget with a title label above three rows, each pairing a caption label with a right-aligned
 * value label, for the maximum, minimum and average temperature of a rule. The setters write into
 * these labels, and painting is left to paintStyledWidget.
 */
#include "RuleResultBlock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/widgets/StyledWidgetPaint.h"

namespace {

// Object names of the caption and value labels, in Value order.
struct ValueNames {
    const char* caption;
    const char* value;
};
// The rows are indexed by Value, so this order has to match MaxValue, MinValue and AvgValue.
const ValueNames kValueNames[RuleResultBlock::ValueCount] = {
    {"maxTemperLabel", "maxTemperValLabel"},
    {"minTemperLabel", "minTemperValLabel"},
    {"avgTemperLabel", "avgTemperValLabel"},
};

}  // namespace

RuleResultBlock::RuleResultBlock(QWidget* parent) : QWidget(parent), titleLabel_(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    titleLabel_->setObjectName(QStringLiteral("temperRuleTitleLabel"));
    layout->addWidget(titleLabel_);
    for (int i = 0; i < ValueCount; ++i) {
        captionLabels_[i] = new QLabel(this);
        captionLabels_[i]->setObjectName(QLatin1String(kValueNames[i].caption));
        valueLabels_[i] = new QLabel(this);
        valueLabels_[i]->setObjectName(QLatin1String(kValueNames[i].value));
        valueLabels_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* row = new QHBoxLayout;
        row->addWidget(captionLabels_[i]);
        // The stretch factor gives the spare width to the value label, which pushes the value to
        // the right edge.
        row->addWidget(valueLabels_[i], 1);
        layout->addLayout(row);
    }
}

QString RuleResultBlock::title() const
{
    return titleLabel_->text();
}

void RuleResultBlock::setTitle(const QString& title)
{
    // A text equal to the shown one is not set again.
    if (titleLabel_->text() != title) titleLabel_->setText(title);
}

QString RuleResultBlock::valueText(Value value) const
{
    return valueLabels_.at(value)->text();
}

void RuleResultBlock::setValueText(Value value, const QString& text)
{
    valueLabels_.at(value)->setText(text);
}

void RuleResultBlock::setCaptions(const QString& max, const QString& min, const QString& avg)
{
    captionLabels_[MaxValue]->setText(max);
    captionLabels_[MinValue]->setText(min);
    captionLabels_[AvgValue]->setText(avg);
}

void RuleResultBlock::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    paintStyledWidget(this);
}
