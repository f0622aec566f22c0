/*
 * Implements the column marker: a band whose size comes from the shared half-width gColLineWidth
 * and the stored frame height. A left press makes it movable, and itemChange clamps every proposed
 * position to the scene rect.
 */
#include "BadPixelColItem.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include <cmath>

#include "BadMarkerOwner.h"

namespace {

// A single value serves every column marker; setLineWidth reports whether it moved, which decides
// whether applyScale repaints.
int gColLineWidth = 3;

// Keeps a span of length len starting at p inside [lo, hi].
qreal clampSpan(qreal p, qreal len, qreal lo, qreal hi)
{
    // A positive len keeps the whole span inside: with lo 0, hi 640, len 7 and p 636, p becomes
    // 633. A negative span instead keeps p at least |len| above lo.
    if (len > 0) {
        if (p < lo) p = lo;
        if (p > hi - len) p = hi - len;
    } else {
        if (p < lo + std::abs(len)) p = lo + std::abs(len);
        if (p > hi) p = hi;
    }
    return p;
}

}  // namespace

BadPixelColItem::BadPixelColItem(QGraphicsItem* parent) : BadMarkerItem(kKind, 1.0, parent) {}

int BadPixelColItem::lineWidth()
{
    return gColLineWidth;
}

bool BadPixelColItem::setLineWidth(int w)
{
    const bool changed = w != gColLineWidth;
    gColLineWidth = w;
    return changed;
}

QRectF BadPixelColItem::markerRect(int w, int height)
{
    // With w 3 and height 480 this gives (-3, 0, 7, 480): three pixels on each side of the column
    // plus the column itself.
    return QRectF(-w, 0, 2 * w + 1, height);
}

void BadPixelColItem::setColumn(int x, int height)
{
    column_ = x;
    height_ = height;
    setPos(x, 0);
}

QRectF BadPixelColItem::currentRect() const
{
    return markerRect(gColLineWidth, height_);
}

void BadPixelColItem::announceSelected(BadMarkerOwner* owner)
{
    owner->selectBadColRow(this);
}

void BadPixelColItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // These flags replace the constructor's set, so the marker is no longer focusable after a left
    // press.
    if (event->button() == Qt::LeftButton) setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    BadMarkerItem::mousePressEvent(event);
}

QVariant BadPixelColItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionChange && scene()) {
        const QRectF bounds = scene()->sceneRect();
        const QPointF p = value.toPointF();
        const QRectF r = rect();
        return QPointF(clampSpan(p.x(), r.width(), bounds.left(), bounds.right()),
                       clampSpan(p.y(), r.height(), bounds.top(), bounds.bottom()));
    }
    return BadMarkerItem::itemChange(change, value);
}
