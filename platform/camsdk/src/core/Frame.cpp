/*
 * Sets the pointers, byte lengths and dimensions a sink receives from the frame's buffers. Then
 * one stream fault may shorten a length, drop the raw data, or blank the size or the YUV pointer
 * of every tenth frame.
 */
#include "Frame.h"

#include "camsdk.h"
#include "simcam.h"

namespace camsdk {

void Frame::publish(int fault, uint64_t n)
{
    yuvPtr = yuv.data();
    yuvLen = int(yuv.size());
    rawPtr = withRaw ? reinterpret_cast<const uint8_t*>(raw.data()) : nullptr;
    // raw holds 16-bit words, so the byte length is twice the word count: 1000 words give 2000
    // bytes.
    rawLen = withRaw ? int(raw.size() * sizeof(uint16_t)) : 0;
    sinkWidth = width;
    sinkHeight = height;
    // n counts from 0, so frames 9, 19, 29 and so on take the every-10 faults.
    const bool tenth = n % 10 == 9;
    switch (fault) {
        case SIMCAM_FAULT_RAW_MISSING:
            rawPtr = nullptr;
            rawLen = 0;
            break;
        case SIMCAM_FAULT_YUV_LEN_SHORT:
            yuvLen -= 2;
            break;
        case SIMCAM_FAULT_RAW_LEN_NO_BLOCK:
            // Only shortened when raw is handed out, so a frame without raw keeps rawLen 0.
            if (rawPtr) rawLen -= USBSDK_REDUNDATA_SIZE;
            break;
        case SIMCAM_FAULT_ZERO_SIZE_EVERY10:
            if (tenth) sinkWidth = sinkHeight = 0;
            break;
        case SIMCAM_FAULT_NULL_YUV_EVERY10:
            if (tenth) yuvPtr = nullptr;
            break;
        default:  // SIMCAM_FAULT_BLOCK_WIDTH is written into the block by the source
            break;
    }
}

}  // namespace camsdk
