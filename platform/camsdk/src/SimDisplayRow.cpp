/*
 * Implements the two per-row display passes. Levels adds a scaled noise-tile sample to each toned
 * level, then clamps and rounds it to a byte; colour turns pairs of levels into UYVY words through
 * a palette. Each pass has a portable form, an AVX2 form (the same scalar loops compiled for that
 * target) and hand-written AVX-512 kernels, and the public entry points dispatch on an Isa. Every
 * form splits a row into runs no wider than the noise tile, so a run's noise is one contiguous
 * slice. buildPalette fills the pair table and the three byte planes that the colour pass reads.
 */
#include "SimDisplayRow.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace camsdk {

// Byte order matters in both directions here: a copied pair word lands in memory as U, Y0, V, Y1,
// and two adjacent levels read as one 16-bit word give l0 | l1 << 8, the pair table's index.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a packed pair is stored as one word");

namespace {

// Used as a mask (kTile - 1) for the modulo, so the tile side must stay a power of two.
constexpr size_t kTile = SimDisplayRow::kNoiseTile;

// Branch-free: the noise makes the clamp's outcome unpredictable.
inline uint8_t toIndex(float level)
{
    // Adding 0.5 to a value already clamped non-negative and truncating rounds half up: 10.5 gives
    // 11, -3.2 clamps to 0, and 254.7 gives 255.
    return uint8_t(std::min(std::max(level, 0.0f), 255.0f) + 0.5f);
}

// Levels of a run that does not wrap in the noise tile.
__attribute__((always_inline)) inline void levelRun(const float* __restrict shade, const float* __restrict noise,
                                                    size_t count, float a, uint8_t* __restrict out)
{
    for (size_t x = 0; x < count; ++x) out[x] = toIndex(shade[x] + a * noise[x]);
}

// A row as runs of at most a tile's width, none of which wraps.
template <typename Run>
__attribute__((always_inline)) inline void inRuns(const float* shade, size_t x0, size_t x1, const float* noiseRow,
                                                  size_t offX, float a, uint8_t* out, Run run)
{
    // Example with x0 = 0, x1 = 300 and offX = 100: runs of 128, 128 and 44 columns, each starting
    // at noise index 100. A run of 128 from index 100 reads up to 227, which is contiguous only
    // because each tile row is stored twice.
    for (size_t x = x0; x < x1;) {
        const size_t count = std::min(x1 - x, kTile);
        run(shade + (x - x0), noiseRow + ((x + offX) & (kTile - 1)), count, a, out + (x - x0));
        x += count;
    }
}

// The keyed form's runs: the table and the flip travel with the keys.
struct Keyed {
    const uint16_t* keys;
    uint16_t flip;
    const float* table;
};

__attribute__((always_inline)) inline void keyedRun(const Keyed& k, const float* __restrict noise, size_t count,
                                                    float a, uint8_t* __restrict out)
{
    // The flip turns a raw word into its table key; with flip 0x8000, raw 0xFFFF reads
    // table[0x7FFF].
    for (size_t x = 0; x < count; ++x) out[x] = toIndex(k.table[k.keys[x] ^ k.flip] + a * noise[x]);
}

template <typename Run>
__attribute__((always_inline)) inline void keyedInRuns(const Keyed& keyed, size_t x0, size_t x1, const float* noiseRow,
                                                       size_t offX, float a, uint8_t* out, Run run)
{
    for (size_t x = x0; x < x1;) {
        const size_t count = std::min(x1 - x, kTile);
        // Only the keys advance per run; flip and table are shared by every sub-run.
        const Keyed part{keyed.keys + (x - x0), keyed.flip, keyed.table};
        run(part, noiseRow + ((x + offX) & (kTile - 1)), count, a, out + (x - x0));
        x += count;
    }
}

void keyedBaseline(const Keyed& keyed, size_t x0, size_t x1, const float* noiseRow, size_t offX, float a, uint8_t* out)
{
    keyedInRuns(keyed, x0, x1, noiseRow, offX, a, out, keyedRun);
}

void levelsBaseline(const float* shade, size_t x0, size_t x1, const float* noiseRow, size_t offX, float a, uint8_t* out)
{
    inRuns(shade, x0, x1, noiseRow, offX, a, out, levelRun);
}

// The UYVY word of display columns i, i + 1 from a row of levels.
inline uint32_t pairWord(const uint8_t* levels, size_t width, bool mirrored, const uint32_t* pairs, size_t i)
{
    // Mirrored, display columns i and i + 1 show levels[width - 1 - i] and levels[width - 2 - i].
    // The two bytes are read from width - 2 - i and swapped so the later level becomes l0. With
    // width 4 and i = 0 the key is levels[3] | levels[2] << 8.
    uint16_t key;
    if (mirrored) {
        std::memcpy(&key, levels + (width - 2 - i), sizeof key);
        key = uint16_t(key << 8 | key >> 8);
    } else {
        std::memcpy(&key, levels + i, sizeof key);
    }
    return pairs[key];
}

void colourBaseline(const uint8_t* levels, size_t width, bool mirrored, const uint32_t* pairs, uint8_t* uyvy,
                    size_t from)
{
    // A pair of levels, read as one 16-bit word, is one packed word.
    if (mirrored) {
        // The i + 1 < width bound drops an odd last column. from is where a wider kernel stopped,
        // always even.
        for (size_t i = from; i + 1 < width; i += 2) {
            const uint32_t word = pairWord(levels, width, true, pairs, i);
            std::memcpy(uyvy + i * 2, &word, sizeof word);
        }
    } else {
        for (size_t i = from; i + 1 < width; i += 2) {
            const uint32_t word = pairWord(levels, width, false, pairs, i);
            std::memcpy(uyvy + i * 2, &word, sizeof word);
        }
    }
}

#if defined(__x86_64__)

// The same scalar loops as the baseline, compiled for AVX2. Without contraction their arithmetic
// and results match the baseline.
__attribute__((target("avx2"))) void levelsAvx2(const float* shade, size_t x0, size_t x1, const float* noiseRow,
                                                size_t offX, float a, uint8_t* out)
{
    inRuns(shade, x0, x1, noiseRow, offX, a, out, levelRun);
}

__attribute__((target("avx2"))) void keyedAvx2(const Keyed& keyed, size_t x0, size_t x1, const float* noiseRow,
                                               size_t offX, float a, uint8_t* out)
{
    keyedInRuns(keyed, x0, x1, noiseRow, offX, a, out, keyedRun);
}

#define CAMSDK_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi")))
// GCC 12's AVX-512 intrinsics start from deliberately undefined registers,
// which its flow analysis reports as maybe uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// The same arithmetic as levelRun sixteen lanes at a time: vmaxps(0, l)
// and vminps(255, m) are std::max(l, 0) and std::min(m, 255) exactly, and
// products and sums stay separate roundings (this file is built without
// contraction).
CAMSDK_AVX512 inline __m512i levelsOf16(__m512 shade, const float* noise, __m512 a, __mmask16 m)
{
    // Masked-off lanes load zero; their results are never stored.
    const __m512 l = _mm512_add_ps(shade, _mm512_mul_ps(a, _mm512_maskz_loadu_ps(m, noise)));
    const __m512 c = _mm512_min_ps(_mm512_set1_ps(255.0f), _mm512_max_ps(_mm512_setzero_ps(), l));
    // The truncating conversion of c + 0.5 (at least 0.5) reproduces toIndex's half-up rounding.
    return _mm512_cvttps_epi32(_mm512_add_ps(c, _mm512_set1_ps(0.5f)));
}

CAMSDK_AVX512 inline __m512i levels16(const float* shade, const float* noise, __m512 a, __mmask16 m)
{
    return levelsOf16(_mm512_maskz_loadu_ps(m, shade), noise, a, m);
}

// Sixteen shades by key. Neighbouring pixels have nearly the same raw
// value, so the sixteen keys mostly lie within 32 of the first one less 15:
// those 32 entries are two loads and one permute. Else a gather.
CAMSDK_AVX512 inline __m512 keyedShades(const Keyed& k, __m512i keys, __mmask16 m)
{
    // Lane 0 is always active, since a tail mask has at least its lowest bit set, so the first key
    // is always real.
    const int first = int(uint32_t(_mm_cvtsi128_si32(_mm512_castsi512_si128(keys))) & 0xFFFF);
    // Example: first key 1000 gives base 985, so keys 985..1016 come from table[985..1016]. The
    // clamp keeps base + 32 within a 65536-entry table for both loads.
    const int base = std::clamp(first - 15, 0, 65536 - 32);
    const __m512i offsets = _mm512_sub_epi32(keys, _mm512_set1_epi32(base));
    // A key below base wraps to a huge unsigned offset and fails the test, as does one 32 or more
    // above it. Inactive lanes are left out of the comparison, so any miss sends all sixteen to
    // the gather.
    if (_mm512_mask_cmplt_epu32_mask(m, offsets, _mm512_set1_epi32(32)) == m)
        return _mm512_permutex2var_ps(_mm512_loadu_ps(k.table + base), offsets, _mm512_loadu_ps(k.table + base + 16));
    return _mm512_mask_i32gather_ps(_mm512_setzero_ps(), m, keys, k.table, 4);
}

CAMSDK_AVX512 void keyedRun512(const Keyed& k, const float* noise, size_t count, float a, uint8_t* out)
{
    const __m512 va = _mm512_set1_ps(a);
    const __m512i flip = _mm512_set1_epi32(k.flip);
    size_t x = 0;
    for (; x + 16 <= count; x += 16) {
        const __m512i keys = _mm512_xor_si512(
            _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(k.keys + x))), flip);
        // Results are 0..255, so narrowing each 32-bit lane to a byte loses nothing.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm512_cvtepi32_epi8(levelsOf16(keyedShades(k, keys, 0xFFFF), noise + x, va, 0xFFFF)));
    }
    if (x < count) {
        // count - x is 1..15 here, so the shift stays in range and sets one bit per remaining
        // column.
        const __mmask16 m = __mmask16((1u << (count - x)) - 1);
        const __m512i keys = _mm512_xor_si512(_mm512_cvtepu16_epi32(_mm256_maskz_loadu_epi16(m, k.keys + x)), flip);
        _mm512_mask_cvtepi32_storeu_epi8(out + x, m, levelsOf16(keyedShades(k, keys, m), noise + x, va, m));
    }
}

