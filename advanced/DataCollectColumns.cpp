/*
 * Column facts come from one table, kColumns, indexed by the Column enum. Each entry gives a
 * header source, a pixel width and, for temperature columns, the sample field to read. Lookups
 * fall back to empty text, 0 or false outside 0..ColumnCount-1. The paging helpers turn an entry
 * count and a 1-based page into page counts and store indexes.
 */
#include "DataCollectColumns.h"

#include <QDateTime>
#include <QtGlobal>

#include <cstdio>

namespace datacollect {

const char kTimeFormat[] = "yyyy-MM-dd HH:mm:ss";
// Spreadsheet number-format codes, where mm right after hh means minutes, not months.
const char kSheetTimeFormat[] = "yyyy-mm-dd hh:mm:ss";

namespace {

struct ColumnInfo {
    const char* header;
    int width;
    // Pointer to the float member this column shows; non-null both marks a temperature column and
    // selects its field.
    float DataCollectEntry::*temperature;  // null for other columns
};

// Order must match the Column enum, since entries are found by indexing with a column value.
const ColumnInfo kColumns[ColumnCount] = {
    {QT_TRANSLATE_NOOP("QDataCollectWidget", "Index"), 50, nullptr},
    {QT_TRANSLATE_NOOP("QDataCollectWidget", "Time"), 160, nullptr},
    {QT_TRANSLATE_NOOP("QDataCollectWidget", "TEC Temp"), 80, &DataCollectEntry::tecTemp},
    {QT_TRANSLATE_NOOP("QDataCollectWidget", "Pre-House Temp"), 100, &DataCollectEntry::preHouseTemp},
    {QT_TRANSLATE_NOOP("QDataCollectWidget", "House Temp"), 80, &DataCollectEntry::houseTemp},
    {QT_TRANSLATE_NOOP("QDataCollectWidget", "Board Temp"), 80, &DataCollectEntry::boardTemp},
    {QT_TRANSLATE_NOOP("QDataCollectWidget", "Back Temp"), 80, &DataCollectEntry::backTemp},
    {QT_TRANSLATE_NOOP("QDataCollectWidget", "Drift Temp"), 100, &DataCollectEntry::driftTemp},
    {QT_TRANSLATE_NOOP("QDataCollectWidget", "Spot Temp"), 80, &DataCollectEntry::spotTemp},
    {QT_TRANSLATE_NOOP("QDataCollectWidget", "Spot Grey"), 80, nullptr},
    {QT_TRANSLATE_NOOP("QDataCollectWidget", "Coordinate"), 90, nullptr},
    {QT_TRANSLATE_NOOP("QDataCollectWidget", "Before Avg"), 80, nullptr},
    {QT_TRANSLATE_NOOP("QDataCollectWidget", "After Avg"), 80, nullptr},
    {QT_TRANSLATE_NOOP("QDataCollectWidget", "Avg Diff"), 80, nullptr},
};

bool valid(int column)
{
    return column >= 0 && column < ColumnCount;
}

}  // namespace

const char* headerSource(int column)
{
    return valid(column) ? kColumns[column].header : "";
}

int columnWidth(int column)
{
    return valid(column) ? kColumns[column].width : 0;
}

bool isTemperature(int column)
{
    return valid(column) && kColumns[column].temperature;
}

float temperature(const DataCollectEntry& entry, int column)
{
    // Reads the field through the column's member pointer; any column without one gives 0.0f.
    return isTemperature(column) ? entry.*kColumns[column].temperature : 0.0f;
}

std::string coordinateText(const DataCollectEntry& entry)
{
    // The longest result, two full 32-bit values as "[4294967295,4294967295]", is 23 characters
    // plus the terminator, so 32 bytes always hold it.
    char text[32];
    std::snprintf(text, sizeof text, "[%u,%u]", unsigned(entry.spotX), unsigned(entry.spotY));
    return text;
}

QString cellText(const DataCollectEntry& entry, int column)
{
    // Temperatures are handled first, so 36.456 shows as "36.46". IndexColumn falls through to the
    // default and stays empty.
    if (isTemperature(column)) return QString::number(double(temperature(entry, column)), 'f', 2);
    switch (column) {
    case TimeColumn:
        // The stored time is seconds since the epoch, shown in local time.
        return QDateTime::fromSecsSinceEpoch(qint64(entry.time)).toString(QLatin1String(kTimeFormat));
    case SpotGreyColumn:
        return QString::number(entry.spotGrey);
    case CoordinateColumn:
        return QString::fromStdString(coordinateText(entry));
    case BeforeAvgColumn:
        return QString::number(entry.meanBefore);
    case AfterAvgColumn:
        return QString::number(entry.meanAfter);
    case AvgDiffColumn:
        return QString::number(entry.meanDiff);
    default:
        return QString();
    }
}

int pageCount(uint total)
{
    // Rounds up by adding kPageSize - 1 before dividing, so kPageSize + 1 entries give 2 pages. An
    // empty store still counts as one page so there is a page to show.
    return total == 0 ? 1 : int((total + uint(kPageSize) - 1) / uint(kPageSize));
}

uint firstIndex(int page)
{
    // Page 3 starts at 2 * kPageSize; page 0 or below gives 0.
    return page < 1 ? 0u : uint(page - 1) * uint(kPageSize);
}

}  // namespace datacollect
