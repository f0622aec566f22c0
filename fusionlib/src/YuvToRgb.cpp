// Video-range YUV (4:4:4 and UYVY) to 24-bit RGB or BGR, BT.601.
//
// The formulas' coefficients have three decimals, so each channel is
// computed exactly in thousandths and truncated once: the bytes are the
// real-valued formulas' to the last bit, with no rounding of a float on
// the way.
#include <array>
#include <cstddef>
#include <cstdint>

#include "fusionlib.h"

namespace fusionlib {
namespace {

// Per-byte terms in thousandths: Y's share, and each chroma's share of the
// channels it feeds.
struct YuvTerms {
    std::array<int32_t, 256> y{}, rv{}, gu{}, gv{}, bu{};
    YuvTerms()
    {
        for (int i = 0; i < 256; ++i) {
            y[i] = 1164 * (i - 16);
            rv[i] = 1596 * (i - 128);
            gu[i] = -392 * (i - 128);
            gv[i] = -813 * (i - 128);
            bu[i] = 2017 * (i - 128);
        }
    }
};

const YuvTerms& terms()
{
    static const YuvTerms t;
    return t;
}

// A channel in thousandths to its byte: clamped to 0 ... 255, truncated.
inline uint8_t channel(int32_t thousandths)
{
    if (thousandths <= 0) return 0;
    if (thousandths >= 255000) return 255;
    return uint8_t(uint32_t(thousandths) / 1000u);
}

// Where R lands in a pixel; B sits at 2 - red.
enum Order : int { kRgb = 0, kBgr = 2 };

// A pixel's three bytes from its Y and its chroma shares.
template <Order order>
inline void writePixel(uint8_t* out, int32_t y, int32_t r, int32_t g, int32_t b)
{
    out[order] = channel(y + r);
    out[1] = channel(y + g);
    out[2 - order] = channel(y + b);
}

template <Order order>
void fromYuv444(const uint8_t* yuv, uint8_t* out, int pixelCount)
{
    if (!yuv || !out || pixelCount <= 0) return;
    const YuvTerms& t = terms();
    for (size_t i = 0; i < size_t(pixelCount); ++i, yuv += 3, out += 3) {
        const uint8_t u = yuv[1], v = yuv[2];
        writePixel<order>(out, t.y[yuv[0]], t.rv[v], t.gu[u] + t.gv[v], t.bu[u]);
    }
}

template <Order order>
void fromUyvy(const uint8_t* uyvy, uint8_t* out, unsigned pixelCount)
{
    if (!uyvy || !out || pixelCount == 0) return;
    const YuvTerms& t = terms();
    const size_t pairs = pixelCount / 2;
    for (size_t k = 0; k < pairs; ++k, uyvy += 4, out += 6) {
        const uint8_t u = uyvy[0], v = uyvy[2];
        const int32_t r = t.rv[v], g = t.gu[u] + t.gv[v], b = t.bu[u];
        writePixel<order>(out, t.y[uyvy[1]], r, g, b);
        writePixel<order>(out + 3, t.y[uyvy[3]], r, g, b);
    }
    // An odd count: the last group's first pixel only.
    if (pixelCount % 2) {
        const uint8_t u = uyvy[0], v = uyvy[2];
        writePixel<order>(out, t.y[uyvy[1]], t.rv[v], t.gu[u] + t.gv[v], t.bu[u]);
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