CAMSDK_AVX512 void keyedAvx512(const Keyed& keyed, size_t x0, size_t x1, const float* noiseRow, size_t offX, float a,
                               uint8_t* out)
{
    keyedInRuns(keyed, x0, x1, noiseRow, offX, a, out, keyedRun512);
}

CAMSDK_AVX512 void levelRun512(const float* shade, const float* noise, size_t count, float a, uint8_t* out)
{
    const __m512 va = _mm512_set1_ps(a);
    size_t x = 0;
    for (; x + 16 <= count; x += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm512_cvtepi32_epi8(levels16(shade + x, noise + x, va, 0xFFFF)));
    if (x < count) {
        const __mmask16 m = __mmask16((1u << (count - x)) - 1);
        _mm512_mask_cvtepi32_storeu_epi8(out + x, m, levels16(shade + x, noise + x, va, m));
    }
}

CAMSDK_AVX512 void levelsAvx512(const float* shade, size_t x0, size_t x1, const float* noiseRow, size_t offX, float a,
                                uint8_t* out)
{
    inRuns(shade, x0, x1, noiseRow, offX, a, out, levelRun512);
}

// Entry l of a 256-byte table t (four registers) for every byte l.
CAMSDK_AVX512 inline __m512i lookup256(const __m512i t[4], __m512i l)
{
    // A two-register byte permute indexes by bit 6 and the low six bits, covering 128 entries. Bit
    // 7, read as the sign mask, picks between the two halves. Example: l = 200 has bit 7 set, and
    // 200 & 127 = 72 selects t[3] byte 8, entry 200.
    const __m512i low = _mm512_permutex2var_epi8(t[0], l, t[1]);
    const __m512i high = _mm512_permutex2var_epi8(t[2], l, t[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(l), low, high);
}

// 64 levels at a time through the palette's planes: lumas as they are,
// each pair's chromas averaged (vpavgb rounds half up as the pair table
// does), woven into UYVY; the rest of the row from the pair table.
CAMSDK_AVX512 void colourAvx512(const uint8_t* levels, size_t width, bool mirrored,
                                const SimDisplayRow::Palette& palette, uint8_t* uyvy)
{
    __m512i y[4], u[4], v[4];
    for (int i = 0; i < 4; ++i) {
        // The plane offsets 0, 256 and 512 must match the layout buildPalette writes.
        y[i] = _mm512_loadu_si512(palette.planes + 64 * i);
        u[i] = _mm512_loadu_si512(palette.planes + 256 + 64 * i);
        v[i] = _mm512_loadu_si512(palette.planes + 512 + 64 * i);
    }
    alignas(64) static constexpr uint8_t kReverse[64] = {63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48,
                                                         47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32,
                                                         31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16,
                                                         15, 14, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1,  0};
    // Words of the two output registers: pair p's (u, y0) then its (v, y1).
    alignas(64) static constexpr uint16_t kWeave[2][32] = {
        {0, 32, 1, 33, 2,  34, 3,  35, 4,  36, 5,  37, 6,  38, 7,  39,
         8, 40, 9, 41, 10, 42, 11, 43, 12, 44, 13, 45, 14, 46, 15, 47},
        {16, 48, 17, 49, 18, 50, 19, 51, 20, 52, 21, 53, 22, 54, 23, 55,
         24, 56, 25, 57, 26, 58, 27, 59, 28, 60, 29, 61, 30, 62, 31, 63}};
    const __m512i reverse = _mm512_load_si512(kReverse);
    const __m512i weave0 = _mm512_load_si512(kWeave[0]), weave1 = _mm512_load_si512(kWeave[1]);
    const __m512i lowBytes = _mm512_set1_epi16(0x00FF);
    size_t x = 0;
    for (; x + 64 <= width; x += 64) {
        // Mirrored, the 64 levels ending at width - x are loaded and reversed, so display column x
        // shows levels[width - 1 - x].
        const __m512i l = mirrored ? _mm512_permutexvar_epi8(reverse, _mm512_loadu_si512(levels + (width - x - 64)))
                                   : _mm512_loadu_si512(levels + x);
        const __m512i ly = lookup256(y, l), lu = lookup256(u, l), lv = lookup256(v, l);
        // Even bytes: the pair's mean chroma.
        const __m512i mu = _mm512_avg_epu8(lu, _mm512_srli_epi16(lu, 8));
        const __m512i mv = _mm512_avg_epu8(lv, _mm512_srli_epi16(lv, 8));
        // uy holds the mean U low and even luma high; vy holds the mean V low and odd luma high.
        // weave0 then alternates uy and vy words for pairs 0..15, and weave1 does the same for
        // pairs 16..31.
        const __m512i uy = _mm512_or_si512(_mm512_and_si512(mu, lowBytes), _mm512_slli_epi16(ly, 8));
        const __m512i vy = _mm512_or_si512(_mm512_and_si512(mv, lowBytes), _mm512_andnot_si512(lowBytes, ly));
        _mm512_storeu_si512(uyvy + 2 * x, _mm512_permutex2var_epi16(uy, weave0, vy));
        _mm512_storeu_si512(uyvy + 2 * x + 64, _mm512_permutex2var_epi16(uy, weave1, vy));
    }
    // The under-64 remainder goes through the pair table from column x, which is a multiple of 64.
    colourBaseline(levels, width, mirrored, palette.pairs, uyvy, x);
}

#pragma GCC diagnostic pop
#undef CAMSDK_AVX512

#endif

using LevelsFn = void (*)(const float*, size_t, size_t, const float*, size_t, float, uint8_t*);

LevelsFn levelsOf(SimDisplayRow::Isa isa)
{
#if defined(__x86_64__)
    if (isa == SimDisplayRow::Isa::kAvx512) return levelsAvx512;
    if (isa == SimDisplayRow::Isa::kAvx2) return levelsAvx2;
#endif
    (void)isa;
    return levelsBaseline;
}

}  // namespace

