// Both report formats through the dialog, read back by other programs: the
// PDF by poppler (A4 page, the texts as text, the picture), the ".doc" by
// LibreOffice (the same texts, the picture found beside the report as
// "Res/IR.bmp", and its pages: the cover first, no heading or header row left
// at the foot of a page, header rows repeated).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

#include "FakeUiPrompts.h"
#include "ReportTestSupport.h"
#include "ScratchDir.h"
#include "picture/QHtmlWord.h"

namespace {

using reporttest::runTool;

// The text a reader sees on the PDF's pages (all, or the one given), laid out
// in lines: only what lies between the top and bottom margins of 20 mm. A
// line that a page break cuts is drawn on both pages, clipped at the margin.
QString printedText(const QString& pdf, int page = 0)
{
    QStringList args{"-layout", "-enc", "UTF-8", "-x", "0", "-y", "57", "-W", "595", "-H", "728"};
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    return runTool("pdftotext", args << pdf << "-");
}

// The number of pages of a PDF.
int pageCount(const QString& pdf)
{
    return runTool("pdfinfo", {pdf}).section("Pages:", 1).section('\n', 0, 0).trimmed().toInt();
}

// The ".doc" as LibreOffice prints it, converted with a profile of its own
// into `out`; the PDF's path.
QString libreOfficePdf(const QString& soffice, const QString& doc, const QString& out)
{
    fixtures::ScratchDir profile;
    runTool(soffice,
            {"-env:UserInstallation=file://" + QString::fromStdString(profile.path()), "--headless", "--convert-to",
             "pdf", "--outdir", out, doc},
            300000);
    return out + "/" + QFileInfo(doc).completeBaseName() + ".pdf";
}

// A report of `count` results and as many rules, long enough for its tables
// to run over pages, written in the format into `folder` with the sample
// picture in its "Res"; the report file.
QString longReport(const QString& folder, int count, int format)
{
    EXPECT_TRUE(QDir().mkpath(folder + "/Res"));
    EXPECT_TRUE(reporttest::samplePicture().save(folder + "/Res/IR.bmp"));
    QReportExport worker;
    ST_ReportParam p = reporttest::sampleRequest(folder + "/Res", format);
    QVector<RuleTemperResult> results;
    p.rules->clear();
    for (int i = 1; i <= count; ++i) {
        const QByteArray name = QString::asprintf("Rule%02d", i).toLatin1();
        results << reporttest::sampleResult(QString::asprintf("Result%02d", i), 40.0f, 30.0f, 20.0f);
        p.rules->append(reporttest::sampleRule(name.constData(), 0.95f, 2.0f, 22.5f, true));
    }
    worker.setResults(results);
    worker.setGridInfo({true, 22.0f, 5, 6});
    const QString file = folder + (format == 1 ? "/r.pdf" : "/r.doc");
    const QString html = worker.buildReportHtml(p);
    EXPECT_TRUE(format == 1 ? QReportExport::writePdfFile(file, html) : QReportExport::writeDocFile(file, html));
    return file;
}

// Each page that holds rows of the long report's tables starts them under
// the table's header row; the number of such pages, summed over the tables.
int expectRowsUnderTheirHeader(const QStringList& pages)
{
    const struct {
        const char* row;     // the first cell of each data row
        const char* header;  // a text of the header row alone
    } tables[] = {{"Result", "Max Temp"}, {"Rule", "Rule Enable"}};
    int pagesWithRows = 0;
    for (const auto& t : tables) {
        const QRegularExpression row(QString("\\b") + t.row + "\\d\\d\\b");
        for (int page = 0; page < pages.size(); ++page) {
            const QString& text = pages[page];
            const int first = text.indexOf(row);
            if (first < 0) continue;
            ++pagesWithRows;
            const int header = text.indexOf(t.header);
            EXPECT_TRUE(header >= 0 && header < first)
                << t.header << " on page " << page + 1 << "\n" << text.toStdString();
        }
    }
    return pagesWithRows;
}

class ReportEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(reporttest::loadPicture(dir_.file("pic.png")));
        folder_ = QString::fromStdString(dir_.path()) + "/Reports";
        ASSERT_TRUE(QDir().mkpath(folder_));
    }
    void TearDown() override { ThermalImageData::getInstance().freePic(); }

    // Exports through the dialog, its hidden "TextNote" box checked when
    // asked; the report file, empty on failure.
    QString exportReport(int format, const QString& name = "A1", bool textNote = false)
    {
        QReportExportDlg dlg(&window_);
        dlg.setResults({reporttest::sampleResult("P<2>", 60.0f, 35.0f, 10.0f)});
        dlg.setGridInfo({true, 22.0f, 5, 6});
        reporttest::fillForm(dlg, name, folder_, format);
        dlg.textNoteBox()->setChecked(textNote);
        dlg.nextStepButton()->click();
        reporttest::finishQueuedExport(dlg);
        if (dlg.resultTextLabel()->text() != "Export successful") return QString();
        const QString ext = format == 1 ? ".pdf" : ".doc";
        return folder_ + "/" + name + ext + "/" + name + ext;
    }

    // What a reader must find in the text of either report.
    static void expectTexts(const QString& text)
    {
        for (const char* t : {reporttest::kTitle, reporttest::kAuthor, reporttest::kRuleName, "P<2>", "TestReport",
                              "Global Param", "Rule Param", "Grid thermal info"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QString(QChar(0xFF1A))));  // decoded as UTF-8
        EXPECT_FALSE(text.contains("&lt;") || text.contains("&amp;") || text.contains("&quot;"));
    }

    // One line per image of "pdfimages -list" (after its two header lines).
    static QStringList images(const QString& pdf)
    {
        QStringList lines = runTool("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
        return lines.mid(2);
    }

    fixtures::ScratchDir dir_;
    FakeUiPrompts prompts_;
    reporttest::FakeGrabberWindow window_;
    QString folder_;
};

