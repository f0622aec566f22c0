/*
 * Implements the pixel marker's square from the shared half-width gPixelLineWidth, and reports its
 * selection to the owner's pixel table.
 */
#include "BadPixelItem.h"

#include "BadMarkerOwner.h"

namespace {

int gPixelLineWidth = 5;

}  // namespace

BadPixelItem::BadPixelItem(QGraphicsItem* parent) : BadMarkerItem(kKind, 1.5, parent) {}

int BadPixelItem::lineWidth()
{
    return gPixelLineWidth;
}

bool BadPixelItem::setLineWidth(int w)
{
    const bool changed = w != gPixelLineWidth;
    gPixelLineWidth = w;
    return changed;
}

QRectF BadPixelItem::markerRect(int w)
{
    // w 5 gives (-5, -5, 11, 11): five pixels on each side of the pixel plus the pixel itself.
    return QRectF(-w, -w, 2 * w + 1, 2 * w + 1);
}

QRectF BadPixelItem::currentRect() const
{
    return markerRect(gPixelLineWidth);
}

void BadPixelItem::announceSelected(BadMarkerOwner* owner)
{
    owner->selectBadPixelRow(this);
}
