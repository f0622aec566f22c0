/*
 * Sizes a combo box by two stored widths: its size hint reports the preferred one and its minimum
 * hint a smaller floor, so a layout can shrink it between them.
 */
#include "FitWidthComboBox.h"

#include <algorithm>

FitWidthComboBox::FitWidthComboBox(QWidget* parent) : QComboBox(parent)
{
}

void FitWidthComboBox::setFitWidth(int preferred, int least)
{
    preferred_ = preferred;
    // A floor above the preferred width is clipped to it: (100, 150) gives 100 for both.
    least_ = std::min(least, preferred);
    setMaximumWidth(preferred);
    updateGeometry();
}

QSize FitWidthComboBox::sizeHint() const
{
    QSize hint = QComboBox::sizeHint();
    if (preferred_ > 0) hint.setWidth(preferred_);
    return hint;
}

QSize FitWidthComboBox::minimumSizeHint() const
{
    QSize hint = QComboBox::minimumSizeHint();
    if (preferred_ > 0) hint.setWidth(least_);
    return hint;
}
