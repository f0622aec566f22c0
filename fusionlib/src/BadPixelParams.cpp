#include "BadPixelParams.h"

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

double converterStepMv(const BadPixelParams& p)
{
    return std::ldexp(double(p.adFullScale) * 1000.0, -p.adBits);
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
