#include "RowShrinker.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr int kBlock = 8;       // outputs a window serves
constexpr int kWindow = 32;     // source bytes a block may read
constexpr int kWeightBits = 6;  // weights in 64ths: both fit a signed byte
constexpr int kOne = 1 << kWeightBits;

// Two 16-byte loads, one in each lane.
__attribute__((target("avx2"))) inline __m256i lanes(const void* low, const void* high)
{
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(static_cast<const __m128i*>(low))),
                                   _mm_loadu_si128(static_cast<const __m128i*>(high)), 1);
}

}  // namespace

BilinearTap bilinearTap(int i, int from, int to, double shift, int one)
{
    const double at = (i + 0.5) * from / to - 0.5 + shift;
    int first = int(std::floor(at));
    double fraction = at - first;
    if (first < 0) first = 0, fraction = 0;
    if (first >= from - 1) first = from - 1, fraction = 0;
    int weight = int(std::lround(fraction * one));
    if (weight == one) ++first, weight = 0;  // rounds onto the next sample
    return {first, weight};
}

static_assert(RowShrinker::kSourcePadding >= kWindow, "a block's window may start on a row's last sample");
static_assert(RowShrinker::kOutputPadding >= 2 * kBlock - 1, "the vector loop writes whole pairs of blocks");

void RowShrinker::prepare(int from, int to, double shift)
{
    if (from == from_ && to == to_ && shift == shift_) return;
    from_ = from, to_ = to, shift_ = shift;
    usable_ = false;
    blocks_.clear();
    if (from <= 0 || to <= 0 || to > from) return;

    // Blocks in pairs: the vector loop takes two at a time. The outputs past
    // `to` repeat the last one and land in the output's padding.
    const int count = ((to + kBlock - 1) / kBlock + 1) & ~1;
    blocks_.resize(size_t(count));
    for (int b = 0; b < count; ++b) {
        Block& block = blocks_[size_t(b)];
        for (int k = 0; k < kBlock; ++k) {
            const auto [left, secondWeight] = bilinearTap(std::min(b * kBlock + k, to - 1), from, to, shift, kOne);
            const int second = secondWeight != 0 ? left + 1 : left;
            if (k == 0) block.start = left;
            if (second - block.start >= kWindow) return;  // wider than a window: not usable
            block.pick[2 * k] = uint8_t(left - block.start);
            block.pick[2 * k + 1] = uint8_t(second - block.start);
            for (int i = 2 * k; i < 2 * k + 2; ++i) {
                block.low[i] = block.pick[i] < 16 ? block.pick[i] : 0x80;
                block.high[i] = block.pick[i] >= 16 ? uint8_t(block.pick[i] - 16) : 0x80;
            }
            block.weight[2 * k] = int8_t(kOne - secondWeight);
            block.weight[2 * k + 1] = int8_t(secondWeight);
        }
    }
    usable_ = true;
}

void RowShrinker::shrink(const uint8_t* src, uint8_t* out) const
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        shrinkAvx2(src, out);
    else
        shrinkPortable(src, out);
}

void RowShrinker::shrinkPortable(const uint8_t* src, uint8_t* out) const
{
    for (int j = 0; j < to_; ++j) {
        const Block& block = blocks_[size_t(j / kBlock)];
        const int k = j % kBlock;
        const uint8_t* window = src + block.start;
        const int sum = window[block.pick[2 * k]] * block.weight[2 * k] +
                        window[block.pick[2 * k + 1]] * block.weight[2 * k + 1];
        out[j] = uint8_t((sum + kOne / 2) >> kWeightBits);
    }
}

__attribute__((target("avx2"))) void RowShrinker::shrinkAvx2(const uint8_t* src, uint8_t* out) const
{
    const __m256i half = _mm256_set1_epi16(kOne / 2);
    const Block* block = blocks_.data();
    const Block* const end = block + blocks_.size();
    for (; block != end; block += 2, out += 2 * kBlock) {
        // Two blocks side by side, one in each lane: the shuffle and the
        // multiply-add work within a lane.
        const uint8_t* const first = src + block[0].start;
        const uint8_t* const second = src + block[1].start;
        const __m256i samples =
            _mm256_or_si256(_mm256_shuffle_epi8(lanes(first, second), lanes(block[0].low, block[1].low)),
                            _mm256_shuffle_epi8(lanes(first + 16, second + 16), lanes(block[0].high, block[1].high)));
        const __m256i weights = lanes(block[0].weight, block[1].weight);
        const __m256i sums = _mm256_maddubs_epi16(samples, weights);
        const __m256i values = _mm256_srli_epi16(_mm256_add_epi16(sums, half), kWeightBits);
        // Each lane's 8 bytes, the two lanes' side by side.
        const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(values, values), _MM_SHUFFLE(3, 1, 2, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(bytes));
    }
}