TEST_F(ReportEndToEndTest, PdfIsAnA4PageWithTheTextsAndThePicture)
{
    const QString pdf = exportReport(1);
    ASSERT_FALSE(pdf.isEmpty());
    const QString info = runTool("pdfinfo", {pdf}).simplified();
    EXPECT_TRUE(info.contains("Page size: 595 x 842 pts (A4)")) << info.toStdString();
    expectTexts(runTool("pdftotext", {"-enc", "UTF-8", pdf, "-"}));
    // The cover has its page; the report starts the next one.
    const QString cover = runTool("pdftotext", {"-enc", "UTF-8", "-f", "1", "-l", "1", pdf, "-"});
    EXPECT_TRUE(cover.contains(QString::fromUtf8(reporttest::kTitle)));
    EXPECT_FALSE(cover.contains("TestReport"));
    // The sizes of the document reach the page: the 30 pt heading is drawn
    // far larger than the 12 pt table text.
    const QString boxes = runTool("pdftotext", {"-bbox", pdf, "-"});
    const QRegularExpression word("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">TestReport<");
    const QRegularExpressionMatch heading = word.match(boxes);
    ASSERT_TRUE(heading.hasMatch()) << boxes.toStdString();
    EXPECT_GT(heading.captured(2).toDouble() - heading.captured(1).toDouble(), 25.0);

    const QStringList list = images(pdf);
    ASSERT_FALSE(list.isEmpty());
    // The picture at its own size, 384 x 288.
    EXPECT_TRUE(list.first().simplified().contains(" image 384 288 ")) << list.first().toStdString();
}

TEST_F(ReportEndToEndTest, DocOpensInLibreOfficeWithThePictureBesideIt)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    const QString doc = exportReport(0);
    ASSERT_FALSE(doc.isEmpty());
    EXPECT_TRUE(QFileInfo(QFileInfo(doc).path() + "/Res/IR.bmp").isFile());

    const QString pdf = libreOfficePdf(soffice, doc, QString::fromStdString(dir_.path()) + "/converted");
    ASSERT_TRUE(QFileInfo(pdf).isFile());
    expectTexts(runTool("pdftotext", {"-enc", "UTF-8", pdf, "-"}));
    EXPECT_FALSE(images(pdf).isEmpty()) << "the picture from Res/IR.bmp";
}

