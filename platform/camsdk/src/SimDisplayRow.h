// The simulated display's two passes over every pixel of every frame, a row
// at a time: levels (a toned level plus the frame's noise, clamped and
// rounded) and colours (pairs of levels through a palette into UYVY).
//
// Each pass comes portable and, for processors that have them, in wider
// instruction sets; every form gives the same bytes. The widest the
// processor runs is picked on first use (not by an IFUNC: a resolver would
// run before a sanitizer's runtime is up); tests name a form to compare it
// with the portable one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace camsdk {

class SimDisplayRow {
public:
    enum class Isa {
        kBaseline,  // x86-64 baseline, or whatever the target is
        kAvx2,
        kAvx512,  // F, BW, VL and VBMI
    };
    // The widest form the processor runs.
    static Isa best();
    static bool runs(Isa isa);

    // The noise is a square tile of this side, each row stored twice so that
    // kNoiseTile columns from any offset are contiguous.
    static constexpr size_t kNoiseTile = 128;

    // A palette as the colour pass reads it; both parts are views of the
    // caller's tables and live as long as it keeps them.
    struct Palette {
        // UYVY word of the level pair (l0, l1) at l1 << 8 | l0: 65536 words.
        const uint32_t* pairs = nullptr;
        // Luma, blue and red chroma of each level: 3 x 256 bytes.
        const uint8_t* planes = nullptr;
    };
    // Fills a palette's tables from its 256 0x00YYUUVV colours: pairs takes
    // 65536 words, planes 768 bytes.
    static void buildPalette(const uint32_t* colours, uint32_t* pairs, uint8_t* planes);

    // Final levels of columns [x0, x1) of a row into out (column x0 first):
    // shade[i] + a * noise, clamped to [0, 255] and rounded half up, where
    // shade starts at column x0 and column x's noise is
    // noiseRow[(x + offX) % kNoiseTile].
    static void levels(const float* shade, size_t x0, size_t x1, const float* noiseRow, size_t offX, float a,
                       uint8_t* out, Isa isa = best());

    // The same where the level before the noise is a table's entry for a
    // raw word: shade[i] is table[keys[i] ^ flip], keys starting at column
    // x0.
    static void levelsOfKeys(const uint16_t* keys, uint16_t flip, const float* table, size_t x0, size_t x1,
                             const float* noiseRow, size_t offX, float a, uint8_t* out, Isa isa = best());

    // UYVY of a row of `width` levels (width even) into uyvy: each pair
    // keeps its two lumas and averages its chromas, rounding half up.
    // Mirrored, display column x shows levels[width - 1 - x].
    static void colour(const uint8_t* levels, size_t width, bool mirrored, const Palette& palette, uint8_t* uyvy,
                       Isa isa = best());
};

}  // namespace camsdk
