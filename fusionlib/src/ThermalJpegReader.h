// The camera's radiometric JPEG: a plain JPEG picture with the thermal
// header in a comment segment (FF FE, length 0x0070) and, after it, the blob
// (raw thermal data followed by the 64-byte fusion parameter block) spread
// over chunks of 65519 bytes. Only the header and the parameter block are
// read; the raw data is stepped over.
//
// No OpenCV here: the reader only walks bytes, so the fuzz build takes it on
// its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace fusionlib {

// The registration the camera stores with each thermal picture: 16 signed
// 32-bit words.
//   0, 1   visible point 1 (pixels)       2, 3   thermal point 1 (cells of 8)
//   4, 5   visible point 2                6, 7   thermal point 2 (cells of 8)
//   8, 9   canvas window left/top terms   10, 11 right/bottom terms
//   12, 13 source offset into the fused picture (x rounded down to even)
//   14, 15 canvas window right/bottom reductions
using FusionParams = std::array<int32_t, 16>;

// Results of a read, as `fusion` passes them on.
enum ThermalJpegResult : int {
    kThermalJpegOk = 0,
    kThermalJpegUnreadable = -1,        // no file, not a JPEG, truncated or inconsistent sizes
    kThermalJpegUnsupportedCamera = -2, // maker flag not 1, or a thermal size we do not know
    kThermalJpegNotThermal = -3,        // the picture data starts before any thermal header, or type not 2
};

// What a successful read found. Left as it was when the read fails.
struct ThermalJpegInfo {
    int32_t width = 0;     // thermal picture size from the header
    int32_t height = 0;
    uint32_t rawSize = 0;  // blob bytes
    uint32_t rawLen = 0;   // raw thermal bytes at the start of the blob
    FusionParams params{}; // the block after the raw data
};

// Layout constants of the format.
constexpr size_t kThermalHeaderBytes = 112;    // after the header segment's length field
constexpr uint16_t kThermalHeaderLength = 0x0070;
constexpr size_t kThermalChunkBytes = 65519;   // blob bytes per full chunk
constexpr uint32_t kThermalMaxFullChunks = 255;
constexpr size_t kFusionParamsBytes = 64;

// Reads size bytes of a file already in memory (data may be null when size
// is 0). Prints the format's progress and failure lines on standard output.
// info is written only on success.
ThermalJpegResult readThermalJpeg(const uint8_t* data, size_t size, ThermalJpegInfo& info);

// The same for a file on disk: "can't open heatMap file\n" and
// kThermalJpegUnreadable when it cannot be read.
ThermalJpegResult readThermalJpegFile(const char* path, ThermalJpegInfo& info);

}  // namespace fusionlib
