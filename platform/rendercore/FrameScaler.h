// Makes the live picture of a frame: a crop of the camera's packed 4:2:2
// frame (U, Y0, V, Y1), scaled to the picture's size and converted into the
// format the video widget paints (RGB32: B, G, R, 0xFF in memory).
//
// The planes are scaled while still 4:2:2 (luma and half-width chroma are
// fewer samples than RGB) and converted afterwards, so the colour
// conversion runs over the picture's pixels, not the crop's. A shrink is
// bilinear, an enlargement (the digital zoom, a small camera in a large
// window) bicubic. The colour conversion is the camera's own (Yuv422ToRgb),
// not a library's BT.601.
//
// A shrink to no less than a quarter of the crop, the usual case, runs a
// picture row at a time: the two frame rows around it blended while still
// packed, split, shrunk along the row and converted, all in a few kilobytes
// that stay in the cache. The frame is read once and the picture written
// once.
//
// Work planes are kept from call to call: once the sizes settle a picture
// allocates nothing. One scaler serves one thread at a time.
#pragma once

#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

#include "RowShrinker.h"

class FrameScaler {
public:
    // The crop (x0, y0, cropW, cropH), inside a frame of frameWidth (even)
    // pixels a row, scaled into out: outW x outH pixels of 4 bytes, rows
    // outStride bytes apart. Sizes must be positive. Throws cv::Exception or
    // std::bad_alloc when a work plane cannot be had.
    void scale(const uint8_t* uyvy, int frameWidth, int x0, int y0, int cropW, int cropH, uint8_t* out, int outStride,
               int outW, int outH);

private:
    // The row by row shrink; false when a row shrinker cannot take this one.
    bool shrinkByRows(const uint8_t* uyvy, int frameWidth, int x0, int y0, int cropW, int cropH, uint8_t* out,
                      int outStride, int outW, int outH);

    RowShrinker lumaShrinker_, chromaShrinker_;
    std::vector<uint8_t> rows_;  // the row by row shrink's work rows
    cv::Mat luma_, u_, v_;       // the crop's pairs as planes
    cv::Mat uOnCrop_, vOnCrop_;  // chroma of the crop's own pairs, when it starts on an odd pixel
    cv::Mat lumaSized_, uSized_, vSized_;
    cv::Mat packed_;  // a row of the scaled planes as 4:2:2 again
};
