// The report document built from a request (every text escaped, skipped
// tables, closing tags, UTF-8), the two writers, the check of a written PDF,
// the worker on its thread, and the worker when a file it writes fails.
#include <gtest/gtest.h>

#include "picture/QHtmlWord.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QThread>
#include <QUrl>

#include <sys/wait.h>
#include <unistd.h>

#include "CrashRow.h"
#include "LeftoverFiles.h"
#include "ReportTestSupport.h"
#include "WriterRow.h"
#include "ScratchDir.h"
#include "core/AppHelpers.h"
#include "core/UnfinishedFiles.h"
#include "picture/PdfFileCheck.h"

namespace {

using reporttest::kAuthor;
using reporttest::kRuleName;
using reporttest::kTitle;

// The document's last line, in the report block's colour, and its close.
const QString kEnd = QHtmlWord().endLine("#F2F2F2") + "</div></html>";

// Opening tag shared by every table in the report. The tests compare against it character for
// character, so any change to the builder's table style must be made here too.
const QString kTable =
    "<table style=\"border:1px solid black;font-size:16px;border-collapse:collapse;\" width=\"100%\">";

// Header cell in the builder's style. t goes in unchanged, so callers pass text already escaped
// when they look for escaped output, as in td("R&lt;1&gt;...").
QString th(const QString& t)
{
    return "<th style=\"border:1px solid black;background-color:#D8D8D8;text-align:left\">" + t + "</th>";
}
// Body cell in the builder's style; as with th, its text is inserted as given.
QString td(const QString& t)
{
    return "<td style=\"border:1px solid black;\">" + t + "</td>";
}
// Section heading paragraph. The page-break-after:avoid rule asks the printer not to separate a
// heading from the table that follows it.
QString heading(const QString& t)
{
    return "<p align=\"left\" style=\"font-size:21.3px;font-weight:bold;page-break-after:avoid\">" + t + "</p>";
}

// Format 0 asks for a document and 1 for a PDF. Any other value is handled as the worker-thread
// test expects for 7: no file is written.
ST_ReportParam request(const QString& resDir, int format = 0)
{
    return reporttest::sampleRequest(resDir, format);
}

// Each test gets a fresh scratch folder and worker. The folder is not made here, so Res/IR.bmp is
// absent unless a test saves it, and the builder then writes height="0" for the picture.
class ReportDocumentTest : public ::testing::Test {
protected:
    QString resDir() const { return QString::fromStdString(dir_.path()) + "/Res"; }
    // Results and grid info set on worker_ beforehand go into the built document alongside the
    // request.
    QString build(const ST_ReportParam& p) { return worker_.buildReportHtml(p); }

