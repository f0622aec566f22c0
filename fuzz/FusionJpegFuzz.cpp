// Fuzzes fusionlib's thermal JPEG reader: the segment walk, the header and
// the blob spread over chunks, straight from memory. The reader prints its
// progress on standard output; run with -close_fd_mask=1.

#include <cstddef>
#include <cstdint>

#include "ThermalJpegReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fusionlib::ThermalJpegInfo info;
    fusionlib::readThermalJpeg(data, size, info);
    return 0;
}
