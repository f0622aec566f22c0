// Statistics of a hot and a cold blackbody recording: responsivity, temporal
// noise, NETD and the classification of pixels that fail them.
#pragma once

#include <cstdint>
#include <vector>

#include "fusionlib.h"

namespace fusionlib {

// Why a pixel failed; a later test that fires overrides an earlier one.
enum PixelClass : uint8_t { GoodPixel = 0, ResponsivityFault = 1, NoiseFault = 2, NetdFault = 3 };

// What one measurement found. Per-pixel vectors hold width * height entries.
struct BlackbodyMeasure {
    std::vector<double> hot;    // per-pixel mean of the hot recording
    std::vector<double> cold;   // per-pixel mean of the cold recording
    std::vector<double> noise;  // per-pixel sample deviation in the cold recording
    std::vector<double> resp;   // per-pixel responsivity, counts per K
    std::vector<uint8_t> pixelClass;
    double hotMean = 0;         // over all pixels
    double coldMean = 0;
    // Over the pixels left good by the last round.
    double rmean = 0;
    double stdMean = 0;
    double netd = 0;            // mK
    int fired[3] = {};          // how often each test fired, in its order
    int rounds = 0;             // rounds of re-measuring after the first classification
};

// Reads both recordings and classifies every pixel, printing the statistics.
// 0, or -1 with its line for null names or info, sizes the recordings cannot
// have (no pixel, fewer than 2 frames), a temperature difference of 0,
// unreadable or short files, no responsivity at all, or no good pixel left.
// The re-measuring stops after at most 100 rounds.
int measureBlackbodies(const char* fileH, const char* fileL, const BprInfo* info, const BadPixelParams& params,
                       BlackbodyMeasure& out);

// The pair of outputs of HM_getBadPixelData; the caller owns both arrays
// (width * height entries each).
struct BadPixelData {
    uint32_t* bprData;   // set to 1 for every failing pixel, others untouched
    float* k;            // per-pixel gain equalising the responsivity, in [-2, 2]
};

// Bad pixels by responsivity, noise and per-pixel NETD with the current
// parameters, and the gain of every pixel. 0 or -1 (nothing written).
int HM_getBadPixelData(const char* fileH, const char* fileL, const BprInfo* info, const BadPixelData* data);

// The same with the parameters given: a caller that goes on to use them
// measures with the one set it took.
int HM_getBadPixelData(const char* fileH, const char* fileL, const BprInfo* info, const BadPixelData* data,
                       const BadPixelParams& params);

}  // namespace fusionlib
