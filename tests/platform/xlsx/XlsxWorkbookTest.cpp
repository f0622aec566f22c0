// The spreadsheet writer, read back through python3's zipfile: texts inline
// (no shared strings), numbers as numeric cells, date-times as numbers with
// their number format, column widths; and every failure reported, with
// nothing left at the target path and an existing file there kept.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <thread>

#include "XlsxDump.h"
#include "XlsxWorkbook.h"

using xlsxtest::readXlsx;

namespace {

const std::string kDateTimeFormat = "yyyy-mm-dd hh:mm:ss";

class XlsxWorkbookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/xlsxtest-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string file(const std::string& name) const { return dir_ + "/" + name; }
    static bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }
    // Where the workbook is assembled: hidden and marked as unfinished.
    static std::string partOf(const std::string& path)
    {
        const std::string::size_type name = path.rfind('/') + 1;
        return path.substr(0, name) + "." + path.substr(name) + ".~calidra-new.part";
    }
    static std::string contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string dir_;
};

TEST_F(XlsxWorkbookTest, CellsReadBackWithTheirKindsAndFormats)
{
    const std::string path = file("cells.xlsx");
    {
        XlsxWorkbook book(path);
        EXPECT_TRUE(book.setColumnWidth(0, 0, 8));
        EXPECT_TRUE(book.setColumnWidth(1, 1, 21.5));
        EXPECT_TRUE(book.writeText(0, 0, "Index"));
        EXPECT_TRUE(book.writeText(0, 1, "时间"));
        EXPECT_TRUE(book.writeText(0, 2, "<&\"'>"));
        EXPECT_TRUE(book.writeNumber(1, 0, 1));
        EXPECT_TRUE(book.writeDateTime(1, 1, {2024, 1, 1, 12, 0, 0}, kDateTimeFormat));
        EXPECT_TRUE(book.writeNumber(1, 2, -3.25));
        EXPECT_TRUE(book.writeNumber(2, 0, 65535));
        EXPECT_TRUE(book.writeDateTime(2, 1, {1970, 1, 1, 0, 0, 1}, kDateTimeFormat));
        EXPECT_TRUE(book.close()) << book.error();
        EXPECT_TRUE(book.error().empty());
    }
    EXPECT_FALSE(exists(partOf(path)));
    const xlsxtest::Dump dump = readXlsx(path);
    ASSERT_TRUE(dump.ok);
    EXPECT_FALSE(dump.hasPart("xl/sharedStrings.xml"));

    struct Expect {
        const char* ref;
        const char* kind;
        const char* format;
        const char* value;
    };
    const Expect rows[] = {
        {"A1", "inline", "-", "Index"},
        {"B1", "inline", "-", "时间"},
        {"C1", "inline", "-", "<&\"'>"},
        {"A2", "n", "-", "1"},
        // Days since 1899-12-30: 2024-01-01 is 45292, noon half a day more.
        {"B2", "n", "yyyy-mm-dd_hh:mm:ss", "45292.5"},
        {"C2", "n", "-", "-3.25"},
        {"A3", "n", "-", "65535"},
        {"B3", "n", "yyyy-mm-dd_hh:mm:ss", ""},  // value checked below
    };
    for (const Expect& e : rows) {
        SCOPED_TRACE(e.ref);
        EXPECT_EQ(dump.at(e.ref).kind, e.kind);
        EXPECT_EQ(dump.at(e.ref).format, e.format);
        if (*e.value) {
            EXPECT_EQ(dump.at(e.ref).value, e.value);
        }
    }
    EXPECT_NEAR(std::stod(dump.at("B3").value), 25569.0 + 1.0 / 86400, 1e-9);
    ASSERT_EQ(dump.columns.size(), 2u);
    EXPECT_EQ(dump.columns[0].substr(0, 4), "1 1 ");
    EXPECT_EQ(dump.columns[1].substr(0, 4), "2 2 ");
    EXPECT_NEAR(std::stod(dump.columns[1].substr(4)), 21.5, 1.0);  // the library adds its padding
}

