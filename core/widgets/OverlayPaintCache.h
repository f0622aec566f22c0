// Keeps the look of small widgets that sit over the live video (the rule
// toolbar, its buttons) as pictures. Qt paints every widget over a changed
// area again, so these are painted for every frame of the video beneath
// them although their own look changes only when they are used. With the
// cache a paint lays the kept picture on the video; the widget paints itself
// again only after its look may have changed: another state (enabled, under
// the mouse, pressed, checked, focused), size, text, icon, name or style.
//
// The picture is taken after such a change, once control is back in the
// event loop; until then the widget paints itself as usual, so no paint ever
// shows a stale look.
#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QString>

class QWidget;

class OverlayPaintCache : public QObject {
    Q_OBJECT

public:
    // Caches the paint of widget and of every widget inside it; the cache
    // belongs to widget.
    static OverlayPaintCache* install(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OverlayPaintCache(QObject* parent);

    // Everything the look of a widget depends on that it can have without
    // an event telling of it.
    struct Look {
        QSize size;
        qreal ratio = 1;
        bool enabled = false, underMouse = false, focused = false, down = false, checked = false;
        QString name, styleSheet, text;
        qint64 icon = 0;
        bool operator==(const Look& other) const;
    };
    struct Entry {
        Look look;
        QPixmap picture;  // null: to be taken
        bool taking = false;
    };

    void watch(QWidget* widget);
    static Look lookOf(const QWidget* widget);
    void take(QWidget* widget);

    QHash<const QWidget*, Entry> entries_;
    bool rendering_ = false;
};
