/*
 * Tells clicks from long presses by filtering its own mouse events. A press on an enabled button
 * starts the timer, and the timer's timeout marks the long press. The release then emits either
 * the click or the release signal. pressed_ ties each release to a press that was seen while
 * enabled.
 */
#include "QLongPressBtn.h"

#include <QEvent>
#include <QTimer>

QLongPressBtn::QLongPressBtn(QWidget* parent, bool bDecrease) : QPushButton(parent), timer_(new QTimer(this))
{
    // The name fills every %1 in the sheet, which picks the decrease or increase image set for the
    // normal, hover, pressed and disabled states.
    const QString name = bDecrease ? QStringLiteral("decrease") : QStringLiteral("increase");
    setStyleSheet(QStringLiteral("QPushButton{border-image:url(:/Resource/Skin/Icon-%1_Normal.png); "
                                 "background-color:transparent;outline: none;}"
                                 "QPushButton:hover{border-image:url(:/Resource/Skin/Icon-%1_Hover.png);}"
                                 "QPushButton:pressed{border-image:url(:/Resource/Skin/Icon-%1_Select.png);}"
                                 "QPushButton:disabled{border-image:url(:/Resource/Skin/Icon-%1_Disable.png);}")
                      .arg(name));
    // The timer repeats by default, but setLongPressSlot stops it on its first timeout, so the
    // long press is reported once per press.
    connect(timer_, &QTimer::timeout, this, &QLongPressBtn::setLongPressSlot);
    installEventFilter(this);
}

void QLongPressBtn::setLongPressSlot()
{
    longPressed_ = true;
    timer_->stop();
    emit sendBtnLongPressedSignal();
}

bool QLongPressBtn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Mouse events reach the filter of a disabled button too.
            if (isEnabled()) {
                pressed_ = true;
                // Cleared so that a long press from an earlier press does not turn this press's
                // release into a release signal.
                longPressed_ = false;
                timer_->start(kLongPressMs);
            }
        } else if (event->type() == QEvent::MouseButtonRelease && pressed_) {
            // Finished even if the button was disabled meanwhile, so a
            // running long press is always ended.
            pressed_ = false;
            timer_->stop();
            if (longPressed_) {
                emit sendBtnReleaseSignal();
            } else {
                emit sendBtnClickedSignal();
            }
        }
    }
    // Always passes the event on unfiltered, so the button keeps its own press handling and
    // clicked still fires.
    return QPushButton::eventFilter(watched, event);
}
