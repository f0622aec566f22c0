// A line of text that reads on any picture: its outline drawn in a dark pen
// and the glyphs filled over it. The widgets over the live video are painted
// again for every frame beneath them, while their text changes a few times a
// second at most, so the text is laid out and drawn once into an image and
// only that image is laid on the picture at each paint.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

class OutlinedText {
public:
    // How the glyphs are filled: as the outline's path (the same shape as
    // the outline, sharp at any size) or as text drawn over the outline
    // (hinted like the widget's other text).
    enum class Fill { Path, Text };

    OutlinedText(QColor outline, QColor fill, Fill how);

    // The text, its font and the origin of its baseline in the widget. The
    // image is drawn again at the next paint only when one of them changed.
    void set(const QString& text, const QFont& font, QPointF baseline);
    void clear();
    const QString& text() const { return text_; }
    // What the text covers in the widget, outline included; empty without
    // a text.
    QRectF area() const;

    // Lays the text on painter, whose device has the pixel ratio given.
    void paint(QPainter& painter, qreal ratio);

private:
    void draw(qreal ratio);

    QColor outline_, fill_;
    Fill how_;
    QString text_;
    QFont font_;
    QPointF baseline_;
    QImage image_;  // null until drawn for the current text
    QPoint origin_;  // where the image's top left lies in the widget
};
