/*
 * Holds the RuleItem routines shared by all rule kinds: id allocation, kind and id lookup from
 * item data, building each kind from drawn points, scene limits and reports to the owner. create
 * builds the concrete item, then reaches its RuleItem part through from() to attach the owner and
 * title. By then the constructor has already stored the kind and id in the item's data, where
 * kindOf and idOf read them.
 */
#include "RuleItem.h"

#include <QVariant>

#include <algorithm>
#include <cmath>
#include <atomic>

#include "CircularItem.h"
#include "EllipseItem.h"
#include "LineItem.h"
#include "PointItem.h"
#include "PolygonItem.h"
#include "RectItem.h"

namespace {

// Holds the last id handed out; it starts at 0, so the first id is 1.
std::atomic<quint32> gLastId{0};

// A rectangle, ellipse or circle from the corners top-left, top-right,
// bottom-right: its box at (0, 0), placed at the first corner.
template <class Box>
QGraphicsItem* makeBox(const QVector<QPoint>& points)
{
    auto* item = new Box;
    // The corners (10, 20), (50, 20), (50, 60) give the box (0, 0, 40, 40) placed at (10, 20).
    item->setRect(0, 0, points[1].x() - points[0].x(), points[2].y() - points[1].y());
    item->setPos(points[0]);
    return item;
}

// One axis of limitPosition: lo..hi the scene, a..b the item's extent.
qreal limitAxis(qreal v, qreal lo, qreal hi, qreal a, qreal b)
{
    // Scene 0..100 with extent 0..20: a position of -5 becomes 0, and 90 would put the right edge
    // at 110, so it becomes 79.
    v = std::max(v, lo - a);
    if (v >= hi - b) v = hi - b - 1;
    return v;
}

}  // namespace

quint32 RuleItem::nextId()
{
    // fetch_add returns the value before the increment, so adding 1 gives the new id; concurrent
    // callers each get a distinct one.
    return gLastId.fetch_add(1, std::memory_order_relaxed) + 1;
}

int RuleItem::kindOf(const QGraphicsItem* item)
{
    return item ? item->data(kKindKey).toInt() : 0;
}

quint32 RuleItem::idOf(const QGraphicsItem* item)
{
    return item ? item->data(kIdKey).toUInt() : 0;
}

RuleItem* RuleItem::from(QGraphicsItem* item)
{
    return dynamic_cast<RuleItem*>(item);
}

QGraphicsItem* RuleItem::create(int kind, const QString& title, const QVector<QPoint>& points, RuleItemOwner* owner)
{
    // Points each kind needs (a polygon has at least three vertices).
    static const int kPointsNeeded[] = {0, 1, 2, 3, 3, 3, 3};
    // The kind range is checked first, so kPointsNeeded is only indexed with 1..6.
    if (kind < kPoint || kind > kPolygon || points.size() < kPointsNeeded[kind]) return nullptr;

    QGraphicsItem* item = nullptr;
    switch (kind) {
        case kPoint:
            item = new PointItem;
            item->setPos(points[0]);
            break;
        case kLine: {
            auto* line = new LineItem;
            line->setLine(0, 0, points[1].x() - points[0].x(), points[1].y() - points[0].y());
            line->setPos(points[0]);
            item = line;
            break;
        }
        case kRectangle:
            item = makeBox<RectItem>(points);
            break;
        case kEllipse:
            item = makeBox<EllipseItem>(points);
            break;
        case kCircle:
            item = makeBox<CircularItem>(points);
            break;
        case kPolygon: {
            auto* polygon = new PolygonItem;
            QPolygonF vertices;
            for (const QPoint& p : points) vertices << p;
            polygon->setPolygon(vertices);
            item = polygon;
            break;
        }
    }
    RuleItem* rule = from(item);
    rule->setOwner(owner);
    rule->setTitle(title);
    return item;
}

void RuleItem::rescale(const QSizeF& oldSize, const QSizeF& newSize)
{
    if (oldSize.width() <= 0 || oldSize.height() <= 0) return;
    // Going from 640 x 480 to 1280 x 960 gives sx and sy of 2 with no shift.
    remap(newSize.width() / oldSize.width(), newSize.height() / oldSize.height(), QPointF());
}

qreal RuleItem::snapToPixel(qreal v)
{
    // 2.9999999 snaps to 3, while 2.5 is left as it is.
    const qreal whole = std::round(v);
    return std::abs(v - whole) < 1e-6 ? whole : v;
}

QPointF RuleItem::clampToScene(const QPointF& p, const QRectF& scene)
{
    // An empty extent makes both edges 0, so a point stays between left and right - 1: x 100 in a
    // scene 0..100 becomes 99.
    return limitPosition(p, QRectF(), scene);
}

QPointF RuleItem::limitPosition(const QPointF& pos, const QRectF& extent, const QRectF& scene)
{
    const QRectF e = extent.normalized();
    return QPointF(limitAxis(pos.x(), scene.left(), scene.right(), e.left(), e.right()),
                   limitAxis(pos.y(), scene.top(), scene.bottom(), e.top(), e.bottom()));
}

RuleItem::RuleItem(QGraphicsItem* self, int kind) : kind_(kind), id_(nextId())
{
    // Stored in the item's data so that the kind and id can be read from a plain QGraphicsItem
    // pointer.
    self->setData(kKindKey, kind_);
    self->setData(kIdKey, id_);
}

void RuleItem::reportChanged()
{
    if (!owner_) return;
    ItemInfo info;
    info.key = id_;
    info.points = updatePoints();
    owner_->emitItemChanged(info);
}
