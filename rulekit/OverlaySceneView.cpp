#include "OverlaySceneView.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

OverlaySceneView::OverlaySceneView(QGraphicsScene* scene, QWidget* parent) : QGraphicsView(scene, parent)
{
    // At once: a scene that has already handled an update without anyone
    // listening to its changes may not report them later.
    followScene();
}

void OverlaySceneView::followScene()
{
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
    // The scene reports its changes when control returns to the event loop:
    // take the ones still on their way now, so that no paint (a grab right
    // after a change, a frame beneath that came first) shows a stale layer.
    if (followed_) QCoreApplication::sendPostedEvents(followed_, QEvent::MetaCall);
    if (!scene()) {
        QGraphicsView::paintEvent(event);
        return;
    }
    QWidget* port = viewport();
    const qreal ratio = port->devicePixelRatioF();
    const QSize pixels = port->size() * ratio;
    if (!layerValid_ || layer_.size() != pixels || layerSceneRect_ != sceneRect() || layerTransform_ != transform()) {
        if (layer_.size() != pixels) layer_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        layer_.setDevicePixelRatio(ratio);
        layer_.fill(Qt::transparent);
        {
            QPainter painter(&layer_);
            painter.setRenderHints(renderHints());
            render(&painter, QRectF(QPointF(0, 0), port->size()), port->rect(), Qt::IgnoreAspectRatio);
        }
        drawn_ = drawnArea(layer_, ratio);
        layerValid_ = true;
        layerSceneRect_ = sceneRect();
        layerTransform_ = transform();
        ++layerDraws_;
    }
    // Only where the scene drew something, and was asked for.
    QPainter painter(port);
    for (const QRect& r : drawn_ & event->region())
        painter.drawImage(r, layer_, QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
}

QRegion OverlaySceneView::drawnArea(const QImage& layer, qreal ratio)
{
    // Tiles of the layer with a pixel that is not fully transparent, in the
    // widget's pixels; a tile's row of neighbours is one rectangle.
    constexpr int kTile = 16;
    QRegion area;
    const int w = layer.width(), h = layer.height();
    for (int ty = 0; ty < h; ty += kTile) {
        const int rows = std::min(kTile, h - ty);
        int runStart = -1;
        const int tiles = (w + kTile - 1) / kTile;
        for (int i = 0; i <= tiles; ++i) {  // the last one closes the run
            const int tx = std::min(i * kTile, w);
            bool drawn = false;
            if (i < tiles) {
                const int cols = std::min(kTile, w - tx);
                for (int y = ty; y < ty + rows && !drawn; ++y) {
                    const QRgb* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y)) + tx;
                    for (int x = 0; x < cols; ++x) {
                        if (qAlpha(line[x]) != 0) {
                            drawn = true;
                            break;
                        }
                    }
                }
            }
            if (drawn && runStart < 0) runStart = tx;
            if (!drawn && runStart >= 0) {
                const QRectF run(runStart / ratio, ty / ratio, (tx - runStart) / ratio, rows / ratio);
                area += run.toAlignedRect();
                runStart = -1;
            }
        }
    }
    return area;
}
