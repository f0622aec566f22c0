/*
 * Caches one outlined line of text as an image. set() discards the image only when the text, font
 * or baseline actually changed. paint() redraws the image when it is null or its pixel ratio
 * differs from the painter's, then blits it at origin_. draw() renders the outline path stroked
 * and filled in the outline colour, then puts the glyph fill on top.
 */
#include "OutlinedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace {
// The outline's pen is 3 wide: it reaches 1.5 pixels beyond the glyphs.
constexpr qreal kOutlineWidth = 3;
constexpr int kMargin = 2;
}  // namespace

OutlinedText::OutlinedText(QColor outline, QColor fill, Fill how) : outline_(outline), fill_(fill), how_(how) {}

void OutlinedText::set(const QString& text, const QFont& font, QPointF baseline)
{
    // Repeated calls with the same values keep the existing image, so calling this on every tick
    // costs nothing.
    if (text == text_ && font == font_ && baseline == baseline_) return;
    text_ = text;
    font_ = font;
    baseline_ = baseline;
    // A null image is the signal to paint() that a redraw is needed.
    image_ = QImage();
}

void OutlinedText::clear()
{
    set(QString(), font_, baseline_);
}

QRectF OutlinedText::area() const
{
    // Derived from font metrics plus the margin, not from the painted path, so it can differ
    // slightly from the image's own box.
    if (text_.isEmpty()) return QRectF();
    return QFontMetricsF(font_).boundingRect(text_).translated(baseline_).adjusted(-kMargin, -kMargin, kMargin, kMargin);
}

void OutlinedText::paint(QPainter& painter, qreal ratio)
{
    if (text_.isEmpty()) return;
    // A different device ratio also triggers a redraw, so the image always matches the target's
    // pixel density.
    if (image_.isNull() || !qFuzzyCompare(image_.devicePixelRatioF(), ratio)) draw(ratio);
    painter.drawImage(origin_, image_);
}

void OutlinedText::draw(qreal ratio)
{
    QPainterPath path;
    path.addText(baseline_, font_, text_);
    QRect box = path.boundingRect().toAlignedRect();
    // With text fill, the glyphs drawn by drawText can extend past the path, so the box is widened
    // to cover both shapes.
    if (how_ == Fill::Text) box |= QFontMetrics(font_).boundingRect(text_).translated(baseline_.toPoint());
    box.adjust(-kMargin, -kMargin, kMargin, kMargin);
    // Sized in device pixels. For example, a 40 x 20 box at ratio 2 gives an 80 x 40 image, which
    // paints as 40 x 20 because of its device pixel ratio.
    image_ = QImage(box.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(ratio);
    image_.fill(Qt::transparent);
    origin_ = box.topLeft();

    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing);
    // Shifts widget coordinates so that the box's top left lands on the image's origin.
    painter.translate(-box.topLeft());
    painter.setPen(QPen(outline_, kOutlineWidth));
    // Stroke plus brush make the whole glyph dark; the fill drawn afterwards covers the inside and
    // leaves the 1.5-pixel rim showing.
    painter.setBrush(outline_);
    painter.drawPath(path);
    if (how_ == Fill::Path) {
        painter.fillPath(path, fill_);
    } else {
        painter.setFont(font_);
        painter.setPen(fill_);
        painter.drawText(baseline_, text_);
    }
}
