// The frame worker's picture for the video widget: crop of the zoom step,
// conversion from YUV 4:2:2 and one scaling to a 900 x 720 widget, as
// RenderCore draws it, beside OpenCV's cvtColor(UYVY -> RGB) and resize
// doing the same work, bicubic (what the picture was before) and bilinear.
// The interleaved figures also cover the smaller cameras (256 x 192,
// 384 x 288, 640 x 512) enlarged into 900 x 720 and 1800 x 1400.
// The comparison runs OpenCV on one thread for both; "AsUsed" is ours with
// the four threads the worker gives OpenCV. Also the intake's copy of a
// frame into a pooled frame. After the run it prints, per frame size and
// zoom step, "ratio WxH/step: X.XX" = our time / OpenCV's, then the figures
// that count: ours and each reference interleaved in one process, also for
// the 660 x 528 picture of the program's window at its opening size.

#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <QApplication>
#include <QImage>

#include <libyuv/convert_argb.h>
#include <libyuv/planar_functions.h>
#include <libyuv/scale.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "RenderCore.h"
#include "VideoSurface.h"
#include "video/FramePool.h"
#include "video/ZoomTable.h"

namespace {

const QSize kWidget(900, 720);
// A window on a large screen, where every camera's picture is enlarged.
const QSize kLargeWidget(1800, 1400);

// A frame with every byte value in use, the same for both contenders.
std::vector<uint8_t> uyvyFrame(int width, int height)
{
    std::mt19937 rng(12345);
    std::vector<uint8_t> frame(size_t(width) * size_t(height) * 2);
    for (uint8_t& b : frame) b = uint8_t(rng() & 0xFF);
    return frame;
}

void setThroughput(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * int64_t(kWidget.width()) * kWidget.height());
}

// A view for width x height frames on a shown widget of the given size;
// 0 when it cannot be had.
RenderCore::Handle openView(VideoSurface& surface, int width, int height, const QSize& widget = kWidget)
{
    surface.resize(widget);
    surface.show();
    QApplication::processEvents();
    RenderViewOpen record;
    record.window = &surface;
    const RenderCore::Handle view = RenderCore::open(&record);
    return view && RenderCore::setSize(view, width, height) ? view : 0;
}

// describe, sourceRect, draw and present, as the worker renders a frame.
void renderFrames(benchmark::State& state, int threads)
{
    const int width = int(state.range(0)), height = int(state.range(1)), step = int(state.range(2));
    const std::vector<uint8_t> yuv = uyvyFrame(width, height);
    VideoSurface surface;
    const RenderCore::Handle view = openView(surface, width, height);
    if (!view) {
        state.SkipWithError("no view");
        return;
    }
    cv::setNumThreads(threads);
    for (auto _ : state) {
        const ZoomCrop crop = ZoomTable::crop(width, height, step);
        const RenderFrameDesc desc = RenderCore::describe(yuv.data(), width, height);
        const RenderRect source = RenderCore::sourceRect(width, height, crop.cx, crop.cy);
        RenderCore::draw(view, &desc, &source, 0);
        RenderCore::present(view);
        // The widget takes the picture, as the GUI thread would (painting
        // it is the GUI thread's work, not measured here).
        QApplication::sendPostedEvents(&surface, QEvent::MetaCall);
    }
    cv::setNumThreads(1);
    RenderCore::close(view);
    setThroughput(state);
}

void BM_RenderFrame(benchmark::State& state)
{
    renderFrames(state, 1);
}

void BM_RenderFrameAsUsed(benchmark::State& state)
{
    renderFrames(state, 4);
}

// The same crop converted by cvtColor and scaled by resize into a picture
// made once.
void BM_OpenCvCropConvertScale(benchmark::State& state)
{
    const int width = int(state.range(0)), height = int(state.range(1)), step = int(state.range(2));
    std::vector<uint8_t> yuv = uyvyFrame(width, height);
    const cv::Mat frame(height, width, CV_8UC2, yuv.data());
    cv::Mat rgb(height, width, CV_8UC3);
    cv::Mat out(kWidget.height(), kWidget.width(), CV_8UC3);
    for (auto _ : state) {
        const ZoomCrop crop = ZoomTable::crop(width, height, step);
        const int x0 = crop.cx / 4, y0 = crop.cy / 4;
        const int pairStart = x0 & ~1, pairEnd = std::min(width, (x0 + crop.width + 1) & ~1);
        const cv::Rect pairs(pairStart, y0, pairEnd - pairStart, crop.height);
        cv::Mat converted = rgb(pairs);
        cv::cvtColor(frame(pairs), converted, cv::COLOR_YUV2RGB_UYVY);
        cv::resize(converted(cv::Rect(x0 - pairStart, 0, crop.width, crop.height)), out, out.size(), 0, 0,
                   cv::INTER_CUBIC);
        benchmark::DoNotOptimize(out.data);
        benchmark::ClobberMemory();
    }
    setThroughput(state);
}

