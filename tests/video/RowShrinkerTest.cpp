// The row shrinker of the live picture: OpenCV's bilinear shrink of a row,
// the same bytes with and without the vector unit, and the shrinks it leaves
// to others.
#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "RowShrinker.h"

namespace {

struct Widths {
    int from, to;
    double shift;
};

// The live picture's widths and the shapes the blocks meet: a width of a
// few samples, one that is no whole number of blocks, shrinks by almost and
// by just over half (a window's two halves), by almost a quarter, none at
// all, and a half-sample shift.
const Widths kUsable[] = {
    {1280, 900, 0}, {640, 450, 0}, {1280, 660, 0}, {1280, 634, 0}, {640, 317, 0.5}, {1280, 310, 0},
    {1152, 901, 0}, {576, 451, 0.5}, {17, 9, 0}, {40, 21, 0.5}, {100, 100, 0}, {1280, 641, 0},
};

TEST(RowShrinker, ShrinksARowAsOpenCvsBilinearResizeDoes)
{
    std::mt19937 random(7);
    for (const Widths& w : kUsable) {
        SCOPED_TRACE(testing::Message() << w.from << " -> " << w.to << " shifted " << w.shift);
        RowShrinker shrinker;
        shrinker.prepare(w.from, w.to, w.shift);
        ASSERT_TRUE(shrinker.usable());

        // Noise, so that a sample read from the wrong place shows; the bytes
        // past the row are noise too and must get no weight.
        std::vector<uint8_t> row(size_t(w.from + RowShrinker::kSourcePadding));
        for (uint8_t& b : row) b = uint8_t(random());
        std::vector<uint8_t> got(size_t(w.to + RowShrinker::kOutputPadding)), portable(got.size());
        shrinker.shrink(row.data(), got.data());
        shrinker.shrinkPortable(row.data(), portable.data());
        EXPECT_TRUE(std::equal(portable.begin(), portable.begin() + w.to, got.begin()));

        // OpenCV's at the same positions: its resize, or for a shifted row
        // its remap at the resize's positions moved by the shift (the edges
        // held, as the resize holds them).
        const cv::Mat source(1, w.from, CV_8UC1, row.data());
        cv::Mat want;
        if (w.shift == 0) {
            cv::resize(source, want, cv::Size(w.to, 1), 0, 0, cv::INTER_LINEAR);
        } else {
            cv::Mat mapX(1, w.to, CV_32FC1), mapY(1, w.to, CV_32FC1, cv::Scalar(0));
            for (int j = 0; j < w.to; ++j)
                mapX.at<float>(j) = float(std::clamp((j + 0.5) * w.from / w.to - 0.5 + w.shift, 0.0, w.from - 1.0));
            cv::remap(source, want, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
        }
        double sum = 0;
        int worst = 0;
        for (int j = 0; j < w.to; ++j) {
            const int diff = std::abs(int(got[size_t(j)]) - int(want.at<uint8_t>(j)));
            sum += diff;
            worst = std::max(worst, diff);
        }
        // Weights in 64ths against the resize's 2048ths and the remap's 32nds.
        EXPECT_LE(worst, w.shift != 0 ? 6 : 2);
        EXPECT_LT(sum / w.to, w.shift != 0 ? 1.5 : 0.6);
    }
}

TEST(RowShrinker, LeavesWhatItCannotTakeToOthers)
{
    const Widths refused[] = {
        {1280, 290, 0},  // to less than a quarter: 8 outputs span more than a window
        {100, 101, 0},   // an enlargement
        {0, 0, 0},
        {10, 0, 0},
    };
    for (const Widths& w : refused) {
        SCOPED_TRACE(testing::Message() << w.from << " -> " << w.to);
        RowShrinker shrinker;
        shrinker.prepare(w.from, w.to, w.shift);
        EXPECT_FALSE(shrinker.usable());
    }
    // Prepared again for other widths, it follows them.
    RowShrinker shrinker;
    shrinker.prepare(1280, 290);
    shrinker.prepare(1280, 900);
    EXPECT_TRUE(shrinker.usable());
    shrinker.prepare(1280, 290);
    EXPECT_FALSE(shrinker.usable());
}

}  // namespace
