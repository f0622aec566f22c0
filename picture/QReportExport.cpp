#include "QReportExport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <QUrl>

#include <cstring>

#include "PdfFileCheck.h"
#include "QHtmlWord.h"
#include "rulekit/TemperValueText.h"
#include "core/AppHelpers.h"
#include "core/AtomicFileWriter.h"
#include "core/UnfinishedFiles.h"
#include "core/FolderCheck.h"

namespace {

const QString kFullColon(QChar(0xFF1A));
const QString kReportColour = QStringLiteral("#F2F2F2");
const QString kReportBlock = "<div style=\"background-color:" + kReportColour + "\">";
const QString kTableOpen = QStringLiteral(
    "<table style=\"border:1px solid black;font-size:16px;border-collapse:collapse;\" width=\"100%\">");
// The cover in a table of one borderless cell: LibreOffice opens the ".doc" in
// its web layout, and there a document that begins with a paragraph gets an
// empty first page, that paragraph lost; one that begins with a table not.
const QString kCoverOpen = QStringLiteral("<table width=\"100%\"><tr><td>");
const QString kCoverClose = QStringLiteral("</td></tr></table>");
constexpr int kImageWidth = 500;

// The texts of a request's units; the conversions are those of the pages.
struct UnitText {
    const ST_ReportParam& p;

    QString temper(float celsius) const
    {
        return TemperValueNumber(celsius, p.temperUnit) + p.temperSymbol;
    }
    QString distance(float metres) const
    {
        return QString::number(MetersToDistance(metres, p.distanceUnit), 'f', 1) + p.distanceText;
    }
};

QString twoDecimals(float v)
{
    return QString::number(v, 'f', 2);
}

// A table: the opening tag, the header row as the table's head, the rows.
QString table(const QHtmlWord& word, const QVector<QString>& header, const QVector<QVector<QString>>& rows)
{
    QString html = kTableOpen + word.tableHead(header, Qt::AlignLeft);
    for (const QVector<QString>& row : rows) html += word.dataRow(row);
    return html + "</table>";
}

QString ruleName(const PicRuleConfig& rule)
{
    return QString::fromUtf8(rule.name, int(strnlen(rule.name, sizeof rule.name)));
}

// Emissivity, reflected temperature and distance as the rule was measured:
// thermcore takes the rule's own only while they are switched on for it, and
// otherwise reads the rule from the picture's table of its global ones. Left
// empty when those are not known.
QVector<QString> measuredWith(const PicRuleConfig& rule, const std::optional<USBSDK_GlobalTemperParam>& global,
                              const UnitText& unit)
{
    if (rule.bLocalEnable)
        return {twoDecimals(rule.emissivity), unit.temper(rule.reflectedTemp), unit.distance(rule.distance)};
    if (global)
        return {twoDecimals(global->emissivity), unit.temper(global->reflectedTemp), unit.distance(global->distance)};
    return {QString(), QString(), QString()};
}

}  // namespace

QReportExport::QReportExport(QObject* parent) : QObject(parent)
{
    // The answer crosses to the dialog's thread.
    qRegisterMetaType<ReportFailure>();
}

void QReportExport::setResults(QVector<RuleTemperResult> rows)
{
    results_ = std::move(rows);
}

void QReportExport::setGridInfo(ReportGridInfo grid)
{
    grid_ = grid;
}

QString QReportExport::buildReportHtml(const ST_ReportParam& param)
{
    return buildReportHtml(param, param.resDir + "/IR.bmp");
}

QString QReportExport::buildReportHtml(const ST_ReportParam& param, const QString& picture)
{
    const QHtmlWord word;
    const UnitText unit{param};
    const auto heading = [&word](const QString& text) { return word.heading(text, 16, Qt::AlignLeft); };

    QString html = QStringLiteral("<html><head><meta charset=\"UTF-8\"></head>") + kCoverOpen;
    html += word.blankBlock(8, 20);
    html += word.paragraph(param.title, 20, false, Qt::AlignCenter);
    html += word.paragraph(param.author, 20, false, Qt::AlignCenter);
    html += word.paragraph(tr("ReportTime") + kFullColon + GetCurTimeString("yyyy.MM.dd"), 20, false, Qt::AlignCenter);
    html += word.blankBlock(14, 20) + kCoverClose;
    // The report starts a page of its own.
    html += kReportBlock;
    html += word.heading(tr("TestReport"), 30, Qt::AlignCenter, true);

    // The ".doc" refers to its picture beside it; the PDF is rendered here
    // and takes the file itself.
    const QString source = param.format == 1 ? QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded)
                                             : QStringLiteral("Res/IR.bmp");
    html += kTableOpen + "<tr><td style=\"border:1px solid black;\">" +
            word.imageBlock(source, kImageWidth, GetImageFileSize(picture, kImageWidth), Qt::AlignCenter) +
            "</td></tr></table>";

    html += heading(tr("TemperInfo"));
    QVector<QVector<QString>> rows;
    for (const RuleTemperResult& r : results_)
        rows.append({r.title, unit.temper(r.max), unit.temper(r.avg), unit.temper(r.min)});
    html += table(word, {tr("TemperRule"), tr("Max Temp"), tr("AVG Temp"), tr("Min Temp")}, rows);

    if (grid_.shown) {
        html += heading(tr("Grid thermal info"));
        html += table(word, {tr("X position"), tr("Y position"), tr("Temperature")},
                      {{QString::number(grid_.x), QString::number(grid_.y), unit.temper(grid_.temperature)}});
    }

    // A picture without its global block or its rules still gets a whole
    // document: the section keeps its heading and has no table.
    html += heading(tr("Global Param"));
    if (const auto& g = param.globalParam) {
        QVector<QString> header{tr("Emissivity"), tr("Distance")};
        QVector<QString> values{twoDecimals(g->emissivity), unit.distance(g->distance)};
        if (param.humidity) {
            header << tr("Humidity");
            values << QString::number(g->humidity) + "%";
        }
        if (param.environmentTemper) {
            header << tr("EnvironmentTemper");
            values << unit.temper(g->ambientTemp);
        }
        if (param.reflexTemper) {
            header << tr("ReflexTemper");
            values << unit.temper(g->reflectedTemp);
        }
        html += table(word, header, {values});
    }

    html += heading(tr("Rule Param"));
    if (param.rules) {
        rows.clear();
        for (const PicRuleConfig& rule : *param.rules)
            rows.append(QVector<QString>{ruleName(rule)} + measuredWith(rule, param.globalParam, unit) +
                        QVector<QString>{rule.bLocalEnable ? tr("Enable") : tr("Disabled")});
        html += table(word, {tr("TemperRule"), tr("Emissivity"), tr("ReflexTemper"), tr("Distance"), tr("Rule Enable")},
                      rows);
    }

    // The note is read up to its first zero byte.
    if (param.textNote) {
        const QByteArray& note = param.textNoteBuffer;
        html += heading(tr("TextNote"));
        html += word.paragraph(QString::fromUtf8(note.constData(), int(strnlen(note.constData(), size_t(note.size())))),
                               16, false, Qt::AlignLeft);
    }

    return html + word.endLine(kReportColour) + "</div></html>";
}

