// Shrinks one row of 8-bit samples to a narrower width, bilinearly, at the
// sample positions OpenCV's bilinear resize uses: output j reads the source
// at (j + 0.5) * from / to - 0.5 + shift, clamped to the row. The weights are
// in 64ths, so a result lies within 2 levels of OpenCV's (11-bit weights).
//
// The tables are built once per pair of widths; a row then costs a few
// instructions per 16 samples: every 8 outputs read one 32-byte window of
// the source, gathered by byte shuffles and weighted by a byte multiply-add.
// That holds while 8 outputs span at most 32 source samples, a shrink to a
// quarter or less; usable() says whether this one does.
#pragma once

#include <cstdint>
#include <vector>

// Where sample i of `to` reads a line of `from` samples, at the positions of
// OpenCV's bilinear resize moved by `shift`: the first of the two samples it
// blends and the weight of the second in 1/one. Positions past either end
// take the end's sample alone.
struct BilinearTap {
    int first;
    int weight;
};
BilinearTap bilinearTap(int i, int from, int to, double shift, int one);

class RowShrinker {
public:
    // Samples a source row may be read past its width, and an output row
    // written past its width.
    static constexpr int kSourcePadding = 32;
    static constexpr int kOutputPadding = 16;

    // A shrinker from `from` samples to `to` (0 < to <= from), reading the
    // source `shift` samples to the right (0 or 0.5: the chroma of a crop
    // that starts on the second pixel of a pair).
    void prepare(int from, int to, double shift = 0);

    bool usable() const { return usable_; }

    // out[0..to) from src[0..from). src must be readable for from +
    // kSourcePadding bytes (what lies beyond `from` gets no weight) and out
    // writable for to + kOutputPadding bytes.
    void shrink(const uint8_t* src, uint8_t* out) const;

    // The same bytes without the vector unit: what shrink() does on a
    // processor without AVX2.
    void shrinkPortable(const uint8_t* src, uint8_t* out) const;

private:
    struct Block {
        int32_t start;      // first source sample of the block's 32-byte window
        uint8_t pick[16];   // window offsets of each output's two samples
        uint8_t low[16];    // the same as shuffles of the window's halves: an
        uint8_t high[16];   // offset in the other half selects zero
        int8_t weight[16];  // the two samples' weights, in 64ths
    };

    void shrinkAvx2(const uint8_t* src, uint8_t* out) const;

    int from_ = 0, to_ = 0;
    double shift_ = -1;
    bool usable_ = false;
    std::vector<Block> blocks_;  // 8 outputs each, an even count
};
