// The "Temp Params" records decoded from hand-built little-endian bytes:
// every field at its offset, the sign of each width, short buffers refused,
// and the cell texts the dialog shows.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "calibration/CalibrationCollectRecords.h"

namespace {

using namespace calibration;

// A record under construction: little-endian writes at offsets.
class Bytes {
public:
    // Every byte starts as 0xEE, so a decoder that reads a gap or a wrong offset gets patterns
    // such as 0xEEEEEEEE, never the values a test wrote, and the check fails.
    explicit Bytes(std::size_t size) : data_(size, 0xEE) {}
    // Byte i takes bits 8i to 8i+7, lowest first: 0x11223344 written at 0 gives 44 33 22 11.
    // Nothing checks bounds, so at + 3 must lie inside the record.
    void u32(std::size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i) data_[at + std::size_t(i)] = uint8_t(v >> (8 * i));
    }
    // The conversion keeps the two's-complement bits: -1 writes FF FF FF FF.
    void i32(std::size_t at, int32_t v) { u32(at, uint32_t(v)); }
    void f32(std::size_t at, float v)
    {
        uint32_t bits;
        // Copies the float's bit pattern, so the decoder has to rebuild floats from raw bits
        // rather than convert integers.
        std::memcpy(&bits, &v, sizeof bits);
        u32(at, bits);
    }
    void u8(std::size_t at, uint8_t v) { data_[at] = v; }
    const uint8_t* data() const { return data_.data(); }
    std::size_t size() const { return data_.size(); }

private:
    std::vector<uint8_t> data_;  // 0xEE where nothing is written: the gaps
};

TEST(CalibrationCollectRecords, TheConfigurationsFieldsSitAtTheirOffsets)
{
    Bytes b(kCollectConfigSize);
    // States 1 to 5 go in bytes 0 to 4; the distinct values show any swap.
    for (int i = 0; i < 5; ++i) b.u8(std::size_t(i), uint8_t(i + 1));
    // Cavity blocks at 8 and 44: {temperature, coefficient} x 4, then the
    // change status at +32.
    for (int g = 0; g < 2; ++g) {
        const std::size_t at = g == 0 ? 8 : 44;
        for (int p = 0; p < 4; ++p) {
            // For g = 1 and p = 2 the temperature is -121 and the coefficient 122. The negative
            // temperatures test the sign, and the digits name the block and the pair.
            b.i32(at + 8 * std::size_t(p), -(g * 100 + p * 10 + 1));
            b.i32(at + 8 * std::size_t(p) + 4, g * 100 + p * 10 + 2);
        }
        // Each cavity block spans 36 bytes, so the second starts at 8 + 36 = 44. The status sets
        // the top bits, which a signed read would turn negative.
        b.u32(at + 32, 0xF0000000u + uint32_t(g));
    }
    // 0.25, 1.5, -2.125 and 3.0 are exact in binary, so the float checks can use exact equality.
    b.f32(116, 0.25f);
    b.f32(120, 1.5f);
    b.u32(124, 1);
    b.f32(148, -2.125f);
    b.f32(152, 3.0f);
    // All ones reads as -1 if decoded signed; the expectation needs 0xFFFFFFFF.
    b.u32(156, 0xFFFFFFFFu);
    // There are three coefficient blocks of 48 bytes from 212, each four rows of three ints. For
    // example, g = 2, row 1, col 0 lands at 212 + 96 + 12 = 320 with -2100. The rows come back as
    // deviceTemp, grayFactor, baseTempCompen and grayFactorB.
    for (int g = 0; g < 3; ++g)
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 3; ++col)
                b.i32(212 + 48 * std::size_t(g) + 12 * std::size_t(row) + 4 * std::size_t(col),
                      -(g * 1000 + row * 100 + col));

    CollectConfig c;
    // ASSERT stops here so the field checks never read an undecoded record.
    ASSERT_TRUE(decodeCollectConfig(b.data(), b.size(), &c));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c.states[i], i + 1);
    for (int g = 0; g < 2; ++g) {
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(c.cavity[g].temperature[p], -(g * 100 + p * 10 + 1)) << g << p;
            EXPECT_EQ(c.cavity[g].coefficient[p], g * 100 + p * 10 + 2) << g << p;
        }
        EXPECT_EQ(c.cavity[g].changeStatus, 0xF0000000u + uint32_t(g));
    }
    EXPECT_EQ(c.smoothing[0].low, 0.25f);
    EXPECT_EQ(c.smoothing[0].high, 1.5f);
    EXPECT_EQ(c.smoothing[0].enable, 1u);
    EXPECT_EQ(c.smoothing[1].low, -2.125f);
    EXPECT_EQ(c.smoothing[1].high, 3.0f);
    EXPECT_EQ(c.smoothing[1].enable, 0xFFFFFFFFu) << "unsigned";
    for (int g = 0; g < 3; ++g) {
        const CoefficientBlock& k = c.coefficients[g];
        for (int col = 0; col < 3; ++col) {
            EXPECT_EQ(k.deviceTemp[col], -(g * 1000 + col));
            EXPECT_EQ(k.grayFactor[col], -(g * 1000 + 100 + col));
            EXPECT_EQ(k.baseTempCompen[col], -(g * 1000 + 200 + col));
            EXPECT_EQ(k.grayFactorB[col], -(g * 1000 + 300 + col));
        }
    }
}

