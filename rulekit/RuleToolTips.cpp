/*
 * Each call runs tr() afresh, so the text follows whatever translator is installed at that moment;
 * the six rule kinds map one to one onto their drawing tools.
 */
#include "RuleToolTips.h"

#include "RuleItem.h"

QString RuleToolTips::forKind(int kind)
{
    switch (kind) {
        case RuleItem::kPoint:
            return tr("Point");
        case RuleItem::kLine:
            return tr("Line");
        case RuleItem::kRectangle:
            return tr("Rectangle");
        case RuleItem::kEllipse:
            return tr("Ellipse");
        case RuleItem::kCircle:
            return tr("Circle");
        case RuleItem::kPolygon:
            return tr("Polygon");
        // Any kind outside those six yields an empty tooltip.
        default:
            return QString();
    }
}

QString RuleToolTips::clearRules()
{
    return tr("Clear all rules");
}
