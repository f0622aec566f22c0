// One pixel of a picture as the analysis window meets it: under a point of the
// view that shows the picture scaled and turned by its flip, at the centre of
// its own area of that view, and as a point of the 8192 x 8192 rule space
// that the radiometry library maps back onto that same pixel.
//
// Pixels are in the sensor's orientation, as the raw frame and the stored
// rules are; the view shows them turned (flip 1 upside down, 2 mirrored left
// to right, 3 both).
#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>

class PicturePixelMap {
public:
    PicturePixelMap(const QSize& picture, const QSize& view, int flip);

    // False when the picture or the view has no pixels: nothing maps.
    bool isValid() const;
    // The pixel shown under a view point; points outside the view give the
    // nearest pixel of the edge.
    QPoint pixelAt(const QPointF& viewPoint) const;
    // The centre of the pixel's area in the view.
    QPointF viewCentreOf(const QPoint& pixel) const;
    // The pixel's place in the rule space, as the library reports the
    // places of pixels ((x * 8192 + width / 2) / width): the library's
    // nearest-pixel conversion of rules lands on the pixel again.
    static QPoint ruleSpacePointOf(const QPoint& pixel, const QSize& picture);

private:
    // A pixel index seen through the flip; its own inverse.
    QPoint turned(const QPoint& pixel) const;

    QSize picture_;
    QSize view_;
    int flip_;
};
