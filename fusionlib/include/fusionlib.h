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

// --- dynamic-range compression ---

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
// 2 x 2. 1 on success; -1 with a line on standard output (outI420 untouched)
// for a null pointer, a smaller picture, alpha outside 0..1 or coinciding
// base points.
FUSIONLIB_API int KV_FUSION_RUNTIME_Run(int baseWidth, int baseHeight, int width2, int height2, int bx1, int by1,
                                        int sx1, int sy1, int bx2, int by2, int sx2, int sy2, const uint8_t* baseI420,
                                        const uint8_t* secondI420, uint8_t* outI420, int useEdges, float alpha);

// --- bad-pixel zones ---

// --- detector quality ---

#ifdef __cplusplus
}
#endif
