// Uniformity of an 8-bit picture as its coefficient of variation.
#include <cmath>
#include <cstdio>

#include "FailureLine.h"
#include "fusionlib.h"

extern "C" FUSIONLIB_API int HM_calcImgUniformity(const uint8_t* y, unsigned width, unsigned height,
                                                  Uniformity* result)
{
    using fusionlib::failureLine;
    if (!y || !result) return failureLine("the pYData or pUniformity is NULL\n");
    if (width == 0 || height == 0) return failureLine("nWidth or nHeight is zero\n");
    const std::size_t n = std::size_t(width) * std::size_t(height);
    uint64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += y[i];
    const float mean = float(double(sum) / double(n));
    // A single pixel would divide by zero in the n - 1 below, and a zero mean would divide by zero
    // in the cv, so both return -1 without a failure line.
    if (n == 1 || mean == 0.0f) return -1;
    double squares = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = double(y[i]) - double(mean);
        squares += d * d;
    }
    // Sample deviation over n - 1: pixels 0 and 2 give mean 1, squares 2, deviation about 1.414
    // and cv about 1.414.
    const float deviation = float(std::sqrt(squares / double(n - 1)));
    const float cv = deviation / mean;
    std::printf("var: %f, globAve: %f, globStd: %f\n", double(cv), double(mean), double(deviation));
    std::fflush(stdout);
    result->cv = cv;
    // threshold is read from result, so the caller must set it before the call.
    result->pass = cv <= result->threshold ? 1 : 0;
    return 0;
}
