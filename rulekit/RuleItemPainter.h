// The drawing that every rule item shares: the green rule pen, the handle
// squares with the brackets of the handle under the mouse, the label font,
// the undoing of the camera's image flip for texts, and the outlined text of
// the hot and cold spot marker. Plain functions over a QPainter; no state.
#pragma once

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QVector>

class QGraphicsScene;
class QPainter;

class RuleItemPainter {
public:
    // One handle of an item: its number and its square in item coordinates.
    struct Handle {
        int id;
        QRectF rect;
    };

    // Bits of the image flip that labels undo (flip 3 is both).
    enum FlipBit { kUpsideDown = 1, kMirrored = 2 };

    static QColor ruleColor();  // "#00FF00"
    // Solid, 2.0 wide, rule colour, square cap, bevel join.
    static QPen rulePen();
    // The 8 x 8 handle square centred on a handle point.
    static QRectF handleRect(const QPointF& centre);
    // Fills every handle square in the rule colour; around the square of the
    // handle numbered active (if any) draws the eight bracket strokes 4 pixels
    // outside its corners with the painter's pen.
    static void drawHandles(QPainter* painter, const QVector<Handle>& handles, int active);

    // Arial, 10 points, demi-bold (weight 63), upright.
    static QFont labelFont();
    // Undoes the flip for a text of tw x th pixels, so that it reads normally
    // once the view has flipped the scene: mirrored, the painter scales by
    // (-1, 1) and moves by (-tw, 0); upside down, it scales by (1, -1) and
    // moves by (0, -th).
    static void undoFlip(QPainter* painter, int flip, int tw, int th);
    // What undoFlip does to the painter: maps a point drawn after it to the
    // item's coordinates.
    static QTransform undoFlipTransform(int flip, int tw, int th);
    // A label anchor after undoFlip: x becomes flippedX when the flip
    // mirrors, y becomes flippedY when it turns upside down.
    static QPointF flipAnchor(int flip, const QPointF& anchor, qreal flippedX, qreal flippedY);

    // The part of a scene its view shows (the first view's, else the whole
    // scene), where labels must stay to be seen.
    static QRectF shownArea(const QGraphicsScene* scene);
    // label kept inside area. A label that runs over one side goes to the
    // other side of the rule's extent (shape), 5 pixels from it, when it
    // fits there; otherwise it is moved the least that puts it inside (its
    // left and top edges first when it is larger).
    static QRectF keptInside(const QRectF& label, const QRectF& area, const QRectF& shape);
    // label kept off keepOut: a label that covers it goes 2 pixels below,
    // right of, above or left of it, whichever of those that stays inside
    // area moves it least; it stays where it is when none does.
    static QRectF keptClear(const QRectF& label, const QRectF& keepOut, const QRectF& area);

    // Text legible on any picture: its outline in black (3 wide, black fill),
    // then the glyphs in white over it. at is the baseline's start.
    static void drawOutlinedText(QPainter* painter, const QPointF& at, const QString& text, const QFont& font);
};
