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
// A visible picture and the camera's thermal JPEG fused on a 1280 x 960
// canvas: the registration stored in the JPEG maps every visible pixel into
// the thermal picture; luminance is mixed by alpha, colour comes from the
// thermal picture. I420 below: the Y plane, then the U and V planes of
// (width / 2) x (height / 2).

// The canvas size {1280, 960} (width, height), owned by the library and
// valid for its lifetime.
FUSIONLIB_API const int32_t* FUSION_getXY(void);

// Fuses the picture file at visiblePath with the thermal JPEG at
// thermalJpegPath and writes the canvas as 1280 x 960 x 3 bytes of BGR to
// outBgr (caller's buffer). alpha (0..1) weighs the visible luminance, or its
// edge map when useEdges is non-zero, against the thermal one. Canvas pixels
// beyond the visible picture are black. 0 on success; otherwise outBgr is
// untouched and the result is the thermal JPEG reader's code (-1 unreadable
// or inconsistent, -2 not this maker's camera or an unknown size, -3 not a
// thermal picture) or -1 (a picture OpenCV cannot decode, a null pointer,
// coinciding registration points, no memory). Prints its progress and
// failures on standard output.
FUSIONLIB_API int fusion(const char* visiblePath, const char* thermalJpegPath, float alpha, int useEdges,
                         uint8_t* outBgr);

// Fuses two I420 pictures: outI420 (caller's, of the base size; it may be
// baseI420 itself but must not overlap secondI420) receives the base picture
// with every pixel that the similarity transform taking (bx1, by1) to
// (sx1, sy1) and (bx2, by2) to (sx2, sy2) maps into the second picture
// mixed: Y = alpha x (base Y, or its Sobel edge magnitude when useEdges is
// non-zero) + (1 - alpha) x the bilinear sample of the second Y; U and V the
// sampled chroma (the base chroma when alpha is exactly 1). Pixels mapped
// outside keep the base Y with neutral chroma (128). Both pictures at least
// 2 x 2. alpha is usually 0..1; any finite value mixes (Y clamped to
// 0..255). 1 on success; -1 with a line on standard output (outI420
// untouched) for a null pointer, a smaller picture, a NaN or infinite alpha
// or coinciding base points.
FUSIONLIB_API int KV_FUSION_RUNTIME_Run(int baseWidth, int baseHeight, int width2, int height2, int bx1, int by1,
                                        int sx1, int sy1, int bx2, int by2, int sx2, int sy2, const uint8_t* baseI420,
                                        const uint8_t* secondI420, uint8_t* outI420, int useEdges, float alpha);

// --- bad-pixel zones ---

// Result of the bad-pixel production test of one zone. Rectangles are
// inclusive pixel ranges; for zone C the rectangle words are 0, 0, frame
// width, frame height (the frame's size, not its last index).
typedef struct BprZoneInfo {
    int32_t clusters;   // clusters of two or more adjacent bad pixels
    int32_t badRows;    // rows more than the allowed share bad
    int32_t badCols;    // columns likewise
    int32_t firstCol;
    int32_t firstRow;
    int32_t lastCol;
    int32_t lastRow;
    int32_t reserved;   // always 0
} BprZoneInfo;

// 27 words: zones A (centre), B (ring around A) and C (the rest), then the
// verdict and the whole frame's bad rows and columns.
typedef struct BprAreaInfo {
    BprZoneInfo zoneA;
    BprZoneInfo zoneB;
    BprZoneInfo zoneC;
    int32_t isStandard;     // 1 pass, 0 fail
    int32_t totalBadRows;
    int32_t totalBadCols;
} BprAreaInfo;
#ifdef __cplusplus
static_assert(sizeof(BprAreaInfo) == 27 * 4, "BprAreaInfo is 27 words");
#endif

// Judges a detector's bad-pixel map (width * height words, row after row,
// 1 bad, 0 good) for the frame sizes 256*192, 384*288, 400*300, 640*512 and
// 800*600. 0 when the judgement was made (the verdict is in isStandard); -1
// for a null pointer, another frame size or a failed work allocation, and
// then *out is left as it was. Prints its progress and counts on stdout.
FUSIONLIB_API int HM_getBprAreaInfo(unsigned width, unsigned height, const uint32_t* bprMap, BprAreaInfo* out);

