/*
 * Two labels in a zero-spaced row, the value first and then the unit. The unit's stretch factor of
 * 1 gives it all spare width, so the value keeps its size hint and the unit text follows right
 * after it.
 */
#include "QUnitLabel.h"

#include <QHBoxLayout>
#include <QLabel>

QUnitLabel::QUnitLabel(QWidget* parent) : QWidget(parent), valueLabel_(new QLabel(this)), unitLabel_(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(valueLabel_);
    layout->addWidget(unitLabel_, 1);
}

void QUnitLabel::setValueAndUnit(const QString& first, const QString& second)
{
    valueLabel_->setText(first);
    unitLabel_->setText(second);
}

void QUnitLabel::setFontPx(int px)
{
    // Applied as a sheet to each label, so both labels share the same pixel size.
    const QString styleSheet = QStringLiteral("font: %1px;").arg(px);
    valueLabel_->setStyleSheet(styleSheet);
    unitLabel_->setStyleSheet(styleSheet);
}
