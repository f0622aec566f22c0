// How the rule temperature views print a value: the temperature in degrees
// Celsius converted to a unit (0 Celsius, 1 Fahrenheit, 2 Kelvin) with one
// decimal. The live views pass the unit of Config.ini, the picture analysis
// views the unit the analysis window chose.
#pragma once

#include <QString>

class QFontMetrics;

// "25.0" for 25 °C in Celsius, "77.0" in Fahrenheit, "298.2" in Kelvin
// (298.15 rounded, halves away from zero). Every page, table, overlay and
// report prints its temperatures through this one function.
QString TemperValueNumber(float celsius, int unit);
// The number followed by the unit's symbol: "77.0℉".
QString TemperValueText(float celsius, int unit);

// The width, in these metrics, of the widest value any unit can show (the
// number, or the number and the symbol): what a label, a field or a column
// must hold so that every reading of every camera reads whole in Celsius,
// Fahrenheit and Kelvin, and keeps its size when the unit changes.
int TemperValueNumberWidthOfAnyUnit(const QFontMetrics& metrics);
int TemperValueTextWidthOfAnyUnit(const QFontMetrics& metrics);