// The intake's work on the camera's thread: a pooled frame and two copies.
void BM_IntakeCopy(benchmark::State& state)
{
    const int width = int(state.range(0)), height = int(state.range(1));
    const std::vector<uint8_t> yuv = uyvyFrame(width, height);
    const size_t rawBytes = yuv.size() + LiveFrame::kRedunBytes;
    const std::vector<uint8_t> raw(rawBytes, 0x11);
    FramePool pool;
    FramePtr previous;  // the worker still holds the last frame
    for (auto _ : state) {
        std::shared_ptr<LiveFrame> frame = pool.acquire(width, height, rawBytes);
        std::memcpy(frame->yuv.data(), yuv.data(), yuv.size());
        std::memcpy(frame->raw.data(), raw.data(), rawBytes);
        previous = std::move(frame);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(yuv.size() + rawBytes));
}

#define FRAME_SIZES(b) b->Args({640, 512, 0})->Args({640, 512, 16})->Args({1280, 1024, 0})->Args({1280, 1024, 16})

FRAME_SIZES(BENCHMARK(BM_RenderFrame))->Unit(benchmark::kMicrosecond);
FRAME_SIZES(BENCHMARK(BM_OpenCvCropConvertScale))->Unit(benchmark::kMicrosecond);
FRAME_SIZES(BENCHMARK(BM_RenderFrameAsUsed))->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_IntakeCopy)->Args({640, 512})->Args({1280, 1024})->Unit(benchmark::kMicrosecond);

