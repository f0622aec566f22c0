/*
 * Routes its paint event to paintStyledWidget and draws nothing else.
 */
#include "StyledPanel.h"

#include "StyledWidgetPaint.h"

StyledPanel::StyledPanel(QWidget* parent) : QWidget(parent) {}

void StyledPanel::paintEvent(QPaintEvent*)
{
    paintStyledWidget(this);
}
