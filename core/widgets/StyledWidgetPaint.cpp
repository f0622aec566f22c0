/*
 * Builds a style option from the widget and has the widget's style draw PE_Widget through a
 * painter on it. A null widget is ignored.
 */
#include "StyledWidgetPaint.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

void paintStyledWidget(QWidget* widget)
{
    if (!widget) return;
    QStyleOption option;
    option.initFrom(widget);
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}