    fixtures::ScratchDir dir_;
    QReportExport worker_;
};

// Pins the whole document: a cover table, then the report block that starts a new page. That block
// holds the picture, temperature results, grid point, global parameters and rule parameters, then
// kEnd. sampleRule takes emissivity, distance, then reflected temperature (0.95, 2.0, 22.5), but
// the row shows emissivity, reflected temperature, distance: 0.95, 22.5, 2.0Meter. Grid info
// {true, 33.3, 12, 7} becomes the cells 12, 7, 33.3.
TEST_F(ReportDocumentTest, WholeDocumentPiecesInOrder)
{
    worker_.setResults({reporttest::sampleResult("P1", 40.0f, 30.0f, 20.0f)});
    worker_.setGridInfo({true, 33.3f, 12, 7});
    ST_ReportParam p = request(resDir());
    p.title = "T";
    p.author = "A";
    p.rules = QVector<PicRuleConfig>{reporttest::sampleRule("P1", 0.95f, 2.0f, 22.5f, true)};
    // c is the temperature symbol of the request's default unit, appended to every temperature
    // cell.
    const QString c = QString(QChar(0x2103));

    const QString expected =
        "<html><head><meta charset=\"UTF-8\"></head><table width=\"100%\"><tr><td>"
        "<div align=\"center\" style=\"font-size:26.7px\"><br><br><br><br><br><br><br><br></div>"
        "<p align=\"center\" style=\"font-size:26.7px;font-weight:normal\">T</p>"
        "<p align=\"center\" style=\"font-size:26.7px;font-weight:normal\">A</p>"
        "<p align=\"center\" style=\"font-size:26.7px;font-weight:normal\">ReportTime" +
        QString(QChar(0xFF1A)) + GetCurTimeString("yyyy.MM.dd") + "</p>" +
        "<div align=\"center\" style=\"font-size:26.7px\">" + QString("<br>").repeated(14) + "</div>" +
        "</td></tr></table><div style=\"background-color:#F2F2F2\">" +
        "<p align=\"center\" style=\"font-size:40.0px;font-weight:bold;page-break-before:always;"
        "page-break-after:avoid\">TestReport</p>" + kTable +
        "<tr><td style=\"border:1px solid black;\"><div align=\"center\"><img src=\"Res/IR.bmp\" width=\"500\" "
        "height=\"0\"/></div></td></tr></table>" +
        heading("TemperInfo") + kTable + "<thead><tr>" + th("TemperRule") + th("Max Temp") + th("AVG Temp") +
        th("Min Temp") + "</tr></thead><tr>" + td("P1") + td("40.0" + c) + td("30.0" + c) + td("20.0" + c) + "</tr></table>" +
        heading("Grid thermal info") + kTable + "<thead><tr>" + th("X position") + th("Y position") +
        th("Temperature") + "</tr></thead><tr>" + td("12") + td("7") + td("33.3" + c) + "</tr></table>" + heading("Global Param") + kTable +
        "<thead><tr>" + th("Emissivity") + th("Distance") + th("Humidity") + th("EnvironmentTemper") +
        th("ReflexTemper") + "</tr></thead><tr>" + td("0.97") + td("1.0Meter") + td("45%") + td("25.0" + c) + td("20.0" + c) + "</tr></table>" +
        heading("Rule Param") + kTable + "<thead><tr>" + th("TemperRule") + th("Emissivity") +
        th("ReflexTemper") + th("Distance") + th("Rule Enable") + "</tr></thead><tr>" + td("P1") + td("0.95") + td("22.5" + c) + td("2.0Meter") +
        td("Enable") + "</tr></table>" + kEnd;
    EXPECT_EQ(build(p).toStdString(), expected.toStdString());
}

// The sample request's title, author and rule name contain markup characters. Each must appear
// only in escaped form, and so must a result named "<i>". An apostrophe is left as it is, as
// "O'Neil" shows.
TEST_F(ReportDocumentTest, TitleAuthorAndRuleNamesStayText)
{
    worker_.setResults({reporttest::sampleResult("<i>", 0, 0, 0)});
    const QString html = build(request(resDir()));
    EXPECT_TRUE(html.contains("Plant &lt;A&gt; &amp; &quot;B&quot;"));
    EXPECT_TRUE(html.contains("O'Neil &amp; &lt;Co&gt;"));
    EXPECT_TRUE(html.contains(td("R&lt;1&gt;&amp;&quot;a&quot;")));
    EXPECT_TRUE(html.contains(td("&lt;i&gt;")));
    // Checks the whole document, so no unescaped copy survives anywhere, not only in the expected
    // cells.
    for (const char* raw : {"<A>", "<Co>", "<1>", "<i>", "\"B\""}) EXPECT_FALSE(html.contains(raw)) << raw;
}

// A missing global or rule block drops only its table. Its heading stays, and the document still
// closes with kEnd.
TEST_F(ReportDocumentTest, MissingTablesAreSkippedAndTheDocumentCloses)
{
    const struct {
        bool global;
        bool rules;
    } cases[] = {{false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "global " << c.global << " rules " << c.rules);
        ST_ReportParam p = request(resDir());
        if (!c.global) p.globalParam.reset();
        if (!c.rules) p.rules.reset();
        const QString html = build(p);
        EXPECT_TRUE(html.endsWith(kEnd));
        EXPECT_EQ(html.contains(th("Humidity")), c.global);
        EXPECT_EQ(html.contains(th("Rule Enable")), c.rules);
        if (!c.global) {
            // Without global parameters, the Global Param heading is followed directly by the Rule
            // Param heading, with no table between them.
            EXPECT_TRUE(html.contains(heading("Global Param") + heading("Rule Param")));
        }
        if (!c.rules) {
            // Without rules, the Rule Param heading is the last thing before kEnd, since the
            // sample request has no text note.
            EXPECT_TRUE(html.endsWith(heading("Rule Param") + kEnd));
        }
    }
}

// With no results, the temperature table has its header row and no body row. A grid flag of false
// drops the whole grid section even though it carries values.
TEST_F(ReportDocumentTest, NoResultsGiveTheHeaderRowAloneAndGridOffNoSection)
{
    worker_.setGridInfo({false, 50.0f, 3, 4});
    const QString html = build(request(resDir()));
    EXPECT_TRUE(html.contains(th("Min Temp") + "</tr></thead></table>"));
    EXPECT_FALSE(html.contains("Grid thermal info"));
}

// Results are given in degrees Celsius and converted by the request's unit when the document is
// built. 25 becomes 77.0 in unit 1 and 298.2 in unit 2 (25 + 273.15, to one decimal). 37 becomes
// 98.6 and 310.2. The sample distance of 1.0 metre becomes 3.3 in feet (1 / 0.3048 = 3.28).
TEST_F(ReportDocumentTest, UnitsOfTheRequest)
{
    worker_.setResults({reporttest::sampleResult("P1", 25.0f, 37.0f, 0)});
    const struct {
        int temperUnit;
        const char* symbol;
        int distanceUnit;
        const char* distanceText;
        const char* max;
        const char* avg;
        const char* distance;
    } cases[] = {{1, "\u2109", 1, "Feet", "77.0\u2109", "98.6\u2109", "3.3Feet"},
                 {2, "K", 0, "Meter", "298.2K", "310.2K", "1.0Meter"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.max);
        ST_ReportParam p = request(resDir());
        p.temperUnit = c.temperUnit;
        p.temperSymbol = QString::fromUtf8(c.symbol);
        p.distanceUnit = c.distanceUnit;
        p.distanceText = c.distanceText;
        const QString html = build(p);
        EXPECT_TRUE(html.contains(td(QString::fromUtf8(c.max)))) << html.toStdString();
        EXPECT_TRUE(html.contains(td(QString::fromUtf8(c.avg))));
        EXPECT_TRUE(html.contains(td(c.distance)));
    }
}

// The note section closes the report: its heading and the note, decoded as
// UTF-8 up to the buffer's first zero byte and kept as text.
TEST_F(ReportDocumentTest, TextNoteSectionFromTheBufferUpToItsFirstZero)
{
    // 341 copies of a three-byte UTF-8 sequence give 1023 bytes, all made of whole sequences.
    std::string full;
    for (int i = 0; i < 341; ++i) full += "\xE2\x82\xAC";  // 1023 bytes
    const struct {
        bool flag;
        std::string bytes;  // the buffer's start, zero-filled to its size
        std::string shown;  // the paragraph's text; none: no section
    } cases[] = {
        {true, "roof <north> & \"side\"", "roof &lt;north&gt; &amp; &quot;side&quot;"},
        {true, "\xE5\x8C\x97\xE4\xBE\xA7\xE5\xB1\x8B\xE9\xA1\xB6", "\xE5\x8C\x97\xE4\xBE\xA7\xE5\xB1\x8B\xE9\xA1\xB6"},
        {true, full, full},
        {true, std::string("ab\0cd", 5), "ab"},
        {true, "", ""},
        {false, "roof", {}},
    };
    // Cases: markup is escaped, multi-byte text is kept, the longest note is kept whole, text
    // after a zero byte is dropped, and an empty note still gives the heading and an empty
    // paragraph. With the flag off there is no section, even when the buffer holds text.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes.size() << " bytes, flag " << c.flag);
        ST_ReportParam p = request(resDir());
        p.textNote = c.flag;
        p.textNoteBuffer = QByteArray(ST_ReportParam::kTextNoteBufferSize, '\0');
        // std::copy does not check bounds, so each case's bytes must fit in kTextNoteBufferSize.
        std::copy(c.bytes.begin(), c.bytes.end(), p.textNoteBuffer.begin());
        const QString html = build(p);
        const QString rules = th("Rule Enable") + "</tr>";
        ASSERT_TRUE(html.contains(rules));
        // Everything after the rule table's close; 8 is the length of "</table>". With the flag
        // off, nothing but kEnd may follow.
        const QString tail = html.mid(html.indexOf("</table>", html.indexOf(rules)) + 8);
        const QString expected = c.flag ? heading("TextNote") +
                                              "<p align=\"left\" style=\"font-size:21.3px;font-weight:normal\">" +
                                              QString::fromStdString(c.shown) + "</p>" + kEnd
                                        : kEnd;
        EXPECT_EQ(tail.toStdString(), expected.toStdString());
    }
}

