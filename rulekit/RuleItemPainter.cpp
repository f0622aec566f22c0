/*
 * Shared drawing helpers for rule items: the colour, the pen, handle squares with their brackets
 * and the label font. It also places labels so that they read normally under an image flip, stay
 * inside the shown scene area and avoid the owner's keep-out rectangle. The placement routines
 * only compute transforms, rectangles and points. Only drawHandles and drawOutlinedText draw.
 */
#include "RuleItemPainter.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>

#include "RuleItem.h"

QColor RuleItemPainter::ruleColor()
{
    return QColor(0x00, 0xFF, 0x00);
}

QPen RuleItemPainter::rulePen()
{
    QPen pen(ruleColor(), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

QRectF RuleItemPainter::handleRect(const QPointF& centre)
{
    const qreal half = RuleItem::kHandleSize / 2.0;
    // A centre of (10, 10) gives the square (6, 6, 8, 8).
    return QRectF(centre.x() - half, centre.y() - half, RuleItem::kHandleSize, RuleItem::kHandleSize);
}

void RuleItemPainter::drawHandles(QPainter* painter, const QVector<Handle>& handles, int active)
{
    for (const Handle& h : handles) painter->fillRect(h.rect, ruleColor());
    for (const Handle& h : handles) {
        // Only the first handle whose id matches active gets brackets; the loop then stops.
        if (h.id != active) continue;
        // Corners truncated to whole pixels, as the squares are drawn.
        const qreal l = static_cast<int>(h.rect.left());
        const qreal t = static_cast<int>(h.rect.top());
        const qreal r = static_cast<int>(h.rect.right());
        const qreal b = static_cast<int>(h.rect.bottom());
        const qreal g = 4;  // gap between the square and its brackets
        // Each corner gets two strokes, g pixels out: for the square (6, 6, 8, 8) the top-left
        // bracket runs from (2, 2) to (6, 2) and from (2, 2) to (2, 6).
        const QLineF brackets[] = {
            {l - g, t - g, l, t - g}, {l - g, t - g, l - g, t}, {r + g, t - g, r, t - g}, {r + g, t - g, r + g, t},
            {l - g, b + g, l, b + g}, {l - g, b + g, l - g, b}, {r + g, b + g, r, b + g}, {r + g, b + g, r + g, b},
        };
        painter->drawLines(brackets, 8);
        break;
    }
}

QFont RuleItemPainter::labelFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    font.setWeight(63);
    font.setItalic(false);
    return font;
}

void RuleItemPainter::undoFlip(QPainter* painter, int flip, int tw, int th)
{
    // Passing true combines this with the painter's current transform instead of replacing it.
    painter->setTransform(undoFlipTransform(flip, tw, th), true);
}

QTransform RuleItemPainter::undoFlipTransform(int flip, int tw, int th)
{
    QTransform t;
    // QTransform applies the later translate first, so x maps to tw - x: with tw 40, 0 becomes 40
    // and 40 becomes 0, mirroring the text within its own width. The upside-down step does the
    // same for y with th.
    if (flip & kMirrored) {
        t.scale(-1, 1);
        t.translate(-tw, 0);
    }
    if (flip & kUpsideDown) {
        t.scale(1, -1);
        t.translate(0, -th);
    }
    return t;
}

QRectF RuleItemPainter::shownArea(const QGraphicsScene* scene)
{
    const QList<QGraphicsView*> views = scene->views();
    // The first view's scene rectangle, cut to the scene; the whole scene when no view shows it.
    return views.isEmpty() ? scene->sceneRect() : views.first()->sceneRect() & scene->sceneRect();
}

QRectF RuleItemPainter::keptInside(const QRectF& label, const QRectF& area, const QRectF& shape)
{
    const qreal gap = 5;
    QRectF kept = label;
    QRectF across = kept;
    // A label that runs past one side is first tried on the other side of the shape, 5 pixels
    // away. It is kept there only if it then fits across the area: with area 0..640, shape
    // 560..590 and label 600..680, it moves to 475..555.
    if (kept.right() > area.right()) {
        across.moveRight(shape.left() - gap);
    } else if (kept.left() < area.left()) {
        across.moveLeft(shape.right() + gap);
    }
    if (across.left() >= area.left() && across.right() <= area.right()) kept = across;
    across = kept;
    if (kept.bottom() > area.bottom()) {
        across.moveBottom(shape.top() - gap);
    } else if (kept.top() < area.top()) {
        across.moveTop(shape.bottom() + gap);
    }
    if (across.top() >= area.top() && across.bottom() <= area.bottom()) kept = across;
    // Whatever still overruns is pushed back to the edge. Left and top are checked last, so a
    // label wider than the area ends up on the left edge.
    if (kept.right() > area.right()) kept.moveRight(area.right());
    if (kept.bottom() > area.bottom()) kept.moveBottom(area.bottom());
    if (kept.left() < area.left()) kept.moveLeft(area.left());
    if (kept.top() < area.top()) kept.moveTop(area.top());
    return kept;
}

QRectF RuleItemPainter::keptClear(const QRectF& label, const QRectF& keepOut, const QRectF& area)
{
    // Tries four positions just past the keep-out rectangle (below, right, above, left, 2 pixels
    // away). It keeps the shortest move that stays wholly inside area, and a tie keeps the earlier
    // one. If none fits, the label stays where it was.
    if (keepOut.isEmpty() || !label.intersects(keepOut)) return label;
    const qreal gap = 2;
    QRectF best = label;
    qreal bestMove = -1;
    // Keep-out (0, 0, 100, 20) and label (10, 10, 50, 15) in area (0, 0, 640, 480): below needs
    // 12, right needs 92, and above and left leave the area, so the label moves to (10, 22).
    const QPointF moves[] = {
        {0, keepOut.bottom() + gap - label.top()},
        {keepOut.right() + gap - label.left(), 0},
        {0, keepOut.top() - gap - label.bottom()},
        {keepOut.left() - gap - label.right(), 0},
    };
    for (const QPointF& move : moves) {
        const QRectF moved = label.translated(move);
        const qreal distance = qAbs(move.x()) + qAbs(move.y());
        if (!area.contains(moved) || (bestMove >= 0 && distance >= bestMove)) continue;
        best = moved;
        bestMove = distance;
    }
    return best;
}

QPointF RuleItemPainter::flipAnchor(int flip, const QPointF& anchor, qreal flippedX, qreal flippedY)
{
    // Each axis takes the flipped coordinate only when its flip bit is set.
    return QPointF((flip & kMirrored) ? flippedX : anchor.x(), (flip & kUpsideDown) ? flippedY : anchor.y());
}

void RuleItemPainter::drawOutlinedText(QPainter* painter, const QPointF& at, const QString& text, const QFont& font)
{
    QPainterPath path;
    path.addText(at, font, text);
    painter->save();
    // The 3-pixel black stroke and fill leave a rim around the white fill drawn over them; save
    // and restore keep the caller's pen and brush.
    painter->setPen(QPen(Qt::black, 3));
    painter->setBrush(Qt::black);
    painter->drawPath(path);
    painter->fillPath(path, Qt::white);
    painter->restore();
}
