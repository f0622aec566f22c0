// The side panel's rule temperature table: rows keyed by rule id, value
// texts in the unit of Config.ini, "N/A" for failed readings, removal and
// selection by id, the pressed row's name, and the header texts.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "TemperResultsTestSupport.h"
#include "video/QVideoTemperResult.h"

using namespace temperresults;

namespace {

// Each test gets a freshly built table, and the temperature unit is put back to Celsius (0) before
// and after it. The unit lives in the shared ConfigManager instance, so a test that switches to
// Fahrenheit or Kelvin would otherwise change the texts the next test sees.
class TemperResultTableTest : public ::testing::Test {
protected:
    void SetUp() override { setTemperUnit(0); }
    void TearDown() override { setTemperUnit(0); }

    QTableWidget* table() const { return view_.table(); }
    // A missing cell reads as "<no cell>", so a row that lacks an item fails the text comparison
    // instead of dereferencing a null item.
    QString text(int row, int column) const
    {
        const QTableWidgetItem* item = table()->item(row, column);
        return item ? item->text() : QStringLiteral("<no cell>");
    }
    // Reads the value stored under Qt::UserRole + 1 without a null check, so it is only called on
    // cells the test knows exist.
    QVariant kept(int row, int column) const { return table()->item(row, column)->data(Qt::UserRole + 1); }
    // The Name column (1) from top to bottom, which shows both the number of rows and their order
    // in one comparison.
    QStringList titles() const
    {
        QStringList out;
        for (int row = 0; row < table()->rowCount(); ++row) out << text(row, 1);
        return out;
    }

