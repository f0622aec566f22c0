// Scales one row of RGB32 pixels (4 bytes each) to another width,
// bilinearly, at the sample positions OpenCV's bilinear resize uses (those of
// bilinearTap): each channel of output j blends two neighbouring pixels with
// weights in 64ths, as RowShrinker does for single samples.
//
// Made for enlarging, where 8 outputs lie within 9 source pixels: a block of
// 8 outputs gathers its left pixels from one 8-pixel window and its right
// ones from the window a pixel further on, and weights both with one byte
// multiply-add. A shrink, whose blocks may be wider than that, runs the
// plain loop.
#pragma once

#include <cstdint>
#include <vector>

class RowStretcher {
public:
    // Pixels a source row may be read past its width, and an output row
    // written past its width.
    static constexpr int kSourcePadding = 8;
    static constexpr int kOutputPadding = 8;

    // A stretcher from `from` pixels to `to` (both positive).
    void prepare(int from, int to);

    // out[0..to) from src[0..from), in pixels. src must be readable for
    // from + kSourcePadding pixels (what lies beyond `from` gets no weight)
    // and out writable for to + kOutputPadding pixels.
    void stretch(const uint8_t* src, uint8_t* out) const;

    // The same bytes without the vector unit.
    void stretchPortable(const uint8_t* src, uint8_t* out) const;

    // Whether stretch() runs the vector loop for this pair of widths (on a
    // processor with AVX2).
    bool vectorised() const { return windowed_; }

private:
    struct Tap {
        int32_t left;   // first of the two pixels
        int32_t right;  // weight of the second, in 64ths
    };
    struct Block {
        int32_t start;      // first pixel of the block's window
        uint8_t offset[8];  // each output's left pixel in the window
        int8_t low[32];     // weight pairs (left, right) per channel of
        int8_t high[32];    // outputs 0, 1, 4, 5 and of 2, 3, 6, 7
    };

    void stretchAvx2(const uint8_t* src, uint8_t* out) const;

    int from_ = 0, to_ = 0;
    bool windowed_ = false;
    std::vector<Tap> taps_;
    std::vector<Block> blocks_;  // only when windowed_
};
