// The visible and thermal fusion of fusionlib (KV_FUSION_RUNTIME_Run: a
// 1280 x 960 visible I420 picture and a 640 x 512 thermal one, registered at
// 1.5 visible pixels per thermal pixel) beside the OpenCV pipeline that does
// the same work: warpAffine of the thermal Y, U and V planes into the
// visible picture's frame (bilinear), then addWeighted of the two Y planes.
// With edges, ours mixes the Sobel magnitude of the visible luminance and the
// reference adds two Sobel passes and their magnitude. One thread for both;
// the ratio that counts is the paired median (ours / OpenCV).

#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "FusionColour.h"
#include "FusionRuntime.h"
#include "fusionlib.h"

namespace {

constexpr int kBaseWidth = 1280, kBaseHeight = 960;
constexpr int kThermalWidth = 640, kThermalHeight = 512;
// Thermal pixels (4, 4) and (636, 508) at visible (166, 102) and (1114, 858).
constexpr int kPoints[8] = {166, 102, 4, 4, 1114, 858, 636, 508};

// A picture with gradients, shapes and noise, as I420.
std::vector<uint8_t> scene(int width, int height, int seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> noise(-6, 6);
    cv::Mat bgr(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bgr.at<cv::Vec3b>(y, x) = cv::Vec3b(uint8_t(40 + 150 * x / width + noise(rng)),
                                                uint8_t(60 + 120 * y / height + noise(rng)), uint8_t(128 + noise(rng)));
    cv::circle(bgr, {width / 2, height / 2}, height / 5, cv::Scalar(30, 200, 250), cv::FILLED);
    cv::rectangle(bgr, {width / 8, height / 6, width / 4, height / 3}, cv::Scalar(220, 80, 40), cv::FILLED);
    std::vector<uint8_t> i420(fusionlib::i420Bytes(width, height));
    fusionlib::rgb24ToI420(bgr.data, width, height, bgr.step[0], fusionlib::PixelOrder::Bgr, i420.data());
    return i420;
}

struct Pictures {
    std::vector<uint8_t> base = scene(kBaseWidth, kBaseHeight, 1);
    std::vector<uint8_t> thermal = scene(kThermalWidth, kThermalHeight, 2);
    std::vector<uint8_t> out = std::vector<uint8_t>(base.size());
};

Pictures& pictures()
{
    static Pictures p;
    return p;
}

void ours(bool useEdges)
{
    Pictures& p = pictures();
    KV_FUSION_RUNTIME_Run(kBaseWidth, kBaseHeight, kThermalWidth, kThermalHeight, kPoints[0], kPoints[1], kPoints[2],
                          kPoints[3], kPoints[4], kPoints[5], kPoints[6], kPoints[7], p.base.data(), p.thermal.data(),
                          p.out.data(), useEdges ? 1 : 0, 0.5f);
}

// The OpenCV pipeline, its matrices and buffers made once.
class Reference {
public:
    Reference()
    {
        fusionlib::SimilarityTransform t;
        fusionlib::similarityFromPoints(kPoints[0], kPoints[1], kPoints[2], kPoints[3], kPoints[4], kPoints[5],
                                        kPoints[6], kPoints[7], t);
        // Visible to thermal, as WARP_INVERSE_MAP takes it; the chroma planes
        // at half the coordinates.
        luma_ = (cv::Mat_<double>(2, 3) << t.d, -t.a, t.g, t.a, t.d, t.f);
        chroma_ = (cv::Mat_<double>(2, 3) << t.d, -t.a, t.g / 2, t.a, t.d, t.f / 2);
    }

    void run(bool useEdges)
    {
        Pictures& p = pictures();
        const cv::Mat baseY(kBaseHeight, kBaseWidth, CV_8UC1, p.base.data());
        const cv::Mat thermalY(kThermalHeight, kThermalWidth, CV_8UC1, p.thermal.data());
        uint8_t* thermalU = p.thermal.data() + kThermalWidth * kThermalHeight;
        const cv::Mat tu(kThermalHeight / 2, kThermalWidth / 2, CV_8UC1, thermalU);
        const cv::Mat tv(kThermalHeight / 2, kThermalWidth / 2, CV_8UC1, thermalU + tu.total());
        uint8_t* outU = p.out.data() + kBaseWidth * kBaseHeight;
        cv::Mat outY(kBaseHeight, kBaseWidth, CV_8UC1, p.out.data());
        cv::Mat ou(kBaseHeight / 2, kBaseWidth / 2, CV_8UC1, outU);
        cv::Mat ov(kBaseHeight / 2, kBaseWidth / 2, CV_8UC1, outU + ou.total());
        const int flags = cv::INTER_LINEAR | cv::WARP_INVERSE_MAP;
        cv::warpAffine(thermalY, warped_, luma_, baseY.size(), flags, cv::BORDER_CONSTANT, 0);
        cv::warpAffine(tu, ou, chroma_, ou.size(), flags, cv::BORDER_CONSTANT, 128);
        cv::warpAffine(tv, ov, chroma_, ov.size(), flags, cv::BORDER_CONSTANT, 128);
        if (useEdges) {
            cv::Sobel(baseY, gx_, CV_32F, 1, 0);
            cv::Sobel(baseY, gy_, CV_32F, 0, 1);
            cv::magnitude(gx_, gy_, magnitude_);
            magnitude_.convertTo(edges_, CV_8U);
            cv::addWeighted(edges_, 0.5, warped_, 0.5, 0, outY);
        } else {
            cv::addWeighted(baseY, 0.5, warped_, 0.5, 0, outY);
        }
    }

private:
    cv::Mat luma_, chroma_, warped_, gx_, gy_, magnitude_, edges_;
};

Reference& reference()
{
    static Reference r;
    return r;
}

void BM_FusionRuntime(benchmark::State& state)
{
    for (auto _ : state) ours(state.range(2) != 0);
    state.SetItemsProcessed(state.iterations() * kBaseWidth * kBaseHeight);
}

void BM_OpenCvWarpAddWeighted(benchmark::State& state)
{
    for (auto _ : state) reference().run(state.range(2) != 0);
    state.SetItemsProcessed(state.iterations() * kBaseWidth * kBaseHeight);
}

BENCHMARK(BM_FusionRuntime)
    ->Args({kBaseWidth, kBaseHeight, 0})
    ->Args({kBaseWidth, kBaseHeight, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCvWarpAddWeighted)
    ->Args({kBaseWidth, kBaseHeight, 0})
    ->Args({kBaseWidth, kBaseHeight, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Ours runs on the caller's thread; OpenCV would otherwise spread one
    // picture over every core.
    cv::setNumThreads(1);
    return RatioReporter::runRegistered(argc, argv, [](const RatioReporter& reporter) {
        reporter.printRatios("ratio vs warpAffine + addWeighted", "BM_FusionRuntime", "BM_OpenCvWarpAddWeighted",
                             {"1280/960/0"});
        reporter.printRatios("ratio vs Sobel + warpAffine + addWeighted", "BM_FusionRuntime",
                             "BM_OpenCvWarpAddWeighted", {"1280/960/1"});
        RatioReporter::printPaired("paired vs warpAffine + addWeighted 1280x960",
                                   RatioReporter::measurePaired([] { ours(false); }, [] { reference().run(false); }));
        RatioReporter::printPaired("paired vs Sobel + warpAffine + addWeighted 1280x960",
                                   RatioReporter::measurePaired([] { ours(true); }, [] { reference().run(true); }));
    });
}