TEST(CalibrationCollectRecords, EachGearTableSitsAtItsOffsetWithSignedSmallFields)
{
    Bytes b(kCollectTableSize);
    for (int g = 0; g < 3; ++g) {
        // Tables follow each other kGearTableSize apart. The four int arrays start 160 bytes apart
        // and the state bytes fill 644 to 683, which fits twenty samples of two values.
        const std::size_t at = kGearTableSize * std::size_t(g);
        b.f32(at, 1.0f + float(g));
        for (int s = 0; s < kSamples; ++s) {
            for (int k = 0; k < 2; ++k) {
                const std::size_t cell = 8 * std::size_t(s) + 4 * std::size_t(k);
                // g = 2, s = 3, k = 1 gives 20031. The four arrays get v, -v, v + 1 and -v - 1, so
                // a swapped array shows.
                const int32_t v = g * 10000 + s * 10 + k;
                b.i32(at + 4 + cell, v);
                b.i32(at + 164 + cell, -v);
                b.i32(at + 324 + cell, v + 1);
                b.i32(at + 484 + cell, -v - 1);
                // 0xFF in the last sample must come back as -1, because states are signed bytes.
                b.u8(at + 644 + 2 * std::size_t(s) + std::size_t(k), uint8_t(s == 19 ? 0xFF : s + k));
            }
        }
        b.f32(at + 684, 40.5f);
        b.f32(at + 688, 110.25f);
        // 0x80, 0x7F and 0xFE read as -128, 127 and -2, the edges of a signed byte.
        b.u8(at + 692, 0x80);
        b.u8(at + 693, 0x7F);
        b.u8(at + 694, 0xFE);
        b.u8(at + 695, 3);
    }
    GearTable t[3];
    ASSERT_TRUE(decodeCollectTable(b.data(), b.size(), t));
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(t[g].baseTempFactor, 1.0f + float(g));
        for (int s = 0; s < kSamples; ++s) {
            for (int k = 0; k < 2; ++k) {
                const int32_t v = g * 10000 + s * 10 + k;
                EXPECT_EQ(t[g].maxVal[s][k], v);
                EXPECT_EQ(t[g].minVal[s][k], -v);
                EXPECT_EQ(t[g].maxDiff[s][k], v + 1);
                EXPECT_EQ(t[g].minDiff[s][k], -v - 1);
                EXPECT_EQ(t[g].state[s][k], s == 19 ? -1 : s + k);
            }
        }
        EXPECT_EQ(t[g].targetLow, 40.5f);
        EXPECT_EQ(t[g].targetHigh, 110.25f);
        EXPECT_EQ(t[g].maxDiffLow, -128);
        EXPECT_EQ(t[g].maxDiffHigh, 127);
        EXPECT_EQ(t[g].maxFluctLow, -2);
        EXPECT_EQ(t[g].maxFluctHigh, 3);
    }
}

TEST(CalibrationCollectRecords, ShortBuffersAreRefusedAndLeaveZeros)
{
    // One byte short of a full record.
    Bytes config(kCollectConfigSize - 1);
    CollectConfig c;
    // A nonzero value beforehand shows that a refused decode still zeroes the output, down to its
    // last field.
    c.states[0] = 9;
    EXPECT_FALSE(decodeCollectConfig(config.data(), config.size(), &c));
    EXPECT_EQ(c.states[0], 0);
    EXPECT_EQ(c.coefficients[2].grayFactorB[2], 0);
    // A null buffer is refused even with a full size.
    EXPECT_FALSE(decodeCollectConfig(nullptr, kCollectConfigSize, &c));

    Bytes table(kCollectTableSize - 1);
    GearTable t[3];
    t[2].maxFluctHigh = 5;
    EXPECT_FALSE(decodeCollectTable(table.data(), table.size(), t));
    EXPECT_EQ(t[2].maxFluctHigh, 0);
}

TEST(CalibrationCollectRecords, CellTextsAndBlackbodies)
{
    // Thousandths print with three decimals and keep the sign: -1234 gives -1.234.
    EXPECT_EQ(thousandths(-1234), "-1.234");
    EXPECT_EQ(thousandths(0), "0.000");
    EXPECT_EQ(thousandths(40000), "40.000");
    // -5 keeps its sign below one as -0.5.
    EXPECT_EQ(tenths(-5), "-0.5");
    EXPECT_EQ(tenths(1105), "110.5");
    EXPECT_EQ(factor(0.5f), "0.5000");
    // Factors print with four decimals, rounded: -1.23456 gives -1.2346.
    EXPECT_EQ(factor(-1.23456f), "-1.2346");
    // Gears 0 and 1 share the 40 and 110 blackbodies; gear 2 uses 300 and 550.
    const int expected[3][2] = {{40, 110}, {40, 110}, {300, 550}};
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(gearLowBlackbody(g), expected[g][0]);
        EXPECT_EQ(gearHighBlackbody(g), expected[g][1]);
    }
}

}  // namespace
