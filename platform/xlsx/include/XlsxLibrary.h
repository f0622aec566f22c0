// libxlsxwriter's functions, loaded once into a link namespace of its own
// (dlmopen with LM_ID_NEWLM).
//
// Why: libxlsxwriter writes its zip container through the system's minizip,
// and the program also links QuaZip, whose copy of minizip exports the same
// function names with other arguments (a QIODevice* where minizip takes a
// file name). In one namespace the first definition in the lookup order wins
// for every caller, minizip's calls between its own functions included, and
// one of the two crashes. Deep binding (RTLD_DEEPBIND) is not enough: when
// the program already has minizip loaded (OpenCV's image codecs bring it in
// through GDAL and libkml), dlopen reuses that copy, whose references were
// bound at start-up, to QuaZip's. A new namespace gets its own copies of
// libxlsxwriter, minizip, zlib, libcrypto and the C library, bound only to
// each other. The cost: that C library has a heap of its own, so memory the
// library allocates is freed by the library, and nothing allocated here is
// handed to it to free. Records (lxw_*) are the library's public header
// types.
#pragma once

#include <xlsxwriter.h>

#define CALIDRA_XLSX_FUNCTIONS(X)                                                                           \
    X(lxw_workbook*, workbook_new_opt, (const char* filename, lxw_workbook_options* options))                \
    X(lxw_worksheet*, workbook_add_worksheet, (lxw_workbook * workbook, const char* sheetname))               \
    X(lxw_format*, workbook_add_format, (lxw_workbook * workbook))                                           \
    X(lxw_error, workbook_close, (lxw_workbook * workbook))                                                  \
    X(void, format_set_num_format, (lxw_format * format, const char* num_format))                            \
    X(lxw_error, worksheet_set_column,                                                                       \
      (lxw_worksheet * worksheet, lxw_col_t first_col, lxw_col_t last_col, double width, lxw_format* format)) \
    X(lxw_error, worksheet_write_number,                                                                     \
      (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, double number, lxw_format* format))          \
    X(lxw_error, worksheet_write_string,                                                                     \
      (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, const char* string, lxw_format* format))     \
    X(lxw_error, worksheet_write_datetime,                                                                   \
      (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, lxw_datetime* datetime, lxw_format* format)) \
    X(char*, lxw_strerror, (lxw_error error_num))

class XlsxLibrary {
public:
    // One member per function, named as in libxlsxwriter.
    struct Api {
#define CALIDRA_XLSX_MEMBER(result, name, params) result(*name) params = nullptr;
        CALIDRA_XLSX_FUNCTIONS(CALIDRA_XLSX_MEMBER)
#undef CALIDRA_XLSX_MEMBER
    };

    // The loaded functions, or null when the library (or one of its
    // functions) is missing; loaded on the first call, from any thread. The
    // library stays loaded until the process ends. Call it on every thread
    // before that thread's first call into the library (it readies the
    // thread; XlsxWorkbook does so on each call).
    static const Api* api();
    // Why api() is null; empty when it is not.
    static const char* loadError();
    // The library's C library keeps an errno of its own, which the
    // program's errno does not see: the value on this thread (0 when it
    // cannot be read), and setting it to 0 before a call to judge.
    static int lastErrno();
    static void clearErrno();
};
