#include "ImageBufferHelpers.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "ColorizeLevel.h"
#include "PaletteTable.h"
#include "YuvSimd.h"

namespace {

// --- YUV to RGB -------------------------------------------------------------

// The coefficients are exact in units of 1/100000, and with an integer Y,
// trunc(Y + c) clamped to 0..255 equals Y + floor(c) clamped (a negative sum
// clamps to 0 either way). So per-chroma floors, computed exactly in
// integers, give the real-valued formula bit for bit, with no floating point
// per pixel.
constexpr long kScale = 100000;

constexpr int floorDiv(long n)
{
    return int(n >= 0 ? n / kScale : -((-n + kScale - 1) / kScale));
}

// What each chroma adds to Y, by the formulas.
constexpr int redOffset(int v)
{
    return floorDiv(113983L * (v - 128));
}
constexpr int blueOffset(int u)
{
    return floorDiv(203211L * (u - 128));
}
constexpr int greenOffset(int u, int v)
{
    return floorDiv(-58060L * (v - 128) - 39465L * (u - 128));
}

// The vector kernels' fixed-point offsets are these floors for every input.
constexpr bool fixedPointIsExact()
{
    for (int c = 0; c < 256; ++c)
        if (yuvfixed::red(c) != redOffset(c) || yuvfixed::blue(c) != blueOffset(c)) return false;
    for (int u = 0; u < 256; ++u)
        for (int v = 0; v < 256; ++v)
            if (yuvfixed::green(u, v) != greenOffset(u, v)) return false;
    return true;
}
static_assert(fixedPointIsExact(), "fixed-point chroma offsets differ from the formulas");

// Y + offset spans -261..513 (blue reaches -261 and +258).
constexpr int kClampBias = 384;

struct ChromaOffsets {
    std::array<int16_t, 256> red;     // by V
    std::array<int16_t, 256> blue;    // by U
    std::array<int8_t, 65536> green;  // by U << 8 | V; always within -125..125
    // Clamping by lookup: a third faster than compares on the conversion.
    std::array<uint8_t, 1024> clamp;  // by Y + offset + kClampBias

    uint8_t byte(int yPlusOffset) const { return clamp[size_t(yPlusOffset + kClampBias)]; }
};

const ChromaOffsets& chroma()
{
    static const std::unique_ptr<const ChromaOffsets> offsets = [] {
        auto o = std::make_unique<ChromaOffsets>();
        for (int c = 0; c < 256; ++c) {
            o->red[size_t(c)] = int16_t(redOffset(c));
            o->blue[size_t(c)] = int16_t(blueOffset(c));
        }
        for (int u = 0; u < 256; ++u)
            for (int v = 0; v < 256; ++v) o->green[size_t(u << 8 | v)] = int8_t(greenOffset(u, v));
        for (int i = 0; i < int(o->clamp.size()); ++i) {
            const int x = i - kClampBias;
            o->clamp[size_t(i)] = uint8_t(x < 0 ? 0 : x > 255 ? 255 : x);
        }
        return std::unique_ptr<const ChromaOffsets>(std::move(o));
    }();
    return *offsets;
}

// What a U, V pair adds to the Y of each of its pixels.
struct Offsets {
    int r, g, b;
};

inline Offsets offsetsOf(const ChromaOffsets& c, uint8_t u, uint8_t v)
{
    return {c.red[v], c.green[size_t(u << 8 | v)], c.blue[u]};
}

// The instruction set in use; -1 until the first conversion picks one.
std::atomic<int> activeIsa{-1};

YuvIsa fastestIsa()
{
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return YuvIsa::Avx2;
    if (__builtin_cpu_supports("ssse3")) return YuvIsa::Ssse3;
    return YuvIsa::Scalar;
}

// The vector kernels in use; none for the scalar conversion.
const YuvKernels* vectorKernels()
{
    switch (yuvIsa()) {
        case YuvIsa::Avx2:
            return &kYuvKernelsAvx2;
        case YuvIsa::Ssse3:
            return &kYuvKernelsSsse3;
        case YuvIsa::Scalar:
            break;
    }
    return nullptr;
}

// --- BMP --------------------------------------------------------------------

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kHeaderSize = kFileHeaderSize + kInfoHeaderSize;
constexpr int kBitsPerPixel = 24;

// Where each header field sits in the 54 bytes.
enum BmpOffset : size_t {
    kMagic = 0,
    kFileSize = 2,
    kReserved = 6,
    kDataOffset = 10,
    kInfoSize = 14,
    kWidth = 18,
    kHeight = 22,
    kPlanes = 26,
    kBitCount = 28,
    kCompression = 30,
    kImageSize = 34,
    kXResolution = 38,
    kYResolution = 42,
    kColoursUsed = 46,
    kColoursImportant = 50,
};

struct BmpLayout {
    int rowBytes;   // width * 3, as the caller packs them
    int stride;     // rowBytes padded to a multiple of 4
    int imageSize;  // stride * height
    int fileSize;   // 54 + imageSize
};

bool layoutOf(int width, int height, int bitCount, BmpLayout& layout)
{
    if (bitCount != kBitsPerPixel || width <= 0 || height <= 0) return false;
    const int64_t rowBytes = int64_t(width) * 3;
    const int64_t stride = (rowBytes + 3) & ~int64_t(3);
    const int64_t fileSize = kHeaderSize + stride * height;
    // Every size is a 32-bit header field and the in-memory size an int.
    if (fileSize > std::numeric_limits<int32_t>::max()) return false;
    layout = {int(rowBytes), int(stride), int(stride * height), int(fileSize)};
    return true;
}

void put16(uint8_t* header, size_t at, uint16_t value)
{
    header[at] = uint8_t(value);
    header[at + 1] = uint8_t(value >> 8);
}

void put32(uint8_t* header, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i) header[at + i] = uint8_t(value >> (8 * i));
}