// A rule is measured with its own emissivity, reflected temperature and
// distance only while they are switched on; otherwise with the picture's
// global ones, and its row says so.
TEST_F(ReportDocumentTest, RuleRowsShowTheParametersTheRuleWasMeasuredWith)
{
    // With the rule's own values on, the row shows them and Enable. With them off, it shows the
    // global 0.97, 20.0 and 1.0Meter and Disabled. With no global block either, the three cells
    // are empty.
    const struct {
        bool own;
        bool global;
        const char* cells;  // emissivity, reflected temperature, distance, enable
    } cases[] = {
        {true, true, "0.95|22.5\u2103|2.0Meter|Enable"},
        {false, true, "0.97|20.0\u2103|1.0Meter|Disabled"},
        {false, false, "|||Disabled"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.cells);
        ST_ReportParam p = request(resDir());
        p.rules = QVector<PicRuleConfig>{reporttest::sampleRule("R", 0.95f, 2.0f, 22.5f, k.own)};
        if (!k.global) p.globalParam.reset();
        QString row = "<tr>" + td("R");
        for (const QString& cell : QString::fromUtf8(k.cells).split('|')) row += td(cell);
        // The trailing "</tr></table>" makes the row the table's last row, not just any row.
        EXPECT_TRUE(build(p).contains(row + "</tr></table>")) << build(p).toStdString();
    }
}

