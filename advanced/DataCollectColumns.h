// The 14 columns of the collected samples, shared by the page's table and
// the spreadsheet export: header source texts, widths, the texts the table
// shows for one sample, and the paging of the camera's store. Plain
// functions, no widgets.
#pragma once

#include <string>

#include <QString>

#include "camsdk.h"

// One collected sample, as the camera hands it over (144 bytes).
using DataCollectEntry = USBSDK_DataCollectEntry;

namespace datacollect {

enum Column {
    IndexColumn = 0,
    TimeColumn,
    TecTempColumn,
    PreHouseTempColumn,
    HouseTempColumn,
    BoardTempColumn,
    BackTempColumn,
    DriftTempColumn,
    SpotTempColumn,
    SpotGreyColumn,
    CoordinateColumn,
    BeforeAvgColumn,
    AfterAvgColumn,
    AvgDiffColumn,
    ColumnCount
};

constexpr int kPageSize = USBSDK_DATA_COLLECT_PAGE;
// How the table shows a sample's time, and the spreadsheet's number format
// for the same.
extern const char kTimeFormat[];
extern const char kSheetTimeFormat[];

// Untranslated header text (context QDataCollectWidget) and width in pixels.
const char* headerSource(int column);
int columnWidth(int column);

// The text the table shows for a sample in columns 1..13 (column 0 is the
// row's index, which the caller knows); empty for other columns.
QString cellText(const DataCollectEntry& entry, int column);
// The coordinate cell, "[x,y]", for the table and the sheet.
std::string coordinateText(const DataCollectEntry& entry);
// Whether the column holds a temperature (a float shown with two decimals).
bool isTemperature(int column);
// The temperature of a temperature column.
float temperature(const DataCollectEntry& entry, int column);

// Pages of kPageSize entries a store of total entries fills; 1 when empty.
int pageCount(uint total);
// The 0-based store index of the first entry of 1-based page.
uint firstIndex(int page);

}  // namespace datacollect
