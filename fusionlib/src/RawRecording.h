// Reading a headerless raw recording frame by frame.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

namespace fusionlib {

// A recording of frames of width * height little-endian unsigned 16-bit
// values. Owns its open file and one frame of bytes; reading does not
// allocate.
class RawRecording {
public:
    RawRecording() = default;
    ~RawRecording();
    RawRecording(const RawRecording&) = delete;
    RawRecording& operator=(const RawRecording&) = delete;

    // Opens path and checks it holds at least frames frames (sizes in 64
    // bits; bytes beyond them are ignored). -1 with its line otherwise.
    int open(const char* path, uint32_t width, uint32_t height, uint32_t frames);

    // Reads the next frame into frame (width * height values). -1 with its
    // line when the file can no longer be read.
    int next(uint16_t* frame);

private:
    std::FILE* file_ = nullptr;
    const char* path_ = nullptr;   // the caller's, valid while reading
    std::vector<unsigned char> bytes_;
};

}  // namespace fusionlib
