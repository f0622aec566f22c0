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

// --- bad-pixel zones ---

// --- detector quality ---

#ifdef __cplusplus
}
#endif