// With the humidity and reflected-temperature flags off, both the header cell and the body cell of
// each column go. The rest keep their order: emissivity, distance, environment temperature.
TEST_F(ReportDocumentTest, HumidityAndTemperatureRowsFollowTheirFlags)
{
    ST_ReportParam p = request(resDir());
    p.humidity = false;
    p.reflexTemper = false;
    const QString html = build(p);
    EXPECT_TRUE(html.contains("<tr>" + th("Emissivity") + th("Distance") + th("EnvironmentTemper") + "</tr></thead><tr>" +
                              td("0.97") + td("1.0Meter") + td("25.0" + QString(QChar(0x2103))) + "</tr>"));
}

// A saved picture gives height 375 at width 500, where an absent one gives 0. The document refers
// to it by the relative path Res/IR.bmp wherever the folder is. The PDF copy uses an absolute file
// URL, percent-encoded and then HTML-escaped.
TEST_F(ReportDocumentTest, PictureSourceAndHeightByFormat)
{
    // A folder name that needs escaping in a URL and in HTML.
    const QString res = QString::fromStdString(dir_.path()) + "/a &b\"c/Res";
    ASSERT_TRUE(QDir().mkpath(res));
    ASSERT_TRUE(reporttest::samplePicture().save(res + "/IR.bmp"));

    const QString doc = build(request(res, 0));
    EXPECT_TRUE(doc.contains("<img src=\"Res/IR.bmp\" width=\"500\" height=\"375\"/>"));

    const QString pdf = build(request(res, 1));
    const QString url = QUrl::fromLocalFile(res + "/IR.bmp").toString(QUrl::FullyEncoded);
    EXPECT_TRUE(url.startsWith("file:///"));
    EXPECT_TRUE(pdf.contains("<img src=\"" + url.toHtmlEscaped() + "\" width=\"500\" height=\"375\"/>"))
        << pdf.toStdString();
    // The folder's raw quote appears nowhere, because URL encoding has already replaced it before
    // the HTML escape.
    EXPECT_FALSE(pdf.contains("b\"c"));
}

