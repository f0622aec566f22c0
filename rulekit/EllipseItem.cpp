/*
 * Fills the box's ellipse with the item's brush; hit-testing uses the ellipse of the box plus its
 * handle margin.
 */
#include "EllipseItem.h"

EllipseItem::EllipseItem() : RuleBoxItem(kEllipse) {}

EllipseItem::~EllipseItem() = default;

QPainterPath EllipseItem::shape() const
{
    QPainterPath path;
    path.addEllipse(boundingRect());
    return path;
}

void EllipseItem::drawShape(QPainter* painter, bool selected)
{
    Q_UNUSED(selected)
    painter->setBrush(brush());
    painter->drawEllipse(rect());
}
