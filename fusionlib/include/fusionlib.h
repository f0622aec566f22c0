// fusionlib: palette colouring, colour conversion, 14-bit to 8-bit
// compression, visible and thermal fusion, and detector production tests.
// Plain C functions; every failure prints one English line on standard
// output and returns -1. The caller owns every buffer.
#pragma once

#include <stdint.h>

#if defined(FUSIONLIB_BUILDING)
#define FUSIONLIB_API __attribute__((visibility("default")))
#else
#define FUSIONLIB_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// --- palettes and colour conversion ---

// Colouring parameters of colorize and colorize_alarm (12 bytes).
typedef struct FusionColorizeParams {
    uint8_t palette;      // palette number, 0 ... 13
    uint32_t pixelCount;  // pixels to colour (byte 4)
    uint8_t outMin;       // palette level the bottom of the input window maps to (byte 8)
    uint8_t outMax;       // palette level its top maps to; below outMin reverses the palette
    uint8_t inMin;        // grey input window; inMin == inMax is widened by one level
    uint8_t inMax;
} FusionColorizeParams;

// Alarm parameters of colorize_alarm (8 bytes): pixels whose raw value lies
// in [lower, upper] take the alarm colour's chroma.
typedef struct FusionAlarmParams {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint16_t upper;  // byte 4; inclusive
    uint16_t lower;  // byte 6; inclusive
} FusionAlarmParams;

// Colours params->pixelCount greys into outYuv444 (Y, U, V a pixel, video
// range) with palette params->palette through the level window. Returns 0;
// -1 with a line on standard output and nothing written for a palette
// number above 13 ("The color type is not valid!\n"), missing parameters,
// or a missing buffer when there are pixels to colour. Buffers belong to
// the caller: pixelCount bytes in, 3 * pixelCount out.
FUSIONLIB_API int colorize(const uint8_t* grey, uint8_t* outYuv444, const FusionColorizeParams* params);

// colorize with the white-hot grey palette 0 whatever params->palette says,
// and the chroma of pixels whose raw value is within the alarm bounds
// replaced by the alarm colour's: U = 0.439 B - 0.291 G - 0.148 R + 128,
// V = 0.439 R - 0.368 G - 0.071 B + 128, clamped and truncated. Reads
// pixelCount raw words and greys. Any pointer missing: nothing done.
FUSIONLIB_API void colorize_alarm(const uint16_t* raw, const uint8_t* grey, uint8_t* outYuv444,
                                  const FusionColorizeParams* params, const FusionAlarmParams* alarm);

// Video-range YUV 4:4:4 (Y, U, V a pixel) to R, G, B or B, G, R, BT.601:
// R = 1.164 (Y - 16) + 1.596 (V - 128), G = 1.164 (Y - 16) - 0.392 (U - 128)
// - 0.813 (V - 128), B = 1.164 (Y - 16) + 2.017 (U - 128), each clamped to
// 0 ... 255 and truncated. Nothing for a count of 0 or less.
FUSIONLIB_API void yuv2rgb(const uint8_t* yuv444, uint8_t* rgb24, int pixelCount);
FUSIONLIB_API void yuv2bgr(const uint8_t* yuv444, uint8_t* bgr24, int pixelCount);

// UYVY (U, Y0, V, Y1 for two pixels) to R, G, B or B, G, R by the same
// formulas. Reads ceil(pixelCount / 2) groups (4 bytes each) and writes
// exactly 3 * pixelCount bytes: an odd count ends on the first pixel of the
// last group.
FUSIONLIB_API void yuv422_rgb(const uint8_t* uyvy, uint8_t* rgb24, unsigned pixelCount);
FUSIONLIB_API void yuv422_bgr(const uint8_t* uyvy, uint8_t* bgr24, unsigned pixelCount);

// --- dynamic-range compression ---

// A 14-bit raw frame (width * height words, row after row) to an 8-bit grey
// picture in outY (width * height bytes): a global tone curve from the
// frame's histogram, with the local detail of an edge-preserving 3 x 3
// filter amplified around it. mode 0 builds the curve from this frame,
// mode 1 takes curve (1025 entries, 1/64 grey levels, entry k at raw value
// 16 k), any other mode reuses the curve of the previous call (all zero,
// a black picture, before the first mode 0 or 1). The curve is kept in the
// library between calls; calls are serialised.
// Returns 0, also for an empty frame (nothing written); -1 with a line on
// standard output, nothing written and the kept curve unchanged, for a null
// raw or outY ("pRaw or pYData is NULL\n"), a frame wider than 640 or
// taller than 512, or mode 1 without a curve.
FUSIONLIB_API int drcTable(const uint16_t* raw, uint16_t width, uint16_t height, int mode, uint8_t* outY,
                           const uint16_t* curve);

// --- visible and thermal fusion ---

// --- bad-pixel zones ---

// --- detector quality ---

#ifdef __cplusplus
}
#endif
