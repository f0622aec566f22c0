/*
 * Draws a polygon rule whose vertices are stored relative to the item's position. Each vertex
 * carries a handle numbered by its index. The handle squares are cached: handles() builds them
 * lazily from the vertices, and resizeTo or scaleGeometry clear the cache before changing the
 * polygon, so the next call rebuilds them from the new vertices.
 */
#include "PolygonItem.h"

PolygonItem::PolygonItem() : RuleShapeItem(kPolygon)
{
    activeHandle_ = -1;
}

PolygonItem::~PolygonItem() = default;

QVector<QPoint> PolygonItem::pointsAt(const QPointF& pos) const
{
    QVector<QPoint> points;
    for (const QPointF& v : polygon())
        points << QPoint(static_cast<int>(v.x() + pos.x()), static_cast<int>(v.y() + pos.y()));
    return points;
}

QPointF PolygonItem::limitedPosition(const QPointF& pos, const QRectF& scene) const
{
    return limitPosition(pos, polygon().boundingRect(), scene);
}

QVector<RuleItemPainter::Handle> PolygonItem::handles() const
{
    // The cache is mutable, so this const call can fill it on first use after a change.
    if (vertexHandles_.isEmpty())
        for (const QPointF& v : polygon()) vertexHandles_ << RuleItemPainter::handleRect(v);
    QVector<RuleItemPainter::Handle> out;
    for (int i = 0; i < vertexHandles_.size(); ++i) out.append({i, vertexHandles_[i]});
    return out;
}

bool PolygonItem::resizeTo(int handle, const QPointF& p)
{
    QPolygonF vertices = polygon();
    if (handle < 0 || handle >= vertices.size()) return false;
    // The cache is cleared first, so the handles are rebuilt around the moved vertex.
    vertexHandles_.clear();
    // p is a scene point; subtracting the position stores the vertex in item coordinates.
    vertices[handle] = p - pos();
    setPolygon(vertices);
    return true;
}

void PolygonItem::scaleGeometry(qreal sx, qreal sy)
{
    QPolygonF vertices = polygon();
    for (QPointF& v : vertices) v = QPointF(snapToPixel(v.x() * sx), snapToPixel(v.y() * sy));
    vertexHandles_.clear();
    setPolygon(vertices);
}

void PolygonItem::drawShape(QPainter* painter, bool selected)
{
    Q_UNUSED(selected)
    painter->setBrush(brush());
    painter->drawPolygon(polygon());
}

QRectF PolygonItem::labelBox(int flip, int tw, int th, int ascent) const
{
    // An empty polygon has no first vertex to anchor the title, so it gets an empty box.
    if (polygon().isEmpty()) return QRectF();
    const QPointF f = polygon().first();
    // The baseline's start.
    const QPointF at = RuleItemPainter::flipAnchor(flip, QPointF(f.x() + 5, f.y() + 5), -(f.x() + 5), 20 - f.y());
    return QRectF(at.x(), at.y() - ascent, tw, th);
}
