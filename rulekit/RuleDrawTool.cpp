/*
 * Turns a scene control's mouse events into one rule shape and hands out its points when the shape
 * ends. press records where a box or line starts and sets drawing_. While drawing_ is set, move
 * and hover reshape the rubber band, the line or the moving polygon vertex, and paint draws that
 * state. release picks the Outcome from mode_ and the shape, then calls reset. The one exception
 * is a polygon vertex click, which keeps drawing_ and the vertices for the next click. setMode and
 * reset both discard the shape first.
 */
#include "RuleDrawTool.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {

// Pulls each coordinate into bounds, including right() and bottom(), which for a QRect are one
// less than left plus width: with bounds (0, 0, 640, 480), (700, -3) becomes (639, 0).
QPoint clamped(const QPoint& pos, const QRect& bounds)
{
    return QPoint(qBound(bounds.left(), pos.x(), bounds.right()), qBound(bounds.top(), pos.y(), bounds.bottom()));
}

// Truncation toward zero, as the rule records take points.
QPoint truncated(const QPointF& p)
{
    return QPoint(int(p.x()), int(p.y()));
}

bool isBoxMode(int mode)
{
    return mode == RuleDrawTool::kRectangle || mode == RuleDrawTool::kEllipse || mode == RuleDrawTool::kCircle;
}

}  // namespace

void RuleDrawTool::setMode(int mode)
{
    // Discarding before switching means a box, line or vertex list begun in the old mode is never
    // finished under the new one.
    discardShape();
    mode_ = mode;
}

void RuleDrawTool::reset()
{
    setMode(kNone);
}

void RuleDrawTool::discardShape()
{
    drawing_ = false;
    vertexCount_ = 0;
    vertices_.clear();
    rubberBand_ = QRectF();
    line_ = QLineF();
}

bool RuleDrawTool::press(Qt::MouseButton button, const QPoint& pos)
{
    if (button != Qt::LeftButton) return false;
    if (isBoxMode(mode_)) {
        startX_ = pos.x();
        startY_ = pos.y();
    } else if (mode_ == kLine) {
        line_ = QLineF(pos, pos);
    } else if (mode_ != kPolygon) {
        return false;
    }
    // For a polygon only drawing_ is set; release adds the vertices.
    drawing_ = true;
    return true;
}

bool RuleDrawTool::move(const QPoint& pos, const QRect& bounds)
{
    if (!drawing_) return false;
    const QPoint p = clamped(pos, bounds);
    if (mode_ == kRectangle || mode_ == kEllipse || mode_ == kCircle) {
        // Built from the start and the clamped mouse with min and fabs, so dragging up or left
        // still gives a positive width and height.
        const QRectF box(qMin(startX_, double(p.x())), qMin(startY_, double(p.y())), std::fabs(p.x() - startX_),
                         std::fabs(p.y() - startY_));
        if (mode_ == kCircle) {
            // The largest square inside the dragged box, about its centre.
            const QRect whole = box.toRect();
            // Dragging from (10, 10) to (50, 30): whole is (10, 10, 40, 20), r is 10 and the
            // integer centre is (29, 19), so the band becomes (19, 9, 20, 20).
            const int r = qMin(whole.width(), whole.height()) / 2;
            const QPoint c = whole.center();
            rubberBand_ = QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r);
        } else {
            rubberBand_ = box;
        }
    } else if (mode_ == kLine) {
        line_.setP2(p);
    }
    return true;
}

bool RuleDrawTool::hover(const QPoint& pos, const QRect& bounds)
{
    // Nothing happens before the first vertex click, since vertices_ is still empty then.
    if (mode_ != kPolygon || !drawing_ || vertexCount_ < 1 || vertices_.isEmpty()) return false;
    vertices_.last() = clamped(pos, bounds);
    return true;
}

