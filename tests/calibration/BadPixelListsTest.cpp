// The bad-pixel lists as tables: what a camera read puts in for each count
// against the lists that came, the texts, rows under a title row, the
// edits, the clash of a new column with the list, and what a write sends at and around the 256 limits.
#include <gtest/gtest.h>

#include <numeric>

#include "calibration/BadPixelLists.h"

namespace {

using L = BadPixelLists;
using Read = BadPixelLists::Read;

// Gives n consecutive values from first, e.g. sequence(3, 100) is 100, 101, 102; rows start at 100
// and columns at 10 so a swapped x and y fails the point check.
QVector<int> sequence(int n, int first)
{
    QVector<int> v(n);
    std::iota(v.begin(), v.end(), first);
    return v;
}

TEST(BadPixelLists, APixelReadTakesNoMoreThanTheCountAndTheListsHold)
{
    struct Case {
        const char* name;
        bool bRet;
        int nNum;
        int rows;
        int cols;
        Read read;
        int taken;
    };
    // The number taken is the smallest of the count and both list lengths: 5 against 5 rows and 3
    // columns takes 3 and reports Clamped, while a negative count or a false bRet reports Failed
    // and takes nothing.
    const Case cases[] = {
        {"whole", true, 4, 4, 4, Read::Taken, 4},
        {"fewer than sent", true, 2, 4, 4, Read::Taken, 2},
        {"empty", true, 0, 0, 0, Read::Taken, 0},
        {"count beyond both lists", true, 300, 256, 256, Read::Clamped, 256},
        {"count beyond the shorter list", true, 5, 5, 3, Read::Clamped, 3},
        {"negative count", true, -1, 4, 4, Read::Failed, 0},
        {"failed read", false, 4, 4, 4, Read::Failed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        L lists;
        lists.addPixel(1, 1);  // an earlier list is replaced, never kept
        EXPECT_EQ(lists.takePixels(c.bRet, c.nNum, sequence(c.rows, 100), sequence(c.cols, 10)), c.read);
        ASSERT_EQ(lists.count(L::Pixels), c.taken);
        // x from the columns, y from the rows, in the camera's order.
        for (int i = 0; i < c.taken; ++i) EXPECT_EQ(lists.pixel(i), QPoint(10 + i, 100 + i)) << i;
    }
}

TEST(BadPixelLists, AColumnReadTakesNoMoreThanTheCountAndTheListHolds)
{
    struct Case {
        bool bRet;
        int nNum;
        int size;
        Read read;
        int taken;
    };
    // The same rule with one list: 9 against 5 columns takes 5 as Clamped, and a zero count takes
    // none but still reports Taken.
    const Case cases[] = {
        {true, 3, 3, Read::Taken, 3},     {true, 1024, 1024, Read::Taken, 1024}, {true, 0, 5, Read::Taken, 0},
        {true, 9, 5, Read::Clamped, 5},   {true, -2, 5, Read::Failed, 0},        {false, 3, 3, Read::Failed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nNum) + " of " + std::to_string(c.size));
        L lists;
        lists.addCol(7);
        EXPECT_EQ(lists.takeCols(c.bRet, c.nNum, sequence(c.size, 40)), c.read);
        ASSERT_EQ(lists.count(L::Cols), c.taken);
        if (c.taken > 0) {
            // The last entry taken is the sequence start 40 plus its index, showing the camera's
            // order is kept.
            EXPECT_EQ(lists.col(c.taken - 1), 40 + c.taken - 1);
        }
    }
}

TEST(BadPixelLists, TextsAreXCommaYAndTheColumnNumber)
{
    EXPECT_EQ(L::pixelText(17, 240), "17,240");
    EXPECT_EQ(L::pixelText(0, 0), "0,0");
    EXPECT_EQ(L::colText(256), "256");
    L lists;
    // Rows {240} and columns {17} make the pixel (17, 240), so the text puts the column value
    // first.
    lists.takePixels(true, 1, {240}, {17});
    lists.addCol(3);
    EXPECT_EQ(lists.text(L::Pixels, 0), "17,240");
    EXPECT_EQ(lists.text(L::Cols, 0), "3");
}

TEST(BadPixelLists, RowsAndEntriesWithAndWithoutATitleRow)
{
    struct Case {
        int firstRow;
        int row;
        int index;  // -1: no entry
    };
    // Three entries.
    const Case cases[] = {
        {0, 0, 0}, {0, 2, 2}, {0, 3, -1}, {0, -1, -1}, {1, 0, -1}, {1, 1, 0}, {1, 3, 2}, {1, 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstRow) + " row " + std::to_string(c.row));
        // With firstRow 1 a title row takes row 0, so row r is entry r - 1: row 3 is entry 2, and
        // row 4 lies past the three entries and gives -1.
        L lists(c.firstRow);
        for (int x : {5, 6, 7}) lists.addPixel(x, 1);
        EXPECT_EQ(lists.indexAt(L::Pixels, c.row), c.index);
        EXPECT_EQ(lists.indexAt(L::Cols, c.row), -1) << "no columns";
        if (c.index >= 0) {
            // rowOf turns each valid index back into the row it came from.
            EXPECT_EQ(lists.rowOf(c.index), c.row);
        }
    }
}

