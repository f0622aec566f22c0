// Palette colouring of 8-bit grey pictures, with and without the alarm band.
#include <cstddef>
#include <cstring>

#include "ColorizeLevel.h"
#include "FailureLine.h"
#include "PaletteTable.h"
#include "fusionlib.h"

// The records as hosts lay them out.
static_assert(sizeof(FusionColorizeParams) == 12, "colouring parameters are 12 bytes");
static_assert(offsetof(FusionColorizeParams, pixelCount) == 4, "count at byte 4");
static_assert(offsetof(FusionColorizeParams, outMin) == 8, "levels at bytes 8 to 11");
static_assert(offsetof(FusionColorizeParams, inMax) == 11, "levels at bytes 8 to 11");
static_assert(sizeof(FusionAlarmParams) == 8, "alarm parameters are 8 bytes");
static_assert(offsetof(FusionAlarmParams, upper) == 4, "upper bound at byte 4");
static_assert(offsetof(FusionAlarmParams, lower) == 6, "lower bound at byte 6");

namespace fusionlib {
namespace {

// The palettes hosts may ask for; the table's rows beyond serve the program.
constexpr int kLastPalette = 13;
// The alarm keeps the grey picture's brightness.
constexpr int kAlarmPalette = 0;

// A chroma in thousandths to its byte, clamped and truncated. The
// coefficients have three decimals, so this is the formula exactly, also
// where it comes out whole and double arithmetic could land a hair below
// (and truncate to the byte under it).
uint8_t chromaByte(int32_t thousandths)
{
    return uint8_t(thousandths <= 0 ? 0 : thousandths >= 255000 ? 255 : thousandths / 1000);
}

}  // namespace
}  // namespace fusionlib

extern "C" int colorize(const uint8_t* grey, uint8_t* outYuv444, const FusionColorizeParams* params)
{
    using namespace fusionlib;
    if (!params) return failureLine("The color parameter is NULL!\n");
    if (params->palette > kLastPalette) return failureLine("The color type is not valid!\n");
    if (params->pixelCount == 0) return 0;
    if (!grey || !outYuv444) return failureLine("The image buffer is NULL!\n");
    GreyColours colours;
    colorizeGreyColours(PaletteTable::row(params->palette), params->outMin, params->outMax, params->inMin,
                        params->inMax, colours);
    colorizeThrough(colours, grey, outYuv444, params->pixelCount);
    return 0;
}

extern "C" void colorize_alarm(const uint16_t* raw, const uint8_t* grey, uint8_t* outYuv444,
                               const FusionColorizeParams* params, const FusionAlarmParams* alarm)
{
    using namespace fusionlib;
    if (!raw || !grey || !outYuv444 || !params || !alarm) return;
    const int32_t r = alarm->red, g = alarm->green, b = alarm->blue;
    const uint8_t alarmU = chromaByte(439 * b - 291 * g - 148 * r + 128000);
    const uint8_t alarmV = chromaByte(439 * r - 368 * g - 71 * b + 128000);

    GreyColours colours;
    colorizeGreyColours(PaletteTable::row(kAlarmPalette), params->outMin, params->outMax, params->inMin,
                        params->inMax, colours);
    const uint16_t lower = alarm->lower, upper = alarm->upper;
    for (size_t i = 0; i < params->pixelCount; ++i) {
        uint8_t* px = outYuv444 + 3 * i;
        std::memcpy(px, &colours[grey[i]], 3);
        if (raw[i] >= lower && raw[i] <= upper) {
            px[1] = alarmU;
            px[2] = alarmV;
        }
    }
}