// The file's bytes are read back rather than a QString, so the check covers the encoding the
// writer actually used. A title of non-ASCII characters must appear as its UTF-8 bytes, and the
// file ends with a newline after </html>.
TEST_F(ReportDocumentTest, DocFileIsUtf8AsItsHeadSays)
{
    ST_ReportParam p = request(resDir());
    p.title = QString::fromUtf8("报告标题\xEF\xBC\x9A热像");
    const QString path = QString::fromStdString(dir_.file("r.doc"));
    ASSERT_TRUE(QReportExport::writeDocFile(path, build(p)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("<html><head><meta charset=\"UTF-8\"></head>"));
    EXPECT_TRUE(bytes.contains(p.title.toUtf8()));
    EXPECT_TRUE(bytes.endsWith("</html>\n"));
}

// Neither writer creates missing folders. Both return false, and the PDF writer leaves no file. A
// written PDF starts with the %PDF- signature.
TEST_F(ReportDocumentTest, WritersFailWithoutTheirFolder)
{
    const QString missing = QString::fromStdString(dir_.path()) + "/no/such/folder";
    EXPECT_FALSE(QReportExport::writeDocFile(missing + "/r.doc", "<html></html>"));
    EXPECT_FALSE(QReportExport::writePdfFile(missing + "/r.pdf", "<html></html>"));
    EXPECT_FALSE(QFile::exists(missing + "/r.pdf"));
    const QString pdf = QString::fromStdString(dir_.file("r.pdf"));
    EXPECT_TRUE(QReportExport::writePdfFile(pdf, "<html><p>x</p></html>"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

// The printer's copy differs only in whole pixel sizes; the page breaks and
// the table heads are the document's own, the same for both formats.
TEST(ReportPdfHtml, PixelSizesRoundedTheRestAsItIs)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"<p style=\"font-size:21.3px;font-weight:bold\">21.3px</p>", "<p style=\"font-size:21px;font-weight:bold\">21.3px</p>"},
        {"<div style=\"font-size:26.7px\"></div><p style=\"font-size:40.0px\">", "<div style=\"font-size:27px\"></div><p style=\"font-size:40px\">"},
        {"<table style=\"font-size:16px;\">", "<table style=\"font-size:16px;\">"},
        {"<p style=\"font-size:40.0px;page-break-before:always;page-break-after:avoid\">",
         "<p style=\"font-size:40px;page-break-before:always;page-break-after:avoid\">"},
        {"", ""},
        {"<table><thead><tr><th style=\"a\">X</th></tr></thead><tr><td>1</td></tr></table>",
         "<table><thead><tr><th style=\"a\">X</th></tr></thead><tr><td>1</td></tr></table>"},
    };
    for (const auto& c : cases) EXPECT_EQ(QReportExport::pdfHtml(c.in).toStdString(), c.out);
}

// A PDF as the printer wrote it, and the same bytes as a disk that filled up
// or a damaged copy leaves them: only the whole file passes.
TEST(ReportPdfCheck, OnlyAWholeFileIsTakenForAPdf)
{
    // The picture is saved first so the PDF embeds it, which gives a file over 20000 bytes, large
    // enough for a cut at half or a 4096-byte hole at a third to fall inside it.
    fixtures::ScratchDir dir;
    const QString res = QString::fromStdString(dir.path()) + "/Res";
    ASSERT_TRUE(QDir().mkpath(res));
    ASSERT_TRUE(reporttest::samplePicture().save(res + "/IR.bmp"));
    QReportExport worker;
    const QString path = QString::fromStdString(dir.file("r.pdf"));
    ASSERT_TRUE(QReportExport::writePdfFile(path, worker.buildReportHtml(request(res, 1))));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    ASSERT_GT(pdf.size(), 20000);
    // Offset of the xref keyword, one past the newline before it. This is the number that the
    // startxref line must hold.
    const int table = pdf.lastIndexOf("\nxref\n") + 1;
    const int third = pdf.size() / 3;
    QByteArray offByOne = pdf;
    // Rewrites only the startxref value, so the file is complete but its table offset is one byte
    // wrong.
    offByOne.replace("startxref\n" + QByteArray::number(table), "startxref\n" + QByteArray::number(table + 1));

    const struct {
        const char* what;
        QByteArray bytes;
        bool whole;
    } cases[] = {
        {"as written", pdf, true},
        {"with one more line end", pdf + "\n", true},
        {"cut at half", pdf.left(pdf.size() / 2), false},
        {"cut before its %%EOF", pdf.left(pdf.size() - 6), false},
        {"a block missing in the middle", pdf.left(third) + pdf.mid(third + 4096), false},
        {"a block missing before its table", pdf.left(table - 200) + pdf.mid(table - 100), false},
        {"its table's offset off by one", offByOne, false},
        {"bytes after its end", pdf + "x", false},
        {"another kind of file", "%!PS" + pdf.mid(4), false},
        {"empty", QByteArray(), false},
    };
    // One trailing newline is still accepted; one trailing "x" is not. Replacing the first four
    // bytes, the %PDF signature, is also rejected.
    for (const auto& c : cases) EXPECT_EQ(PdfFileCheck::isWhole(c.bytes), c.whole) << c.what;
}

// The worker while one file it writes fails, as on a disk that fills up
// part-way: nothing of the new report stays (no report, no picture, no
// temporary file, none of the folders made for it), an earlier report and
// its picture stay as they were, and the answer names the part that failed.
TEST(ReportWriteFailure, NothingOfTheReportStaysAndAnEarlierOneIsKept)
{
    using reporttest::FileFault;
    // FileFault names a file and whether its write is cut short or its rename fails. The expected
    // failure tells the report from the picture.
    const struct {
        const char* what;
        int format;
        FileFault fault;
        ReportFailure failure;
    } cases[] = {
        {"the .doc cut short", 0, {"A1.doc", true, false}, ReportFailure::Report},
        {"the PDF cut short", 1, {"A1.pdf", true, false}, ReportFailure::Report},
        {"the .doc not renamed", 0, {"A1.doc", false, true}, ReportFailure::Report},
        {"the PDF not renamed", 1, {"A1.pdf", false, true}, ReportFailure::Report},
        {"the picture cut short", 1, {"IR.bmp", true, false}, ReportFailure::Picture},
        {"the picture not renamed", 0, {"IR.bmp", false, true}, ReportFailure::Picture},
        {"nothing fails", 1, {}, ReportFailure::None},
    };
    // The probe sees every step of the atomic writer, and the test's fileFault decides whether
    // that step fails. The probe is removed at the end.
    AtomicFileWriter::setStepProbe(&reporttest::fileFaultProbe);
    fixtures::ScratchDir dir;
    QReportExport worker;
    QVector<QPair<bool, ReportFailure>> answers;
    // The worker lives on this thread, so the signal is delivered directly and answers is filled
    // before setReportExportSlots returns.
    QObject::connect(&worker, &QReportExport::sendReportExportResultSignals,
                     [&answers](bool ok, ReportFailure failure) { answers.append({ok, failure}); });
    int n = 0;
    for (const auto& c : cases) {
        // Each case runs twice: once with folders made for this export, and once over an earlier
        // report's files.
        for (const bool earlier : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (earlier ? ", over an earlier report" : ""));
            // A numbered root per run keeps one run's files out of the next run's listing.
            const QString root = QString::fromStdString(dir.path()) + "/" + QString::number(n++);
            const QString name = c.format == 1 ? "A1.pdf" : "A1.doc";
            const QString reportDir = root + "/" + name;
            // The folders as the dialog leaves them: made for this export, or
            // those of an earlier report with its files.
            ASSERT_TRUE(QDir().mkpath(reportDir + "/Res"));
            ST_ReportParam p = request(reportDir + "/Res", c.format);
            p.outPath = reportDir + "/" + name;
            p.picture = reporttest::samplePicture();
            // The entries a kept or finished report leaves under root: the report folder, the
            // report, Res and the picture.
            const QStringList before{name, name + "/" + name, name + "/Res", name + "/Res/IR.bmp"};
            if (earlier) {
                for (const QString& f : {before[1], before[3]}) {
                    QFile old(root + "/" + f);
                    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("earlier " + f.toUtf8()) > 0);
                }
            } else {
                // Only folders listed here were made for this export, so only these may be removed
                // on failure. With an earlier report nothing is listed, and its folders stay.
                p.madeFolders = QStringList{reportDir, reportDir + "/Res"};
            }
            // The fault applies only during this one export. It is cleared right after so the next
            // run's writes succeed.
            reporttest::fileFault() = c.fault;
            answers.clear();
            worker.setReportExportSlots(p);
            reporttest::fileFault() = FileFault();

            ASSERT_EQ(answers.size(), 1);
            EXPECT_EQ(answers[0].first, c.failure == ReportFailure::None);
            EXPECT_EQ(answers[0].second, c.failure);
            // On failure without an earlier report, nothing at all remains under root, not even
            // the report folder.
            EXPECT_EQ(reporttest::entriesBelow(root), earlier || c.failure == ReportFailure::None ? before : QStringList());
            if (c.failure == ReportFailure::None) {
                EXPECT_TRUE(reporttest::isSamplePicture(reportDir + "/Res/IR.bmp"));
            } else if (earlier) {
                for (const QString& f : {before[1], before[3]}) {
                    QFile old(root + "/" + f);
                    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
                    EXPECT_EQ(old.readAll(), "earlier " + f.toUtf8());
                }
            }
        }
    }
    AtomicFileWriter::setStepProbe(nullptr);
}

