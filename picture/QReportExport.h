// The report worker: builds one report document from a request, the rule
// results and the grid state, and writes it as a ".doc" (the HTML text in
// UTF-8) or as an A4 PDF rendered from the same HTML, with the request's
// picture as "Res/IR.bmp".
//
// The picture and the report are each written under a temporary name, read
// back and checked, and only then take their names, the report last: a
// failure leaves an earlier report and its picture as they were, and nothing
// of the new one.
//
// Lives on the report dialog's thread; requests arrive by value through a
// queued signal and the answer goes back the same way. setResults and
// setGridInfo are called by the dialog before any export can run.
#pragma once

#include <QObject>
#include <QString>
#include <QVector>

#include "ReportFailure.h"
#include "ReportGridInfo.h"
#include "rulekit/RuleTemperResult.h"
#include "ST_ReportParam.h"

class AtomicFileWriter;

class QReportExport : public QObject {
    Q_OBJECT
public:
    explicit QReportExport(QObject* parent = nullptr);

    void setResults(QVector<RuleTemperResult> rows);
    void setGridInfo(ReportGridInfo grid);

    // The whole document, from "<html>" to "</html>", with the picture of
    // the request's "Res" folder or the one given.
    QString buildReportHtml(const ST_ReportParam& param);
    QString buildReportHtml(const ST_ReportParam& param, const QString& pictureFile);

    // The writers: true only when the whole report took the name.
    static bool writeDocFile(const QString& path, const QString& html);
    static bool writePdfFile(const QString& path, const QString& html);
    // The report of the format (0 ".doc", 1 PDF) into the writer's temporary
    // file, read back and checked: 0 or the writer's code.
    static int writeReport(AtomicFileWriter& file, int format, const QString& html);
    // The document as the PDF printer renders it: pixel font sizes rounded
    // to whole pixels.
    static QString pdfHtml(const QString& html);

signals:
    // error: why the file of the failed part could not be written, the
    // system's error number (0 when none is known).
    void sendReportExportResultSignals(bool ok, ReportFailure failure, int error);

public slots:
    void setReportExportSlots(const ST_ReportParam& param);

private:
    ReportFailure exportReport(const ST_ReportParam& param, int* error);

    QVector<RuleTemperResult> results_;
    ReportGridInfo grid_;
};
