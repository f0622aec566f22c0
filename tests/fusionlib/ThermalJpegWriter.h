// Test fixtures: thermal JPEG files laid out as the camera writes them. The
// thermal header sits in a comment segment right after an APP0 segment; the
// blob follows in APP1 segments whose length fields and padding are exactly
// the bytes the reader steps over; the picture data comes last.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ThermalJpegReader.h"

namespace fixtures {

struct ThermalJpegFields {
    uint32_t width = 640;
    uint32_t height = 512;
    uint32_t type = 2;
    uint32_t maker = 1;
    std::vector<uint8_t> raw;           // the raw thermal data inside the blob
    fusionlib::FusionParams params{};   // the block after it
    std::optional<uint32_t> rawSize;    // header's blob size, when not the true one
    std::optional<uint32_t> rawLen;     // blob's raw length word, when not the true one
    // The bytes the reader steps over (padding inside the blob segments):
    // anything but zero, so a reader that skips too few reads garbage.
    uint8_t padding = 0xEE;
};

// A whole file. picture: a JPEG (from FF D8 on) whose segments follow the
// thermal ones; empty for a stand-in that only begins the picture data.
std::vector<uint8_t> thermalJpegBytes(const ThermalJpegFields& fields, const std::vector<uint8_t>& picture = {});

// Blob bytes (length word, raw data, parameter block) of these fields.
std::vector<uint8_t> thermalBlob(const ThermalJpegFields& fields);

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// A fresh directory under /tmp, removed with its contents at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace fixtures