namespace {

// An unreadable or missing file gives an empty array, which compares equal to an empty file.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Report A1 made, the palette changed, A1 made again over it and the
// program killed at each step of the replacement: once the next run's
// clean-up has been through the report's folder, the report and its picture
// are both the old ones or both the new ones, and no unfinished file stays.
TEST(ReportReplacedByACrash, TheReportAndItsPictureStayAPair)
{
    // For each format, step n is the file step at which the replacing export is killed. Each n
    // gets its own folder, and the loop stops at the first n at which the export runs to its end.
    fixtures::ScratchDir dir;
    QReportExport worker;
    QImage changed = reporttest::samplePicture();
    changed.invertPixels();
    for (const int format : {0, 1}) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE(testing::Message() << "format " << format << ", killed at step " << n);
            const QString name = format == 1 ? "A1.pdf" : "A1.doc";
            const QString reportDir =
                QString::fromStdString(dir.path()) + QStringLiteral("/%1 %2/").arg(format).arg(n) + name;
            ASSERT_TRUE(QDir().mkpath(reportDir + "/Res"));
            ST_ReportParam p = request(reportDir + "/Res", format);
            p.outPath = reportDir + "/" + name;
            p.picture = reporttest::samplePicture();
            QSignalSpy answers(&worker, &QReportExport::sendReportExportResultSignals);
            // The first export writes the old pair, and its bytes are kept for comparison.
            worker.setReportExportSlots(p);
            ASSERT_EQ(answers.size(), 1);
            ASSERT_TRUE(answers[0][0].toBool());
            const QByteArray oldReport = bytesOf(p.outPath), oldPicture = bytesOf(reportDir + "/Res/IR.bmp");
            // The palette changed, and with it the report's own words.
            p.picture = changed;
            // The title changes too, so the new report differs from the old one in its own bytes.
            p.title += " (ironbow)";

            // Marks the run that is about to be killed as a fresh program run. The second call
            // below does the same for the clean-up run, as the next program start would.
            UnfinishedFiles::startNewRun();
            // status is kKilledAtStep when the export reached step n and was killed there;
            // otherwise it is the outcome of the export finishing.
            const int status = leftovers::runKilledAtStep(n, [&] {
                worker.setReportExportSlots(p);
                return answers.size() == 2 && answers[1][0].toBool();
            });
            const bool killed = status == leftovers::kKilledAtStep;
            if (!killed) {
                ASSERT_EQ(status, 0);
            }

            // The next run, as the next export into this folder starts.
            UnfinishedFiles::startNewRun();
            UnfinishedFiles::cleanFolder(reportDir);
            UnfinishedFiles::cleanFolder(reportDir + "/Res");
            // After the clean-up, report and picture must agree: both old or both new, and only
            // the three expected entries may remain.
            const bool oldReportKept = bytesOf(p.outPath) == oldReport;
            const bool oldPictureKept = bytesOf(reportDir + "/Res/IR.bmp") == oldPicture;
            EXPECT_EQ(oldReportKept, oldPictureKept);
            EXPECT_EQ(reporttest::isSamplePicture(reportDir + "/Res/IR.bmp"), oldPictureKept);
            EXPECT_EQ(reporttest::entriesBelow(reportDir), (QStringList{name, "Res", "Res/IR.bmp"}));
            if (!killed) {
                EXPECT_FALSE(oldReportKept) << "the replacement finished";
                // The run at step 9 is the first not killed, so the replacement takes the eight
                // steps the message counts.
                EXPECT_EQ(n, 9) << "two old copies, the journal, two renames, the journal gone, two copies gone";
                break;
            }
            // Bounds the loop if the export never finishes.
            ASSERT_LT(n, 20);
        }
    }
}

