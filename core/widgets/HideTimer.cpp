/*
 * Gives each showing of a notice its own single-shot timer, created as a named child of the
 * widget. Several pending timers can therefore coexist, and stopHideTimers() finds them by name.
 */
#include "HideTimer.h"

#include <QTimer>
#include <QWidget>

void startHideTimer(QWidget* widget, int msec)
{
    auto* timer = new QTimer(widget);
    timer->setObjectName(kHideTimerName);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, widget, &QWidget::hide);
    // The timer deletes itself after firing, so the name lookup later finds only timers that are
    // still pending.
    QObject::connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
    timer->start(msec);
}

void stopHideTimers(QWidget* widget)
{
    for (QTimer* timer : widget->findChildren<QTimer*>(kHideTimerName, Qt::FindDirectChildrenOnly)) {
        timer->stop();
        // Stopped first so it cannot fire before its deferred deletion happens.
        timer->deleteLater();
    }
}