// Fills all 54 bytes; fields not set are 0.
void writeHeaders(uint8_t* header, int width, int height, const BmpLayout& layout)
{
    std::memset(header, 0, kHeaderSize);
    header[kMagic] = 'B';
    header[kMagic + 1] = 'M';
    put32(header, kFileSize, uint32_t(layout.fileSize));
    put32(header, kDataOffset, kHeaderSize);
    put32(header, kInfoSize, kInfoHeaderSize);
    put32(header, kWidth, uint32_t(width));
    put32(header, kHeight, uint32_t(-height));  // negative: rows run top-down
    put16(header, kPlanes, 1);
    put16(header, kBitCount, kBitsPerPixel);
    put32(header, kImageSize, uint32_t(layout.imageSize));
}

// Writes every byte of the pieces, continuing after short writes and
// interruptions; the pieces are used up on the way.
bool writeAll(int fd, iovec* pieces, int count)
{
    while (count > 0) {
        const ssize_t n = ::writev(fd, pieces, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        size_t left = size_t(n);
        while (count > 0 && left >= pieces->iov_len) {
            left -= pieces->iov_len;
            ++pieces;
            --count;
        }
        if (count > 0) {
            pieces->iov_base = static_cast<uint8_t*>(pieces->iov_base) + left;
            pieces->iov_len -= left;
        }
    }
    return true;
}

}  // namespace

bool yuvIsaSupported(YuvIsa isa)
{
    return int(isa) >= int(YuvIsa::Scalar) && int(isa) <= int(fastestIsa());
}

YuvIsa yuvIsa()
{
    int isa = activeIsa.load(std::memory_order_relaxed);
    if (isa < 0) {
        // Racing first callers all store the same answer.
        isa = int(fastestIsa());
        activeIsa.store(isa, std::memory_order_relaxed);
    }
    return YuvIsa(isa);
}

YuvIsa forceYuvIsa(YuvIsa isa)
{
    const YuvIsa before = yuvIsa();
    if (yuvIsaSupported(isa)) activeIsa.store(int(isa), std::memory_order_relaxed);
    return before;
}

