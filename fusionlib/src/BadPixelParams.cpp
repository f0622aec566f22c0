/*
 * Holds one process-wide block of detector-measurement thresholds behind a mutex, starting at 14
 * bits, factors 2.0, 15 K, 2 V, 0.2, 8.0 and 5.0. The setter replaces the whole block and readers
 * copy it under the same lock, so no reader sees a half-written block.
 */
#include "BadPixelParams.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>

#include "FailureLine.h"

namespace fusionlib {
namespace {

std::mutex paramsLock;
BadPixelParams params{14, 2.0f, 2.0f, 15.0f, 2.0f, 0.2f, 8.0f, 5.0f};   // guarded by paramsLock

}  // namespace

BadPixelParams currentBadPixelParams()
{
    std::lock_guard<std::mutex> hold(paramsLock);
    return params;
}

// Example: 2.0 V full scale and 14 bits give 2000 / 16384, about 0.122 mV a step.
double converterStepMv(const BadPixelParams& p)
{
    // INT_MIN has no negation; one step less gives the same infinite step.
    return std::ldexp(double(p.adFullScale) * 1000.0, -std::max(p.adBits, -INT_MAX));
}

}  // namespace fusionlib

extern "C" FUSIONLIB_API int HM_setBadPixelParams(const BadPixelParams* in)
{
    if (!in) return fusionlib::failureLine("the params is NULL\n");
    std::lock_guard<std::mutex> hold(fusionlib::paramsLock);
    fusionlib::params = *in;
    return 0;
}

extern "C" FUSIONLIB_API int HM_getBadPixelParams(BadPixelParams* out)
{
    if (!out) return fusionlib::failureLine("the params is NULL\n");
    *out = fusionlib::currentBadPixelParams();
    return 0;
}
