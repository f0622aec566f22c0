// A full camera store (65535 samples) written to .xlsx by the export
// (ExcelExportTask over our writer) beside a bare libxlsxwriter loop
// writing the same cells with the same formats, interleaved in one process.
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <ctime>

#include "RatioReporter.h"
#include "XlsxLibrary.h"
#include "advanced/ExcelExportTask.h"

using namespace datacollect;

namespace {

// Rows 1 to kStore hold the samples; row 0 holds the headers.
constexpr int kStore = 65535;

// Values vary with i so the cells are not all alike: times 30 seconds apart, tecTemp cycling over
// 100 steps of 0.01 from 25.00 to 25.99, the other temperatures fixed offsets from it, spot values
// on cycles of 7 and 300. For i = 105, tecTemp is 25.05 and houseTemp 26.55.
QVector<DataCollectEntry> fullStore()
{
    QVector<DataCollectEntry> entries(kStore);
    for (int i = 0; i < kStore; ++i) {
        DataCollectEntry& e = entries[i];
        e.time = 1704067200u + uint32_t(i) * 30u;
        e.tecTemp = 25.0f + float(i % 100) * 0.01f;
        e.preHouseTemp = e.tecTemp + 1.0f;
        e.houseTemp = e.tecTemp + 1.5f;
        e.boardTemp = e.tecTemp + 5.0f;
        e.backTemp = e.tecTemp + 4.0f;
        e.driftTemp = e.houseTemp;
        e.spotTemp = 36.5f + float(i % 7) * 0.1f;
        e.spotGrey = 8000u + uint32_t(i % 300);
        e.spotX = 320;
        e.spotY = 256;
        // meanBefore stays within 7000 to 7049, so meanAfter = meanBefore - 3 cannot wrap, and
        // meanDiff matches that difference.
        e.meanBefore = uint16_t(7000 + i % 50);
        e.meanAfter = uint16_t(e.meanBefore - 3);
        e.meanDiff = -3;
    }
    return entries;
}

// The same cells straight through libxlsxwriter (the same privately loaded
// copy the writer uses): what any export of this sheet has to pay.
bool bareLoop(const char* path, const QVector<DataCollectEntry>& entries, const QStringList& headers)
{
    const XlsxLibrary::Api* lib = XlsxLibrary::api();
    if (!lib) return false;
    lxw_workbook_options options{};
    // In constant-memory mode libxlsxwriter flushes each row as it goes, so rows must be written
    // in ascending order, as the loop below does.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = lib->workbook_new_opt(path, &options);
    if (!book) return false;
    lxw_worksheet* sheet = lib->workbook_add_worksheet(book, nullptr);
    lxw_format* time = lib->workbook_add_format(book);
    lib->format_set_num_format(time, kSheetTimeFormat);
    for (int c = 0; c < ColumnCount; ++c) lib->worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), columnWidth(c) / 7.0, nullptr);
    for (int c = 0; c < headers.size(); ++c)
        lib->worksheet_write_string(sheet, 0, lxw_col_t(c), headers.at(c).toUtf8().constData(), nullptr);
    for (int j = 0; j < entries.size(); ++j) {
        const DataCollectEntry& e = entries.at(j);
        const lxw_row_t r = lxw_row_t(j + 1);
        lib->worksheet_write_number(sheet, r, 0, j + 1, nullptr);
        // struct tm counts years from 1900 and months from 0, hence the +1900 and +1 in the
        // datetime below; the conversion is to local time.
        const time_t seconds = time_t(e.time);
        struct tm local;
        localtime_r(&seconds, &local);
        lxw_datetime dt = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                           double(local.tm_sec)};
        lib->worksheet_write_datetime(sheet, r, 1, &dt, time);
        // Each temperature is rounded to two decimals in double, so a float such as 25.05f, stored
        // as 25.0499992..., is written as 25.05.
        for (int c = TecTempColumn; c <= SpotTempColumn; ++c)
            lib->worksheet_write_number(sheet, r, lxw_col_t(c), std::round(double(temperature(e, c)) * 100.0) / 100.0,
                                   nullptr);
        lib->worksheet_write_number(sheet, r, SpotGreyColumn, e.spotGrey, nullptr);
        char coordinate[32];
        // With spotX 320 and spotY 256 the cell text is "[320,256]".
        std::snprintf(coordinate, sizeof coordinate, "[%u,%u]", unsigned(e.spotX), unsigned(e.spotY));
        lib->worksheet_write_string(sheet, r, CoordinateColumn, coordinate, nullptr);
        lib->worksheet_write_number(sheet, r, BeforeAvgColumn, e.meanBefore, nullptr);
        lib->worksheet_write_number(sheet, r, AfterAvgColumn, e.meanAfter, nullptr);
        lib->worksheet_write_number(sheet, r, AvgDiffColumn, e.meanDiff, nullptr);
    }
    return lib->workbook_close(book) == LXW_NO_ERROR;
}

}  // namespace

int main()
{
    QTemporaryDir dir;
    const QVector<DataCollectEntry> entries = fullStore();
    QStringList headers;
    for (int c = 0; c < ColumnCount; ++c) headers << headerSource(c);
    const QString oursPath = dir.filePath("ours.xlsx");
    // An 8-bit path for the C library's file name.
    const QByteArray referencePath = QFile::encodeName(dir.filePath("reference.xlsx"));
    bool ok = true;
    // Each round builds a fresh task and rewrites the same file, so every round pays for the whole
    // export; a failure in any round clears ok for good.
    const auto ours = [&] {
        ExcelExportTask task(entries, headers, oursPath);
        ok = task.exportEntries() && ok;
    };
    const auto reference = [&] { ok = bareLoop(referencePath.constData(), entries, headers) && ok; };
    RatioReporter::printPaired("xlsx export of 65535 samples / bare libxlsxwriter loop",
                               RatioReporter::measurePaired(ours, reference, 7));
    // Both sizes are those of the last round's files.
    std::printf("ours %lld bytes, reference %lld bytes\n", QFile(oursPath).size(),
                QFile(QFile::decodeName(referencePath)).size());
    return ok ? 0 : 1;
}
