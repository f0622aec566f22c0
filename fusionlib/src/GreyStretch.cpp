#include "GreyStretch.h"

#include <algorithm>
#include <memory>
#include <new>

#include "FailureLine.h"

namespace fusionlib {

int greyStretch(const uint16_t* src, double* shifted, unsigned width, unsigned height, float gain, uint8_t* dst,
                uint32_t* histogram)
{
    if (!src || !dst) return failureLine("the pSrcImg or pDstImg is NULL\n");
    if (!shifted) return failureLine("the pShort is NULL\n");
    const std::size_t n = std::size_t(width) * std::size_t(height);
    std::fill(histogram, histogram + kGreyBins, 0u);
    for (std::size_t i = 0; i < n; ++i) ++histogram[src[i]];

    const double tail = 0.2 * double(n);
    int low = 0;
    uint64_t count = 0;
    for (unsigned v = 0; v < kGreyBins; ++v) {
        count += histogram[v];
        if (double(count) >= tail) {
            low = int(v);
            break;
        }
    }
    // The upper tail is counted from 65534 down, as it always was: a
    // saturated 65535 does not pull the window up.
    int high = 0;
    count = 0;
    for (int v = int(kGreyBins) - 2; v >= 0; --v) {
        count += histogram[v];
        if (double(count) >= tail) {
            high = v - 1;
            break;
        }
    }
    const int middle = (low + high) / 2;
    for (std::size_t i = 0; i < n; ++i) {
        shifted[i] = double(src[i]) - 32768.0;
        // Saturated straight from the double: an outlier far above the window
        // is white, never wrapped through a 16-bit step into black.
        const double grey = 118.0 + double(gain) * double(int(src[i]) - middle);
        dst[i] = grey >= 255.0 ? 255 : grey > 0.0 ? uint8_t(grey) : 0;
    }
    return 0;
}

int HM_gcABClin(const uint16_t* src, double* shifted, unsigned width, unsigned height, float gain, uint8_t* dst)
{
    std::unique_ptr<uint32_t[]> histogram(new (std::nothrow) uint32_t[kGreyBins]);
    if (!histogram) return failureLine("malloc pBuf failed\n");
    return greyStretch(src, shifted, width, height, gain, dst, histogram.get());
}

}  // namespace fusionlib