// The report's crash rows: each site's own function killed just before each
// of its file calls in turn (every write, flush, close and rename of the
// report, of its picture and of their journal), then the clean-up of the
// report's folders as at the next start. A report and its picture are the
// old pair or the new one; a report written alone is the old file or the
// whole new one; nothing else is left.
struct ReportSite {
    // Name of the crash row. It must match an entry in CRASH_ROWS, or caseOf returns null.
    const char* site;
    QVector<int> formats;  // 0 a document, 1 a PDF
    bool pair;             // the worker's export of the report with its picture; else the report alone
};

// The document and PDF halves of writeReport are separate sites, so each lists only its own
// format.
const ReportSite kReportSites[] = {
    {"AtomicFileWriter__QReportExport__exportReport", {0, 1}, true},
    {"AtomicFileWriter__QReportExport__writeReport", {0}, true},
    {"pdf__QReportExport__writeReport", {1}, true},
    {"AtomicFileWriter__QReportExport__writeReportFile", {0, 1}, false},
};

CRASH_ROW_FIXTURE(ReportCrashRow, ::testing::Test);

TEST_P(ReportCrashRow, KilledAtEachFileCallLeavesTheOldReportOrTheWholeNewOne)
{
    // Looks up this row's site by name. Null means CRASH_ROWS names a row this table lacks.
    const ReportSite* site = crashrow::caseOf(kReportSites, GetParam().site);
    ASSERT_NE(site, nullptr);
    fixtures::ScratchDir dir;
    QReportExport worker;
    QImage changed = reporttest::samplePicture();
    changed.invertPixels();
    for (const int format : site->formats) {
        SCOPED_TRACE(format == 1 ? "pdf" : "doc");
        const QString name = format == 1 ? "A1.pdf" : "A1.doc";
        const QString reportDir = QString::fromStdString(dir.path()) + QStringLiteral("/%1/").arg(format) + name;
        ASSERT_TRUE(QDir().mkpath(reportDir + "/Res"));
        ST_ReportParam p = request(reportDir + "/Res", format);
        p.outPath = reportDir + "/" + name;
        p.picture = reporttest::samplePicture();
        // The old report, then the new one as the site writes it.
        const auto write = [&] {
            if (!site->pair) {
                const QString html =
                    "<html><body><h1>" + p.title + "</h1><p>" + QString(20000, QChar('r')) + "</p></body></html>";
                return format == 1 ? QReportExport::writePdfFile(p.outPath, html)
                                   : QReportExport::writeDocFile(p.outPath, html);
            }
            QSignalSpy answers(&worker, &QReportExport::sendReportExportResultSignals);
            worker.setReportExportSlots(p);
            return answers.size() == 1 && answers[0][0].toBool();
        };
        ASSERT_TRUE(write());
        const QByteArray oldReport = bytesOf(p.outPath), oldPicture = bytesOf(reportDir + "/Res/IR.bmp");
        p.picture = changed;
        p.title += " (ironbow)";
        // What the site writes the second time, when nothing stops it, is
        // read back once it is there.
        const auto isNewReport = [&](const QByteArray& bytes) {
            return bytes != oldReport && (format == 1 ? PdfFileCheck::isWhole(bytes) : bytes.endsWith("</html>\n"));
        };
        const QStringList entries{name, "Res", "Res/IR.bmp"};
        const int runs = crashrow::killedAtEachCall(
            reportDir,
            [&] {
                // Restores the old pair before each run, so every killed step starts from the same
                // files.
                ASSERT_TRUE(crashrow::put(p.outPath, oldReport));
                ASSERT_TRUE(crashrow::put(reportDir + "/Res/IR.bmp", oldPicture));
            },
            [&] { ::_exit(write() ? 0 : 1); }, crashrow::cleaningFolders({reportDir, reportDir + "/Res"}),
            [&](int, bool killed) {
                const crashrow::Left report = crashrow::expectOldOrNew(p.outPath, oldReport, isNewReport, killed);
                if (site->pair) {
                    const bool oldPictureKept = bytesOf(reportDir + "/Res/IR.bmp") == oldPicture;
                    // For a pair, the picture is old exactly when the report is old.
                    EXPECT_EQ(report == crashrow::Left::kOld, oldPictureKept) << "the report and its picture a pair";
                }
                EXPECT_EQ(reporttest::entriesBelow(reportDir), entries) << "nothing else";
            });
        // More than three runs shows the site made several file calls that could each be killed.
        EXPECT_GT(runs, 3);
    }
}

