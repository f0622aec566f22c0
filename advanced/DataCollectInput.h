// What the data collection page accepts in its two typed fields: the
// sampling interval in whole seconds (the camera takes 1 to 86400) and a
// page number to jump to (1 to the store's page count). Plain functions, no
// widgets: the fields keep the text as typed, and these decide, when a
// button is pressed, whether the text as it stands (typed, pasted or left
// empty) is a value to send.
#pragma once

#include <optional>

#include <QString>

namespace datacollect {

constexpr int kMinInterval = 1;
constexpr int kMaxInterval = 86400;  // one day

// What the fields let through while typing: digits only, no longer than
// their largest value.
extern const char kIntervalPattern[];
extern const char kPagePattern[];

// The interval the text gives, or nothing when it is not a whole number
// of seconds from kMinInterval to kMaxInterval.
std::optional<int> intervalFromText(const QString& text);
// The page the text gives, or nothing when it is not a whole number from 1
// to pageCount.
std::optional<int> pageFromText(const QString& text, int pageCount);

}  // namespace datacollect