    QVideoTemperResult view_;
};

// Column 0 carries only the rule id and stays hidden. The Name column stretches, so the three
// value columns keep their width.
TEST_F(TemperResultTableTest, TableIsAReadOnlyRowTableWithAHiddenKeyColumn)
{
    EXPECT_EQ(view_.size(), QSize(472, 328));
    EXPECT_EQ(table()->objectName(), "TemperRuleTableWidget");
    ASSERT_EQ(table()->columnCount(), 5);
    QStringList headers;
    for (int c = 0; c < 5; ++c) headers << table()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers, (QStringList{"ItemPointer", "Name", "Max", "Min", "Avg"}));
    EXPECT_TRUE(table()->isColumnHidden(0));
    EXPECT_EQ(table()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(table()->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(table()->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(table()->verticalHeader()->isHidden());
    EXPECT_EQ(table()->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
}

// One result and the row it leaves: Max, Min, Avg texts.
struct RowCase {
    const char* name;
    int unit;
    RuleTemperResult result;
    bool failed;
    const char* max;
    const char* min;
    const char* avg;
};

TEST_F(TemperResultTableTest, RowShowsTheShownValuesInTheConfiguredUnit)
{
    // Every case has its own key (3, 4, 5, 9, 6, 7, 8), so each result appends a row and the row
    // under test is always the last one. Fahrenheit is 30 × 9/5 + 32 = 86.0, 20 → 68.0 and 25 →
    // 77.0. Kelvin is 26.85 + 273.15 = 300.0 and 0.04 + 273.15 = 273.19 → "273.2K". One decimal is
    // kept, so -12.36 → -12.4 and 99.96 → 100.0. A point rule hides Max and Min, which leaves
    // those texts empty, also when the reading failed.
    const RowCase cases[] = {
        {"point rule: average only", 0, point("P1", 3, 25.0f), false, "", "", "25.0℃"},
        {"rectangle in Fahrenheit", 1, rule("R1", 4, 30.0f, 20.0f, 25.0f), false, "86.0℉", "68.0℉", "77.0℉"},
        {"Kelvin", 2, rule("E1", 5, 26.85f, -273.15f, 0.04f), false, "300.0K", "0.0K", "273.2K"},
        {"Kelvin of whole degrees", 2, rule("E2", 9, 37.0f, 5.0f, 25.0f), false, "310.2K", "278.2K", "298.2K"},
        {"negative and rounded", 0, rule("L1", 6, -5.0f, -12.36f, 99.96f), false, "-5.0℃", "-12.4℃", "100.0℃"},
        {"failed rectangle", 0, rule("R2", 7, 30.0f, 20.0f, 25.0f), true, "N/A", "N/A", "N/A"},
        {"failed point", 1, point("P2", 8, 25.0f), true, "", "", "N/A"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The unit is set right before each result is shown and checked at once. Rows left by
        // earlier cases in other units are not checked again.
        setTemperUnit(c.unit);
        if (c.failed)
            view_.showResultUnavailable(c.result);
        else
            view_.showResult(c.result);
        const int row = table()->rowCount() - 1;
        // The id sits in the hidden cell's user data while its text stays empty. Later updates,
        // removals and selections find the row through this id.
        EXPECT_EQ(table()->item(row, 0)->data(Qt::UserRole + 1).toUInt(), c.result.key);
        EXPECT_TRUE(table()->item(row, 0)->text().isEmpty());
        EXPECT_EQ(text(row, 1), c.result.title);
        EXPECT_EQ(text(row, 2), QString::fromUtf8(c.max));
        EXPECT_EQ(text(row, 3), QString::fromUtf8(c.min));
        EXPECT_EQ(text(row, 4), QString::fromUtf8(c.avg));
        for (int column = 1; column <= 4; ++column)
            EXPECT_EQ(table()->item(row, column)->textAlignment(), int(Qt::AlignCenter)) << column;
        // The cells keep the values in °C; a failed reading keeps none.
        if (c.failed) {
            EXPECT_FALSE(kept(row, 4).isValid());
        } else {
            EXPECT_FLOAT_EQ(kept(row, 2).toFloat(), c.result.max);
            EXPECT_FLOAT_EQ(kept(row, 3).toFloat(), c.result.min);
            EXPECT_FLOAT_EQ(kept(row, 4).toFloat(), c.result.avg);
        }
    }
    // Seven distinct keys, so seven rows, one per case.
    EXPECT_EQ(table()->rowCount(), 7);
}

TEST_F(TemperResultTableTest, LaterResultsUpdateTheRuleRowInPlace)
{
    view_.showResult(rule("G", 0, 40.0f, 10.0f, 25.0f));
    view_.showResult(rule("R1", 11, 35.0f, 21.0f, 28.0f));
    view_.showResult(rule("R2", 12, 36.0f, 22.0f, 29.0f));

    // A failed reading for a known id (11) rewrites that rule's row where it is. The order G, R1,
    // R2 is kept and no row is added.
    view_.showResultUnavailable(rule("R1", 11, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(titles(), (QStringList{"G", "R1", "R2"}));
    EXPECT_EQ(text(1, 2), "N/A");

    // New values for key 11 replace the "N/A" texts in row 1. 20.26 shows as "20.3℃", and the
    // stored value stays the raw 50.5 °C.
    view_.showResult(rule("R1", 11, 50.5f, 20.26f, 30.0f));
    ASSERT_EQ(table()->rowCount(), 3);
    EXPECT_EQ(text(1, 2), "50.5℃");
    EXPECT_EQ(text(1, 3), "20.3℃");
    EXPECT_EQ(text(1, 4), "30.0℃");
    EXPECT_FLOAT_EQ(kept(1, 2).toFloat(), 50.5f);
    EXPECT_EQ(text(2, 2), "36.0℃") << "another rule's row is untouched";
    EXPECT_EQ(text(0, 4), "25.0℃");

    // Two rules with one title keep two rows.
    view_.showResult(rule("R2", 13, 1.0f, 1.0f, 1.0f));
    // Key 13 has the same title as key 12 but gets its own row at the end. Rows are matched by id,
    // never by title, so row 2 (key 12) keeps "36.0℃".
    EXPECT_EQ(titles(), (QStringList{"G", "R1", "R2", "R2"}));
    EXPECT_EQ(text(2, 2), "36.0℃");
}

// Ids 0, 5, 9 and 14 land in rows 0 to 3 in the order they were shown.
TEST_F(TemperResultTableTest, RowsAreRemovedAndSelectedByRuleId)
{
    view_.showResult(rule("G", 0, 40.0f, 10.0f, 25.0f));
    view_.showResult(rule("R1", 5, 35.0f, 21.0f, 28.0f));
    view_.showResult(point("P2", 9, 30.0f));
    view_.showResult(rule("L3", 14, 30.0f, 20.0f, 25.0f));

    view_.setItemSelectSlots(9);
    // SelectRows makes the match select a whole row. selectedRows() counts it once, and the
    // current row becomes the matched one (P2 with id 9, row 2).
    EXPECT_EQ(table()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(table()->currentRow(), 2);
    EXPECT_TRUE(table()->item(2, 1)->isSelected());
    // An unknown id leaves the earlier selection as it is.
    view_.setItemSelectSlots(77);  // no such rule
    EXPECT_TRUE(table()->item(2, 1)->isSelected());
    // Id 0 belongs to the whole-picture row G, which is selected like any rule, and the previous
    // row is deselected.
    view_.setItemSelectSlots(0);  // nothing selected on the video: the whole picture
    EXPECT_TRUE(table()->item(0, 1)->isSelected());
    EXPECT_FALSE(table()->item(2, 1)->isSelected());

    view_.setItemDeleteSlots(5);
    EXPECT_EQ(titles(), (QStringList{"G", "P2", "L3"}));
    // Repeating a removal, giving an unknown id, or giving id 0 changes nothing. Row G survives
    // the removal request for id 0.
    view_.setItemDeleteSlots(5);
    view_.setItemDeleteSlots(77);
    view_.setItemDeleteSlots(0);  // the whole picture is not a rule
    EXPECT_EQ(titles(), (QStringList{"G", "P2", "L3"}));
    view_.setItemDeleteSlots(14);
    view_.setItemDeleteSlots(9);
    EXPECT_EQ(titles(), (QStringList{"G"}));
}

TEST_F(TemperResultTableTest, PressingARowNamesItsRule)
{
    view_.showResult(rule("G", 0, 40.0f, 10.0f, 25.0f));
    view_.showResult(rule("R1", 5, 35.0f, 21.0f, 28.0f));
    // The inserted row has no items at all, so a click on it finds no title cell to read.
    table()->insertRow(2);  // a row without a title cell
    // Shown so that the table has real geometry for visualItemRect and the mouse press.
    view_.show();
    QSignalSpy named(&view_, &QVideoTemperResult::sendSelectedItemSignal);

    // The press lands on the Max cell (column 3) of row 1, yet the signal carries the Name text of
    // that row.
    QTest::mousePress(table()->viewport(), Qt::LeftButton, {}, table()->visualItemRect(table()->item(1, 3)).center());
    ASSERT_EQ(named.count(), 1);
    EXPECT_EQ(named.at(0).at(0).toString(), "R1");

    // Neither a row without a title cell nor a row index past the end (7) emits anything.
    view_.ontemperRuleCellClicked(2, 1);
    view_.ontemperRuleCellClicked(7, 1);
    EXPECT_EQ(named.count(), 1);
}

TEST_F(TemperResultTableTest, LanguageChangeTranslatesTheHeadersButNotTheKeyColumn)
{
    // The marking translator wraps every text of the QVideoTemperResult context in angle brackets.
    // Its destructor removes it and sends LanguageChange again, so the plain texts come back for
    // later tests.
    MarkingTranslator marking("QVideoTemperResult");
    QStringList headers;
    for (int c = 0; c < 5; ++c) headers << table()->horizontalHeaderItem(c)->text();
    // The headers of columns 1 to 4 and the window title are retranslated. The hidden key column
    // keeps "ItemPointer".
    EXPECT_EQ(headers, (QStringList{"ItemPointer", "<Name>", "<Max>", "<Min>", "<Avg>"}));
    EXPECT_EQ(view_.windowTitle(), "<QVideoTemperResult>");
}

}  // namespace
