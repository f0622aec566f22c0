// The palette rows: the entries pictures were coloured with, and the range
// and shape every row must keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "PaletteTable.h"
#include "TellingRows.h"

using fusionlib::PaletteTable;

namespace {

// The palette numbers that must have a row: 0 to 21 without 14 and 19, twenty in all. The set test
// below compares its count of distinct rows against this list's size.
const std::vector<int> kValid = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 20, 21};

// An entry packs Y in bits 16 to 23, U in bits 8 to 15 and V in bits 0 to 7, with the top byte
// zero. For example, 0x108080 gives Y 16, U 128 and V 128.
int yOf(uint32_t e)
{
    return int(e >> 16 & 0xFF);
}
int uOf(uint32_t e)
{
    return int(e >> 8 & 0xFF);
}
int vOf(uint32_t e)
{
    return int(e & 0xFF);
}

TEST(PaletteTable, ValidNumbers)
{
    // Runs from two below the first number to two past the last, so negatives, the gaps 14 and 19,
    // and 22 and 23 are all checked against both valid() and row().
    for (int type = -2; type < 24; ++type) {
        const bool expected = type >= 0 && type <= 21 && type != 14 && type != 19;
        EXPECT_EQ(PaletteTable::valid(type), expected) << type;
        EXPECT_EQ(PaletteTable::row(type) != nullptr, expected) << type;
    }
}

TEST(PaletteTable, PinnedLevels)
{
    for (const fusiontest::TellingRow& c : fusiontest::kTellingRows) {
        const uint32_t* row = PaletteTable::row(c.palette);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row[0], c.level0) << c.palette;
        EXPECT_EQ(row[128], c.level128) << c.palette;
        EXPECT_EQ(row[255], c.level255) << c.palette;
    }
    EXPECT_EQ(PaletteTable::row(8)[0], 0x168586u);
}

TEST(PaletteTable, ColourRampsRunFromBlackToWhite)
{
    for (int p : {5, 6, 7, 8, 9, 11}) {
        const uint32_t* row = PaletteTable::row(p);
        // Besides 8, palettes 5, 6, 7, 9 and 11 start at Y 16 with neutral chroma.
        const uint32_t black = p == 8 ? 0x168586u : 0x108080u;  // 8 starts at its own near-black purple
        EXPECT_EQ(row[0], black) << p;
        // The two accepted ends are neutral chroma at Y 235 or at Y 232.
        EXPECT_TRUE(row[255] == 0xEB8080u || row[255] == 0xE88080u) << p << " ends at " << std::hex << row[255];
    }
}

TEST(PaletteTable, TellingShapes)
{
    const uint32_t* white = PaletteTable::row(0);
    const uint32_t* black = PaletteTable::row(1);
    const uint32_t* fire = PaletteTable::row(4);
    bool throughRed = false;
    for (int k = 0; k < 256; ++k) {
        EXPECT_EQ(white[k] & 0xFFFF, 0x8080u) << k;  // grey: neutral chroma
        EXPECT_EQ(black[k] & 0xFFFF, 0x8080u) << k;
        if (k > 0) {
            EXPECT_GE(yOf(white[k]), yOf(white[k - 1])) << k;
            EXPECT_LE(yOf(black[k]), yOf(black[k - 1])) << k;
            EXPECT_GE(yOf(fire[k]), yOf(fire[k - 1])) << k;
        }
        // The fire row has to hold this exact entry somewhere along its 256 levels.
        throughRed = throughRed || fire[k] == 0x4164D4;
    }
    EXPECT_TRUE(throughRed);
}

TEST(PaletteTable, EveryRowInVideoRangeAndDistinct)
{
    std::set<std::vector<uint32_t>> rows;
    for (int p : kValid) {
        const uint32_t* row = PaletteTable::row(p);
        ASSERT_NE(row, nullptr) << p;
        for (int k = 0; k < PaletteTable::kRowLength; ++k) {
            const uint32_t e = row[k];
            // Every entry of every valid row keeps Y within 16 to 235, keeps U and V within 16 to
            // 240, and leaves the top byte empty.
            EXPECT_EQ(e >> 24, 0u) << p << "/" << k;
            EXPECT_GE(yOf(e), 16) << p << "/" << k;
            EXPECT_LE(yOf(e), 235) << p << "/" << k;
            EXPECT_GE(uOf(e), 16) << p << "/" << k;
            EXPECT_LE(uOf(e), 240) << p << "/" << k;
            EXPECT_GE(vOf(e), 16) << p << "/" << k;
            EXPECT_LE(vOf(e), 240) << p << "/" << k;
        }
        // Identical rows collapse into one set element, so a size equal to kValid's means no two
        // palettes share all their entries.
        rows.insert(std::vector<uint32_t>(row, row + PaletteTable::kRowLength));
    }
    EXPECT_EQ(rows.size(), kValid.size());
}

// Ramps, not steps: neighbouring levels stay close in every row, so a
// smooth grey gradient stays smooth in colour.
TEST(PaletteTable, NeighbouringLevelsStayClose)
{
    for (int p : kValid) {
        const uint32_t* row = PaletteTable::row(p);
        int worst = 0;
        for (int k = 1; k < PaletteTable::kRowLength; ++k) {
            // d is the step summed over the three channels. For example, 0x108080 followed by
            // 0x118182 gives 1 + 1 + 2 = 4, and the largest step in a row may be at most 16.
            const int d = std::abs(yOf(row[k]) - yOf(row[k - 1])) + std::abs(uOf(row[k]) - uOf(row[k - 1])) +
                          std::abs(vOf(row[k]) - vOf(row[k - 1]));
            worst = std::max(worst, d);
        }
        EXPECT_LE(worst, 16) << p;
    }
}

}  // namespace
