#include "DataCollectInput.h"

#include <QRegularExpression>

namespace datacollect {

const char kIntervalPattern[] = "^[0-9]{0,5}$";
// The camera stores at most 65535 samples: 2622 pages.
const char kPagePattern[] = "^[0-9]{0,4}$";

namespace {

// Digits only, surrounding blanks of a paste forgiven; no sign, no
// separators, no exponent.
std::optional<int> wholeNumber(const QString& text, int minimum, int maximum)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch()) return std::nullopt;
    const int value = trimmed.toInt();
    if (value < minimum || value > maximum) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> intervalFromText(const QString& text)
{
    return wholeNumber(text, kMinInterval, kMaxInterval);
}

std::optional<int> pageFromText(const QString& text, int pageCount)
{
    return wholeNumber(text, 1, pageCount);
}

}  // namespace datacollect
