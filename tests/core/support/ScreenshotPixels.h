// What the screenshot tests check of a picture at a glance: how many
// different colours an area holds (a blank or one-colour area is not drawn),
// and how well a text drawn there stands out from its background.
#pragma once

#include <QHash>
#include <QImage>
#include <QRect>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <cmath>

// Where widget lies in window, in window coordinates.
inline QRect areaIn(const QWidget* widget, const QWidget* window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// The distinct colours of every other pixel of every other row of the part
// of area that lies inside the image.
inline int distinctColours(const QImage& image, const QRect& area)
{
    QSet<QRgb> seen;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); y += 2)
        for (int x = inside.left(); x <= inside.right(); x += 2) seen.insert(image.pixel(x, y));
    return seen.size();
}

// The relative luminance of a colour, 0 (black) to 1 (white), as readers'
// contrast is measured.
inline double luminanceOf(QRgb c)
{
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

// The contrast of a text drawn in area: the commonest colour there is its
// background, the pixel farthest from it in luminance its ink. 1 when the
// area holds one colour (nothing drawn, or text in the background's colour);
// 4.5 and more reads well.
inline double textContrast(const QImage& image, const QRect& area)
{
    const QRect inside = area.intersected(image.rect());
    if (inside.isEmpty()) return 1.0;
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y)];
    QRgb background = counts.constBegin().key();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (it.value() > counts.value(background)) background = it.key();
    const double back = luminanceOf(background);
    double ink = back;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        const double l = luminanceOf(it.key());
        if (std::abs(l - back) > std::abs(ink - back)) ink = l;
    }
    return (std::max(back, ink) + 0.05) / (std::min(back, ink) + 0.05);
}
