/*
 * Converts between view points, picture pixels and rule-space points. pixelAt scales a view point
 * to the shown pixel and then unflips it; viewCentreOf flips a sensor pixel to its shown place and
 * scales its centre into the view. Both return a null point when either size is empty.
 */
#include "PicturePixelMap.h"

#include <QtGlobal>

#include <cmath>

#include "rulekit/RuleFlip.h"
#include "rulekit/RuleRecordBuilder.h"

PicturePixelMap::PicturePixelMap(const QSize& picture, const QSize& view, int flip)
    : picture_(picture), view_(view), flip_(flip)
{
}

bool PicturePixelMap::isValid() const
{
    return picture_.width() > 0 && picture_.height() > 0 && view_.width() > 0 && view_.height() > 0;
}

QPoint PicturePixelMap::turned(const QPoint& pixel) const
{
    QPoint p = pixel;
    if (flip_ == RuleFlip::kVertical || flip_ == RuleFlip::kBoth) p.setY(picture_.height() - 1 - p.y());
    if (flip_ == RuleFlip::kHorizontal || flip_ == RuleFlip::kBoth) p.setX(picture_.width() - 1 - p.x());
    return p;
}

QPoint PicturePixelMap::pixelAt(const QPointF& viewPoint) const
{
    if (!isValid()) return QPoint();
    // The shown pixel first, then the sensor's: mirroring indices keeps each
    // pixel whole, where mirroring view coordinates would shift edges.
    const auto shownIndex = [](qreal at, int viewSide, int pictureSide) {
        // Example: a 640-wide picture shown 1280 wide puts view x 3.7 at floor(3.7 * 640 / 1280) =
        // 1; the bound maps points outside the view to 0 or 639.
        const qreal index = std::floor(at * pictureSide / viewSide);
        return int(qBound<qreal>(0, index, pictureSide - 1));
    };
    return turned(QPoint(shownIndex(viewPoint.x(), view_.width(), picture_.width()),
                         shownIndex(viewPoint.y(), view_.height(), picture_.height())));
}

QPointF PicturePixelMap::viewCentreOf(const QPoint& pixel) const
{
    if (!isValid()) return QPointF();
    const QPoint shown = turned(pixel);
    return QPointF((shown.x() + 0.5) * view_.width() / picture_.width(),
                   (shown.y() + 0.5) * view_.height() / picture_.height());
}

QPoint PicturePixelMap::ruleSpacePointOf(const QPoint& pixel, const QSize& picture)
{
    if (picture.width() < 1 || picture.height() < 1) return QPoint();
    const auto place = [](int index, int side) {
        const qint64 space = RuleRecordBuilder::kRuleSpace;
        // Rounded to nearest by adding half the side: pixel 1 of a 640-wide picture gives (8192 +
        // 320) / 640 = 13.
        return int(qBound<qint64>(0, (qint64(index) * space + side / 2) / side, space - 1));
    };
    return QPoint(place(pixel.x(), picture.width()), place(pixel.y(), picture.height()));
}
