// Radiometric picture files: a PNG followed by the display image, the raw
// frame, the picture information block and the camera block, closed by the
// start offset of that trailer and the mark 0x26 0xBC. Reads a file into the
// library's picture, rewrites its information block in place, and takes raw
// frames from memory.
#pragma once

#include <cstdint>

#include "thermcore.h"

namespace thermcore {

class PictureState;

class PictureFile {
public:
    static constexpr int64_t kTrailerSize = 6;  // u32 start offset + 2-byte mark

    static int read(PictureState& state, const char* path);
    // read() on the file's bytes, already in memory: size bytes at bytes
    // are the whole file at path.
    static int readBytes(PictureState& state, const char* path, const void* bytes, int64_t size);
    static int save(PictureState& state);
    static int takeRadioData(PictureState& state, const ThermalGraphHeader* header, const void* src);
    // A raw frame with its camera block in the layout the header names, and
    // the information block it is measured with (as a file read takes them).
    static int takeFrame(PictureState& state, const ThermalGraphHeader* header, const void* src,
                         const PicViewInfo& info);
    // Builds a current camera block from one of the earlier layout.
    static void convertEarlierLayout(const uint8_t* earlier, RedunData* current);
};

}  // namespace thermcore