// Registers one parameter per site. Each name must match an entry in kReportSites.
CRASH_ROWS(ReportCrashRow, {"AtomicFileWriter__QReportExport__exportReport"},
           {"AtomicFileWriter__QReportExport__writeReport"}, {"pdf__QReportExport__writeReport"},
           {"AtomicFileWriter__QReportExport__writeReportFile"});

// The worker on a thread of its own, driven like the dialog drives it.
TEST(ReportWorkerThread, ExportsOnItsThreadAndAnswersQueued)
{
    // Registers ST_ReportParam with Qt's meta-type system so it can be carried through queued
    // connections.
    qRegisterMetaType<ST_ReportParam>();
    fixtures::ScratchDir dir;
    QThread thread;
    auto* worker = new QReportExport;
    worker->moveToThread(&thread);
    // The worker is deleted on its own thread once the thread's event loop ends.
    QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    thread.start();

    QThread* ranOn = nullptr;
    // A direct connection runs the lambda on the emitting thread, which records where the export
    // ran.
    QObject::connect(worker, &QReportExport::sendReportExportResultSignals, worker,
                     [&ranOn] { ranOn = QThread::currentThread(); }, Qt::DirectConnection);
    QVector<bool> answers;
    QObject receiver;
    // receiver lives on the test's thread, so these answers are queued. They arrive only when that
    // thread processes events.
    QObject::connect(worker, &QReportExport::sendReportExportResultSignals, &receiver,
                     [&answers](bool ok) { answers << ok; });

    const QString res = QString::fromStdString(dir.path()) + "/Res";
    // Formats 0 and 1 succeed. Format 7 answers false and writes no file.
    for (int format : {0, 1, 7}) {
        ST_ReportParam p = request(res, format);
        p.outPath = QString::fromStdString(dir.file("r" + std::to_string(format)));
        QMetaObject::invokeMethod(worker, [worker, p] { worker->setReportExportSlots(p); }, Qt::QueuedConnection);
    }
    // A bad folder: no ".doc" written.
    ST_ReportParam bad = request(res, 0);
    bad.outPath = res + "/missing/r.doc";
    QMetaObject::invokeMethod(worker, [worker, bad] { worker->setReportExportSlots(bad); }, Qt::QueuedConnection);

    // Events on the worker's thread are handled in order, so this blocking call returns only after
    // every export queued before it has finished. It must not target an object on the calling
    // thread, since the blocking call would then wait on itself.
    QMetaObject::invokeMethod(worker, [] {}, Qt::BlockingQueuedConnection);
    // Delivers the queued answers in the order they were sent.
    QApplication::processEvents();
    EXPECT_EQ(ranOn, &thread);
    EXPECT_EQ(answers, (QVector<bool>{true, true, false, false}));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("r7"))));
    // Stops the event loop and waits, so the thread is finished before it goes out of scope.
    thread.quit();
    thread.wait();
}

}  // namespace
