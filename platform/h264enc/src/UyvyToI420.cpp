// Packed YUV 4:2:2 (U Y0 V Y1) to I420, two source rows per step so each
// chroma sample is read once and averaged with its partner below.
//
// Every chroma sample of the picture is one formula of the sum s of its two
// rows' samples: 128 + ((s - 256) f + 2^14) >> 15, clamped to a byte. The
// plain mean is f = 2^14 ((s + 1) >> 1); the camera's frames take BT.601's
// scale with their own f. That is exactly what AVX2's rounding multiply
// (vpmulhrsw) does to 16-bit lanes, so the vector path gives the same bytes
// as the scalar one, which does the pixels left at the end of a row and
// serves processors without AVX2.

#include "h264enc.h"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>

namespace {

struct ChromaFactors {
    int16_t u, v;  // in 1/32768 of the row sum
};

// The rows' mean.
constexpr ChromaFactors kMean = {1 << 14, 1 << 14};

// The camera's chroma is on the scale the program shows it with
// (R = Y + 1.13983 (V - 128), B = Y + 2.03211 (U - 128)); BT.601's Cb and Cr
// are that times 2.03211 / 1.772 and 1.13983 / 1.402, halved for the sum.
constexpr ChromaFactors kBt601 = {18789, 13320};

uint8_t scaledChroma(int sum, int factor)
{
    const int c = 128 + (((sum - 256) * factor + (1 << 14)) >> 15);
    return uint8_t(std::min(std::max(c, 0), 255));
}

// Pairs [from, pairs) of one pair of rows.
void convertPairs(const uint8_t* top, const uint8_t* bottom, uint8_t* yTop, uint8_t* yBottom, uint8_t* u, uint8_t* v,
                  int from, int pairs, ChromaFactors f)
{
    for (int i = from; i < pairs; ++i) {
        yTop[2 * i] = top[4 * i + 1];
        yTop[2 * i + 1] = top[4 * i + 3];
        yBottom[2 * i] = bottom[4 * i + 1];
        yBottom[2 * i + 1] = bottom[4 * i + 3];
        u[i] = scaledChroma(top[4 * i] + bottom[4 * i], f.u);
        v[i] = scaledChroma(top[4 * i + 2] + bottom[4 * i + 2], f.v);
    }
}

// The luma of 32 pixels (64 bytes from in) to out.
__attribute__((target("avx2"))) inline void lumaOf32(const uint8_t* in, uint8_t* out)
{
    const __m256i a = _mm256_srli_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in)), 8);
    const __m256i b = _mm256_srli_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 32)), 8);
    // packus works lane by lane: a's and b's halves alternate until permuted.
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), packed);
}

// 16 pairs of 8 chroma samples: U and V of pairs [0, 8) or [8, 16) as
// 16-bit lanes (U, V, U, V, ...) scaled from the sums of the two rows.
__attribute__((target("avx2"))) inline __m256i chromaOf8(const uint8_t* top, const uint8_t* bottom, __m256i factors)
{
    const __m256i low = _mm256_set1_epi16(0xFF);
    const __m256i t = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(top)), low);
    const __m256i b = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom)), low);
    const __m256i centred = _mm256_sub_epi16(_mm256_add_epi16(t, b), _mm256_set1_epi16(256));
    return _mm256_add_epi16(_mm256_mulhrs_epi16(centred, factors), _mm256_set1_epi16(128));
}

// The pairs of one pair of rows, 16 at a time, then the rest in scalar code.
__attribute__((target("avx2"))) void convertRowPairAvx2(const uint8_t* top, const uint8_t* bottom, uint8_t* yTop,
                                                        uint8_t* yBottom, uint8_t* u, uint8_t* v, int pairs,
                                                        ChromaFactors f)
{
    const __m256i factors = _mm256_set1_epi32(int32_t(uint16_t(f.u)) | int32_t(uint32_t(uint16_t(f.v)) << 16));
    // Within each 128-bit lane: the lane's U samples, then its V samples.
    const __m256i split = _mm256_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15,  //
                                           0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15);
    int i = 0;
    for (; i + 16 <= pairs; i += 16) {
        lumaOf32(top + 4 * i, yTop + 2 * i);
        lumaOf32(bottom + 4 * i, yBottom + 2 * i);
        const __m256i first = chromaOf8(top + 4 * i, bottom + 4 * i, factors);
        const __m256i second = chromaOf8(top + 4 * i + 32, bottom + 4 * i + 32, factors);
        // packus clamps to bytes; the permute puts the pairs back in order
        // (U0 V0 ... U15 V15), the shuffle and the second permute make
        // U0..U15 then V0..V15.
        const __m256i pairsInOrder = _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), 0xD8);
        const __m256i planes = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(pairsInOrder, split), 0xD8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(u + i), _mm256_castsi256_si128(planes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(v + i), _mm256_extracti128_si256(planes, 1));
    }
    convertPairs(top, bottom, yTop, yBottom, u, v, i, pairs, f);
}

int convert(const uint8_t* uyvy, int w, int h, uint8_t* y, uint8_t* u, uint8_t* v, ChromaFactors f)
{
    if (!uyvy || !y || !u || !v || w <= 0 || h <= 0 || w % 2 != 0 || h % 2 != 0) return MAV_P264_ERR_ARGUMENT;
    static const bool avx2 = __builtin_cpu_supports("avx2");
    const size_t srcLine = size_t(w) * 2;
    const int pairs = w / 2;
    for (int row = 0; row < h; row += 2) {
        const uint8_t* top = uyvy + size_t(row) * srcLine;
        uint8_t* yTop = y + size_t(row) * size_t(w);
        const size_t chroma = size_t(row / 2) * size_t(pairs);
        if (avx2)
            convertRowPairAvx2(top, top + srcLine, yTop, yTop + w, u + chroma, v + chroma, pairs, f);
        else
            convertPairs(top, top + srcLine, yTop, yTop + w, u + chroma, v + chroma, 0, pairs, f);
    }
    return MAV_P264_OK;
}

}  // namespace

extern "C" int MAV_P264_Uyvy422ToI420(const uint8_t* uyvy, int w, int h, uint8_t* y, uint8_t* u, uint8_t* v)
{
    return convert(uyvy, w, h, y, u, v, kMean);
}

extern "C" int MAV_P264_CameraToI420(const uint8_t* uyvy, int w, int h, uint8_t* y, uint8_t* u, uint8_t* v)
{
    return convert(uyvy, w, h, y, u, v, kBt601);
}
