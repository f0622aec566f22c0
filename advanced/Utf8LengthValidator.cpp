/*
 * Measures the text in UTF-8 bytes, so a two-byte accented letter uses two of maxBytes_.
 */
#include "Utf8LengthValidator.h"

Utf8LengthValidator::Utf8LengthValidator(int maxBytes, QObject* parent) : QValidator(parent), maxBytes_(maxBytes) {}

QValidator::State Utf8LengthValidator::validate(QString& input, int&) const
{
    if (input.isEmpty()) return Intermediate;
    return input.toUtf8().size() <= maxBytes_ ? Acceptable : Invalid;
}
