/*
 * Reads fixed-size frames of little-endian 16-bit values from a headerless file. open checks the
 * file's length against the requested frame count and sizes one reusable byte buffer. Each call to
 * next then fills that buffer with exactly one frame and converts it into the caller's array, so
 * next depends on open having sized it.
 */
#include "RawRecording.h"

#include <sys/stat.h>

#include <new>

#include "FailureLine.h"

namespace fusionlib {

RawRecording::~RawRecording()
{
    if (file_) std::fclose(file_);
}

int RawRecording::open(const char* path, uint32_t width, uint32_t height, uint32_t frames)
{
    path_ = path;
    file_ = std::fopen(path, "rb");
    if (!file_) {
        std::printf("can't open file %s\n", path);
        std::fflush(stdout);
        return -1;
    }
    uint64_t frameBytes = 0;
    uint64_t needed = 0;
    // Each product is checked for overflow in 64 bits. An overflow is reported as a file that is
    // too short, so the requirement never wraps to a small number.
    const bool fits = !__builtin_mul_overflow(uint64_t(width), uint64_t(height), &frameBytes) &&
                      !__builtin_mul_overflow(frameBytes, uint64_t(2), &frameBytes) &&
                      !__builtin_mul_overflow(frameBytes, uint64_t(frames), &needed);
    struct stat st;
    if (fstat(fileno(file_), &st) != 0 || !fits || uint64_t(st.st_size) < needed) {
        std::printf("the file %s is shorter than %u frames of %u*%u\n", path, frames, width, height);
        std::fflush(stdout);
        return -1;
    }
    try {
        bytes_.resize(std::size_t(frameBytes));
    } catch (const std::bad_alloc&) {
        return failureLine("malloc pBuf failed\n");
    }
    return 0;
}

int RawRecording::next(uint16_t* frame)
{
    if (!file_ || std::fread(bytes_.data(), 1, bytes_.size(), file_) != bytes_.size()) {
        std::printf("read file %s failed\n", path_ ? path_ : "");
        std::fflush(stdout);
        return -1;
    }
    const std::size_t values = bytes_.size() / 2;
    // The low byte comes first, so bytes 0x34 and 0x12 give 0x1234.
    for (std::size_t i = 0; i < values; ++i) frame[i] = uint16_t(bytes_[2 * i] | bytes_[2 * i + 1] << 8);
    return 0;
}

}  // namespace fusionlib
