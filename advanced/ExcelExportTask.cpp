#include "ExcelExportTask.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "XlsxWorkbook.h"
#include "core/UnfinishedFiles.h"

using namespace datacollect;

namespace {

// Table pixels per character of the sheet's default font.
constexpr double kPixelsPerCharacter = 7.0;

// The sample's local time. localtime_r: the export runs per row, and Qt's
// local-time conversion costs several times the rest of the row.
XlsxWorkbook::DateTime localDateTime(uint32_t seconds)
{
    const time_t t = time_t(seconds);
    struct tm local {};
    localtime_r(&t, &local);
    // A leap second (60) is the last second of its minute to a spreadsheet.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, std::min(local.tm_sec, 59)};
}

// The number format of the time column, made once.
const std::string& sheetTimeFormat()
{
    static const std::string format(kSheetTimeFormat);
    return format;
}

// A temperature as the table shows it: two decimals. A value the sheet has
// no number for (NaN, infinities) goes in as the table's text.
bool writeTemperature(XlsxWorkbook& book, int row, const DataCollectEntry& entry, int column)
{
    const double value = double(temperature(entry, column));
    if (!std::isfinite(value)) return book.writeText(row, column, cellText(entry, column).toStdString());
    return book.writeNumber(row, column, std::round(value * 100.0) / 100.0);
}

bool writeEntry(XlsxWorkbook& book, int row, int index, const DataCollectEntry& e)
{
    bool ok = book.writeNumber(row, IndexColumn, index);
    ok = ok && book.writeDateTime(row, TimeColumn, localDateTime(e.time), sheetTimeFormat());
    for (int column = TecTempColumn; ok && column <= SpotTempColumn; ++column)
        ok = writeTemperature(book, row, e, column);
    ok = ok && book.writeNumber(row, SpotGreyColumn, e.spotGrey);
    ok = ok && book.writeText(row, CoordinateColumn, coordinateText(e));
    ok = ok && book.writeNumber(row, BeforeAvgColumn, e.meanBefore);
    ok = ok && book.writeNumber(row, AfterAvgColumn, e.meanAfter);
    ok = ok && book.writeNumber(row, AvgDiffColumn, e.meanDiff);
    return ok;
}

}  // namespace

ExcelExportTask::ExcelExportTask(const QVector<DataCollectEntry>& entries, const QStringList& headers,
                                 const QString& path, QObject* parent)
    : QThread(parent), entries_(entries), headers_(headers), path_(path)
{
}

ExcelExportTask::~ExcelExportTask() = default;

void ExcelExportTask::run()
{
    result_ = exportEntries();
}

bool ExcelExportTask::exportEntries()
{
    if (entries_.isEmpty()) {
        error_ = QStringLiteral("no entries");
        return false;
    }
    // What a crash left in the folder goes first; the workbook is made
    // under the name the clean-up knows (".name.~calidra-new.part").
    UnfinishedFiles::cleanFolder(QFileInfo(path_).absolutePath());
    XlsxWorkbook book(QFile::encodeName(path_).toStdString());
    // Widths before the first row: the streamed sheet writes them ahead.
    for (int column = 0; column < ColumnCount; ++column)
        book.setColumnWidth(column, column, columnWidth(column) / kPixelsPerCharacter);
    for (int column = 0; column < headers_.size(); ++column)
        book.writeText(0, column, headers_.at(column).toStdString());
    for (int j = 0; j < entries_.size(); ++j)
        if (!writeEntry(book, j + 1, j + 1, entries_.at(j))) break;
    const bool written = book.close();
    error_ = QString::fromStdString(book.error());
    errorNumber_ = book.errorNumber();
    return written;
}