RuleDrawTool::Result RuleDrawTool::release(Qt::MouseButton button, const QPoint& pos, const QRect& bounds)
{
    const QPoint p = clamped(pos, bounds);
    Result result;
    if (button == Qt::LeftButton && mode_ == kPolygon) {
        // A vertex click fixes the moving vertex at the click and adds a new
        // moving one; the eighth vertex closes the polygon.
        if (vertexCount_ == 0) {
            vertices_.append(p);
            ++vertexCount_;
        } else {
            vertices_.last() = p;
        }
        // vertexCount_ includes the moving vertex. The first click makes it 2 and each later click
        // adds one, so the seventh click reaches 8 and the eighth click closes the polygon with
        // eight vertices.
        if (vertexCount_ < kMaxPolygonVertices) {
            vertices_.append(p);
            ++vertexCount_;
            result.outcome = Outcome::kPending;
            return result;
        }
        result = finishPolygon(false);
    } else if (button == Qt::LeftButton) {
        result.kind = mode_;
        if (isBoxMode(mode_)) {
            // For a circle the band is the square of side 2r, so the shape is refused when 2r is
            // under 16.
            if (std::fabs(rubberBand_.width()) < kMinSize || std::fabs(rubberBand_.height()) < kMinSize) {
                result.outcome = Outcome::kTooSmall;
            } else {
                result.outcome = Outcome::kCompleted;
                result.points = boxCorners(rubberBand_);
            }
        } else if (mode_ == kPoint) {
            result.outcome = Outcome::kCompleted;
            result.points = {p};
        } else if (mode_ == kLine) {
            // A line is refused only when both spans are under 16, so a 20-pixel horizontal line
            // passes.
            if (std::fabs(line_.dx()) < kMinSize && std::fabs(line_.dy()) < kMinSize) {
                result.outcome = Outcome::kTooSmall;
            } else {
                result.outcome = Outcome::kCompleted;
                result.points = {truncated(line_.p1()), truncated(line_.p2())};
            }
        } else {
            // Mode 0 or an unknown mode: the outcome stays kNothing.
            result.kind = kNone;
        }
    } else if (button == Qt::RightButton && mode_ == kPolygon) {
        // The right-click point replaces the moving vertex and counts as the last one.
        if (vertexCount_ > 0 && !vertices_.isEmpty()) vertices_.last() = p;
        result = finishPolygon(true);
    } else {
        result.outcome = Outcome::kCancelled;
    }
    // Every path reaches this except the vertex click that returned kPending above.
    reset();
    return result;
}

RuleDrawTool::Result RuleDrawTool::finishPolygon(bool closedByRightButton)
{
    Result result;
    // Only a right-button close is checked. After two vertex clicks the count is 3 and the polygon
    // is cancelled. After three clicks it is 4, and the polygon completes with the right-click
    // point as the fourth vertex.
    if (closedByRightButton && vertexCount_ < kMinPolygonVertices) {
        result.outcome = Outcome::kCancelled;
        return result;
    }
    result.outcome = Outcome::kCompleted;
    result.kind = kPolygon;
    for (const QPointF& v : vertices_) result.points.append(truncated(v));
    return result;
}

QVector<QPoint> RuleDrawTool::boxCorners(const QRectF& box)
{
    const double x = box.x(), y = box.y(), w = box.width(), h = box.height();
    // The band (19, 9, 20, 20) gives the corners (19, 9), (39, 9), (39, 29), (19, 29).
    return {truncated(QPointF(x, y)), truncated(QPointF(x + w, y)), truncated(QPointF(x + w, y + h)),
            truncated(QPointF(x, y + h))};
}

void RuleDrawTool::paint(QPainter& painter) const
{
    if (!drawing_) return;
    switch (mode_) {
        case kRectangle:
            painter.drawRect(rubberBand_);
            break;
        case kEllipse:
            painter.drawEllipse(rubberBand_);
            break;
        case kCircle: {
            // The band is already square for a circle, so this draws its inscribed circle.
            const double r = qMin(rubberBand_.width(), rubberBand_.height()) / 2.0;
            painter.drawEllipse(rubberBand_.center(), r, r);
            break;
        }
        case kLine:
            painter.drawLine(line_);
            break;
        case kPolygon:
            // The moving vertex is included, so the outline follows the mouse.
            if (!vertices_.isEmpty()) painter.drawConvexPolygon(QPolygonF(vertices_));
            break;
        default:
            break;
    }
}