// The picture's parts, each library's way beside the other's, interleaved
// in one process on the planes of a 1280 x 1024 frame shown at a size:
// splitting the frame into planes, shrinking the luma plane, and the RGB of
// the conversion into the widget's RGB32. "X vs Y" is X's time over Y's.
void printParts(const QSize& picture)
{
    const int width = 1280, height = 1024, w = picture.width(), h = picture.height();
    std::vector<uint8_t> yuv = uyvyFrame(width, height);
    const cv::Mat frame(height, width, CV_8UC2, yuv.data());
    cv::Mat luma(height, width, CV_8UC1), u(height, width / 2, CV_8UC1), v(height, width / 2, CV_8UC1);
    cv::Mat lumaByCv, chromaByCv, sized(h, w, CV_8UC1);
    const auto print = [&](const char* what, const RatioReporter::Paired& result) {
        const std::string label =
            std::string("part ") + what + " (" + std::to_string(w) + "x" + std::to_string(h) + ")";
        RatioReporter::printPaired(label.c_str(), result);
    };
    print("planes: libyuv UYVYToI422 vs cv::extractChannel twice",
          RatioReporter::measurePaired(
              [&] {
                  libyuv::UYVYToI422(yuv.data(), width * 2, luma.data, int(luma.step), u.data, int(u.step), v.data,
                                     int(v.step), width, height);
              },
              [&] {
                  cv::extractChannel(frame, lumaByCv, 1);
                  cv::extractChannel(frame, chromaByCv, 0);
              }));
    const auto libyuvScale = [&](libyuv::FilterMode filter) {
        return [&, filter] {
            libyuv::ScalePlane(luma.data, int(luma.step), width, height, sized.data, int(sized.step), w, h, filter);
        };
    };
    const auto cvScale = [&](int interpolation) {
        return [&, interpolation] { cv::resize(luma, sized, sized.size(), 0, 0, interpolation); };
    };
    print("luma: cv::resize bilinear vs libyuv ScalePlane bilinear",
          RatioReporter::measurePaired(cvScale(cv::INTER_LINEAR), libyuvScale(libyuv::kFilterBilinear)));
    print("luma: cv::resize bilinear vs libyuv ScalePlane box",
          RatioReporter::measurePaired(cvScale(cv::INTER_LINEAR), libyuvScale(libyuv::kFilterBox)));
    print("luma: cv::resize bilinear vs cv::resize bicubic",
          RatioReporter::measurePaired(cvScale(cv::INTER_LINEAR), cvScale(cv::INTER_CUBIC)));
    print("luma: cv::resize bilinear vs cv::resize area",
          RatioReporter::measurePaired(cvScale(cv::INTER_LINEAR), cvScale(cv::INTER_AREA)));
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3, 0x40);
    cv::Mat rgb32(h, w, CV_8UC4);
    print("RGB32: libyuv RAWToARGB vs cv::cvtColor",
          RatioReporter::measurePaired(
              [&] { libyuv::RAWToARGB(rgb.data(), w * 3, rgb32.data, int(rgb32.step), w, h); },
              [&] { cv::cvtColor(cv::Mat(h, w, CV_8UC3, rgb.data()), rgb32, cv::COLOR_RGB2BGRA); }));
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    cv::setNumThreads(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto sizes = {"640/512/0", "640/512/16", "1280/1024/0", "1280/1024/16"};
    reporter.printRatios("ratio", "BM_RenderFrame", "BM_OpenCvCropConvertScale", sizes);
    reporter.printRatios("ratio as used", "BM_RenderFrameAsUsed", "BM_OpenCvCropConvertScale", sizes);

    // The same, interleaved in one process: the figures that count.
    const struct {
        int width, height, step;
        QSize widget;
    } cases[] = {{640, 512, 0, kWidget},
                 {640, 512, 16, kWidget},
                 {1280, 1024, 0, kWidget},
                 {1280, 1024, 16, kWidget},
                 {1280, 1024, 0, QSize(660, 528)},
                 // The smaller cameras enlarged, in this window and in a large one.
                 {256, 192, 0, kWidget},
                 {384, 288, 0, kWidget},
                 {256, 192, 0, kLargeWidget},
                 {384, 288, 0, kLargeWidget},
                 {640, 512, 0, kLargeWidget}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> yuv = uyvyFrame(c.width, c.height);
        const ZoomCrop crop = ZoomTable::crop(c.width, c.height, c.step);
        VideoSurface surface;
        const RenderCore::Handle view = openView(surface, c.width, c.height, c.widget);
        if (!view) return 1;
        const RenderFrameDesc desc = RenderCore::describe(yuv.data(), c.width, c.height);
        const RenderRect source = RenderCore::sourceRect(c.width, c.height, crop.cx, crop.cy);
        const auto ours = [&] {
            RenderCore::draw(view, &desc, &source, 0);
            RenderCore::present(view);
            QApplication::sendPostedEvents(&surface, QEvent::MetaCall);
        };
        const cv::Mat frame(c.height, c.width, CV_8UC2, const_cast<uint8_t*>(yuv.data()));
        cv::Mat rgb(c.height, c.width, CV_8UC3);
        cv::Mat out(c.widget.height(), c.widget.width(), CV_8UC3);
        const int x0 = crop.cx / 4, y0 = crop.cy / 4;
        const int pairStart = x0 & ~1, pairEnd = std::min(c.width, (x0 + crop.width + 1) & ~1);
        const cv::Rect pairs(pairStart, y0, pairEnd - pairStart, crop.height);
        const auto reference = [&](int interpolation) {
            cv::Mat converted = rgb(pairs);
            cv::cvtColor(frame(pairs), converted, cv::COLOR_YUV2RGB_UYVY);
            cv::resize(converted(cv::Rect(x0 - pairStart, 0, crop.width, crop.height)), out, out.size(), 0, 0,
                       interpolation);
        };
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height) + "/" +
                                 std::to_string(c.step) + " -> " + std::to_string(c.widget.width()) + "x" +
                                 std::to_string(c.widget.height());
        const std::string cubic = "paired " + size + " vs bicubic";
        RatioReporter::printPaired(cubic.c_str(),
                                   RatioReporter::measurePaired(ours, [&] { reference(cv::INTER_CUBIC); }));
        const std::string bilinear = "paired " + size + " vs bilinear";
        RatioReporter::printPaired(bilinear.c_str(),
                                   RatioReporter::measurePaired(ours, [&] { reference(cv::INTER_LINEAR); }));
        RenderCore::close(view);
    }
    for (const QSize& picture : {kWidget, QSize(660, 528)}) printParts(picture);
    return 0;
}