// Labels the connected runs of map (width * height words; a run starts at a
// pixel equal to 1 and goes on over the following non-zero pixels) with
// connectivity 4 or 8. Writes labels 1..N per pixel into labels (width *
// height words, 0 background) and returns N; -1 for a null pointer, another
// connectivity or a failed work allocation.
FUSIONLIB_API int HM_labelRegions(const uint32_t* map, uint32_t* labels, int width, int height, int connectivity);

// --- detector quality ---

// Thresholds of the detector measurements; one process-wide copy.
typedef struct BadPixelParams {
    int32_t adBits;         // converter resolution in bits (14)
    float netdFactor;       // per-pixel NETD limit, multiple of the NETD (2.0)
    float noiseFactor;      // per-pixel noise limit, multiple of the mean noise (2.0)
    float deltaT;           // blackbody temperature difference in K (15.0); 0 is refused
    float adFullScale;      // converter full scale in V (2.0)
    float respDeviation;    // allowed relative responsivity deviation (0.2)
    float flashFactor;      // flash threshold, multiple of the frame's spread (8.0)
    float flashCount;       // flashes above which a pixel is flashing (5.0)
} BadPixelParams;

// Size of the raw recordings: headerless files of nFrames frames of
// width * height little-endian unsigned 16-bit values, row after row.
typedef struct BprInfo {
    uint32_t width;
    uint32_t height;
    uint32_t nFrames;
} BprInfo;

// Bad pixels found by HM_getBprResult. The caller owns pairs and sizes it
// for every pixel that can be bad: 2 * width * height words, (x, y) a pixel.
typedef struct BadPoint {
    uint32_t count;
    int32_t* pairs;
} BadPoint;

// Uniformity of an 8-bit picture: threshold in, coefficient of variation and
// verdict out.
typedef struct Uniformity {
    float threshold;
    float cv;
    int32_t pass;   // 1 when cv <= threshold
} Uniformity;
#ifdef __cplusplus
static_assert(sizeof(BadPixelParams) == 32, "BadPixelParams is eight words");
static_assert(sizeof(BprInfo) == 12, "BprInfo is three words");
static_assert(sizeof(Uniformity) == 12, "Uniformity is three words");
static_assert(sizeof(void*) != 8 || sizeof(BadPoint) == 16, "BadPoint is 16 bytes on 64-bit");
#endif

// Replace / read the whole parameter block (thread-safe). -1 for null.
FUSIONLIB_API int HM_setBadPixelParams(const BadPixelParams* params);
FUSIONLIB_API int HM_getBadPixelParams(BadPixelParams* params);

// NETD and mean responsivity from a hot and a cold blackbody recording
// (at least 2 frames each). out[0] = NETD in mK, out[1] = mean responsivity
// in mV/K. 0, or -1 (nothing written) for null pointers, unreadable or short
// files, no responsivity, or no good pixel left.
FUSIONLIB_API int HM_getNETD_Rmean(const char* fileH, const char* fileL, const BprInfo* info, float* out);

// Bad pixels by responsivity, noise and per-pixel NETD plus the flashing
// pixels of the cold recording (at least 10 frames). Fills bad->pairs and
// bad->count and writes badMap (width * height words, 1 bad, 0 good); -1
// and nothing written on a failure.
FUSIONLIB_API int HM_getBprResult(const char* fileH, const char* fileL, const BprInfo* info, BadPoint* bad,
                                  uint32_t* badMap);

// Coefficient of variation of an 8-bit picture (width * height bytes) against
// result->threshold. 0, or -1 for null pointers, an empty or one-pixel
// picture, or a mean of 0.
FUSIONLIB_API int HM_calcImgUniformity(const uint8_t* y, unsigned width, unsigned height, Uniformity* result);

#ifdef __cplusplus
}
#endif

