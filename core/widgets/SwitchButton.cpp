/*
 * Animates the knob with a 5 ms timer. A press flips checked_, signals, sets the target endX_, and
 * lets updateValue move startX_ by step_ on each tick until the target is reached. setChecked and
 * resizes go through place, which puts the knob straight at rest and stops any animation. Painting
 * draws the knob at startX_.
 */
#include "SwitchButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>

SwitchButton::SwitchButton(QWidget* parent) : QWidget(parent), timer_(new QTimer(this))
{
    setMinimumSize(100, 20);
    setFont(QFont(QStringLiteral("Microsoft Yahei"), 10));
    timer_->setInterval(5);
    connect(timer_, &QTimer::timeout, this, &SwitchButton::updateValue);
}

bool SwitchButton::isAnimating() const
{
    return timer_->isActive();
}

void SwitchButton::setChecked(bool bChecked)
{
    if (checked_ == bChecked) return;
    checked_ = bChecked;
    place();
}

void SwitchButton::updateValue()
{
    if (checked_) {
        if (startX_ >= endX_) {
            startX_ = endX_;
            timer_->stop();
        } else {
            // Can pass the target by up to one step, and the next tick clamps it. For example,
            // with step 10 and target 75, the knob goes to 80 and then 75.
            startX_ += step_;
        }
    } else {
        // Mirror of the on direction: the knob steps left while it is right of the target, then
        // clamps and stops.
        if (startX_ > endX_) {
            startX_ -= step_;
        } else {
            startX_ = endX_;
            timer_->stop();
        }
    }
    update();
}

void SwitchButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // A radius of half the height rounds both ends of the track into a pill.
    const qreal radius = height() / 2.0;
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()), radius, radius);
    // The colours follow checked_ at once, while the knob is still sliding.
    painter.fillPath(track, checked_ ? bgColorOn_ : bgColorOff_);

    const int diameter = height() - 2 * space_;
    painter.setBrush(checked_ ? sliderColorOn_ : sliderColorOff_);
    painter.drawEllipse(QRectF(startX_ + space_, space_, diameter, diameter));
}

void SwitchButton::mousePressEvent(QMouseEvent*)
{
    // Any mouse button toggles the switch, and the signal goes out before the animation starts.
    checked_ = !checked_;
    emit checkedChanged(checked_);
    step_ = stepForWidth();
    // The knob's left edge when on. For example, a 100×20 switch gives 80, and the 16 px knob is
    // drawn from 82 to 98, 2 px from the right edge.
    endX_ = checked_ ? width() - height() : 0;
    timer_->start();
}

void SwitchButton::resizeEvent(QResizeEvent*)
{
    place();
}

int SwitchButton::stepForWidth() const
{
    // At least a pixel, or a switch narrower than 10 px would never arrive.
    return std::max(1, width() / 10);
}

void SwitchButton::place()
{
    step_ = stepForWidth();
    endX_ = checked_ ? width() - height() : 0;
    startX_ = endX_;
    // A running animation would otherwise carry on towards the old target.
    timer_->stop();
    update();
}
