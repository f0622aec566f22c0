#include "XlsxWorkbook.h"

#include "XlsxLibrary.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>

namespace {

// The library's limits: 1048576 rows, 16384 columns.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

// The file is assembled beside the target and renamed onto it once whole, so
// a failed export neither leaves half a file nor destroys the one it was to
// replace. Its name is hidden and marked as the program's unfinished files
// are (core/UnfinishedFiles), so that the clean-up after a crash knows it:
// ".name.~calidra-new.part".
std::string partPath(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    const std::string::size_type name = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, name) + "." + path.substr(name) + ".~calidra-new.part";
}

// Syncs a closed file to the disk; false with *error set when the open,
// the sync or the close fails.
bool syncFile(const std::string& path, int* error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) *error = errno;
    if (::close(fd) != 0 && ok) {
        *error = errno;
        ok = false;
    }
    return ok;
}

}  // namespace

XlsxWorkbook::XlsxWorkbook(const std::string& path) : path_(path)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = nullptr;
    options.use_zip64 = LXW_FALSE;
    if (!lib()) {
        fail(XlsxLibrary::loadError());
        return;
    }
    const std::string part = partPath(path_);
    workbook_ = lib()->workbook_new_opt(part.c_str(), &options);
    if (!workbook_) {
        fail("cannot start the workbook");
        return;
    }
    sheet_ = lib()->workbook_add_worksheet(workbook_, nullptr);
    if (!sheet_) fail("cannot add the sheet");
}

XlsxWorkbook::~XlsxWorkbook()
{
    if (!closed_) close();
}

bool XlsxWorkbook::fail(const std::string& what)
{
    if (error_.empty()) error_ = what;
    return false;
}

bool XlsxWorkbook::check(int result, const char* what)
{
    if (result == LXW_NO_ERROR) return true;
    return fail(std::string(what) + ": " + lib()->lxw_strerror(static_cast<lxw_error>(result)));
}

bool XlsxWorkbook::usable(int row, int column, const char* what)
{
    if (closed_ || !sheet_) return fail(std::string(what) + ": the workbook is not open");
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns)
        return fail(std::string(what) + ": cell out of range");
    // The streamed sheet silently drops a cell above its current row.
    if (row < lastRow_) return fail(std::string(what) + ": cell above the current row");
    lastRow_ = row;
    return true;
}

lxw_format* XlsxWorkbook::numberFormat(const std::string& format)
{
    const auto found = formats_.find(format);
    if (found != formats_.end()) return found->second;
    lxw_format* f = lib()->workbook_add_format(workbook_);
    if (!f) return nullptr;
    lib()->format_set_num_format(f, format.c_str());
    formats_.emplace(format, f);
    return f;
}

bool XlsxWorkbook::setColumnWidth(int firstColumn, int lastColumn, double width)
{
    if (closed_ || !sheet_) return fail("column width: the workbook is not open");
    if (firstColumn < 0 || lastColumn < firstColumn || lastColumn >= kMaxColumns || !std::isfinite(width) ||
        width < 0 || width > 255)
        return fail("column width: out of range");
    return check(lib()->worksheet_set_column(sheet_, lxw_col_t(firstColumn), lxw_col_t(lastColumn), width, nullptr),
                 "column width");
}

bool XlsxWorkbook::writeNumber(int row, int column, double value)
{
    if (!usable(row, column, "number")) return false;
    if (!std::isfinite(value)) return fail("number: not finite");
    return check(lib()->worksheet_write_number(sheet_, lxw_row_t(row), lxw_col_t(column), value, nullptr), "number");
}

bool XlsxWorkbook::writeText(int row, int column, const std::string& utf8)
{
    if (!usable(row, column, "text")) return false;
    return check(lib()->worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(column), utf8.c_str(), nullptr),
                 "text");
}

bool XlsxWorkbook::writeDateTime(int row, int column, const DateTime& value, const std::string& numberFormat)
{
    if (!usable(row, column, "date-time")) return false;
    if (value.year < 1900 || value.year > 9999 || value.month < 1 || value.month > 12 || value.day < 1 ||
        value.day > 31 || value.hour < 0 || value.hour > 23 || value.minute < 0 || value.minute > 59 ||
        value.second < 0 || value.second > 59)
        return fail("date-time: out of range");
    lxw_format* format = this->numberFormat(numberFormat);
    if (!format) return fail("date-time: cannot add the number format");
    lxw_datetime datetime{};
    datetime.year = value.year;
    datetime.month = value.month;
    datetime.day = value.day;
    datetime.hour = value.hour;
    datetime.min = value.minute;
    datetime.sec = value.second;
    return check(lib()->worksheet_write_datetime(sheet_, lxw_row_t(row), lxw_col_t(column), &datetime, format),
                 "date-time");
}

bool XlsxWorkbook::close()
{
    if (closed_) return fail("close: already closed");
    closed_ = true;
    const std::string part = partPath(path_);
    if (!workbook_) return false;
    XlsxLibrary::clearErrno();
    const lxw_error result = lib()->workbook_close(workbook_);  // frees the workbook in every case
    const int closeErrno = XlsxLibrary::lastErrno();
    workbook_ = nullptr;
    sheet_ = nullptr;
    formats_.clear();
    if (!error_.empty() || !check(result, "close")) {
        if (result != LXW_NO_ERROR && errorNumber_ == 0) errorNumber_ = closeErrno;
        std::remove(part.c_str());
        return false;
    }
    // The library does not sync what it wrote: the file must be on the disk
    // before it takes the name, or a crash could leave an empty file there.
    if (!syncFile(part, &errorNumber_)) {
        std::remove(part.c_str());
        return fail("close: cannot sync the file to the disk");
    }
    errno = 0;
    if (std::rename(part.c_str(), path_.c_str()) != 0) {
        errorNumber_ = errno;
        std::remove(part.c_str());
        return fail("close: cannot move the file into place");
    }
    return true;
}
