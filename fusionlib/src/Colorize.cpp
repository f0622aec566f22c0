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

uint8_t chromaByte(double value)
{
    return uint8_t(value < 0 ? 0 : value > 255 ? 255 : value);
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
    const double r = alarm->red, g = alarm->green, b = alarm->blue;
    const uint8_t alarmU = chromaByte(0.439 * b - 0.291 * g - 0.148 * r + 128);
    const uint8_t alarmV = chromaByte(0.439 * r - 0.368 * g - 0.071 * b + 128);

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
