#include "RenderCore.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "FrameScaler.h"
#include "VideoSurface.h"
#include "ImageBufferHelpers.h"

namespace {

struct View {
    VideoSurface* target = nullptr;
    int width = 0;  // announced frame size
    int height = 0;
    FrameScaler scaler;  // keeps its work planes from frame to frame
    // Pictures in the format the widget paints (RGB32), reused once the
    // widget has let go of them.
    std::array<QImage, 3> ring;
    size_t nextSlot = 0;
    QImage picture;  // drawn, not yet presented
};

// A picture of `size` from the ring: one nobody else holds, else a new one in
// the next slot (the widget may still hold the others).
QImage& freePicture(View& view, const QSize& size)
{
    for (QImage& image : view.ring)
        if (image.size() == size && image.isDetached()) return image;
    QImage& slot = view.ring[view.nextSlot];
    view.nextSlot = (view.nextSlot + 1) % view.ring.size();
    slot = QImage(size, QImage::Format_RGB32);
    return slot;
}

// Views by handle. The lock covers the table only: a view's own work runs
// on its thread without it, so views of different players never wait for
// each other.
std::mutex gViewsLock;
std::map<RenderCore::Handle, std::shared_ptr<View>> gViews;
RenderCore::Handle gLastHandle = 0;

std::shared_ptr<View> findView(RenderCore::Handle handle)
{
    std::lock_guard<std::mutex> lock(gViewsLock);
    const auto it = gViews.find(handle);
    return it == gViews.end() ? nullptr : it->second;
}

}  // namespace

RenderCore::Handle RenderCore::open(const RenderViewOpen* record)
{
    if (!record || record->kind != RenderViewOpen::kKind || !record->window) return 0;
    auto* surface = qobject_cast<VideoSurface*>(static_cast<QObject*>(static_cast<QWidget*>(record->window)));
    if (!surface) return 0;
    auto view = std::make_shared<View>();
    view->target = surface;
    std::lock_guard<std::mutex> lock(gViewsLock);
    do {
        ++gLastHandle;
    } while (gLastHandle == 0 || gViews.count(gLastHandle) != 0);
    gViews.emplace(gLastHandle, std::move(view));
    return gLastHandle;
}

int RenderCore::setSize(Handle handle, int width, int height)
{
    const std::shared_ptr<View> view = findView(handle);
    // Pixel pairs share their chroma, so rows hold whole pairs.
    if (!view || width <= 0 || height <= 0 || width % 2 != 0) return 0;
    view->width = width;
    view->height = height;
    view->picture = QImage();
    return 1;
}

int RenderCore::draw(Handle handle, const RenderFrameDesc* frame, const RenderRect* source, int /*reserved*/)
{
    const std::shared_ptr<View> view = findView(handle);
    if (!view || !frame || !source || !frame->yuv ||
        frame->word[RenderFrameDesc::kFormat] != RenderFrameDesc::kFormatValue)
        return 0;
    const int w = int(frame->word[RenderFrameDesc::kPlaneWidth] / 4);
    const int h = int(frame->word[RenderFrameDesc::kPlaneHeight] / 4);
    if (w <= 0 || h <= 0 || w != view->width || h != view->height) return 0;
    const RenderRect& r = *source;
    if (r.left < 0 || r.top < 0 || r.right > 4 * w || r.bottom > 4 * h || r.right <= r.left || r.bottom <= r.top)
        return 0;

    // The picture keeps the frame's aspect ratio inside the widget, with the
    // arithmetic the live page uses to lay the rule overlay over it.
    QSize target = view->target->targetSize();
    if (!target.isEmpty()) {
        int fitW = target.width(), fitH = target.height();
        FitSizeKeepRatio(w, h, target.width(), target.height(), fitW, fitH);
        target = QSize(fitW, fitH);
    }
    if (target.isEmpty()) {
        view->picture = QImage();
        return 1;
    }

    // The crop in frame pixels.
    const int x0 = r.left / 4, x1 = (r.right + 3) / 4;
    const int y0 = r.top / 4, y1 = (r.bottom + 3) / 4;
    const int cropW = x1 - x0, cropH = y1 - y0;

    QImage& picture = freePicture(*view, target);
    if (picture.isNull()) return 0;
    try {
        view->scaler.scale(frame->yuv, w, x0, y0, cropW, cropH, picture.bits(), int(picture.bytesPerLine()),
                           target.width(), target.height());
    } catch (const std::exception&) {  // out of memory for the work planes
        return 0;
    }
    view->picture = picture;
    return 1;
}

int RenderCore::present(Handle handle)
{
    const std::shared_ptr<View> view = findView(handle);
    if (!view) return 0;
    QImage picture = std::exchange(view->picture, QImage());
    if (!picture.isNull()) view->target->postFrame(std::move(picture));
    return 1;
}

int RenderCore::clear(Handle handle, const RenderRect* /*rect*/)
{
    const std::shared_ptr<View> view = findView(handle);
    if (!view) return 0;
    view->picture = QImage();
    view->target->postClear();
    return 1;
}

int RenderCore::close(Handle handle)
{
    std::shared_ptr<View> view;
    {
        std::lock_guard<std::mutex> lock(gViewsLock);
        const auto it = gViews.find(handle);
        if (it == gViews.end()) return 0;
        view = std::move(it->second);
        gViews.erase(it);
    }
    return 1;  // the view's buffers go with the last reference, outside the lock
}

RenderFrameDesc RenderCore::describe(const uint8_t* yuv, int width, int height)
{
    RenderFrameDesc d;
    const uint32_t w = uint32_t(width), h = uint32_t(height);
    const uint32_t planeWidths[3] = {4 * w, 2 * w, 2 * w};
    const uint32_t planeHeights[3] = {4 * h, 2 * h, 2 * h};
    for (int p = 0; p < 3; ++p) {
        d.word[RenderFrameDesc::kPlaneWidth + p] = planeWidths[p];
        d.word[RenderFrameDesc::kPlaneHeight + p] = planeHeights[p];
        d.word[RenderFrameDesc::kPlaneStride + p] = planeWidths[p];
        d.word[RenderFrameDesc::kPlaneRows + p] = planeHeights[p];
    }
    d.word[RenderFrameDesc::kFormat] = RenderFrameDesc::kFormatValue;
    d.yuv = yuv;
    return d;
}

RenderRect RenderCore::sourceRect(int width, int height, int cx, int cy)
{
    return RenderRect{cx, cy, 4 * width - cx, 4 * height - cy};
}