int ColorizeGray8(const uint8_t* grey, uint8_t* out, const ColorizeParam* param)
{
    if (!param) return kColorizeInvalid;
    const uint32_t* palette = fusionlib::PaletteTable::row(param->colorType);
    if (!palette) {
        std::fputs("The color type is not valid!\n", stdout);
        return kColorizeInvalid;
    }
    if (param->pixelCount <= 0) return kColorizeOk;
    if (!grey || !out) return kColorizeInvalid;

    // The palette level of each grey value once, not once a pixel.
    fusionlib::GreyColours colours;
    fusionlib::colorizeGreyColours(palette, param->outLow, param->outHigh, param->inLow, param->inHigh, colours);
    fusionlib::colorizeThrough(colours, grey, out, size_t(param->pixelCount));
    return kColorizeOk;
}

void Yuv444ToBgr(const uint8_t* yuv, uint8_t* out, int pixelCount)
{
    if (pixelCount <= 0) return;
    const YuvKernels* vector = vectorKernels();
    const int64_t done = vector ? vector->yuv444ToBgr(yuv, out, pixelCount) : 0;
    yuv += 3 * done;
    out += 3 * done;
    const ChromaOffsets& c = chroma();
    for (int64_t i = done; i < pixelCount; ++i) {
        const int y = yuv[0];
        const Offsets o = offsetsOf(c, yuv[1], yuv[2]);
        out[0] = c.byte(y + o.b);
        out[1] = c.byte(y + o.g);
        out[2] = c.byte(y + o.r);
        yuv += 3;
        out += 3;
    }
}

int Yuv422ToRgb(const uint8_t* uyvy, uint8_t* out, int width, int height)
{
    if (width <= 0 || height <= 0) return 0;
    const int64_t pixels = int64_t(width) * height;
    const ChromaOffsets& c = chroma();
    const int64_t groups = pixels / 2;
    const YuvKernels* vector = vectorKernels();
    // Every byte of a group is read before any is written: stores through
    // uint8_t may alias anything, and this keeps the loads out of their way.
    for (int64_t i = vector ? vector->uyvyToRgb(uyvy, out, groups) : 0; i < groups; ++i) {
        const uint8_t* in = uyvy + 4 * i;
        const int y0 = in[1], y1 = in[3];
        const Offsets o = offsetsOf(c, in[0], in[2]);
        uint8_t* px = out + 6 * i;
        px[0] = c.byte(y0 + o.r);
        px[1] = c.byte(y0 + o.g);
        px[2] = c.byte(y0 + o.b);
        px[3] = c.byte(y1 + o.r);
        px[4] = c.byte(y1 + o.g);
        px[5] = c.byte(y1 + o.b);
    }
    // An odd count ends in U, Y without a V of its own. The previous
    // group's V is its neighbour's chroma, closer than a neutral 128 would
    // be; a single pixel has no neighbour and gets 128.
    if (pixels % 2 != 0) {
        const uint8_t* in = uyvy + 4 * groups;
        const int y = in[1];
        const Offsets o = offsetsOf(c, in[0], groups > 0 ? in[-2] : uint8_t(128));
        uint8_t* px = out + 6 * groups;
        px[0] = c.byte(y + o.r);
        px[1] = c.byte(y + o.g);
        px[2] = c.byte(y + o.b);
    }
    return 0;
}