// For kAvx512 all four extensions are checked because the kernels use byte masks, byte permutes
// and 128/256-bit masked forms. The trailing return covers an out-of-range enum value.
bool SimDisplayRow::runs(Isa isa)
{
#if defined(__x86_64__)
    switch (isa) {
        case Isa::kBaseline:
            return true;
        case Isa::kAvx2:
            return __builtin_cpu_supports("avx2");
        case Isa::kAvx512:
            return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                   __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
    }
    return false;
#else
    return isa == Isa::kBaseline;
#endif
}

SimDisplayRow::Isa SimDisplayRow::best()
{
    // Probed on the first call only; the local static fixes the choice for the process.
    static const Isa widest = runs(Isa::kAvx512) ? Isa::kAvx512 : runs(Isa::kAvx2) ? Isa::kAvx2 : Isa::kBaseline;
    return widest;
}

void SimDisplayRow::buildPalette(const uint32_t* colours, uint32_t* pairs, uint8_t* planes)
{
    for (uint32_t l1 = 0; l1 < 256; ++l1) {
        for (uint32_t l0 = 0; l0 < 256; ++l0) {
            const uint32_t c0 = colours[l0], c1 = colours[l1];
            // Example: chromas 100 and 103 give (203 + 1) / 2 = 102, so 101.5 rounds up. Luma is
            // taken from bits 16..23, blue chroma from bits 8..15 and red chroma from bits 0..7.
            const uint32_t u = (((c0 >> 8) & 0xFF) + ((c1 >> 8) & 0xFF) + 1) / 2;
            const uint32_t v = ((c0 & 0xFF) + (c1 & 0xFF) + 1) / 2;
            // Stored little-endian, this word becomes the bytes U, Y0, V, Y1 of one UYVY pair.
            pairs[l1 << 8 | l0] = u | ((c0 >> 16) & 0xFF) << 8 | v << 16 | ((c1 >> 16) & 0xFF) << 24;
        }
    }
    for (size_t l = 0; l < 256; ++l) {
        planes[l] = uint8_t(colours[l] >> 16);
        planes[256 + l] = uint8_t(colours[l] >> 8);
        planes[512 + l] = uint8_t(colours[l]);
    }
}