// A failed call fails close(); nothing appears at the target, and a file
// already there stays as it was.
TEST_F(XlsxWorkbookTest, AnyFailureFailsCloseAndKeepsTheTarget)
{
    struct Case {
        const char* name;
        bool (*write)(XlsxWorkbook&);
    };
    const Case cases[] = {
        {"nan", [](XlsxWorkbook& b) { return b.writeNumber(1, 0, std::nan("")); }},
        {"infinity", [](XlsxWorkbook& b) { return b.writeNumber(1, 0, std::numeric_limits<double>::infinity()); }},
        {"above the current row", [](XlsxWorkbook& b) { return b.writeNumber(2, 0, 1) && b.writeNumber(1, 0, 1); }},
        {"negative row", [](XlsxWorkbook& b) { return b.writeText(-1, 0, "x"); }},
        {"column past the last", [](XlsxWorkbook& b) { return b.writeText(1, 16384, "x"); }},
        {"month 13", [](XlsxWorkbook& b) { return b.writeDateTime(1, 1, {2024, 13, 1, 0, 0, 0}, kDateTimeFormat); }},
        {"year 1899", [](XlsxWorkbook& b) { return b.writeDateTime(1, 1, {1899, 12, 31, 0, 0, 0}, kDateTimeFormat); }},
        {"width", [](XlsxWorkbook& b) { return b.setColumnWidth(3, 2, 10); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file("kept.xlsx");
        std::ofstream(path, std::ios::binary) << "earlier export";
        XlsxWorkbook book(path);
        EXPECT_TRUE(book.writeText(0, 0, "Index"));
        EXPECT_FALSE(c.write(book));
        EXPECT_FALSE(book.error().empty());
        EXPECT_TRUE(book.writeText(5, 0, "later cells still go in"));
        EXPECT_FALSE(book.close());
        EXPECT_EQ(contents(path), "earlier export");
        EXPECT_FALSE(exists(partOf(path)));
    }
}

TEST_F(XlsxWorkbookTest, AFileThatCannotBeWrittenFailsClose)
{
    const std::string path = file("no such folder/data.xlsx");
    XlsxWorkbook book(path);
    book.writeText(0, 0, "Index");
    EXPECT_FALSE(book.close());
    EXPECT_FALSE(book.error().empty());
    EXPECT_FALSE(exists(path));
    // Once closed, the workbook takes nothing more.
    EXPECT_FALSE(book.close());
    EXPECT_FALSE(book.writeNumber(1, 0, 1));
}

// The export writes on a thread of its own, one the library was not loaded
// on: texts (whose XML escaping looks up character classes), numbers and
// date-times from such threads, a workbook started on one and finished on
// another included.
TEST_F(XlsxWorkbookTest, ThreadsOtherThanTheLoadingOneWrite)
{
    const std::string first = file("first.xlsx");
    {
        XlsxWorkbook book(first);  // loads the library on this thread
        EXPECT_TRUE(book.writeText(0, 0, "Index"));
        ASSERT_TRUE(book.close()) << book.error();
    }
    const std::string path = file("threads.xlsx");
    XlsxWorkbook book(path);
    std::thread([&] {
        EXPECT_TRUE(book.writeText(0, 0, " Index <1>"));
        EXPECT_TRUE(book.writeNumber(1, 0, 2.5));
    }).join();
    std::thread([&] {
        EXPECT_TRUE(book.writeDateTime(1, 1, {2024, 1, 1, 12, 0, 0}, kDateTimeFormat));
        EXPECT_TRUE(book.close()) << book.error();
    }).join();
    const xlsxtest::Dump dump = readXlsx(path);
    ASSERT_TRUE(dump.ok);
    EXPECT_EQ(dump.at("A1").kind, "inline");
    EXPECT_EQ(dump.at("A1").value, " Index <1>");
    EXPECT_EQ(dump.at("A2").value, "2.5");
    EXPECT_EQ(dump.at("B2").value, "45292.5");
}

}  // namespace