void Yuv422ToRgb32(const uint8_t* uyvy, uint8_t* out, int pixels)
{
    if (pixels <= 0) return;
    const ChromaOffsets& c = chroma();
    const int64_t groups = pixels / 2;
    const YuvKernels* vector = vectorKernels();
    const auto put = [&c](uint8_t* px, int y, const Offsets& o) {
        px[0] = c.byte(y + o.b);
        px[1] = c.byte(y + o.g);
        px[2] = c.byte(y + o.r);
        px[3] = 0xFF;
    };
    int64_t done = vector ? vector->uyvyToRgb32(uyvy, out, groups) : 0;
    // The pairs after the last whole block as one more block that ends on
    // the last pair: the pairs it shares with the one before get the same
    // bytes again. A picture row is seldom a whole number of blocks.
    if (vector && done < groups && done >= vector->pairsPerBlock) {
        const int64_t from = groups - vector->pairsPerBlock;
        vector->uyvyToRgb32(uyvy + 4 * from, out + 8 * from, vector->pairsPerBlock);
        done = groups;
    }
    for (int64_t i = done; i < groups; ++i) {
        const uint8_t* in = uyvy + 4 * i;
        const int y0 = in[1], y1 = in[3];
        const Offsets o = offsetsOf(c, in[0], in[2]);
        put(out + 8 * i, y0, o);
        put(out + 8 * i + 4, y1, o);
    }
    if (pixels % 2 != 0) {  // as in Yuv422ToRgb
        const uint8_t* in = uyvy + 4 * groups;
        put(out + 8 * groups, in[1], offsetsOf(c, in[0], groups > 0 ? in[-2] : uint8_t(128)));
    }
}

int BuildBmpInMemory(const uint8_t* pixels, uint8_t** out, int width, int height, int bitCount)
{
    BmpLayout layout;
    if (!pixels || !out || !layoutOf(width, height, bitCount, layout)) return 0;
    uint8_t* buffer = new (std::nothrow) uint8_t[size_t(layout.fileSize)]();
    if (!buffer) return 0;
    writeHeaders(buffer, width, height, layout);
    for (int row = 0; row < height; ++row)
        std::memcpy(buffer + kHeaderSize + size_t(row) * size_t(layout.stride),
                    pixels + size_t(row) * size_t(layout.rowBytes), size_t(layout.rowBytes));
    *out = buffer;
    return layout.fileSize;
}

int WriteBmpFile(const char* path, const uint8_t* pixels, int width, int height, int bitCount,
                 const uint32_t* /*palette*/)
{
    if (!pixels) return kBmpNoPixels;
    BmpLayout layout;
    if (!layoutOf(width, height, bitCount, layout)) return kBmpBadFormat;
    if (!path) return kBmpOpenFailed;
    // The file is written over in place and cut to its new length after,
    // not emptied first: a file that is rewritten at every render keeps its
    // blocks, where emptying it would have them freed and allocated again.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return kBmpOpenFailed;

    uint8_t header[kHeaderSize];
    writeHeaders(header, width, height, layout);
    static const uint8_t kZeros[3] = {0, 0, 0};
    const size_t padding = size_t(layout.stride - layout.rowBytes);
    // The header and the rows (each with its padding) gathered into as few
    // writes as the system takes.
    constexpr int kPieces = 256;
    iovec pieces[kPieces];
    int count = 0;
    bool ok = true;
    const auto add = [&](const void* data, size_t size) {
        if (!ok || size == 0) return;
        pieces[count++] = {const_cast<void*>(data), size};
        if (count == kPieces) {
            ok = writeAll(fd, pieces, count);
            count = 0;
        }
    };
    add(header, sizeof header);
    if (padding == 0) {
        add(pixels, size_t(layout.imageSize));
    } else {
        for (int row = 0; row < height; ++row) {
            add(pixels + size_t(row) * size_t(layout.rowBytes), size_t(layout.rowBytes));
            add(kZeros, padding);
        }
    }
    ok = ok && writeAll(fd, pieces, count) && ::ftruncate(fd, off_t(layout.fileSize)) == 0;
    // A full disk may show up only when the file is closed.
    ok = ::close(fd) == 0 && ok;
    return ok ? kBmpWritten : kBmpOpenFailed;
}

void FitSizeKeepRatio(int srcW, int srcH, int maxW, int maxH, int& w, int& h)
{
    if (srcW <= 0 || srcH <= 0 || maxW <= 0 || maxH <= 0) return;
    const int64_t fitH = int64_t(srcH) * maxW / srcW;
    if (fitH <= maxH) {
        w = maxW;
        h = int(fitH);
    } else {
        w = int(int64_t(srcW) * maxH / srcH);
        h = maxH;
    }
}
