// The palette entries hosts recognise their palettes by (0x00YYUUVV at
// levels 0, 128 and 255), checked in the table and through the export.
#pragma once

#include <cstdint>

namespace fusiontest {

struct TellingRow {
    int palette;
    uint32_t level0, level128, level255;
};

inline constexpr TellingRow kTellingRows[] = {
    {0, 0x118080, 0x7E8080, 0xEA8080},  {1, 0xE88080, 0x7A8080, 0x108080},  {2, 0x138B7F, 0x8045C4, 0xEB8080},
    {3, 0x108080, 0x8F3723, 0xE88080},  {4, 0x108080, 0x9235C1, 0xEB8080},  {10, 0x29F06E, 0x7E8080, 0x515AF0},
    {12, 0x108080, 0x316DB8, 0x515AF0}, {13, 0x108080, 0x515B51, 0x913622},
};

}  // namespace fusiontest