TEST(BadPixelLists, EditsAppendFindTheFirstMatchAndRemoveByIndex)
{
    L lists;
    EXPECT_EQ(lists.addPixel(10, 20), 0);
    EXPECT_EQ(lists.addPixel(3, 4), 1);
    EXPECT_EQ(lists.addPixel(10, 20), 2) << "no duplicate check";
    EXPECT_EQ(lists.findPixel(10, 20), 0);
    EXPECT_EQ(lists.findPixel(20, 10), -1) << "x and y are not interchangeable";

    // Removing the first match moves the duplicate from index 2 down to 1.
    EXPECT_TRUE(lists.remove(L::Pixels, lists.findPixel(10, 20)));
    EXPECT_EQ(lists.count(L::Pixels), 2);
    EXPECT_EQ(lists.findPixel(10, 20), 1) << "the second identical entry stays";
    // Indices below zero or past the end are refused and leave the list unchanged.
    for (int index : {-1, 2}) EXPECT_FALSE(lists.remove(L::Pixels, index)) << index;
    EXPECT_EQ(lists.count(L::Pixels), 2);

    lists.addCol(100);
    lists.addCol(101);
    EXPECT_EQ(lists.findCol(101), 1);
    lists.clear(L::Cols);
    EXPECT_EQ(lists.count(L::Cols), 0);
    EXPECT_EQ(lists.count(L::Pixels), 2) << "clearing one kind leaves the other";
}

TEST(BadPixelLists, ANewColumnClashesWithTheFirstEqualOrNeighbouringEntry)
{
    using Clash = L::ColClash;
    struct Case {
        QVector<int> cols;
        int x;
        Clash clash;
    };
    // Same means an equal entry and Adjacent one that differs by one; the first entry matching
    // either decides, so {101, 100} gives Adjacent. A negative x is compared like any other value.
    const Case cases[] = {
        {{}, 100, Clash::None},
        {{100}, 100, Clash::Same},
        {{101}, 100, Clash::Adjacent},
        {{99}, 100, Clash::Adjacent},
        {{98, 102}, 100, Clash::None},
        {{101, 100}, 100, Clash::Adjacent},  // the neighbour comes first
        {{100, 101}, 100, Clash::Same},
        {{0}, -1, Clash::Adjacent},
    };
    for (const Case& c : cases) {
        L lists(1);
        for (int x : c.cols) lists.addCol(x);
        EXPECT_EQ(lists.colClash(c.x), c.clash) << c.x << " against " << c.cols.size() << " columns";
    }
}

TEST(BadPixelLists, APixelWriteSendsTheFirst256InTableOrder)
{
    // Counts chosen at and around the 256 limit.
    for (int n : {0, 1, 255, 256, 257, 300}) {
        SCOPED_TRACE(n);
        L lists;
        for (int i = 0; i < n; ++i) lists.addPixel(i, 1000 + i);
        const L::PixelWrite w = lists.pixelWrite();
        // At most 256 pixels go out, e.g. 300 sends 256 and sets truncated.
        const int sent = std::min(n, 256);
        ASSERT_EQ(w.rows.size(), sent);
        ASSERT_EQ(w.cols.size(), sent);
        EXPECT_EQ(w.truncated, n > 256);
        if (sent > 0) {
            EXPECT_EQ(w.rows.first(), 1000);
            // The ends of both lists show that the first entries in table order are sent, with x
            // and y kept paired.
            EXPECT_EQ(w.cols.last(), sent - 1);
            EXPECT_EQ(w.rows.last(), 1000 + sent - 1);
        }
        EXPECT_EQ(lists.count(L::Pixels), n) << "the rest stay in the list";
    }
}

TEST(BadPixelLists, AColumnWriteSendsAllOf256OrNothing)
{
    // A column write has no partial form: 257 entries set tooMany and send nothing.
    for (int n : {0, 1, 256, 257, 1024}) {
        SCOPED_TRACE(n);
        L lists;
        // Even values, so the last entry sent can be checked as 2 * (n - 1).
        for (int i = 0; i < n; ++i) lists.addCol(2 * i);
        const L::ColWrite w = lists.colWrite();
        EXPECT_EQ(w.tooMany, n > 256);
        // Too many writes nothing at all, never an empty list.
        EXPECT_EQ(w.cols.size(), n > 256 ? 0 : n);
        if (n > 0 && n <= 256) {
            EXPECT_EQ(w.cols.last(), 2 * (n - 1));
        }
    }
}

}  // namespace
