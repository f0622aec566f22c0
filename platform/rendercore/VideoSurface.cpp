#include "VideoSurface.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyleOption>
#include <QTextLayout>
#include <QTextOption>

#include <utility>

VideoSurface::VideoSurface(QWidget* parent) : QWidget(parent)
{
    // Every pixel is painted here (the picture, the bands beside it with
    // the background), so nothing under the widget is painted for a frame.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    publishSize(size());
}

void VideoSurface::setIdlePixmap(const QPixmap& pixmap)
{
    idle_ = pixmap;
    update();
}

void VideoSurface::setNotice(const QString& text)
{
    if (text == notice_) return;
    notice_ = text;
    layoutNotice();
    update();
}

void VideoSurface::layoutNotice()
{
    noticePath_ = QPainterPath();
    if (notice_.isEmpty() || width() < 1 || height() < 1) return;
    // Lines as wide as the widget less a margin on each side, broken between
    // words, or anywhere in a text without spaces; the font shrinks until the
    // lines fit the widget's height too.
    const qreal lineWidth = width() * 0.9;
    QFont font = this->font();
    font.setBold(true);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    constexpr int kSmallestPixels = 10;
    for (int pixels = qBound(14, height() / 10, 48);; pixels -= 2) {
        font.setPixelSize(pixels);
        QTextLayout layout(notice_, font);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal bottom = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, bottom));
            bottom += line.height();
        }
        layout.endLayout();
        if (bottom > height() * 0.8 && pixels > kSmallestPixels) continue;

        // Each line's glyphs centred across, the block centred down.
        const qreal top = (height() - bottom) / 2.0;
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            QPainterPath glyphs;
            glyphs.addText(0, 0, font, notice_.mid(line.textStart(), line.textLength()).trimmed());
            const QRectF box = glyphs.boundingRect();
            noticePath_.addPath(
                glyphs.translated((width() - box.width()) / 2.0 - box.left(), top + line.y() + line.ascent()));
        }
        return;
    }
}

void VideoSurface::paintNotice(QPainter& painter) const
{
    if (noticePath_.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 4));
    painter.setBrush(Qt::black);
    painter.drawPath(noticePath_);
    painter.fillPath(noticePath_, Qt::white);
    painter.restore();
}

QSize VideoSurface::targetSize() const
{
    const quint64 packed = targetSize_.load();
    return QSize(int(packed >> 32), int(packed & 0xFFFFFFFFu));
}

void VideoSurface::postFrame(QImage image)
{
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(postLock_);
        posted_.swap(image);
        wake = !std::exchange(wakePosted_, true);
    }
    // image now holds the picture replaced, released outside the lock.
    if (wake) QMetaObject::invokeMethod(this, &VideoSurface::showPosted, Qt::QueuedConnection);
}

void VideoSurface::postClear()
{
    QImage dropped;
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(postLock_);
        posted_.swap(dropped);
        clearPosted_ = true;
        wake = !std::exchange(wakePosted_, true);
    }
    if (wake) QMetaObject::invokeMethod(this, &VideoSurface::showPosted, Qt::QueuedConnection);
}

void VideoSurface::showPosted()
{
    QImage image;
    bool clear = false;
    {
        std::lock_guard<std::mutex> lock(postLock_);
        image.swap(posted_);
        clear = std::exchange(clearPosted_, false);
        wakePosted_ = false;
    }
    if (clear) clearFrame();
    if (!image.isNull()) showFrame(image);
}

QRect VideoSurface::pictureRect(const QImage& image) const
{
    const QSize size = image.size().boundedTo(this->size());
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void VideoSurface::showFrame(const QImage& image)
{
    // A picture where the last one was, opaque as it was, leaves the bands
    // as they are: only the picture is painted again (and what lies over it).
    const bool samePlace = !frame_.isNull() && notice_.isEmpty() && !image.isNull() &&
                           pictureRect(image) == pictureRect(frame_) &&
                           image.hasAlphaChannel() == frame_.hasAlphaChannel() && !image.hasAlphaChannel();
    frame_ = image;
    ++shown_;
    if (samePlace)
        update(pictureRect(frame_));
    else
        update();
}

void VideoSurface::clearFrame()
{
    frame_ = QImage();
    update();
}

void VideoSurface::resizeEvent(QResizeEvent* event)
{
    publishSize(event->size());
    layoutNotice();
    QWidget::resizeEvent(event);
}

// Only a hide of a widget that was shown comes here, so a surface never shown
// (an off-screen one) keeps taking pictures.
void VideoSurface::showEvent(QShowEvent* event)
{
    hidden_ = false;
    publishSize(size());
    QWidget::showEvent(event);
}

void VideoSurface::hideEvent(QHideEvent* event)
{
    hidden_ = true;
    publishSize(size());
    QWidget::hideEvent(event);
}

void VideoSurface::publishSize(QSize size)
{
    if (hidden_) size = QSize();
    const quint64 w = quint64(qMax(size.width(), 0)), h = quint64(qMax(size.height(), 0));
    targetSize_.store(w << 32 | h);
}

void VideoSurface::paintBackground(QPainter& painter)
{
    // The palette's window colour under the style's background, as the
    // widgets beneath would show through a background the style leaves open.
    painter.fillRect(rect(), palette().window());
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void VideoSurface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!frame_.isNull()) {
        // Centred as the worker scaled it; only the bands beside it get the
        // widget's background.
        const QRect target = pictureRect(frame_);
        const QRegion bands = frame_.hasAlphaChannel() ? event->region() : event->region().subtracted(target);
        if (!bands.isEmpty()) {
            painter.setClipRegion(bands);
            paintBackground(painter);
            painter.setClipping(false);
        }
        painter.drawImage(target, frame_);
        paintNotice(painter);
        return;
    }
    paintBackground(painter);
    if (!idle_.isNull()) {
        const QSize size = idle_.size().scaled(this->size(), Qt::KeepAspectRatio).boundedTo(idle_.size());
        const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
        painter.drawPixmap(target, idle_);
    }
    paintNotice(painter);
}