QString QReportExport::pdfHtml(const QString& html)
{
    // Qt's rich text reads a pixel font size only as a whole number and
    // drops "21.3px" altogether; the ".doc" keeps the fractions, which word
    // processors read.
    static const QRegularExpression size(QStringLiteral("font-size:(\\d+\\.\\d+)px"));
    QString out;
    int from = 0;
    QRegularExpressionMatchIterator it = size.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += html.midRef(from, m.capturedStart(1) - from);
        out += QString::number(qRound(m.captured(1).toDouble()));
        from = m.capturedEnd(1);
    }
    return out + html.midRef(from);
}

int QReportExport::writeReport(AtomicFileWriter& file, int format, const QString& html)
{
    if (format == 0) return file.write(html.toUtf8() + '\n');
    if (format != 1) return AtomicFileWriter::kNotWritten;
    // The printer says nothing of a disk that fills up under it: what it
    // wrote is judged by its bytes.
    const auto print = [&html](const QString& temporaryPath) {
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(10, 20, 10, 20), QPageLayout::Millimeter);
        printer.setOutputFileName(temporaryPath);
        QTextDocument document;
        document.setHtml(pdfHtml(html));
        // print() adds 2 cm of its own on every side of a document not yet
        // laid out in pages: lay it out on the printer's page, inside its
        // margins.
        document.setPageSize(printer.pageRect(QPrinter::DevicePixel).size());
        QTextFrameFormat root = document.rootFrame()->frameFormat();
        root.setMargin(0);
        document.rootFrame()->setFrameFormat(root);
        document.print(&printer);
        return printer.printerState() != QPrinter::Error;
    };
    return file.produce(print, &PdfFileCheck::isWhole);
}

namespace {

bool writeReportFile(const QString& path, int format, const QString& html)
{
    AtomicFileWriter file(path);
    return QReportExport::writeReport(file, format, html) == 0 && file.commit() == 0;
}

QByteArray bmpBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "BMP") ? bytes : QByteArray();
}

}  // namespace

bool QReportExport::writeDocFile(const QString& path, const QString& html)
{
    return writeReportFile(path, 0, html);
}

bool QReportExport::writePdfFile(const QString& path, const QString& html)
{
    return writeReportFile(path, 1, html);
}

ReportFailure QReportExport::exportReport(const ST_ReportParam& param, int* error)
{
    // A replacement a crash cut short is undone from its journal beside the
    // report before the picture's folder is cleaned of its old copies.
    UnfinishedFiles::cleanFolder(QFileInfo(param.outPath).absolutePath());
    // The new picture waits under its temporary name, from where the PDF
    // takes it, until the report is whole.
    AtomicFileWriter picture(param.resDir + "/IR.bmp");
    const bool newPicture = !param.picture.isNull();
    if (newPicture) {
        const QByteArray bmp = bmpBytes(param.picture);
        if (bmp.isEmpty() || picture.write(bmp) != 0) {
            *error = picture.error();
            return ReportFailure::Picture;
        }
    }
    const QString html = newPicture ? buildReportHtml(param, picture.temporaryPath()) : buildReportHtml(param);
    AtomicFileWriter report(param.outPath);
    if (writeReport(report, param.format, html) != 0) {
        *error = report.error();
        return ReportFailure::Report;
    }
    // The picture and the report take their names as one: an earlier report
    // goes on showing its own picture, or the new one its new picture.
    QVector<AtomicFileWriter*> files;
    if (newPicture) files.append(&picture);
    files.append(&report);
    int failed = -1;
    if (AtomicFileWriter::commitTogether(files, error, &failed) != 0)
        return files.value(failed) == &picture ? ReportFailure::Picture : ReportFailure::Report;
    return ReportFailure::None;
}

void QReportExport::setReportExportSlots(const ST_ReportParam& param)
{
    int error = 0;
    const ReportFailure failure = exportReport(param, &error);
    if (failure != ReportFailure::None) FolderCheck::removeEmpty(param.madeFolders);
    emit sendReportExportResultSignals(failure == ReportFailure::None, failure, error);
}