void SimDisplayRow::levels(const float* shade, size_t x0, size_t x1, const float* noiseRow, size_t offX, float a,
                           uint8_t* out, Isa isa)
{
    levelsOf(isa)(shade, x0, x1, noiseRow, offX, a, out);
}

void SimDisplayRow::levelsOfKeys(const uint16_t* keys, uint16_t flip, const float* table, size_t x0, size_t x1,
                                 const float* noiseRow, size_t offX, float a, uint8_t* out, Isa isa)
{
    const Keyed keyed{keys, flip, table};
#if defined(__x86_64__)
    // The AVX2 form differs from the baseline only in its compile target.
    if (isa == Isa::kAvx512) return keyedAvx512(keyed, x0, x1, noiseRow, offX, a, out);
    if (isa == Isa::kAvx2) return keyedAvx2(keyed, x0, x1, noiseRow, offX, a, out);
#endif
    (void)isa;
    keyedBaseline(keyed, x0, x1, noiseRow, offX, a, out);
}

void SimDisplayRow::colour(const uint8_t* levels, size_t width, bool mirrored, const Palette& palette, uint8_t* uyvy,
                           Isa isa)
{
#if defined(__x86_64__)
    // Only AVX-512 has a dedicated colour kernel; every other Isa uses the pair table from column
    // 0.
    if (isa == Isa::kAvx512) {
        colourAvx512(levels, width, mirrored, palette, uyvy);
        return;
    }
#endif
    // The pair table beats anything AVX2 can gather.
    (void)isa;
    colourBaseline(levels, width, mirrored, palette.pairs, uyvy, 0);
}

}  // namespace camsdk
