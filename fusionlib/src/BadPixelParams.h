// The process-wide thresholds of the detector measurements.
#pragma once

#include "fusionlib.h"

namespace fusionlib {

// A copy of the current block, taken under its lock: a measurement works on
// one consistent set even when a host replaces it meanwhile.
BadPixelParams currentBadPixelParams();

// One converter step in mV: full scale * 1000 / 2^bits, in double so that any
// bit count a host sets stays defined.
double converterStepMv(const BadPixelParams& params);

}  // namespace fusionlib
