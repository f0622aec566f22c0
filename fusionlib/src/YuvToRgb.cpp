// Video-range YUV (4:4:4 and UYVY) to 24-bit RGB or BGR, BT.601.
//
// The formulas' coefficients have three decimals, so each channel is
// computed exactly in thousandths: the bytes are the real-valued formulas'
// to the last bit. The one division, by 1000, is a multiplication by
// 0.001f in single precision, which truncates exactly here: 0.001f lies
// just above 0.001 (0.00100000005), so the product never falls below the
// true quotient, and for an integer of at most 255000 it stays well short
// of the next integer (checked for every such integer when this was
// written).
//
// Pixels go in blocks: first every pixel of the block becomes a packed
// word of its three bytes (contiguous words in and out, so the loop
// vectorises), then the words are stored 3 bytes apart.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fusionlib.h"

namespace fusionlib {
namespace {

// Where R lands in a pixel; B sits at 2 - red.
enum Order : int { kRgb = 0, kBgr = 2 };

// A channel in thousandths to its byte: clamped to 0 ... 255, truncated.
inline uint32_t channel(int32_t thousandths)
{
    thousandths = thousandths < 0 ? 0 : thousandths;
    thousandths = thousandths > 255000 ? 255000 : thousandths;
    return uint32_t(int32_t(float(thousandths) * 0.001f));
}

// The pixel's bytes in memory order in the low three bytes of a word.
template <Order order>
inline uint32_t pixelWord(int32_t y, int32_t u, int32_t v)
{
    const int32_t luma = 1164 * (y - 16);
    u -= 128;
    v -= 128;
    const uint32_t r = channel(luma + 1596 * v);
    const uint32_t g = channel(luma - 392 * u - 813 * v);
    const uint32_t b = channel(luma + 2017 * u);
    return (order == kRgb ? r | b << 16 : b | r << 16) | g << 8;
}

// Units of one block: pixels for 4:4:4, pairs for UYVY.
constexpr size_t kBlock = 256;

// Words of count 4:4:4 pixels, each read as the 4 bytes from its start
// (the caller keeps the last pixel out, whose fourth byte may not exist).
template <Order order>
inline __attribute__((always_inline)) void words444(const uint32_t* in, uint32_t* words, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const uint32_t w = in[i];
        words[i] = pixelWord<order>(int32_t(w & 0xFF), int32_t(w >> 8 & 0xFF), int32_t(w >> 16 & 0xFF));
    }
}

// Words of count UYVY groups: first and second pixel apart.
template <Order order>
inline __attribute__((always_inline)) void wordsUyvy(const uint32_t* groups, uint32_t* first, uint32_t* second,
                                                     size_t count)
{
    for (size_t k = 0; k < count; ++k) {
        const uint32_t w = groups[k];
        const int32_t u = int32_t(w & 0xFF), y0 = int32_t(w >> 8 & 0xFF), v = int32_t(w >> 16 & 0xFF),
                      y1 = int32_t(w >> 24);
        first[k] = pixelWord<order>(y0, u, v);
        second[k] = pixelWord<order>(y1, u, v);
    }
}

// The word loops compiled for the x86-64 baseline and for AVX2, the
// better one chosen when the library loads. Plain functions: compilers
// clone only those.
#if defined(__x86_64__)
#define FUSIONLIB_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define FUSIONLIB_CLONES
#endif
struct WordKernels {
    void (*yuv444)(const uint32_t* in, uint32_t* words, size_t count);
    void (*uyvy)(const uint32_t* groups, uint32_t* first, uint32_t* second, size_t count);
};
FUSIONLIB_CLONES void words444Rgb(const uint32_t* in, uint32_t* words, size_t count)
{
    words444<kRgb>(in, words, count);
}
FUSIONLIB_CLONES void words444Bgr(const uint32_t* in, uint32_t* words, size_t count)
{
    words444<kBgr>(in, words, count);
}
FUSIONLIB_CLONES void wordsUyvyRgb(const uint32_t* groups, uint32_t* first, uint32_t* second, size_t count)
{
    wordsUyvy<kRgb>(groups, first, second, count);
}
FUSIONLIB_CLONES void wordsUyvyBgr(const uint32_t* groups, uint32_t* first, uint32_t* second, size_t count)
{
    wordsUyvy<kBgr>(groups, first, second, count);
}
template <Order order>
constexpr WordKernels kWordKernels = order == kRgb ? WordKernels{words444Rgb, wordsUyvyRgb}
                                                   : WordKernels{words444Bgr, wordsUyvyBgr};

// Byte order of the loads: the shifts above read the first byte lowest.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel words assume little-endian loads");

template <Order order>
void fromYuv444(const uint8_t* yuv, uint8_t* out, int pixelCount)
{
    if (!yuv || !out || pixelCount <= 0) return;
    uint32_t in[kBlock], words[kBlock];
    // The last pixel alone: its fourth byte is past the input, and its
    // word's spare byte would land past the output.
    const size_t last = size_t(pixelCount) - 1;
    for (size_t start = 0; start < last; start += kBlock) {
        const size_t n = last - start < kBlock ? last - start : kBlock;
        for (size_t i = 0; i < n; ++i) std::memcpy(&in[i], yuv + 3 * (start + i), 4);
        kWordKernels<order>.yuv444(in, words, n);
        // Each store's spare byte is overwritten by the next pixel.
        for (size_t i = 0; i < n; ++i) std::memcpy(out + 3 * (start + i), &words[i], 4);
    }
    const uint8_t* p = yuv + 3 * last;
    const uint32_t word = pixelWord<order>(p[0], p[1], p[2]);
    std::memcpy(out + 3 * last, &word, 3);
}

template <Order order>
void fromUyvy(const uint8_t* uyvy, uint8_t* out, unsigned pixelCount)
{
    if (!uyvy || !out || pixelCount == 0) return;
    uint32_t groups[kBlock], first[kBlock], second[kBlock];
    // Whole groups but the last, whose second pixel may not be wanted and
    // whose words' spare bytes would land past the output.
    const size_t lastGroup = (size_t(pixelCount) - 1) / 2;
    for (size_t start = 0; start < lastGroup; start += kBlock) {
        const size_t n = lastGroup - start < kBlock ? lastGroup - start : kBlock;
        std::memcpy(groups, uyvy + 4 * start, 4 * n);
        kWordKernels<order>.uyvy(groups, first, second, n);
        uint8_t* o = out + 6 * start;
        for (size_t k = 0; k < n; ++k, o += 6) {
            std::memcpy(o, &first[k], 4);
            std::memcpy(o + 3, &second[k], 4);
        }
    }
    const uint8_t* g = uyvy + 4 * lastGroup;
    uint8_t* o = out + 6 * lastGroup;
    const uint32_t word0 = pixelWord<order>(g[1], g[0], g[2]);
    std::memcpy(o, &word0, 3);
    // An odd count ends on the last group's first pixel.
    if (pixelCount % 2 == 0) {
        const uint32_t word1 = pixelWord<order>(g[3], g[0], g[2]);
        std::memcpy(o + 3, &word1, 3);
    }
}

}  // namespace
}  // namespace fusionlib

extern "C" void yuv2rgb(const uint8_t* yuv444, uint8_t* rgb24, int pixelCount)
{
    fusionlib::fromYuv444<fusionlib::kRgb>(yuv444, rgb24, pixelCount);
}

extern "C" void yuv2bgr(const uint8_t* yuv444, uint8_t* bgr24, int pixelCount)
{
    fusionlib::fromYuv444<fusionlib::kBgr>(yuv444, bgr24, pixelCount);
}

extern "C" void yuv422_rgb(const uint8_t* uyvy, uint8_t* rgb24, unsigned pixelCount)
{
    fusionlib::fromUyvy<fusionlib::kRgb>(uyvy, rgb24, pixelCount);
}

extern "C" void yuv422_bgr(const uint8_t* uyvy, uint8_t* bgr24, unsigned pixelCount)
{
    fusionlib::fromUyvy<fusionlib::kBgr>(uyvy, bgr24, pixelCount);
}
