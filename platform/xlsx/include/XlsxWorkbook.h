// A one-sheet .xlsx file written top to bottom: numeric, text and date-time
// cells and column widths, over libxlsxwriter.
//
// Rows are streamed to a temporary file as they are written (the library's
// constant-memory mode), so a full camera store costs no more memory than one
// row, and texts go inline into the sheet (no shared-string table). The price:
// cells must be written row by row, top to bottom; a cell above the current
// row is refused. Rows and columns are 0-based.
//
// Every call reports failure; the first error is kept and makes close()
// fail, so a file with a missing cell is never reported as written. Nothing
// is on disk at the target path before close() succeeds. One thread at a time.
#pragma once

#include <map>
#include <string>

#include "XlsxLibrary.h"

class XlsxWorkbook {
public:
    // A calendar date and time as the sheet shows it (no time zone).
    struct DateTime {
        int year = 1900;  // 1900..9999
        int month = 1;    // 1..12
        int day = 1;      // 1..31
        int hour = 0;     // 0..23
        int minute = 0;   // 0..59
        int second = 0;   // 0..59
    };

    // Starts the workbook for path (UTF-8 bytes) with its one sheet. The file
    // itself is created by close().
    explicit XlsxWorkbook(const std::string& path);
    // Closes the workbook if close() was not called; its result is lost.
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // Width of columns first..last, in characters of the default font. Call
    // before the first cell: the widths are written ahead of the rows.
    bool setColumnWidth(int firstColumn, int lastColumn, double width);
    // A numeric cell; NaN and infinities are refused (the format has no
    // such numbers).
    bool writeNumber(int row, int column, double value);
    // A text cell (UTF-8).
    bool writeText(int row, int column, const std::string& utf8);
    // A date-time cell: a number shown through numberFormat (a spreadsheet
    // number format such as "yyyy-mm-dd hh:mm:ss").
    bool writeDateTime(int row, int column, const DateTime& value, const std::string& numberFormat);

    // Writes the file. False when any earlier call failed (nothing is then
    // kept at path) or the file cannot be written. Once only.
    bool close();

    // The first failure, in English; empty while everything succeeded.
    const std::string& error() const { return error_; }
    // The error number of the file operation that failed (ENOSPC for a full
    // disk), 0 when no file operation failed or it left none.
    int errorNumber() const { return errorNumber_; }

private:
    bool fail(const std::string& what);
    bool check(int result, const char* what);
    bool usable(int row, int column, const char* what);
    lxw_format* numberFormat(const std::string& format);
    // Process-wide, null when it could not be loaded; fetched on each call,
    // which readies the calling thread for the library.
    static const XlsxLibrary::Api* lib() { return XlsxLibrary::api(); }

    std::string path_;
    lxw_workbook* workbook_ = nullptr;    // owned; freed by close()
    lxw_worksheet* sheet_ = nullptr;      // owned by workbook_
    std::map<std::string, lxw_format*> formats_;  // owned by workbook_
    int lastRow_ = -1;   // the row being written; cells above it are refused
    bool closed_ = false;
    std::string error_;
    int errorNumber_ = 0;
};
