/*
 * Turns the raw bytes of the two calibration records into their structs and makes the dialog's
 * cell texts from the values. Both decoders zero their output before checking the size, so a short
 * or null buffer gives false and leaves only zeros behind. They then read each field at a fixed
 * offset through LeBytes. The collect configuration is walked gear by gear through three offset
 * tables. The collect table is three copies of one gear layout at 708-byte steps, each decoded by
 * decodeGear.
 */
#include "CalibrationCollectRecords.h"

#include <cstring>

namespace calibration {

namespace {

// Little-endian reads at offsets of a buffer already checked for the
// record's size.
class LeBytes {
public:
    explicit LeBytes(const uint8_t* data) : data_(data) {}

    // The byte at the lowest offset is the least significant, so the result does not depend on the
    // host's byte order; bytes 01 02 00 00 give 0x0201, which is 513.
    uint32_t u32(std::size_t at) const
    {
        return uint32_t(data_[at]) | uint32_t(data_[at + 1]) << 8 | uint32_t(data_[at + 2]) << 16 |
               uint32_t(data_[at + 3]) << 24;
    }
    int32_t i32(std::size_t at) const { return int32_t(u32(at)); }
    // The float is rebuilt from its 32 bits with memcpy rather than a pointer cast, which keeps
    // the read well defined.
    float f32(std::size_t at) const
    {
        const uint32_t bits = u32(at);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    uint8_t u8(std::size_t at) const { return data_[at]; }
    int8_t i8(std::size_t at) const { return int8_t(data_[at]); }

private:
    const uint8_t* data_;
};

// The cavity blocks are 36 bytes each: four 8-byte temperature/coefficient pairs and a 4-byte
// status, so 8 + 36 = 44. The coefficient blocks are four 12-byte triples, 48 bytes each: 212,
// 260, 308.
constexpr std::size_t kCavityAt[2] = {8, 44};
constexpr std::size_t kSmoothingAt[2] = {116, 148};
constexpr std::size_t kCoefficientAt[3] = {212, 260, 308};

void readTriple(const LeBytes& b, std::size_t at, int32_t out[3])
{
    for (int i = 0; i < 3; ++i) out[i] = b.i32(at + 4 * std::size_t(i));
}

// Sample s sits at at + 8s, low blackbody first. The 20 samples take 160 bytes, which is why
// decodeGear steps 4, 164, 324, 484.
void readPairs(const LeBytes& b, std::size_t at, int32_t out[kSamples][2])
{
    for (int s = 0; s < kSamples; ++s)
        for (int k = 0; k < 2; ++k) out[s][k] = b.i32(at + 8 * std::size_t(s) + 4 * std::size_t(k));
}

void decodeGear(const LeBytes& b, std::size_t at, GearTable* g)
{
    g->baseTempFactor = b.f32(at);
    readPairs(b, at + 4, g->maxVal);
    readPairs(b, at + 164, g->minVal);
    readPairs(b, at + 324, g->maxDiff);
    readPairs(b, at + 484, g->minDiff);
    // 20 samples of two int8 take 40 bytes from 644, ending at 684 where targetLow starts; the
    // last field, at 695, lies inside the 708-byte gear.
    for (int s = 0; s < kSamples; ++s)
        for (int k = 0; k < 2; ++k) g->state[s][k] = b.i8(at + 644 + 2 * std::size_t(s) + std::size_t(k));
    g->targetLow = b.f32(at + 684);
    g->targetHigh = b.f32(at + 688);
    g->maxDiffLow = b.i8(at + 692);
    g->maxDiffHigh = b.i8(at + 693);
    g->maxFluctLow = b.i8(at + 694);
    g->maxFluctHigh = b.i8(at + 695);
}

}  // namespace

bool decodeCollectConfig(const uint8_t* data, std::size_t size, CollectConfig* out)
{
    *out = CollectConfig{};
    if (!data || size < kCollectConfigSize) return false;
    const LeBytes b(data);
    for (int i = 0; i < 5; ++i) out->states[i] = b.u8(std::size_t(i));
    for (int g = 0; g < 2; ++g) {
        CavityBlock& c = out->cavity[g];
        for (int p = 0; p < 4; ++p) {
            c.temperature[p] = b.i32(kCavityAt[g] + 8 * std::size_t(p));
            c.coefficient[p] = b.i32(kCavityAt[g] + 8 * std::size_t(p) + 4);
        }
        c.changeStatus = b.u32(kCavityAt[g] + 32);
        SmoothingConfig& s = out->smoothing[g];
        s.low = b.f32(kSmoothingAt[g]);
        s.high = b.f32(kSmoothingAt[g] + 4);
        s.enable = b.u32(kSmoothingAt[g] + 8);
    }
    for (int g = 0; g < 3; ++g) {
        CoefficientBlock& c = out->coefficients[g];
        readTriple(b, kCoefficientAt[g], c.deviceTemp);
        readTriple(b, kCoefficientAt[g] + 12, c.grayFactor);
        readTriple(b, kCoefficientAt[g] + 24, c.baseTempCompen);
        readTriple(b, kCoefficientAt[g] + 36, c.grayFactorB);
    }
    return true;
}

bool decodeCollectTable(const uint8_t* data, std::size_t size, GearTable out[3])
{
    for (int g = 0; g < 3; ++g) out[g] = GearTable{};
    if (!data || size < kCollectTableSize) return false;
    const LeBytes b(data);
    // The gears start at 0, 708 and 1416; the last byte read, 1416 + 695 = 2111, is inside the
    // 2124 checked above.
    for (int g = 0; g < 3; ++g) decodeGear(b, kGearTableSize * std::size_t(g), &out[g]);
    return true;
}

int gearLowBlackbody(int gear)
{
    return gear == 2 ? 300 : 40;
}

int gearHighBlackbody(int gear)
{
    return gear == 2 ? 550 : 110;
}

QString thousandths(int32_t value)
{
    // The division is done in double, so 12345 gives "12.345" and -5 gives "-0.005".
    return QString::number(value / 1000.0, 'f', 3);
}

QString tenths(int32_t value)
{
    // For example, 253 gives "25.3".
    return QString::number(value / 10.0, 'f', 1);
}

QString factor(float value)
{
    return QString::number(double(value), 'f', 4);
}

}  // namespace calibration
