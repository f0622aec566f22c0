// fusionlib's colouring, colour conversion and compression on 640 x 512
// beside their nearest OpenCV counterparts, on one thread:
//   - colorize (grey to palette YUV) beside applyColorMap (grey to BGR);
//   - yuv422_rgb beside cvtColor(COLOR_YUV2RGB_UYVY);
//   - drcTable (curve from the frame, and the kept curve) beside CLAHE on
//     the 16-bit frame.
// The outputs differ in kind; only the speed compares. The figures that
// count are the paired medians printed at the end (ours and OpenCV
// interleaved in rounds in this one process).

#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "fusionlib.h"
#include "ThermalScene.h"

namespace {

constexpr int kWidth = 640, kHeight = 512;
constexpr size_t kPixels = size_t(kWidth) * kHeight;

// The scene as 8-bit grey and as UYVY (grey Y, chroma wandering).
struct Inputs {
    std::vector<uint16_t> raw = thermalScene(kWidth, kHeight);
    std::vector<uint8_t> grey = std::vector<uint8_t>(kPixels);
    std::vector<uint8_t> uyvy = std::vector<uint8_t>(2 * kPixels);
    Inputs()
    {
        const auto [lo, hi] = std::minmax_element(raw.begin(), raw.end());
        for (size_t i = 0; i < kPixels; ++i) grey[i] = uint8_t(255 * (raw[i] - *lo) / std::max(*hi - *lo, 1));
        for (size_t k = 0; k < kPixels / 2; ++k) {
            uyvy[4 * k] = uint8_t(64 + k % 128);
            uyvy[4 * k + 1] = uint8_t(16 + grey[2 * k] * 219 / 255);
            uyvy[4 * k + 2] = uint8_t(192 - k % 128);
            uyvy[4 * k + 3] = uint8_t(16 + grey[2 * k + 1] * 219 / 255);
        }
    }
};

const Inputs& inputs()
{
    static const Inputs in;
    return in;
}

FusionColorizeParams colourParams()
{
    FusionColorizeParams p{};
    p.palette = 3;
    p.pixelCount = uint32_t(kPixels);
    p.outMax = 255;
    p.inMax = 255;
    return p;
}

// One call of each, as the paired rounds and the benchmarks below run them.
struct Calls {
    const Inputs& in = inputs();
    std::vector<uint8_t> out = std::vector<uint8_t>(3 * kPixels);
    cv::Mat grey = cv::Mat(kHeight, kWidth, CV_8UC1, const_cast<uint8_t*>(in.grey.data()));
    cv::Mat uyvy = cv::Mat(kHeight, kWidth, CV_8UC2, const_cast<uint8_t*>(in.uyvy.data()));
    cv::Mat raw = cv::Mat(kHeight, kWidth, CV_16UC1, const_cast<uint16_t*>(in.raw.data()));
    cv::Ptr<cv::CLAHE> clahe = cv::createCLAHE(2.0, cv::Size(8, 8));
    cv::Mat cvOut;
    FusionColorizeParams params = colourParams();

    void colorizeOurs()
    {
        colorize(in.grey.data(), out.data(), &params);
        benchmark::DoNotOptimize(out.data());
    }
    void colorizeCv()
    {
        cv::applyColorMap(grey, cvOut, cv::COLORMAP_JET);
        benchmark::DoNotOptimize(cvOut.data);
    }
    void uyvyOurs()
    {
        yuv422_rgb(in.uyvy.data(), out.data(), unsigned(kPixels));
        benchmark::DoNotOptimize(out.data());
    }
    void uyvyCv()
    {
        cv::cvtColor(uyvy, cvOut, cv::COLOR_YUV2RGB_UYVY);
        benchmark::DoNotOptimize(cvOut.data);
    }
    void drcOurs(int mode)
    {
        drcTable(in.raw.data(), kWidth, kHeight, mode, out.data(), nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    void claheCv()
    {
        clahe->apply(raw, cvOut);
        benchmark::DoNotOptimize(cvOut.data);
    }
};

template <void (Calls::*call)()>
void run(benchmark::State& state)
{
    Calls calls;
    for (auto _ : state) {
        (calls.*call)();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kPixels));
}

void BM_DrcTable(benchmark::State& state)
{
    Calls calls;
    for (auto _ : state) {
        calls.drcOurs(int(state.range(0)));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kPixels));
}

BENCHMARK_TEMPLATE(run, &Calls::colorizeOurs)->Name("BM_colorize")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(run, &Calls::colorizeCv)->Name("BM_applyColorMap")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(run, &Calls::uyvyOurs)->Name("BM_yuv422_rgb")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(run, &Calls::uyvyCv)->Name("BM_cvtColor_UYVY")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrcTable)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(run, &Calls::claheCv)->Name("BM_CLAHE_16bit")->Unit(benchmark::kMicrosecond);

void paired()
{
    Calls calls;
    calls.drcOurs(0);  // a curve to keep for mode 2
    RatioReporter::printPaired(
        "paired colorize / applyColorMap 640x512",
        RatioReporter::measurePaired([&] { calls.colorizeOurs(); }, [&] { calls.colorizeCv(); }));
    RatioReporter::printPaired("paired yuv422_rgb / cvtColor UYVY 640x512",
                               RatioReporter::measurePaired([&] { calls.uyvyOurs(); }, [&] { calls.uyvyCv(); }));
    RatioReporter::printPaired("paired drcTable mode 0 / CLAHE 16-bit 640x512",
                               RatioReporter::measurePaired([&] { calls.drcOurs(0); }, [&] { calls.claheCv(); }));
    RatioReporter::printPaired("paired drcTable kept curve / CLAHE 16-bit 640x512",
                               RatioReporter::measurePaired([&] { calls.drcOurs(2); }, [&] { calls.claheCv(); }));
}

}  // namespace

int main(int argc, char** argv)
{
    // Ours runs on the caller's thread; OpenCV would otherwise spread one
    // frame over every core.
    cv::setNumThreads(1);
    return RatioReporter::runRegistered(argc, argv, [](const RatioReporter&) { paired(); });
}
