// Makes the live picture of a frame: a crop of the camera's packed 4:2:2
// frame (U, Y0, V, Y1), scaled bilinearly to the picture's size and
// converted into the format the video widget paints (RGB32: B, G, R, 0xFF
// in memory). The colour conversion is the camera's own (Yuv422ToRgb), not a
// library's BT.601.
//
// A shrink runs in 4:2:2 (luma and half-width chroma are fewer samples than
// RGB, so the conversion runs over the picture's pixels, not the crop's).
// To no less than a quarter of the crop, the usual case for large cameras,
// it runs a picture row at a time: the two frame rows around it blended
// while still packed, split, shrunk along the row and converted, all in a
// few kilobytes that stay in the cache. The frame is read once and the
// picture written once. A deeper shrink scales whole planes.
//
// An enlargement (a small camera in a large window, the digital zoom)
// converts the other way round: each crop row the picture needs is
// converted at its own size and scaled along the row once, and each picture
// row is the blend of two such rows, written straight into the picture. The
// picture's pixels then cost one blend each.
//
// Work rows and planes are kept from call to call: once the sizes settle a
// picture allocates nothing. One scaler serves one thread at a time.
#pragma once

#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

#include "RowShrinker.h"
#include "RowStretcher.h"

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
    // A shrink the rows cannot take: whole planes scaled, then converted.
    void shrinkByPlanes(const uint8_t* uyvy, int frameWidth, int x0, int y0, int cropW, int cropH, uint8_t* out,
                        int outStride, int outW, int outH);
    // An enlargement (along either side): crop rows converted, then
    // stretched and blended.
    void stretchByRows(const uint8_t* uyvy, int frameWidth, int x0, int y0, int cropW, int cropH, uint8_t* out,
                       int outStride, int outW, int outH);

    RowShrinker lumaShrinker_, chromaShrinker_;
    RowStretcher stretcher_;
    std::vector<uint8_t> rows_;  // the shrink's work rows
    std::vector<uint8_t> stretchRows_;  // the stretch's: a converted crop row, two stretched ones
    cv::Mat luma_, u_, v_;              // the deep shrink's: the crop's pairs as planes
    cv::Mat uOnCrop_, vOnCrop_;         // chroma of the crop's own pairs, when it starts on an odd pixel
    cv::Mat lumaSized_, uSized_, vSized_;
    cv::Mat packed_;  // a row of the scaled planes as 4:2:2 again
};
