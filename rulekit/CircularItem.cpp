/*
 * Draws a circle rule on the shared box item. Its hit shape is the ellipse in the bounding
 * rectangle, including the handle margin. A midpoint-handle drag sets the radius about the centre
 * stored at the press. Painting draws a circle of half the box's smaller side about the box's
 * centre.
 */
#include "CircularItem.h"

#include <algorithm>
#include <iterator>

CircularItem::CircularItem() : RuleBoxItem(kCircle) {}

CircularItem::~CircularItem() = default;

QPainterPath CircularItem::shape() const
{
    QPainterPath path;
    path.addEllipse(boundingRect());
    return path;
}

bool CircularItem::resizeTo(int handle, const QPointF& p)
{
    // Each handle's direction outwards from the centre.
    struct Outwards {
        int handle;
        int dx, dy;
    };
    static const Outwards kOutwards[] = {{5, 0, -1}, {6, 1, 0}, {7, 0, 1}, {8, -1, 0}};
    const auto out = std::find_if(std::begin(kOutwards), std::end(kOutwards),
                                  [handle](const Outwards& o) { return o.handle == handle; });
    if (out == std::end(kOutwards)) return false;

    // The centre stays where it was at the press.
    const QPointF c = pressBox().center();
    // The radius is the pointer's offset along the handle's outward direction, truncated to whole
    // pixels. For handle 6 (1, 0) with centre (100, 100) and p (130.7, 90), r is 30.7, truncated
    // to 30, giving the box (70, 70, 60, 60).
    qreal r = out->dx * (p.x() - c.x()) + out->dy * (p.y() - c.y());
    r = std::max<qreal>(static_cast<int>(r), kMinRadius);
    const QRectF circle(c.x() - r, c.y() - r, 2 * r, 2 * r);
    const QRectF area = scene()->sceneRect();
    if (circle.left() < area.left() || circle.top() < area.top() || circle.right() > area.right() ||
        circle.bottom() > area.bottom())
        return false;
    setBox(circle);
    return true;
}

void CircularItem::drawShape(QPainter* painter, bool selected)
{
    Q_UNUSED(selected)
    const QRectF r = rect();
    const qreal radius = std::min(r.width(), r.height()) / 2;
    painter->setBrush(brush());
    painter->drawEllipse(r.center(), radius, radius);
}