// Long ".doc" reports as LibreOffice lays them out in pages: the cover on the
// first page, the report from the second; no heading and no header row left
// alone at the foot of a page; each page with rows of a table starts them
// under its header row.
TEST_F(ReportEndToEndTest, DocPagesInLibreOffice)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    const QStringList alone{"TestReport", "TemperInfo", "Grid thermal info", "Global Param", "Rule Param",
                            "TemperRule", "X position", "Emissivity"};
    int pagesWithRows = 0;
    for (const int count : {12, 32}) {
        SCOPED_TRACE(testing::Message() << count << " rules");
        const QString folder = QString::fromStdString(dir_.path()) + "/R" + QString::number(count);
        const QString pdf = libreOfficePdf(soffice, longReport(folder, count, 0), folder + "/converted");
        const int pages = pageCount(pdf);
        ASSERT_GE(pages, 3);
        QStringList texts;
        for (int page = 1; page <= pages; ++page) {
            const QString text = runTool("pdftotext", {"-layout", "-enc", "UTF-8", "-f", QString::number(page), "-l",
                                                       QString::number(page), pdf, "-"});
            texts << text;
            const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
            QStringList filled;
            for (const QString& line : lines)
                if (!line.trimmed().isEmpty()) filled << line.trimmed();
            if (filled.isEmpty()) {
                ADD_FAILURE() << "page " << page << " is empty";
                continue;
            }
            if (page == 1) {
                EXPECT_TRUE(filled.first().contains(QString::fromUtf8(reporttest::kTitle))) << text.toStdString();
                EXPECT_FALSE(text.contains("TestReport"));
            }
            if (page == 2) {
                EXPECT_EQ(filled.first(), "TestReport");
            }
            for (const QString& start : alone) {
                if (page < pages) {
                    EXPECT_FALSE(filled.last().startsWith(start)) << "page " << page << " ends with " << start.toStdString();
                }
            }
        }
        pagesWithRows += expectRowsUnderTheirHeader(texts);
    }
    EXPECT_GT(pagesWithRows, 4) << "no table runs over a page";
}

// A picture that carries a note: with the "TextNote" box checked both formats
// end with the note section, the note whole (Chinese, or all of its 1023
// bytes); with the box clear, as the dialog leaves it, there is no section.
TEST_F(ReportEndToEndTest, TextNoteSectionInBothFormats)
{
    std::string full;
    for (int i = 0; i < 341; ++i) full += "\xE6\xB8\xA9";  // 1023 bytes of the same character
    const struct {
        std::string note;
        bool checked;
    } cases[] = {
        {"\xE5\x8C\x97\xE4\xBE\xA7\xE5\xB1\x8B\xE9\xA1\xB6 <hot> & spot", true},
        {full, true},
        {"roof, north side", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        ASSERT_TRUE(reporttest::loadPicture(dir_.file("note.png"), c.note));
        const QString note = QString::fromStdString(c.note);
        for (int format : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "note of " << c.note.size() << " bytes, format " << format);
            const QString file = exportReport(format, "N" + QString::number(++n), c.checked);
            ASSERT_FALSE(file.isEmpty());
            if (format == 0) {
                QFile doc(file);
                ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
                const QString html = QString::fromUtf8(doc.readAll()).trimmed();
                const QString section =
                    "<p align=\"left\" style=\"font-size:21.3px;font-weight:bold;page-break-after:avoid\">TextNote</p>"
                    "<p align=\"left\" style=\"font-size:21.3px;font-weight:normal\">" +
                    note.toHtmlEscaped() + "</p>" + QHtmlWord().endLine("#F2F2F2") + "</div></html>";
                EXPECT_EQ(html.endsWith(section), c.checked) << html.right(300).toStdString();
                EXPECT_EQ(html.contains("TextNote"), c.checked);
            } else {
                // The PDF's words after the last table, with the page's line
                // breaks taken out.
                QString text = printedText(file);
                text = text.mid(text.lastIndexOf("Disabled") + 8).remove(QRegularExpression("\\s"));
                // The document's last line, one point high in the block's colour.
                if (text.endsWith('.')) text.chop(1);
                const QString expected = c.checked ? "TextNote" + QString(note).remove(' ') : QString();
                EXPECT_TRUE(text == expected) << "after the last table: " << text.left(60).toStdString();
            }
        }
    }
}

