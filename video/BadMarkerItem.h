// What the two bad-pixel markers (a pixel's square, a column's band) share
// over a camera picture whose scene units are frame pixels: an outline one
// screen pixel wide at every zoom, blue, red while selected; the kind in
// item data key 1; the owner's table told when a marker becomes selected
// (not on every repaint); the owner's context menu for a selected marker.
// Markers never follow the mouse. GUI thread only.
#pragma once

#include <QColor>
#include <QGraphicsRectItem>

class BadMarkerOwner;
class QEvent;
class QGraphicsScene;
class QGraphicsView;
class QObject;

class BadMarkerItem : public QGraphicsRectItem {
public:
    // Next paint takes the rectangle from the shared half-width again.
    void setPenChanged(bool changed) { penChanged_ = changed; }
    bool penChanged() const { return penChanged_; }
    // The widget told about selection and context menus; not owned.
    void setOwnerWidget(BadMarkerOwner* owner) { owner_ = owner; }
    BadMarkerOwner* ownerWidget() const { return owner_; }
    QColor color() const { return color_; }

    // The half-width both kinds take at a view's accumulated zoom:
    // trunc(5 - scale / 6).
    static int widthForScale(double scale);
    // Gives both kinds the half-width for scale; when that changed, every
    // marker in scene takes its new rectangle on its next paint.
    static void applyScale(QGraphicsScene* scene, double scale);
    // For an owner's scene event filter. A right press: the marker under
    // it (in a view with transform) becomes the only selected item, the one
    // the context menu acts on, or none when it missed every marker; true,
    // the press is taken. Any other event: false, nothing done.
    static bool takeRightPress(QEvent* event, QGraphicsScene* scene, const QTransform& transform);
    // Whether a marker of kind (BadPixelItem::kKind, BadPixelColItem::kKind)
    // is selected in scene.
    static bool anySelected(const QGraphicsScene* scene, int kind);
    // An owner's teardown: every marker of the scene forgets its owner,
    // the filter stops watching the scene, and the view and the scene go
    // (both set to null), before the rest of the owner does.
    static void destroyScene(QGraphicsView*& view, QGraphicsScene*& scene, QObject* filter);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    BadMarkerItem(int kind, qreal z, QGraphicsItem* parent);

    // The outline for the shared half-width of the marker's kind.
    virtual QRectF currentRect() const = 0;
    // Selects the marker's row in the owner's table.
    virtual void announceSelected(BadMarkerOwner* owner) = 0;

    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    bool penChanged_ = false;
    BadMarkerOwner* owner_ = nullptr;
    QColor color_{0, 0, 255};
};
