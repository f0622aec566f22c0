#pragma once
// Drawing on the analysis window's rule layer with the mouse at the place
// where a picture pixel is shown (the layer shows the picture with its flip).
#include <QApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QTest>

#include "SceneMouse.h"
#include "picture/QHotImageCtrl.h"
#include "picture/QSceneViewCtrl.h"

namespace analysistest {

// The rule layer's point that shows point p of a picture of the given size.
inline QPointF viewPoint(const QHotImageCtrl& w, QPointF p, const QSize& picture, int flip)
{
    const QSize view = w.sceneView()->size();
    QPointF v(p.x() * view.width() / picture.width(), p.y() * view.height() / picture.height());
    if (flip == 2 || flip == 3) v.setX(view.width() - v.x());
    if (flip == 1 || flip == 3) v.setY(view.height() - v.y());
    return v;
}

// The rectangle tool, then a drag over the picture pixels of area.
inline void drawRectangle(QHotImageCtrl& w, const QRect& area, const QSize& picture, int flip)
{
    QTest::mouseClick(w.toolButton(QHotImageCtrl::RectTool), Qt::LeftButton);
    const QPointF a = viewPoint(w, area.topLeft(), picture, flip);
    const QPointF b = viewPoint(w, area.bottomRight() + QPoint(1, 1), picture, flip);
    SceneMouse(w.sceneView()).drag(a.toPoint(), b.toPoint());
}

// Mouse events on the whole window as the system routes them when a whole
// gesture arrives before the event loop runs again: an open popup takes
// them all; else a press goes to the widget under the pointer, the moves
// and the release go to the widget that grabbed the mouse, else to the one
// that took the press; a move with no button held goes to the widget under
// the pointer. Positions in window pixels.
class WindowMouse {
public:
    explicit WindowMouse(QWidget* window) : window_(window) {}

    void send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget* target = QApplication::activePopupWidget();
        if (!target) target = QWidget::mouseGrabber();
        const bool held = type != QEvent::MouseButtonPress && (type != QEvent::MouseMove || buttons);
        if (!target && held) target = pressed_.data();
        if (!target) target = window_->childAt(pos);
        if (!target) target = window_;
        const QPoint global = window_->mapToGlobal(pos);
        QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        if (type == QEvent::MouseButtonPress) pressed_ = target;
        if (type == QEvent::MouseButtonRelease) pressed_ = nullptr;
    }
    // Press, a move half way, a move to the end, release: left button.
    void drag(QPoint from, QPoint to)
    {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void click(QPoint pos)
    {
        send(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
    }
    void hover(QPoint pos) { send(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton); }
    // The window's point at the centre of a widget in it.
    QPoint centreOf(const QWidget* w) const { return w->mapTo(window_, w->rect().center()); }

private:
    QWidget* window_;            // not owned
    QPointer<QWidget> pressed_;  // the widget that took the press being held
};

}  // namespace analysistest
