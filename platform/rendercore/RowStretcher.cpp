/*
 * Stretches a row of 4-byte pixels to a new width by blending, per channel, each output's left
 * source pixel with the pixel after it, using weights in 64ths. prepare() turns the two widths
 * into one tap per output. When every block of 8 outputs finds its left pixels within one 8-pixel
 * window, prepare() also builds gather offsets and byte weight pairs for each block. stretch()
 * then runs the AVX2 loop over those blocks, or else the per-tap loop. prepare() must run before
 * stretch(), which only reads that state.
 */
#include "RowStretcher.h"

#include <immintrin.h>

#include <algorithm>

#include "RowShrinker.h"

namespace {

constexpr int kBlock = 8;       // outputs a block makes, pixels a window holds
// 64 fits a signed byte, and a weighted sum, at most 255 × 64 = 16320, stays inside maddubs's
// signed 16-bit result.
constexpr int kWeightBits = 6;  // weights in 64ths: both fit a signed byte
constexpr int kOne = 1 << kWeightBits;

}  // namespace

// A block starting on pixel from - 1 has its right window read pixels from through from + 7.
static_assert(RowStretcher::kSourcePadding >= kBlock, "the right window may start on a row's last pixel");
static_assert(RowStretcher::kOutputPadding >= kBlock - 1, "the vector loop writes whole blocks");

void RowStretcher::prepare(int from, int to)
{
    // The same widths keep the built taps and blocks; with the defaults, a first prepare(0, 0)
    // returns here.
    if (from == from_ && to == to_) return;
    from_ = from, to_ = to;
    taps_.clear();
    blocks_.clear();
    windowed_ = false;
    if (from <= 0 || to <= 0) return;

    taps_.resize(size_t(to));
    for (int j = 0; j < to; ++j) {
        const BilinearTap tap = bilinearTap(j, from, to, 0, kOne);
        taps_[size_t(j)] = {tap.first, tap.weight};
    }

    // The outputs past `to` repeat the last one and land in the padding.
    const int count = (to + kBlock - 1) / kBlock;
    blocks_.resize(size_t(count));
    for (int b = 0; b < count; ++b) {
        Block& block = blocks_[size_t(b)];
        for (int k = 0; k < kBlock; ++k) {
            const Tap& tap = taps_[size_t(std::min(b * kBlock + k, to - 1))];
            if (k == 0) block.start = tap.left;
            const int offset = tap.left - block.start;
            // If left pixels step by 2, as in a halving shrink, output 4 lies 8 pixels in, so the
            // vector path is dropped.
            if (offset >= kBlock) {  // wider than a window
                blocks_.clear();
                return;
            }
            block.offset[k] = uint8_t(offset);
            // Outputs 0, 1 | 4, 5 in `low`, 2, 3 | 6, 7 in `high`, as the
            // byte unpacking pairs them; each with its 4 channels.
            int8_t* pairs = (k & 2) == 0 ? block.low : block.high;
            // Example: k = 5 goes to `low` at byte 16 + 8 = 24, because in-lane unpacking puts
            // output 5's bytes after output 4's in the upper lane.
            const int at = ((k & 4) != 0 ? 16 : 0) + (k & 1) * 8;
            for (int c = 0; c < 4; ++c) {
                pairs[at + 2 * c] = int8_t(kOne - tap.right);
                pairs[at + 2 * c + 1] = int8_t(tap.right);
            }
        }
    }
    windowed_ = true;
}

void RowStretcher::stretch(const uint8_t* src, uint8_t* out) const
{
    // Queried once per process; the vector loop also needs every block to fit its window.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && windowed_)
        stretchAvx2(src, out);
    else
        stretchPortable(src, out);
}

void RowStretcher::stretchPortable(const uint8_t* src, uint8_t* out) const
{
    for (const Tap& tap : taps_) {
        const uint8_t* left = src + 4 * size_t(tap.left);
        for (int c = 0; c < 4; ++c)
            out[c] = uint8_t((left[c] * (kOne - tap.right) + left[c + 4] * tap.right + kOne / 2) >> kWeightBits);
        out += 4;
    }
}

__attribute__((target("avx2"))) void RowStretcher::stretchAvx2(const uint8_t* src, uint8_t* out) const
{
    const __m256i half = _mm256_set1_epi16(kOne / 2);
    for (const Block& block : blocks_) {
        const uint8_t* window = src + 4 * size_t(block.start);
        // Each offset is widened to a 32-bit lane index; the same index into the window one pixel
        // on picks the right neighbour.
        const __m256i offsets = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(block.offset)));
        const __m256i left = _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(window)), offsets);
        const __m256i right = _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(window + 4)), offsets);
        const __m256i low = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(left, right),
                                                 _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block.low)));
        const __m256i high = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(left, right),
                                                  _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block.high)));
        // Adding 32 and shifting by 6 rounds as the portable loop does. Packing lane by lane puts
        // outputs 0 to 7 back in order.
        const __m256i bytes = _mm256_packus_epi16(_mm256_srli_epi16(_mm256_add_epi16(low, half), kWeightBits),
                                                  _mm256_srli_epi16(_mm256_add_epi16(high, half), kWeightBits));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), bytes);
        out += 4 * kBlock;
    }
}