// A report of 32 rules: its two long tables run over pages, and each page
// that holds rows of a table starts them under the table's header row.
TEST(ReportPdfPages, LongTablesRepeatTheirHeaderRowOnEveryPage)
{
    fixtures::ScratchDir dir;
    const QString pdf = longReport(QString::fromStdString(dir.path()), 32, 1);
    const int pages = pageCount(pdf);
    ASSERT_GE(pages, 3);
    QStringList texts;
    for (int page = 1; page <= pages; ++page) texts << printedText(pdf, page);
    EXPECT_GT(expectRowsUnderTheirHeader(texts), 2) << "no table runs over a page";
}

// The page margins are 10 mm left and right and 20 mm top and bottom: a
// full-width line starts 10 mm from the left edge and 20 mm from the top.
TEST(ReportPdfMargins, TenAndTwentyMillimetres)
{
    fixtures::ScratchDir dir;
    const QString pdf = QString::fromStdString(dir.file("m.pdf"));
    ASSERT_TRUE(QReportExport::writePdfFile(pdf, "<html><p>Edge " + QString("wide ").repeated(60) + "</p></html>"));
    const QString boxes = runTool("pdftotext", {"-bbox", pdf, "-"});
    const QRegularExpression word("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">(\\w+)<");
    double left = 1e9, top = 1e9, right = 0;
    for (QRegularExpressionMatchIterator it = word.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        left = qMin(left, m.captured(1).toDouble());
        top = qMin(top, m.captured(2).toDouble());
        right = qMax(right, m.captured(3).toDouble());
    }
    const double mm = 72.0 / 25.4;
    EXPECT_NEAR(left, 10 * mm, 2.0) << boxes.toStdString();
    EXPECT_NEAR(top, 20 * mm, 6.0);
    EXPECT_LE(right, 595 - 10 * mm + 1.0);
    EXPECT_GT(right, 595 - 30 * mm);
}

}  // namespace

// Reports of 0 to 16 rules: for some of them a table ends at the foot of a
// page. LibreOffice gives none of them a page without text after it (the
// table's head repeated over an empty row, or nothing at all).
TEST(ReportDocPages, ATableEndingAtTheFootOfAPageMakesNoPageOfItsOwn)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    fixtures::ScratchDir dir;
    const QString root = QString::fromStdString(dir.path());
    QStringList docs;
    for (int count = 0; count <= 16; ++count) {
        const QString folder = root + "/R" + QString::number(count);
        const QString doc = longReport(folder, count, 0);
        // One folder for LibreOffice's one run, each report beside its picture.
        const QString flat = root + "/all/r" + QString::number(count) + ".doc";
        EXPECT_TRUE(QDir().mkpath(root + "/all/Res"));
        EXPECT_TRUE(QFile::copy(doc, flat));
        docs << flat;
    }
    EXPECT_TRUE(QFile::copy(root + "/R0/Res/IR.bmp", root + "/all/Res/IR.bmp"));
    fixtures::ScratchDir profile;
    runTool(soffice,
            QStringList{"-env:UserInstallation=file://" + QString::fromStdString(profile.path()), "--headless",
                        "--convert-to", "pdf", "--outdir", root + "/pdf"} +
                docs,
            600000);
    for (int count = 0; count <= 16; ++count) {
        const QString pdf = root + "/pdf/r" + QString::number(count) + ".pdf";
        const int pages = pageCount(pdf);
        ASSERT_GE(pages, 2) << count << " rules";
        for (int page = 1; page <= pages; ++page) {
            const QString text = runTool("pdftotext", {"-enc", "UTF-8", "-f", QString::number(page), "-l",
                                                       QString::number(page), pdf, "-"});
            // Words, not the document's last line alone.
            EXPECT_TRUE(text.contains(QRegularExpression("\\w\\w"))) << count << " rules: page " << page << " of "
                                                                      << pages << " is empty";
        }
    }
}
