/*
 * Makes a click on the groove jump the value straight to the clicked point, while a press on the
 * handle starts a normal drag. The press handler sets the dragging flag, move events are passed on
 * only while it is set, and the release clears it. The click is mapped along the axis chosen by
 * setHorizontal(), which is kept apart from the slider's own orientation.
 */
#include "CSlider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

CSlider::CSlider(QWidget* parent) : QSlider(parent) {}

void CSlider::setHorizontal(bool bHorizontal)
{
    horizontal_ = bHorizontal;
}

void CSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        // A press inside the handle's rectangle is left to Qt as a drag; only presses elsewhere
        // are mapped to a value.
        if (handle.contains(event->pos())) {
            dragging_ = true;
        } else {
            const double span = double(maximum()) - minimum();
            // A collapsed slider has no position to map the click to.
            if (horizontal_ && width() >= 1) {
                // Linear mapping from the left edge; for example, a range 0..100 with width 200
                // and x = 50 gives 0 + 50 / 200 * 100 = 25. The cast truncates the result.
                setValue(int(minimum() + double(event->pos().x()) / width() * span));
            } else if (!horizontal_ && height() >= 1) {
                // Measured from the top, so y = 0 gives the maximum and y = height() gives the
                // minimum.
                setValue(int(maximum() - span * (double(event->pos().y()) / height())));
            }
        }
    }
    QSlider::mousePressEvent(event);
}

void CSlider::mouseMoveEvent(QMouseEvent* event)
{
    // Moves after a press off the handle are dropped, so a jump never turns into a drag.
    if (dragging_) QSlider::mouseMoveEvent(event);
}

void CSlider::mouseReleaseEvent(QMouseEvent* event)
{
    dragging_ = false;
    QSlider::mouseReleaseEvent(event);
}
