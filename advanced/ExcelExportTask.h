// The spreadsheet export of the collected samples, on a thread of its own:
// one .xlsx sheet through XlsxWorkbook, the headers in row 1 and one sample
// per row from row 2, the running index 1..n in column 1, the time as a
// date-time cell, every measured value as a number, the coordinate as text.
//
// The owner hands the entries over by value before start() and reads
// result() only after finished(); nothing is shared while run() works. The
// owner must wait for the thread before destroying the task.
#pragma once

#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector>

#include "DataCollectColumns.h"

class ExcelExportTask : public QThread {
    Q_OBJECT
public:
    ExcelExportTask(const QVector<DataCollectEntry>& entries, const QStringList& headers, const QString& path,
                    QObject* parent = nullptr);
    ~ExcelExportTask() override;

    // True once run() wrote the whole file; false before and after a failure.
    bool result() const { return result_; }
    // The writer's first failure, in English; empty after success.
    QString error() const { return error_; }
    // The error number of the file operation that failed (ENOSPC for a full
    // disk); 0 when none failed or it left none.
    int errorNumber() const { return errorNumber_; }

    // Writes the workbook on the calling thread; what run() does.
    bool exportEntries();

protected:
    void run() override;

private:
    QVector<DataCollectEntry> entries_;  // the task's own copy
    QStringList headers_;
    QString path_;
    bool result_ = false;
    QString error_;
    int errorNumber_ = 0;
};
