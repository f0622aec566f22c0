// The view of a rule scene that lies over a picture which changes on its own
// (the live video above all). Whatever is beneath repaints it, as often as
// the picture changes; the rules do not change with the picture, so the
// scene is drawn once into a transparent layer and that layer is laid over
// the picture at each paint. The layer is drawn again when the scene reports
// a change (an item moved, selected, hovered, retitled: the items update()
// themselves), when the scene's area or the view's transform changes, or
// when the view is resized. What the items paint is thus exactly what a
// full repaint of the viewport would give. GUI thread only.
#pragma once

#include <QGraphicsView>
#include <QImage>
#include <QRectF>
#include <QRegion>
#include <QTransform>

class OverlaySceneView : public QGraphicsView {
    Q_OBJECT
public:
    OverlaySceneView(QGraphicsScene* scene, QWidget* parent);

    // The layer is drawn again at the next paint.
    void invalidateLayer() { layerValid_ = false; }
    // Times the scene was drawn into the layer (tests).
    quint64 layerDraws() const { return layerDraws_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void followScene();
    static QRegion drawnArea(const QImage& layer, qreal ratio);

    QImage layer_;  // the scene over transparent pixels
    bool layerValid_ = false;
    QRegion drawn_;          // where the layer is not fully transparent (tiles)
    QRectF layerSceneRect_;  // what the layer was drawn for
    QTransform layerTransform_;
    quint64 layerDraws_ = 0;
    QGraphicsScene* followed_ = nullptr;
};
