#include "TemperValueText.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

#include "core/AppHelpers.h"

namespace {

// The span the cameras measure: the low ends lie above -50 °C, the
// high-range models end at 650 °C.
constexpr float kLowestC = -50.0f;
constexpr float kHighestC = 650.0f;

// The units a value is shown in: Celsius, Fahrenheit, Kelvin.
constexpr int kUnits[] = {0, 1, 2};

// The width of a value text with every digit written as the widest digit of
// the font, so that no reading of the same length comes out wider.
int widestShape(const QFontMetrics& metrics, const QString& text)
{
    QChar widestDigit = QLatin1Char('0');
    for (char d = '1'; d <= '9'; ++d)
        if (metrics.horizontalAdvance(QLatin1Char(d)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QLatin1Char(d);
    QString shape = text;
    for (QChar& c : shape)
        if (c.isDigit()) c = widestDigit;
    return metrics.horizontalAdvance(shape);
}

// Kelvin, in tenths, from a reading in degrees Celsius. Every reading with
// one decimal in Celsius lies exactly half-way between two tenths in kelvin
// (273.15 ends in 5), so the float's own error would decide the digit: 37 °C
// is 310.149994 as a float kelvin and printed 310.1, and 5.0 °C that went
// through a picture kept in kelvin comes back as 4.999994. The reading is
// taken to the thousandth of a degree, far below what any camera resolves
// and far above a float's error up to its highest reading, and the kelvin
// value is then rounded once, halves away from zero.
qint64 kelvinTenths(float celsius)
{
    const qint64 milli = qint64(std::llround(double(celsius) * 1000.0)) + 273150;
    return milli >= 0 ? (milli + 50) / 100 : -((-milli + 50) / 100);
}

int widestOfAnyUnit(const QFontMetrics& metrics, QString (*print)(float, int))
{
    int widest = 0;
    for (const int unit : kUnits)
        for (const float celsius : {kLowestC, kHighestC})
            widest = std::max(widest, widestShape(metrics, print(celsius, unit)));
    return widest;
}

}  // namespace

QString TemperValueNumber(float celsius, int unit)
{
    // Readings beyond any camera's (an error value, not a number) are
    // printed as they come.
    if (unit == 2 && std::fabs(celsius) < 1.0e9f) return QString::number(double(kelvinTenths(celsius)) / 10.0, 'f', 1);
    return QString::number(double(CelsiusToTemper(celsius, unit)), 'f', 1);
}

QString TemperValueText(float celsius, int unit)
{
    return TemperValueNumber(celsius, unit) + TemperUnitSymbol(unit);
}

int TemperValueNumberWidthOfAnyUnit(const QFontMetrics& metrics)
{
    return widestOfAnyUnit(metrics, &TemperValueNumber);
}

int TemperValueTextWidthOfAnyUnit(const QFontMetrics& metrics)
{
    return widestOfAnyUnit(metrics, &TemperValueText);
}
