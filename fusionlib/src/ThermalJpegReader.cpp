#include "ThermalJpegReader.h"

#include <sys/stat.h>

#include <cstdio>
#include <new>
#include <vector>

namespace fusionlib {

namespace {

// Bytes the reader steps over around the blob: before the first chunk, on
// either side of each full chunk's data, and before the remainder.
constexpr size_t kLeadSkip = 4;
constexpr size_t kChunkSkip = 4;
constexpr size_t kFullChunkSpan = kChunkSkip + kThermalChunkBytes + kChunkSkip;

// Header fields, at byte offsets within the 112-byte header.
constexpr size_t kWidthAt = 4;
constexpr size_t kHeightAt = 8;
constexpr size_t kTypeAt = 12;
constexpr size_t kRawSizeAt = 20;
constexpr size_t kMakerAt = 28;
constexpr uint32_t kHeatMapType = 2;
constexpr uint32_t kOurMaker = 1;

// A file larger than any picture plus the largest blob is not one of ours;
// refusing it keeps a stray path from reading gigabytes into memory.
constexpr int64_t kMaxFileBytes = int64_t(256) << 20;

struct CameraSize {
    int32_t width;
    int32_t height;
    const char* line;
};
constexpr CameraSize kCameraSizes[] = {
    {336, 256, "This is a 336*256 Carema.\n"},
    {640, 512, "This is a 640*512 Carema.\n"},
    {384, 288, "This is a 384*288 Carema.\n"},
    {160, 120, "This is a 160*120 Carema.\n"},
};

ThermalJpegResult fail(ThermalJpegResult result, const char* line)
{
    std::fputs(line, stdout);
    std::fflush(stdout);
    return result;
}

uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t be16(const uint8_t* p)
{
    return uint16_t(p[0] << 8 | p[1]);
}

// Markers that begin the picture data (start of frame of any kind, start of
// scan, end of image): meeting one before the thermal header means the
// header is not there.
bool startsPictureData(uint8_t first, uint8_t second)
{
    if (first != 0xFF) return false;
    const bool startOfFrame = second >= 0xC0 && second <= 0xCF && second != 0xC4 && second != 0xC8 && second != 0xCC;
    return startOfFrame || second == 0xDA || second == 0xD9;
}

// File offset of blob byte b: full chunks first, then the remainder, each
// behind the bytes the format skips.
size_t blobByteAt(size_t blobStart, uint32_t fullChunks, uint64_t b)
{
    uint64_t chunk = b / kThermalChunkBytes;
    if (chunk > fullChunks) chunk = fullChunks;
    return blobStart + kLeadSkip + size_t(chunk) * kFullChunkSpan + kChunkSkip +
           size_t(b - chunk * kThermalChunkBytes);
}

void copyBlob(const uint8_t* data, size_t blobStart, uint32_t fullChunks, uint64_t from, size_t count, uint8_t* out)
{
    for (size_t i = 0; i < count; ++i) out[i] = data[blobByteAt(blobStart, fullChunks, from + i)];
}

}  // namespace

ThermalJpegResult readThermalJpeg(const uint8_t* data, size_t size, ThermalJpegInfo& info)
{
    if (data == nullptr || size < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return fail(kThermalJpegUnreadable, "jpg start flag error!!");

    // Segment walk up to the thermal header. Every step either stops or
    // moves forward by at least the 4 bytes of marker and length, and never
    // past the end of the data.
    size_t at = 2;
    for (;;) {
        if (size - at < 2) return fail(kThermalJpegUnreadable, "jpg truncated!!\n");
        if (startsPictureData(data[at], data[at + 1])) return fail(kThermalJpegNotThermal, "jpg not is ir!!");
        if (size - at < 4) return fail(kThermalJpegUnreadable, "jpg truncated!!\n");
        const uint16_t length = be16(data + at + 2);
        if (data[at] == 0xFF && data[at + 1] == 0xFE && length == kThermalHeaderLength) break;
        if (length < 2) return fail(kThermalJpegUnreadable, "jpg segment length error!!\n");
        std::printf("segLen:%d\n", length - 2);
        if (size - at - 2 < length) return fail(kThermalJpegUnreadable, "jpg truncated!!\n");
        at += 2 + size_t(length);
    }

    const size_t headerAt = at + 4;
    if (size - headerAt < kThermalHeaderBytes) return fail(kThermalJpegUnreadable, "jpg truncated!!\n");
    const uint8_t* header = data + headerAt;
    if (le32(header + kTypeAt) != kHeatMapType) return fail(kThermalJpegNotThermal, "not heatmap jpg file !!");
    if (le32(header + kMakerAt) != kOurMaker) return fail(kThermalJpegUnsupportedCamera, "not zarvo img !!");

    const int32_t width = int32_t(le32(header + kWidthAt));
    const int32_t height = int32_t(le32(header + kHeightAt));
    const CameraSize* camera = nullptr;
    for (const CameraSize& known : kCameraSizes)
        if (known.width == width && known.height == height) camera = &known;
    if (camera == nullptr) return fail(kThermalJpegUnsupportedCamera, "This is an unknow Carema!\n");
    std::fputs(camera->line, stdout);

    // The blob must hold its length word and the parameter block, fit in the
    // chunks the format allows, and lie inside the file.
    const uint32_t rawSize = le32(header + kRawSizeAt);
    const uint32_t fullChunks = rawSize / kThermalChunkBytes;
    const size_t blobStart = headerAt + kThermalHeaderBytes;
    const uint64_t blobSpan = kLeadSkip + uint64_t(fullChunks) * kFullChunkSpan + kChunkSkip +
                              rawSize % kThermalChunkBytes;
    if (rawSize < 4 + kFusionParamsBytes || fullChunks > kThermalMaxFullChunks || blobSpan > size - blobStart)
        return fail(kThermalJpegUnreadable, "rawSize out of range\n");
    for (uint32_t i = 0; i < fullChunks; ++i) std::printf("i:%d\n", int(i));

    uint8_t word[4];
    copyBlob(data, blobStart, fullChunks, 0, sizeof word, word);
    const uint32_t rawLen = le32(word);
    std::printf("rawLen=%x\n", rawLen);
    if (4 + uint64_t(rawLen) + kFusionParamsBytes > rawSize) return fail(kThermalJpegUnreadable, "rawLen out of range\n");

    uint8_t block[kFusionParamsBytes];
    copyBlob(data, blobStart, fullChunks, 4 + uint64_t(rawLen), sizeof block, block);
    info.width = width;
    info.height = height;
    info.rawSize = rawSize;
    info.rawLen = rawLen;
    for (size_t i = 0; i < info.params.size(); ++i) info.params[i] = int32_t(le32(block + 4 * i));
    std::fflush(stdout);
    return kThermalJpegOk;
}

ThermalJpegResult readThermalJpegFile(const char* path, ThermalJpegInfo& info)
{
    FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
    struct stat status {};
    if (file == nullptr || fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode) ||
        int64_t(status.st_size) > kMaxFileBytes) {
        if (file != nullptr) std::fclose(file);
        return fail(kThermalJpegUnreadable, "can't open heatMap file\n");
    }
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(size_t(status.st_size));
    } catch (const std::bad_alloc&) {
        std::fclose(file);
        return fail(kThermalJpegUnreadable, "malloc pDataBuf fail.\n");
    }
    // A file that shrank since fstat is read as far as it goes.
    const size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return readThermalJpeg(bytes.data(), got, info);
}

}  // namespace fusionlib
