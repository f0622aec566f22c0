#include "ColorizeLevel.h"

#include <cstring>

namespace fusionlib {

int colorizeMapLevel(uint8_t v, uint8_t outMin, uint8_t outMax, uint8_t inMin, uint8_t inMax)
{
    int low = inMin, high = inMax;
    if (low == high) {
        if (low == 255)
            low = 254;
        else
            high = low + 1;
    }
    // Clamped from below first, then from above: a reversed window lands on
    // its top, whatever v is.
    int clamped = v < low ? low : v;
    if (clamped > high) clamped = high;
    const int level = outMin + (int(outMax) - int(outMin)) * (clamped - low) / (high - low);
    return level < 0 ? 0 : level > 255 ? 255 : level;
}

}  // namespace fusionlib

namespace fusionlib {

void colorizeGreyColours(const uint32_t* row, uint8_t outMin, uint8_t outMax, uint8_t inMin, uint8_t inMax,
                         GreyColours& colours)
{
    for (int g = 0; g < 256; ++g) {
        const uint32_t e = row[colorizeMapLevel(uint8_t(g), outMin, outMax, inMin, inMax)];
        const uint8_t bytes[4] = {uint8_t(e >> 16), uint8_t(e >> 8), uint8_t(e), 0};
        std::memcpy(&colours[g], bytes, 4);
    }
}

void colorizeThrough(const GreyColours& colours, const uint8_t* grey, uint8_t* out, size_t count)
{
    if (count == 0) return;
    // Eight greys a load, so the loads left are the lookups themselves (an
    // AVX2 gather measured no faster than they are). Each store's spare
    // byte is overwritten by the next pixel; the last pixel stores three.
    const size_t last = count - 1;
    size_t i = 0;
    for (; i + 8 <= last; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, grey + i, 8);
        uint8_t* px = out + 3 * i;
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k) std::memcpy(px + 3 * k, &colours[(eight >> (8 * k)) & 0xFF], 4);
    }
    for (; i < last; ++i) std::memcpy(out + 3 * i, &colours[grey[i]], 4);
    std::memcpy(out + 3 * last, &colours[grey[last]], 3);
}

}  // namespace fusionlib
