// The row stretcher of the live picture: OpenCV's bilinear resize of an
// RGB32 row, the same bytes with and without the vector unit, and the rows
// it leaves to the plain loop.
#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "RowStretcher.h"

namespace {

struct Widths {
    int from, to;
    bool vectorised;
};

// The cameras' widths into the pictures of a small and a large window and
// the deepest zoom's, a picture no whole number of blocks wide, one pixel
// wide rows, no scaling at all, and shrinks, whose blocks are wider than a
// window.
const Widths kWidths[] = {
    {256, 900, true},  {384, 900, true},  {640, 900, true},  {256, 1800, true}, {640, 1750, true},
    {220, 900, true},  {380, 901, true},  {1, 9, true},      {9, 1, true},      {5, 5, true},
    {700, 640, false}, {1280, 900, false}, {1280, 250, false},
};

TEST(RowStretcher, ScalesARowAsOpenCvsBilinearResizeDoes)
{
    std::mt19937 random(5);
    for (const Widths& w : kWidths) {
        SCOPED_TRACE(testing::Message() << w.from << " -> " << w.to);
        RowStretcher stretcher;
        stretcher.prepare(w.from, w.to);
        EXPECT_EQ(stretcher.vectorised(), w.vectorised);

        // Noise, so that a pixel read from the wrong place shows; the pixels
        // past the row are noise too and must get no weight.
        std::vector<uint8_t> row(size_t(w.from + RowStretcher::kSourcePadding) * 4);
        for (uint8_t& b : row) b = uint8_t(random());
        std::vector<uint8_t> got(size_t(w.to + RowStretcher::kOutputPadding) * 4), portable(got.size());
        stretcher.stretch(row.data(), got.data());
        stretcher.stretchPortable(row.data(), portable.data());
        EXPECT_TRUE(std::equal(portable.begin(), portable.begin() + 4 * w.to, got.begin()));

        const cv::Mat source(1, w.from, CV_8UC4, row.data());
        cv::Mat want;
        cv::resize(source, want, cv::Size(w.to, 1), 0, 0, cv::INTER_LINEAR);
        double sum = 0;
        int worst = 0;
        for (int j = 0; j < 4 * w.to; ++j) {
            const int diff = std::abs(int(got[size_t(j)]) - int(want.data[j]));
            sum += diff;
            worst = std::max(worst, diff);
        }
        // Weights in 64ths against the resize's 2048ths.
        EXPECT_LE(worst, 2);
        EXPECT_LT(sum / (4.0 * w.to), 0.6);
    }
}

TEST(RowStretcher, FollowsTheWidthsItIsPreparedFor)
{
    RowStretcher stretcher;
    stretcher.prepare(1280, 250);
    EXPECT_FALSE(stretcher.vectorised());
    stretcher.prepare(256, 900);
    EXPECT_TRUE(stretcher.vectorised());
    // A row of one colour stays that colour at any width.
    std::vector<uint8_t> row(size_t(256 + RowStretcher::kSourcePadding) * 4);
    for (size_t i = 0; i < row.size(); i += 4) row[i] = 10, row[i + 1] = 20, row[i + 2] = 30, row[i + 3] = 0xFF;
    std::vector<uint8_t> out(size_t(900 + RowStretcher::kOutputPadding) * 4);
    stretcher.stretch(row.data(), out.data());
    for (int j = 0; j < 900; ++j) {
        const uint8_t* p = out.data() + 4 * j;
        ASSERT_EQ(p[0], 10);
        ASSERT_EQ(p[1], 20);
        ASSERT_EQ(p[2], 30);
        ASSERT_EQ(p[3], 0xFF);
    }
}

}  // namespace
