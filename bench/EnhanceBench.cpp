// Raw 14-bit frame to 8-bit picture: our EnhanceRawTo8Bit beside three
// OpenCV contrast pipelines on the same synthetic thermal scene, all on one
// thread:
//   - min/max scaling to 8 bits, then equalizeHist;
//   - CLAHE on the 16-bit frame as it is (its histograms span 65536 bins);
//   - min/max scaling to 8 bits, then CLAHE.
// The pictures differ (ours adds an edge-preserving detail layer); only the
// speed compares. After the run it prints, per frame size, "<label> WxH:
// X.XX" = our time / the OpenCV pipeline's time, then the paired medians
// against CLAHE on the 16-bit frame (ours and OpenCV interleaved in one
// process), the ones that count: ours on one thread, and ours shared out
// over the process's worker threads as the picture store runs it.

#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ThermalScene.h"
#include "EnhanceContext.h"
#include "EnhanceRawTo8Bit.h"
#include "WorkerPool.h"

namespace {

void setThroughput(benchmark::State& state, int width, int height)
{
    const int64_t pixels = int64_t(width) * height;
    state.SetItemsProcessed(state.iterations() * pixels);
    state.SetBytesProcessed(state.iterations() * pixels * 2);
}

// The frame's own range onto 0 ... 255, as a plain viewer would show it.
void scaleTo8Bit(const cv::Mat& raw, cv::Mat& grey)
{
    double lo = 0, hi = 0;
    cv::minMaxLoc(raw, &lo, &hi);
    const double scale = hi > lo ? 255.0 / (hi - lo) : 0.0;
    raw.convertTo(grey, CV_8U, scale, -lo * scale);
}

void BM_EnhanceRawTo8Bit(benchmark::State& state)
{
    const int width = int(state.range(0)), height = int(state.range(1));
    const std::vector<uint16_t> frame = thermalScene(width, height);
    std::vector<uint8_t> out(frame.size());
    for (auto _ : state) {
        if (EnhanceRawTo8Bit(frame.data(), uint16_t(width), uint16_t(height), 0, out.data(), nullptr) != 0)
            state.SkipWithError("EnhanceRawTo8Bit failed");
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    setThroughput(state, width, height);
}

void BM_OpenCvEqualizeHist(benchmark::State& state)
{
    const int width = int(state.range(0)), height = int(state.range(1));
    std::vector<uint16_t> frame = thermalScene(width, height);
    const cv::Mat raw(height, width, CV_16UC1, frame.data());
    cv::Mat grey, out;
    for (auto _ : state) {
        scaleTo8Bit(raw, grey);
        cv::equalizeHist(grey, out);
        benchmark::DoNotOptimize(out.data);
        benchmark::ClobberMemory();
    }
    setThroughput(state, width, height);
}

void BM_OpenCvClahe16(benchmark::State& state)
{
    const int width = int(state.range(0)), height = int(state.range(1));
    std::vector<uint16_t> frame = thermalScene(width, height);
    const cv::Mat raw(height, width, CV_16UC1, frame.data());
    const cv::Ptr<cv::CLAHE> clahe = cv::createCLAHE(2.0, cv::Size(8, 8));
    cv::Mat out;
    for (auto _ : state) {
        clahe->apply(raw, out);
        benchmark::DoNotOptimize(out.data);
        benchmark::ClobberMemory();
    }
    setThroughput(state, width, height);
}

void BM_OpenCvClahe8(benchmark::State& state)
{
    const int width = int(state.range(0)), height = int(state.range(1));
    std::vector<uint16_t> frame = thermalScene(width, height);
    const cv::Mat raw(height, width, CV_16UC1, frame.data());
    const cv::Ptr<cv::CLAHE> clahe = cv::createCLAHE(2.0, cv::Size(8, 8));
    cv::Mat grey, out;
    for (auto _ : state) {
        scaleTo8Bit(raw, grey);
        clahe->apply(grey, out);
        benchmark::DoNotOptimize(out.data);
        benchmark::ClobberMemory();
    }
    setThroughput(state, width, height);
}

// Ours against CLAHE on the 16-bit frame, interleaved in rounds.
void pairedWithClahe16(int width, int height)
{
    std::vector<uint16_t> frame = thermalScene(width, height);
    std::vector<uint8_t> out(frame.size());
    const cv::Mat raw(height, width, CV_16UC1, frame.data());
    const cv::Ptr<cv::CLAHE> clahe = cv::createCLAHE(2.0, cv::Size(8, 8));
    cv::Mat claheOut;
    const auto reference = [&] {
        clahe->apply(raw, claheOut);
        benchmark::DoNotOptimize(claheOut.data);
    };
    const auto fresh = [&] {
        EnhanceRawTo8Bit(frame.data(), uint16_t(width), uint16_t(height), 0, out.data(), nullptr);
        benchmark::DoNotOptimize(out.data());
    };
    // How a frame-after-frame caller runs it: one context kept across calls.
    enhance::EnhanceContext context;
    const auto reused = [&] {
        EnhanceRawTo8Bit(context, frame.data(), uint16_t(width), uint16_t(height), 0, out.data(), nullptr);
        benchmark::DoNotOptimize(out.data());
    };
    // How the picture store runs it: the frame shared out over the
    // process's worker threads (OpenCV stays on one).
    enhance::EnhanceContext shared;
    shared.useWorkers(&enhance::WorkerPool::shared());
    const auto banded = [&] {
        EnhanceRawTo8Bit(shared, frame.data(), uint16_t(width), uint16_t(height), 0, out.data(), nullptr);
        benchmark::DoNotOptimize(out.data());
    };
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    RatioReporter::printPaired(("paired vs CLAHE 16-bit, reused context " + size).c_str(),
                               RatioReporter::measurePaired(reused, reference));
    RatioReporter::printPaired(("paired vs CLAHE 16-bit, worker threads " + size).c_str(),
                               RatioReporter::measurePaired(banded, reference));
    RatioReporter::printPaired(("paired vs CLAHE 16-bit, fresh call " + size).c_str(),
                               RatioReporter::measurePaired(fresh, reference));
}

// Where the worker pool starts to pay: a frame enhanced on the pool's
// threads beside the caller alone, and the picture store's colouring (one
// four-byte colour looked up a pixel, in pieces of 64 Ki pixels) the
// same, at sizes around the cameras'. Below 1 the pool finishes first.
void pairedPoolThreshold()
{
    const std::pair<int, int> sizes[] = {{160, 120}, {256, 192}, {384, 288}, {512, 384},
                                         {640, 512}, {960, 768}, {1280, 1024}};
    for (const auto& [width, height] : sizes) {
        std::vector<uint16_t> frame = thermalScene(width, height);
        std::vector<uint8_t> out(frame.size()), alone(frame.size());
        enhance::EnhanceContext pooled, caller;
        pooled.useWorkers(&enhance::WorkerPool::shared(), enhance::EnhanceContext::kBandRows, 0);
        const auto shared = [&] {
            EnhanceRawTo8Bit(pooled, frame.data(), uint16_t(width), uint16_t(height), 0, out.data(), nullptr);
            benchmark::DoNotOptimize(out.data());
        };
        const auto single = [&] {
            EnhanceRawTo8Bit(caller, frame.data(), uint16_t(width), uint16_t(height), 0, alone.data(), nullptr);
            benchmark::DoNotOptimize(alone.data());
        };
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        RatioReporter::printPaired(("pool / caller alone, enhancement " + size).c_str(),
                                   RatioReporter::measurePaired(shared, single));

        constexpr size_t kPiece = 64 * 1024;
        const size_t n = out.size();
        std::vector<uint8_t> bgrx(n * 4);
        uint32_t colours[256];
        for (int level = 0; level < 256; ++level)
            colours[level] = uint32_t(level) | uint32_t(level * 2 & 255) << 8 | uint32_t(level * 3 & 255) << 16 |
                             0xFF000000u;
        const auto colourPiece = [&](size_t piece) {
            const size_t end = std::min(n, (piece + 1) * kPiece);
            for (size_t i = piece * kPiece; i < end; ++i) std::memcpy(&bgrx[4 * i], &colours[out[i]], 4);
        };
        const size_t pieces = (n + kPiece - 1) / kPiece;
        const auto colourShared = [&] {
            enhance::WorkerPool::shared().run(pieces, colourPiece);
            benchmark::DoNotOptimize(bgrx.data());
        };
        const auto colourSingle = [&] {
            for (size_t i = 0; i < pieces; ++i) colourPiece(i);
            benchmark::DoNotOptimize(bgrx.data());
        };
        RatioReporter::printPaired(("pool / caller alone, colouring " + size).c_str(),
                                   RatioReporter::measurePaired(colourShared, colourSingle));
    }
}

BENCHMARK(BM_EnhanceRawTo8Bit)->Args({640, 512})->Args({1280, 1024})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenCvEqualizeHist)->Args({640, 512})->Args({1280, 1024})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenCvClahe16)->Args({640, 512})->Args({1280, 1024})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenCvClahe8)->Args({640, 512})->Args({1280, 1024})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Ours runs on the caller's thread; OpenCV would otherwise spread one
    // frame over every core.
    cv::setNumThreads(1);
    return RatioReporter::runRegistered(argc, argv, [](const RatioReporter& reporter) {
        const auto sizes = {"640/512", "1280/1024"};
        reporter.printRatios("ratio vs equalizeHist", "BM_EnhanceRawTo8Bit", "BM_OpenCvEqualizeHist", sizes);
        reporter.printRatios("ratio vs CLAHE 16-bit", "BM_EnhanceRawTo8Bit", "BM_OpenCvClahe16", sizes);
        reporter.printRatios("ratio vs CLAHE 8-bit", "BM_EnhanceRawTo8Bit", "BM_OpenCvClahe8", sizes);
        for (const auto& size : {std::pair{640, 512}, std::pair{1280, 1024}})
            pairedWithClahe16(size.first, size.second);
        pairedPoolThreshold();
    });
}
