// The HTML pieces of a report, byte for byte, with the alignment words, the
// point-to-pixel sizes and the escaping of texts and picture sources.
#include <gtest/gtest.h>

#include <QString>
#include <functional>

#include "picture/QHtmlWord.h"

namespace {

// One table row: the gtest name of the case, a call that builds one piece from a QHtmlWord, and
// the exact HTML it must give. The pieces are compared byte for byte, so a change in attribute
// order, spacing or quoting fails the row.
struct Case {
    const char* name;
    // Takes the word by const reference, so each piece tested here comes from a const member of
    // QHtmlWord.
    std::function<QString(const QHtmlWord&)> make;
    // Compared with the result of toStdString(), so non-ASCII characters such as the degree sign
    // are matched as their UTF-8 bytes.
    const char* html;
};

// Parameterised over Case, so each row of kCases runs as its own test under the row's name.
class QHtmlWordTest : public ::testing::TestWithParam<Case> {};

TEST_P(QHtmlWordTest, WritesThePiece)
{
    // Each case builds a fresh default-constructed word, so no case sees what another case did.
    const QHtmlWord word;
    EXPECT_EQ(GetParam().make(word).toStdString(), GetParam().html);
}

// Besides the ordinary pieces, the rows hold edge cases. An empty header list gives a bare
// "<tr></tr>". Zero or negative line counts give an empty div that keeps its font size. Text,
// cells and the image source come out with <, >, & and " escaped.
const Case kCases[] = {
    {"HeaderRowLeft", [](const QHtmlWord& w) { return w.headerRow({"A", "B"}, Qt::AlignLeft); },
     "<tr><th style=\"border:1px solid black;background-color:#D8D8D8;text-align:left\">A</th>"
     "<th style=\"border:1px solid black;background-color:#D8D8D8;text-align:left\">B</th></tr>"},
    {"HeaderRowRight", [](const QHtmlWord& w) { return w.headerRow({"A"}, Qt::AlignRight); },
     "<tr><th style=\"border:1px solid black;background-color:#D8D8D8;text-align:right\">A</th></tr>"},
    {"HeaderRowOtherAlignIsCenter", [](const QHtmlWord& w) { return w.headerRow({"A"}, Qt::AlignTop); },
     "<tr><th style=\"border:1px solid black;background-color:#D8D8D8;text-align:center\">A</th></tr>"},
    {"HeaderRowEmpty", [](const QHtmlWord& w) { return w.headerRow({}, Qt::AlignLeft); }, "<tr></tr>"},
    {"DataRow", [](const QHtmlWord& w) { return w.dataRow({"P1", "25.0\u2103"}); },
     "<tr><td style=\"border:1px solid black;\">P1</td><td style=\"border:1px solid black;\">25.0\u2103</td></tr>"},
    {"BlankBlock16pt", [](const QHtmlWord& w) { return w.blankBlock(2, 16); },
     "<div align=\"center\" style=\"font-size:21.3px\"><br><br></div>"},
    {"BlankBlock20pt", [](const QHtmlWord& w) { return w.blankBlock(1, 20); },
     "<div align=\"center\" style=\"font-size:26.7px\"><br></div>"},
    {"BlankBlockNoLines", [](const QHtmlWord& w) { return w.blankBlock(0, 30); },
     "<div align=\"center\" style=\"font-size:40.0px\"></div>"},
    {"BlankBlockNegativeLines", [](const QHtmlWord& w) { return w.blankBlock(-3, 20); },
     "<div align=\"center\" style=\"font-size:26.7px\"></div>"},
    {"ImageBlock", [](const QHtmlWord& w) { return w.imageBlock("Res/IR.bmp", 500, 375, Qt::AlignCenter); },
     "<div align=\"center\"><img src=\"Res/IR.bmp\" width=\"500\" height=\"375\"/></div>"},
    {"ImageBlockSizesAsIntegers",
     [](const QHtmlWord& w) { return w.imageBlock("a.bmp", QVariant(QString("500")), 0, Qt::AlignLeft); },
     "<div align=\"left\"><img src=\"a.bmp\" width=\"500\" height=\"0\"/></div>"},
    {"ParagraphBold", [](const QHtmlWord& w) { return w.paragraph("TemperInfo", 16, true, Qt::AlignLeft); },
     "<p align=\"left\" style=\"font-size:21.3px;font-weight:bold\">TemperInfo</p>"},
    {"Heading", [](const QHtmlWord& w) { return w.heading("TemperInfo", 16, Qt::AlignLeft); },
     "<p align=\"left\" style=\"font-size:21.3px;font-weight:bold;page-break-after:avoid\">TemperInfo</p>"},
    {"HeadingOnANewPage", [](const QHtmlWord& w) { return w.heading("<T>", 30, Qt::AlignCenter, true); },
     "<p align=\"center\" style=\"font-size:40.0px;font-weight:bold;page-break-before:always;"
     "page-break-after:avoid\">&lt;T&gt;</p>"},
    {"TableHead", [](const QHtmlWord& w) { return w.tableHead({"A"}, Qt::AlignLeft); },
     "<thead><tr><th style=\"border:1px solid black;background-color:#D8D8D8;text-align:left\">A</th></tr></thead>"},
    {"ParagraphNormal", [](const QHtmlWord& w) { return w.paragraph("T", 30, false, Qt::AlignCenter); },
     "<p align=\"center\" style=\"font-size:40.0px;font-weight:normal\">T</p>"},
    // Texts from a picture file or the keyboard stay texts.
    {"ParagraphEscapes", [](const QHtmlWord& w) { return w.paragraph("<img src=x> & \"q\"", 20, false, 0x84); },
     "<p align=\"center\" style=\"font-size:26.7px;font-weight:normal\">&lt;img src=x&gt; &amp; &quot;q&quot;</p>"},
    {"CellsEscape", [](const QHtmlWord& w) { return w.dataRow({"<b>", "a&b"}) + w.headerRow({"\"h\""}, 1); },
     "<tr><td style=\"border:1px solid black;\">&lt;b&gt;</td><td style=\"border:1px solid black;\">a&amp;b</td></tr>"
     "<tr><th style=\"border:1px solid black;background-color:#D8D8D8;text-align:left\">&quot;h&quot;</th></tr>"},
    {"ImageSourceCannotLeaveItsAttribute",
     [](const QHtmlWord& w) { return w.imageBlock("x\" onerror=\"y&<", 1, 2, Qt::AlignCenter); },
     "<div align=\"center\"><img src=\"x&quot; onerror=&quot;y&amp;&lt;\" width=\"1\" height=\"2\"/></div>"},
    {"EndLine", [](const QHtmlWord& w) { return w.endLine("#F2F2F2"); },
     "<p style=\"font-size:1pt;color:#F2F2F2;margin-top:0;margin-bottom:0\">.</p>"},
};

// The name generator returns Case::name as the test name, so the names must stay unique and use
// only the characters gtest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(Pieces, QHtmlWordTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(QHtmlWordPixels, PointsOverThreeQuartersWithOneDecimal)
{
    const struct {
        float points;
        const char* pixels;
    } table[] = {{16, "21.3"}, {20, "26.7"}, {30, "40.0"}, {12, "16.0"}, {0, "0.0"}, {7.5f, "10.0"}, {9, "12.0"}};
    // Streaming the point size into the failure message shows which row failed, since the loop has
    // no SCOPED_TRACE.
    for (const auto& row : table) EXPECT_EQ(QHtmlWord::pixelText(row.points).toStdString(), row.pixels) << row.points;
}

TEST(QHtmlWordAlign, QtValuesToWords)
{
    EXPECT_EQ(QHtmlWord::alignWord(Qt::AlignLeft), "left");
    EXPECT_EQ(QHtmlWord::alignWord(Qt::AlignRight), "right");
    EXPECT_EQ(QHtmlWord::alignWord(Qt::AlignCenter), "center");
    // The whole flag value is matched, not just its horizontal part, so left combined with top is
    // not "left" and falls to the default word.
    EXPECT_EQ(QHtmlWord::alignWord(Qt::AlignLeft | Qt::AlignTop), "center");
    // No flag at all also gives "center", as does every value here other than plain left or plain
    // right.
    EXPECT_EQ(QHtmlWord::alignWord(0), "center");
}

}  // namespace
