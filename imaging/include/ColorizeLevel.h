// The level mapping of palette colouring: a grey value through the input
// window onto the output levels of a palette row. fusionlib's colouring and
// the program's ColorizeGray8 both map with it, so a grey picture takes the
// same palette levels in either.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fusionlib {

// Palette level (0 ... 255) of grey value v. A one-value window
// (inMin == inMax) is widened by a level upwards, or downwards at 255; v
// is clamped into the window, stretched onto [outMin, outMax] in integers
// (the quotient truncating toward zero, so outMax below outMin gives a
// falling ramp) and clamped to 0 ... 255. A window with inMin above inMax
// sends every value to outMax.
int colorizeMapLevel(uint8_t v, uint8_t outMin, uint8_t outMax, uint8_t inMin, uint8_t inMax);

}  // namespace fusionlib

namespace fusionlib {

// Y, U, V bytes of every grey value through a palette row (256 entries of
// 0x00YYUUVV) and the window above, in memory order in the low three bytes
// of each word (the fourth is 0): one 4-byte store then writes a pixel.
using GreyColours = uint32_t[256];
void colorizeGreyColours(const uint32_t* row, uint8_t outMin, uint8_t outMax, uint8_t inMin, uint8_t inMax,
                         GreyColours& colours);

// Colours count greys into out (3 bytes a pixel), writing exactly
// 3 * count bytes.
void colorizeThrough(const GreyColours& colours, const uint8_t* grey, uint8_t* out, size_t count);

}  // namespace fusionlib
