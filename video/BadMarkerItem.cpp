/*
 * Implements what the two bad-pixel markers share: outline painting, selection reports to the
 * owner, and static helpers owners call for zoom, right presses, selection queries and teardown.
 * The half-widths live in BadPixelItem and BadPixelColItem. applyScale updates them and flags
 * every marker, and each flagged marker resets its rect from currentRect on its next paint.
 */
#include "BadMarkerItem.h"

#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

#include "BadMarkerOwner.h"
#include "BadPixelColItem.h"
#include "BadPixelItem.h"

BadMarkerItem::BadMarkerItem(int kind, qreal z, QGraphicsItem* parent) : QGraphicsRectItem(parent)
{
    // The pixel marker's z of 1.5 keeps it above the column marker's 1.0. ItemIsMovable is left
    // out of the flags.
    setZValue(z);
    setFlags(ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    // Data key 1 holds the kind, which anySelected compares against.
    setData(1, kind);
}

int BadMarkerItem::widthForScale(double scale)
{
    // For example, scale 0 gives 5, scale 1 gives trunc(4.83) = 4, and scale 12 gives 3.
    return static_cast<int>(std::trunc(5.0 - scale / 6.0));
}

void BadMarkerItem::applyScale(QGraphicsScene* scene, double scale)
{
    const int w = widthForScale(scale);
    const bool pixelChanged = BadPixelItem::setLineWidth(w);
    const bool colChanged = BadPixelColItem::setLineWidth(w);
    // Nothing in the scene is touched when neither kind's half-width moved.
    if ((!pixelChanged && !colChanged) || !scene) return;
    for (QGraphicsItem* item : scene->items()) {
        // The cheap type test filters first; markers keep the rectangle item's Type, so
        // dynamic_cast then tells markers from plain rectangles.
        if (item->type() != QGraphicsRectItem::Type) continue;
        if (auto* marker = dynamic_cast<BadMarkerItem*>(item)) {
            marker->setPenChanged(true);
            marker->update();
        }
    }
}

QRectF BadMarkerItem::boundingRect() const
{
    return rect();
}

QPainterPath BadMarkerItem::shape() const
{
    QPainterPath path;
    path.addRect(rect());
    return path;
}

void BadMarkerItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const QRectF outline = currentRect();
    if (penChanged_) {
        // The rect changes only here, on the paint after a width change; boundingRect and shape
        // read rect(), so they follow from then on.
        setRect(outline);
        penChanged_ = false;
    }
    // The colour is recomputed on every paint from the style's selected state.
    color_ = (option->state & QStyle::State_Selected) ? QColor(255, 0, 0) : QColor(0, 0, 255);
    // Cosmetic: one screen pixel at every zoom.
    QPen pen(QBrush(color_), 0);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(outline);
}

void BadMarkerItem::contextMenuEvent(QGraphicsSceneContextMenuEvent*)
{
    if (isSelected() && owner_) owner_->popItemContextMenu();
}

void BadMarkerItem::mouseMoveEvent(QGraphicsSceneMouseEvent*)
{
    // Markers stay on their pixel or column, movable or not.
}

QVariant BadMarkerItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemSelectedHasChanged && value.toBool() && owner_) announceSelected(owner_);
    return QGraphicsRectItem::itemChange(change, value);
}

bool BadMarkerItem::takeRightPress(QEvent* event, QGraphicsScene* scene, const QTransform& transform)
{
    if (event->type() != QEvent::GraphicsSceneMousePress) return false;
    const auto* press = static_cast<const QGraphicsSceneMouseEvent*>(event);
    if (press->button() != Qt::RightButton) return false;
    scene->clearSelection();
    QGraphicsItem* item = scene->itemAt(press->scenePos(), transform);
    // A press that lands on no marker still clears the selection and is taken.
    if (item && item->type() == QGraphicsRectItem::Type) item->setSelected(true);
    return true;
}

bool BadMarkerItem::anySelected(const QGraphicsScene* scene, int kind)
{
    const QList<QGraphicsItem*> selected = scene->selectedItems();
    return std::any_of(selected.begin(), selected.end(), [kind](const QGraphicsItem* item) {
        return item->type() == QGraphicsRectItem::Type && item->data(1).toInt() == kind;
    });
}

void BadMarkerItem::destroyScene(QGraphicsView*& view, QGraphicsScene*& scene, QObject* filter)
{
    if (scene) {
        for (QGraphicsItem* item : scene->items()) {
            if (item->type() != QGraphicsRectItem::Type) continue;
            // Markers drop the owner pointer before the scene goes, so nothing left in the scene
            // points at the owner during deletion.
            if (auto* marker = dynamic_cast<BadMarkerItem*>(item)) marker->setOwnerWidget(nullptr);
        }
        scene->removeEventFilter(filter);
    }
    // The view goes before the scene it shows.
    delete view;
    view = nullptr;
    delete scene;
    scene = nullptr;
}
