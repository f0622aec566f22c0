// The two records of the full blackbody calibration that the "Temp Params"
// dialog shows: the collect configuration (416 bytes) and the collect table
// (2124 bytes, three gear tables of 708). The camera library fills them as
// bytes; they are decoded here with little-endian reads at their offsets
// over a size-checked buffer, and the dialog's cell texts are made from
// the decoded values. Plain functions, no widgets.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace calibration {

constexpr std::size_t kCollectConfigSize = 416;
constexpr std::size_t kGearTableSize = 708;
constexpr std::size_t kCollectTableSize = 3 * kGearTableSize;
constexpr int kSamples = 20;

// Gear "GearLow1/High" (0) and "GearLow2" (1) of the cavity and smoothing
// blocks; "GearLow1", "GearLow2", "GearHigh" (0..2) of the coefficient
// blocks and the gear tables.
struct CavityBlock {
    int32_t temperature[4];  // thousandths: normal, low, high, extra
    int32_t coefficient[4];  // thousandths
    uint32_t changeStatus;
};

struct SmoothingConfig {
    float low;
    float high;
    uint32_t enable;
};

struct CoefficientBlock {
    // Thousandths; columns "Low Temp", "Cold Machine", "Hot Machine".
    int32_t deviceTemp[3];
    int32_t grayFactor[3];
    int32_t baseTempCompen[3];
    int32_t grayFactorB[3];
};

struct CollectConfig {
    // Collect, calibrate, low, high and comprehensive verification.
    uint8_t states[5];
    CavityBlock cavity[2];
    SmoothingConfig smoothing[2];
    CoefficientBlock coefficients[3];
};

struct GearTable {
    float baseTempFactor;
    // Tenths; [sample][0] the low blackbody, [sample][1] the high one.
    int32_t maxVal[kSamples][2];
    int32_t minVal[kSamples][2];
    int32_t maxDiff[kSamples][2];
    int32_t minDiff[kSamples][2];
    int8_t state[kSamples][2];
    float targetLow;
    float targetHigh;
    int8_t maxDiffLow;
    int8_t maxDiffHigh;
    int8_t maxFluctLow;
    int8_t maxFluctHigh;
};

// False, with *out zeroed, when size is short of the record.
bool decodeCollectConfig(const uint8_t* data, std::size_t size, CollectConfig* out);
bool decodeCollectTable(const uint8_t* data, std::size_t size, GearTable out[3]);

// The low and high blackbody temperatures of a gear table: 40 and 110, or
// 300 and 550 for "GearHigh".
int gearLowBlackbody(int gear);
int gearHighBlackbody(int gear);

// Cell texts: thousandths with 3 decimals, tenths with 1, a factor with 4.
QString thousandths(int32_t value);
QString tenths(int32_t value);
QString factor(float value);

}  // namespace calibration
