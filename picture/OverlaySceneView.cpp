/*
 * Paints a graphics scene from a cached image. The whole viewport is rendered into the layer again
 * only when the followed scene reported a change, or when the viewport's pixel size, the scene
 * rect or the transform differs from the cached ones; otherwise the layer is only copied to the
 * screen. followScene holds one set of connections to the current scene, and each paint checks it
 * again in case the view was given another scene.
 */
#include "OverlaySceneView.h"

#include <QGraphicsScene>
#include <QPaintEvent>
#include <QPainter>

OverlaySceneView::OverlaySceneView(QGraphicsScene* scene, QWidget* parent) : QGraphicsView(scene, parent)
{
    // At once: a scene that has already handled an update without anyone
    // listening to its changes may not report them later.
    followScene();
}

void OverlaySceneView::followScene()
{
    // The early return keeps a repeated call from connecting the same signals twice.
    if (followed_ == scene()) return;
    if (followed_) disconnect(followed_, nullptr, this, nullptr);
    followed_ = scene();
    layerValid_ = false;
    if (!followed_) return;
    connect(followed_, &QGraphicsScene::changed, this, &OverlaySceneView::invalidateLayer);
    connect(followed_, &QGraphicsScene::sceneRectChanged, this, &OverlaySceneView::invalidateLayer);
    connect(followed_, &QObject::destroyed, this, [this] {
        followed_ = nullptr;
        layerValid_ = false;
    });
}

void OverlaySceneView::paintEvent(QPaintEvent* event)
{
    followScene();
    if (!scene()) {
        QGraphicsView::paintEvent(event);
        return;
    }
    QWidget* port = viewport();
    // The layer is in device pixels: an 800 x 600 viewport at ratio 2 gives a 1600 x 1200 image,
    // drawn back at logical size.
    const qreal ratio = port->devicePixelRatioF();
    const QSize pixels = port->size() * ratio;
    if (!layerValid_ || layer_.size() != pixels || layerSceneRect_ != sceneRect() || layerTransform_ != transform()) {
        // Allocated again only on a size change; a layer of the same size is reused and cleared to
        // transparent.
        if (layer_.size() != pixels) layer_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        layer_.setDevicePixelRatio(ratio);
        layer_.fill(Qt::transparent);
        {
            QPainter painter(&layer_);
            painter.setRenderHints(renderHints());
            render(&painter, QRectF(QPointF(0, 0), port->size()), port->rect(), Qt::IgnoreAspectRatio);
        }
        layerValid_ = true;
        layerSceneRect_ = sceneRect();
        layerTransform_ = transform();
        ++layerDraws_;
    }
    // Only the region asked for reaches the screen (the painter's clip).
    QPainter painter(port);
    painter.drawImage(QPoint(0, 0), layer_);
}
