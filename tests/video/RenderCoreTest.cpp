// The renderer: the descriptor and source rectangle the worker fills, the
// views and what they refuse, and the pictures a view hands to its widget.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "RenderCore.h"
#include "VideoSurface.h"
#include "camsdk.h"
#include "simcam.h"
#include "ImageBufferHelpers.h"
#include "video/ZoomTable.h"

namespace {

// A W x H frame of one colour, with a block of another colour.
std::vector<uint8_t> twoColourFrame(int W, int H, const uint8_t outside[3], const uint8_t block[3], int bx0, int by0,
                                    int bx1, int by1)
{
    std::vector<uint8_t> yuv(size_t(W) * size_t(H) * 2);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; x += 2) {
            const bool in = x >= bx0 && x < bx1 && y >= by0 && y < by1;
            const uint8_t* c = in ? block : outside;  // Y, U, V
            uint8_t* p = yuv.data() + (size_t(y) * size_t(W) + size_t(x)) * 2;
            p[0] = c[1];
            p[1] = c[0];
            p[2] = c[2];
            p[3] = c[0];
        }
    return yuv;
}

QRgb rgbOf(const uint8_t yuvColour[3])
{
    const uint8_t pair[4] = {yuvColour[1], yuvColour[0], yuvColour[2], yuvColour[0]};
    uint8_t rgb[6];
    Yuv422ToRgb(pair, rgb, 2, 1);
    return qRgb(rgb[0], rgb[1], rgb[2]);
}

class RenderCoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        surface_.resize(96, 72);
        surface_.show();
        QCoreApplication::processEvents();
    }
    RenderCore::Handle openOn(QWidget* widget)
    {
        RenderViewOpen record;
        record.window = widget;
        return RenderCore::open(&record);
    }
    static void deliver() { QCoreApplication::sendPostedEvents(); }

    // What a view on a widget of size `widget` shows of the crop of a W x H
    // frame; null when the view refuses the frame.
    QImage shownOf(const std::vector<uint8_t>& yuv, int W, int H, const ZoomCrop& crop, const QSize& widget)
    {
        VideoSurface surface;
        surface.resize(widget);
        surface.show();
        QCoreApplication::processEvents();
        const RenderCore::Handle view = openOn(&surface);
        const RenderFrameDesc d = RenderCore::describe(yuv.data(), W, H);
        const RenderRect source = RenderCore::sourceRect(W, H, crop.cx, crop.cy);
        const bool drawn = RenderCore::setSize(view, W, H) == 1 && RenderCore::draw(view, &d, &source, 0) == 1 &&
                           RenderCore::present(view) == 1;
        deliver();
        RenderCore::close(view);
        return drawn ? surface.frame().copy() : QImage();
    }

    VideoSurface surface_;
};

TEST_F(RenderCoreTest, TheDescriptorCarriesTheTabulatedWords)
{
    const uint8_t frame[4] = {};
    const RenderFrameDesc d = RenderCore::describe(frame, 640, 512);
    std::vector<uint32_t> expected(RenderFrameDesc::kWords, 0);
    const uint32_t table[][2] = {{7, 2560},  {8, 1280},  {9, 1280},       {10, 2048}, {11, 1024},
                                 {12, 1024}, {13, 2560}, {14, 1280},      {15, 1280}, {16, 2048},
                                 {17, 1024}, {18, 1024}, {20, 0x01400203}};
    for (const auto& entry : table) expected[entry[0]] = entry[1];
    for (int i = 0; i < RenderFrameDesc::kWords; ++i) EXPECT_EQ(d.word[i], expected[size_t(i)]) << "word " << i;
    EXPECT_EQ(d.yuv, frame);
    EXPECT_EQ(sizeof(d.word), 208u);

    const RenderRect r = RenderCore::sourceRect(640, 512, 840, 672);
    EXPECT_EQ(r.left, 840);
    EXPECT_EQ(r.top, 672);
    EXPECT_EQ(r.right, 4 * 640 - 840);
    EXPECT_EQ(r.bottom, 4 * 512 - 672);
}

TEST_F(RenderCoreTest, ViewsOpenOnlyOnVideoSurfaces)
{
    QWidget plain;
    RenderViewOpen wrongKind;
    wrongKind.kind = 3;
    wrongKind.window = &surface_;
    RenderViewOpen noWindow;
    EXPECT_EQ(RenderCore::open(nullptr), 0u);
    EXPECT_EQ(RenderCore::open(&wrongKind), 0u);
    EXPECT_EQ(RenderCore::open(&noWindow), 0u);
    EXPECT_EQ(openOn(&plain), 0u);

    const RenderCore::Handle a = openOn(&surface_);
    const RenderCore::Handle b = openOn(&surface_);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(RenderCore::close(a), 1);
    EXPECT_EQ(RenderCore::close(b), 1);

    // A closed or unknown view answers every call with failure.
    const std::vector<uint8_t> yuv(16 * 16 * 2);
    const RenderFrameDesc d = RenderCore::describe(yuv.data(), 16, 16);
    const RenderRect whole = RenderCore::sourceRect(16, 16, 0, 0);
    for (RenderCore::Handle h : {a, RenderCore::Handle(0)}) {
        EXPECT_EQ(RenderCore::setSize(h, 16, 16), 0);
        EXPECT_EQ(RenderCore::draw(h, &d, &whole, 0), 0);
        EXPECT_EQ(RenderCore::present(h), 0);
        EXPECT_EQ(RenderCore::clear(h, &whole), 0);
        EXPECT_EQ(RenderCore::close(h), 0);
    }
}

TEST_F(RenderCoreTest, DrawNeedsTheAnnouncedSizeAndASourceInsideTheFrame)
{
    const RenderCore::Handle view = openOn(&surface_);
    ASSERT_NE(view, 0u);
    const std::vector<uint8_t> yuv(64 * 48 * 2, 0x80);
    const RenderFrameDesc d = RenderCore::describe(yuv.data(), 64, 48);
    const RenderRect whole = RenderCore::sourceRect(64, 48, 0, 0);
    EXPECT_EQ(RenderCore::draw(view, &d, &whole, 0), 0);  // no size announced yet
    EXPECT_EQ(RenderCore::setSize(view, 63, 48), 0);      // pixel pairs only
    ASSERT_EQ(RenderCore::setSize(view, 64, 48), 1);
    EXPECT_EQ(RenderCore::draw(view, &d, &whole, 0), 1);

    const RenderRect bad[] = {{-4, 0, 256, 192}, {0, -4, 256, 192},  {0, 0, 260, 192},
                              {0, 0, 256, 196},  {128, 0, 128, 192}, {0, 100, 256, 96}};
    for (const RenderRect& r : bad)
        EXPECT_EQ(RenderCore::draw(view, &d, &r, 0), 0) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    const RenderFrameDesc other = RenderCore::describe(yuv.data(), 32, 24);
    EXPECT_EQ(RenderCore::draw(view, &other, &whole, 0), 0);  // not the announced size
    RenderFrameDesc noFrame = d;
    noFrame.yuv = nullptr;
    EXPECT_EQ(RenderCore::draw(view, &noFrame, &whole, 0), 0);
    EXPECT_EQ(RenderCore::draw(view, &d, nullptr, 0), 0);
    RenderCore::close(view);
}

// The crop of the source rectangle fills the whole picture, scaled to the
// widget: cropping exactly the block leaves nothing of the rest.
TEST_F(RenderCoreTest, APresentedPictureIsTheCropScaledToTheWidget)
{
    const uint8_t black[3] = {16, 128, 128}, warm[3] = {150, 90, 200};
    const int W = 64, H = 48;
    const std::vector<uint8_t> yuv = twoColourFrame(W, H, black, warm, 16, 12, 48, 36);
    const RenderCore::Handle view = openOn(&surface_);
    ASSERT_EQ(RenderCore::setSize(view, W, H), 1);
    const RenderFrameDesc d = RenderCore::describe(yuv.data(), W, H);

    const RenderRect block = RenderCore::sourceRect(W, H, 16 * 4, 12 * 4);
    ASSERT_EQ(RenderCore::draw(view, &d, &block, 0), 1);
    ASSERT_EQ(RenderCore::present(view), 1);
    deliver();
    ASSERT_TRUE(surface_.hasFrame());
    QImage shown = surface_.frame().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(96, 72));
    int off = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) off += shown.pixel(x, y) != rgbOf(warm);
    EXPECT_EQ(off, 0);

    const RenderRect whole = RenderCore::sourceRect(W, H, 0, 0);
    ASSERT_EQ(RenderCore::draw(view, &d, &whole, 0), 1);
    ASSERT_EQ(RenderCore::present(view), 1);
    deliver();
    shown = surface_.frame().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(0, 0), rgbOf(black));
    EXPECT_EQ(shown.pixel(48, 36), rgbOf(warm));
    EXPECT_EQ(shown.pixel(95, 71), rgbOf(black));
    RenderCore::close(view);
}

TEST_F(RenderCoreTest, OnlyTheNewestPictureWaitsForTheWidgetAndClearEndsIt)
{
    const uint8_t darkGrey[3] = {0x20, 128, 128}, lightGrey[3] = {0xC0, 128, 128};
    const std::vector<uint8_t> dark = twoColourFrame(32, 16, darkGrey, darkGrey, 0, 0, 0, 0);
    const std::vector<uint8_t> light = twoColourFrame(32, 16, lightGrey, lightGrey, 0, 0, 0, 0);
    const RenderCore::Handle view = openOn(&surface_);
    ASSERT_EQ(RenderCore::setSize(view, 32, 16), 1);
    const RenderRect whole = RenderCore::sourceRect(32, 16, 0, 0);
    const quint64 before = surface_.framesShown();
    for (const std::vector<uint8_t>* frame : {&dark, &light}) {
        const RenderFrameDesc d = RenderCore::describe(frame->data(), 32, 16);
        ASSERT_EQ(RenderCore::draw(view, &d, &whole, 0), 1);
        ASSERT_EQ(RenderCore::present(view), 1);
    }
    deliver();
    EXPECT_EQ(surface_.framesShown(), before + 1);
    EXPECT_EQ(qGray(surface_.frame().pixel(0, 0)), 0xC0);

    // Present without a new draw shows nothing more; clear goes back to idle.
    EXPECT_EQ(RenderCore::present(view), 1);
    const RenderRect zero;
    EXPECT_EQ(RenderCore::clear(view, &zero), 1);
    deliver();
    EXPECT_EQ(surface_.framesShown(), before + 1);
    EXPECT_FALSE(surface_.hasFrame());
    RenderCore::close(view);
}

// A frame of smooth ramps in Y, U and V, the kind of picture a camera gives.
std::vector<uint8_t> rampFrame(int W, int H)
{
    std::vector<uint8_t> yuv(size_t(W) * size_t(H) * 2);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; x += 2) {
            uint8_t* p = yuv.data() + (size_t(y) * size_t(W) + size_t(x)) * 2;
            p[0] = uint8_t(64 + 128 * x / W);   // U
            p[1] = uint8_t(16 + 220 * y / H);   // Y0
            p[2] = uint8_t(200 - 128 * y / H);  // V
            p[3] = uint8_t(16 + 220 * y / H + 2 * ((x + 1) % 3));
        }
    return yuv;
}

struct ScaleRow {
    const char* name;
    int W, H;      // frame
    int cx, cy;    // crop offsets, in pixels of the four-times frame
};

const ScaleRow kScaleRows[] = {
    {"enlarged whole frame", 64, 48, 0, 0},
    {"enlarged crop", 64, 48, 32, 24},
    {"shrunk whole frame", 192, 144, 0, 0},
    {"crop starting on an odd pixel", 66, 48, 4, 0},
};

TEST_F(RenderCoreTest, ThePictureIsTheCropConvertedAndScaledInTheWidgetsFormat)
{
    for (const ScaleRow& row : kScaleRows) {
        SCOPED_TRACE(row.name);
        const std::vector<uint8_t> yuv = rampFrame(row.W, row.H);
        const RenderCore::Handle view = openOn(&surface_);
        ASSERT_EQ(RenderCore::setSize(view, row.W, row.H), 1);
        const RenderFrameDesc d = RenderCore::describe(yuv.data(), row.W, row.H);
        const RenderRect source = RenderCore::sourceRect(row.W, row.H, row.cx, row.cy);
        ASSERT_EQ(RenderCore::draw(view, &d, &source, 0), 1);
        ASSERT_EQ(RenderCore::present(view), 1);
        deliver();
        const QImage& shown = surface_.frame();
        EXPECT_EQ(shown.format(), QImage::Format_RGB32) << "painted without a conversion";

        // The reference: the whole frame converted, the crop scaled.
        std::vector<uint8_t> rgb(size_t(row.W) * size_t(row.H) * 3);
        Yuv422ToRgb(yuv.data(), rgb.data(), row.W, row.H);
        const cv::Mat all(row.H, row.W, CV_8UC3, rgb.data());
        const int x0 = row.cx / 4, y0 = row.cy / 4;
        cv::Mat want;
        cv::resize(all(cv::Rect(x0, y0, row.W - 2 * x0, row.H - 2 * y0)), want, cv::Size(shown.width(), shown.height()),
                   0, 0, cv::INTER_CUBIC);
        double sum = 0;
        int worst = 0;
        for (int y = 0; y < want.rows; ++y)
            for (int x = 0; x < want.cols; ++x) {
                const QRgb got = shown.pixel(x, y);
                const cv::Vec3b& w = want.at<cv::Vec3b>(y, x);
                for (int diff : {qRed(got) - w[0], qGreen(got) - w[1], qBlue(got) - w[2]}) {
                    sum += std::abs(diff);
                    worst = std::max(worst, std::abs(diff));
                }
            }
        EXPECT_LT(sum / (3.0 * want.rows * want.cols), 1.0);
        EXPECT_LE(worst, 6);
        RenderCore::close(view);
    }
}

// The simulated camera's scene with its parts near the middle, where the
// deepest zoom still shows them: a cold disc left of the centre, a hot one
// right of it (both standing still) and the warm rectangle above, all with
// the camera's display noise but without its bad pixels.
constexpr double kDiscV = 0.5, kColdU = 0.44, kHotU = 0.56, kDiscReach = 0.035;  // radius + ramp, in widths
constexpr double kRectU0 = 0.47, kRectU1 = 0.53, kRectV0 = 0.38, kRectV1 = 0.44;

void catchFrame(const unsigned char* yuv, int bytes, const unsigned char*, int, int, int, void* user)
{
    static_cast<std::vector<uint8_t>*>(user)->assign(yuv, yuv + bytes);
}

// One display frame of that scene, width x height.
std::vector<uint8_t> simulatedFrame(int width, int height)
{
    SIMCAM_Reset();
    EXPECT_EQ(SIMCAM_SetClockMode(1), 1);
    EXPECT_EQ(SIMCAM_SetFrameSize(0, width, height), 1);
    SIMCAM_Scene scene{};
    EXPECT_EQ(SIMCAM_GetScene(0, &scene), 1);
    scene.rectU0 = kRectU0, scene.rectU1 = kRectU1, scene.rectV0 = kRectV0, scene.rectV1 = kRectV1;
    scene.coldU = kColdU, scene.coldV = kDiscV, scene.coldRadius = 0.025, scene.coldRamp = 0.01;
    scene.hotMotion = 0, scene.hotPhase = 0, scene.hotPathU = kHotU - 0.5, scene.hotPathV = 0;
    scene.hotRadius = 0.025, scene.hotRamp = 0.01;
    scene.defectsOn = 0;
    EXPECT_EQ(SIMCAM_SetScene(0, &scene), 1);
    USBSDK_DeviceInfo list[8] = {};
    EXPECT_GT(USBSDK_GetDevInfoList(list, 8), 0);
    EXPECT_EQ(USBSDK_Open(&list[0]), 1);
    std::vector<uint8_t> yuv;
    EXPECT_EQ(USBSDK_StartRealPlay(&catchFrame, &yuv), 1);
    EXPECT_EQ(SIMCAM_StepFrames(3), 1);
    USBSDK_StopRealPlay(&yuv);
    SIMCAM_Reset();
    EXPECT_EQ(yuv.size(), size_t(width) * size_t(height) * 2);
    return yuv;
}

// How many pixels of row y from x = a to b (exclusive, either way round) lie
// between 10 % and 90 % of the way from the colour at a to the colour at b,
// each end the mean of its three pixels: the width of the edge between them.
// -1 when the two colours hardly differ.
int edgeWidth(const QImage& picture, int y, int a, int b)
{
    const int dir = b > a ? 1 : -1;
    const auto colourOf = [&](int x) {
        const QRgb p = picture.pixel(x, y);
        return std::array<double, 3>{double(qRed(p)), double(qGreen(p)), double(qBlue(p))};
    };
    std::array<double, 3> from{}, to{};
    for (int i = 0; i < 3; ++i)
        for (size_t k = 0; k < 3; ++k) {
            from[k] += colourOf(a + dir * i)[k] / 3;
            to[k] += colourOf(b - dir * (i + 1))[k] / 3;
        }
    double span = 0;
    for (size_t k = 0; k < 3; ++k) span += (to[k] - from[k]) * (to[k] - from[k]);
    if (span < 20 * 20) return -1;
    int width = 0;
    for (int x = a; x != b; x += dir) {
        const std::array<double, 3> c = colourOf(x);
        double along = 0;
        for (size_t k = 0; k < 3; ++k) along += (c[k] - from[k]) * (to[k] - from[k]);
        along /= span;
        width += along > 0.1 && along < 0.9;
    }
    return width;
}

// The picture as the renderer made it when it scaled bicubically: the 4:2:2
// planes scaled, then converted, where the crop and the picture held whole
// pixel pairs; else the crop converted, then scaled.
cv::Mat bicubicPicture(const std::vector<uint8_t>& yuv, int W, int H, const cv::Rect& crop, const cv::Size& size)
{
    cv::Mat rgb(size, CV_8UC3);
    if (crop.x % 2 == 0 && crop.width % 2 == 0 && size.width % 2 == 0 && crop.size() != size) {
        const cv::Mat frame(H, W, CV_8UC2, const_cast<uint8_t*>(yuv.data()));
        cv::Mat luma, chroma, lumaSized, chromaSized, packed;
        cv::extractChannel(frame(crop), luma, 1);
        cv::extractChannel(frame(crop), chroma, 0);
        cv::resize(luma, lumaSized, size, 0, 0, cv::INTER_CUBIC);
        cv::resize(cv::Mat(crop.height, crop.width / 2, CV_8UC2, chroma.data), chromaSized,
                   cv::Size(size.width / 2, size.height), 0, 0, cv::INTER_CUBIC);
        const cv::Mat planes[2] = {cv::Mat(size, CV_8UC1, chromaSized.data), lumaSized};
        cv::merge(planes, 2, packed);
        Yuv422ToRgb(packed.data, rgb.data, size.width, size.height);
    } else {
        cv::Mat all(H, W, CV_8UC3);
        Yuv422ToRgb(yuv.data(), all.data, W, H);
        cv::resize(all(crop), rgb, size, 0, 0, cv::INTER_CUBIC);
    }
    return rgb;
}

struct SceneRow {
    const char* name;
    int W, H;  // frame
    int step;  // zoom step
    QSize widget;
};

const SceneRow kSceneRows[] = {
    {"1280 x 1024 shrunk into 900 x 720", 1280, 1024, 0, QSize(900, 720)},
    {"1280 x 1024 in the window's 660 x 528", 1280, 1024, 0, QSize(660, 528)},
    {"1280 x 1024 shrunk below half, 400 x 320", 1280, 1024, 0, QSize(400, 320)},
    {"1280 x 1024 into an odd width, 901 x 720", 1280, 1024, 0, QSize(901, 720)},
    {"1280 x 1024 zoomed one step, the crop from an odd pixel", 1280, 1024, 1, QSize(900, 720)},
    {"1280 x 1024 zoomed all the way, enlarged", 1280, 1024, ZoomTable::kMaxStep, QSize(900, 720)},
    {"640 x 512 enlarged into 900 x 720", 640, 512, 0, QSize(900, 720)},
};

// The picture of the simulated scene looks as it did when every picture was
// scaled bicubically: within 2 levels on average, and the edges of the discs
// and of the rectangle no more than a pixel wider, shrunk, enlarged and
// zoomed.
TEST_F(RenderCoreTest, TheSimulatedSceneLooksAsItDidBicubically)
{
    for (const SceneRow& row : kSceneRows) {
        SCOPED_TRACE(row.name);
        const std::vector<uint8_t> yuv = simulatedFrame(row.W, row.H);
        ASSERT_FALSE(yuv.empty());
        const ZoomCrop crop = ZoomTable::crop(row.W, row.H, row.step);
        const QImage shown = shownOf(yuv, row.W, row.H, crop, row.widget).convertToFormat(QImage::Format_RGB888);
        ASSERT_EQ(shown.size(), row.widget);

        const int x0 = crop.cx / 4, y0 = crop.cy / 4;
        const cv::Mat bicubic = bicubicPicture(yuv, row.W, row.H, cv::Rect(x0, y0, crop.width, crop.height),
                                               cv::Size(shown.width(), shown.height()));
        const QImage before(bicubic.data, bicubic.cols, bicubic.rows, int(bicubic.step), QImage::Format_RGB888);

        double sum = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width() * 3; ++x)
                sum += std::abs(int(shown.constScanLine(y)[x]) - int(before.constScanLine(y)[x]));
        EXPECT_LE(sum / (3.0 * shown.width() * shown.height()), 2.0);

        // Frame fractions to picture pixels.
        const auto px = [&](double u) { return int(std::lround((u * row.W - x0) * shown.width() / crop.width)); };
        const auto py = [&](double v) { return int(std::lround((v * row.H - y0) * shown.height() / crop.height)); };
        const struct {
            const char* edge;
            int y, a, b;  // from outside the part to inside it
        } edges[] = {
            {"cold disc, left", py(kDiscV), px(kColdU - kDiscReach - 0.01), px(kColdU)},
            {"cold disc, right", py(kDiscV), px(kColdU + kDiscReach + 0.005), px(kColdU)},
            {"hot disc, left", py(kDiscV), px(kHotU - kDiscReach - 0.005), px(kHotU)},
            {"hot disc, right", py(kDiscV), px(kHotU + kDiscReach + 0.01), px(kHotU)},
            {"rectangle, left", py((kRectV0 + kRectV1) / 2), px(kRectU0 - 0.02), px(kRectU0 + 0.02)},
            {"rectangle, right", py((kRectV0 + kRectV1) / 2), px(kRectU1 + 0.02), px(kRectU1 - 0.02)},
        };
        for (const auto& e : edges) {
            SCOPED_TRACE(e.edge);
            const int was = edgeWidth(before, e.y, e.a, e.b), is = edgeWidth(shown, e.y, e.a, e.b);
            ASSERT_GE(was, 0) << "no edge there";
            EXPECT_LE(is, was + 1);
        }
    }
}

// A plane sampled bilinearly, in full precision, at the positions of
// OpenCV's resize from the plane's size to `to`, the columns moved right by
// shiftX samples; a position past either end takes the end's sample.
cv::Mat bilinearPlane(const cv::Mat& plane, const cv::Size& to, double shiftX)
{
    const auto tap = [](int i, int from, int n, double shift) {
        const double at = std::clamp((i + 0.5) * from / n - 0.5 + shift, 0.0, from - 1.0);
        const int first = std::min(int(at), from - 1);
        return std::pair<int, double>(first, at - first);
    };
    cv::Mat out(to, CV_8UC1);
    for (int y = 0; y < to.height; ++y) {
        const auto [top, fy] = tap(y, plane.rows, to.height, 0);
        const int bottom = std::min(top + 1, plane.rows - 1);
        for (int x = 0; x < to.width; ++x) {
            const auto [left, fx] = tap(x, plane.cols, to.width, shiftX);
            const int right = std::min(left + 1, plane.cols - 1);
            const auto along = [&](int r) {
                return (1 - fx) * plane.at<uint8_t>(r, left) + fx * plane.at<uint8_t>(r, right);
            };
            out.at<uint8_t>(y, x) = uint8_t(std::lround((1 - fy) * along(top) + fy * along(bottom)));
        }
    }
    return out;
}

// A frame of noise, every byte drawn from random.
std::vector<uint8_t> noiseFrame(std::mt19937& random, int W, int H)
{
    std::vector<uint8_t> yuv(size_t(W) * size_t(H) * 2);
    for (uint8_t& b : yuv) b = uint8_t(random());
    return yuv;
}

// How far a shown picture lies from the one wanted (R, G, B bytes, rows
// `stride` bytes apart): the mean and the largest difference of a channel.
struct Difference {
    double mean = 0;
    int worst = 0;
};
Difference differenceOf(const QImage& shown, const uint8_t* want, size_t stride)
{
    double sum = 0;
    Difference d;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb got = shown.pixel(x, y);
            const uint8_t* w = want + size_t(y) * stride + size_t(x) * 3;
            for (int diff : {qRed(got) - w[0], qGreen(got) - w[1], qBlue(got) - w[2]}) {
                sum += std::abs(diff);
                d.worst = std::max(d.worst, std::abs(diff));
            }
        }
    d.mean = sum / (3.0 * shown.width() * shown.height());
    return d;
}

const SceneRow kShrinkRows[] = {
    {"1280 x 1024 into 900 x 720", 1280, 1024, 0, QSize(900, 720)},
    {"1280 x 1024 into an odd width", 1280, 1024, 0, QSize(901, 720)},
    {"1280 x 1024 by almost half", 1280, 1024, 0, QSize(660, 528)},
    {"1280 x 1024 in the window's 634 x 507, just below half", 1280, 1024, 0, QSize(634, 507)},
    {"1280 x 1024 below a third", 1280, 1024, 0, QSize(400, 320)},
    {"1280 x 1024 below a quarter", 1280, 1024, 0, QSize(250, 200)},
    {"zoomed one step, the crop from an odd pixel", 1280, 1024, 1, QSize(900, 720)},
    {"640 x 512 into 500 x 400", 640, 512, 0, QSize(500, 400)},
};

// A shrunk picture is the crop's planes shrunk bilinearly and converted: on
// a frame of noise, where a row or a column taken from the wrong place, or
// chroma half a pair off, shows at once.
TEST_F(RenderCoreTest, AShrunkPictureIsTheCropsPlanesShrunkBilinearly)
{
    std::mt19937 random(11);
    for (const SceneRow& row : kShrinkRows) {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> yuv = noiseFrame(random, row.W, row.H);
        const ZoomCrop crop = ZoomTable::crop(row.W, row.H, row.step);
        const QImage shown = shownOf(yuv, row.W, row.H, crop, row.widget);
        ASSERT_EQ(shown.size(), row.widget);

        // The crop's luma, and the chroma of its own pairs: from an odd
        // pixel they sit half a frame pair to the right.
        const int x0 = crop.cx / 4, y0 = crop.cy / 4, outW = shown.width(), outH = shown.height();
        const int pairedW = (outW + 1) & ~1, pairStart = x0 & ~1;
        const cv::Mat frame(row.H, row.W, CV_8UC2, yuv.data());
        cv::Mat luma, chroma;
        cv::extractChannel(frame(cv::Rect(x0, y0, crop.width, crop.height)), luma, 1);
        const int pairs = std::min((crop.width + 1) / 2, row.W / 2 - pairStart / 2);
        cv::extractChannel(frame(cv::Rect(pairStart, y0, 2 * pairs, crop.height)), chroma, 0);
        const cv::Mat uv(crop.height, pairs, CV_8UC2, chroma.data);
        cv::Mat u, v;
        cv::extractChannel(uv, u, 0);
        cv::extractChannel(uv, v, 1);
        const double shift = x0 != pairStart ? 0.5 : 0;
        const cv::Mat lumaSized = bilinearPlane(luma, cv::Size(outW, outH), 0);
        const cv::Mat uSized = bilinearPlane(u, cv::Size(pairedW / 2, outH), shift);
        const cv::Mat vSized = bilinearPlane(v, cv::Size(pairedW / 2, outH), shift);
        std::vector<uint8_t> packed(size_t(pairedW) * 2 * size_t(outH)), rgb(size_t(pairedW) * 3 * size_t(outH));
        for (int y = 0; y < outH; ++y)
            for (int x = 0; x < pairedW; x += 2) {
                uint8_t* p = packed.data() + (size_t(y) * size_t(pairedW) + size_t(x)) * 2;
                p[0] = uSized.at<uint8_t>(y, x / 2);
                p[1] = lumaSized.at<uint8_t>(y, x);
                p[2] = vSized.at<uint8_t>(y, x / 2);
                p[3] = lumaSized.at<uint8_t>(y, std::min(x + 1, outW - 1));
            }
        Yuv422ToRgb(packed.data(), rgb.data(), pairedW, outH);

        const Difference d = differenceOf(shown, rgb.data(), size_t(pairedW) * 3);
        // The renderer's weights are in 64ths along a row and 256ths across
        // rows, rounded after each; the colour conversion adds up to 1.7
        // levels of colour for one of chroma.
        EXPECT_LT(d.mean, 1.0);
        EXPECT_LE(d.worst, 10);
    }
}

const SceneRow kEnlargeRows[] = {
    {"256 x 192 into 900 x 720", 256, 192, 0, QSize(900, 720)},
    {"384 x 288 into 900 x 720", 384, 288, 0, QSize(900, 720)},
    {"640 x 512 into 900 x 720", 640, 512, 0, QSize(900, 720)},
    {"256 x 192 into 1800 x 1400", 256, 192, 0, QSize(1800, 1400)},
    {"640 x 512 into 1800 x 1400", 640, 512, 0, QSize(1800, 1400)},
    {"640 x 512 zoomed all the way", 640, 512, ZoomTable::kMaxStep, QSize(900, 720)},
    {"1280 x 1024 zoomed one step, the crop from an odd pixel, enlarged", 1280, 1024, 1, QSize(1400, 1120)},
    {"640 x 512 into an odd width", 640, 512, 0, QSize(901, 721)},
};

// An enlarged picture is the crop converted by the camera's conversion and
// scaled bilinearly: on a frame of noise, where a row or a column taken from
// the wrong place, or a bicubic enlargement, shows at once.
TEST_F(RenderCoreTest, AnEnlargedPictureIsTheCropConvertedAndScaledBilinearly)
{
    std::mt19937 random(13);
    for (const SceneRow& row : kEnlargeRows) {
        SCOPED_TRACE(row.name);
        const std::vector<uint8_t> yuv = noiseFrame(random, row.W, row.H);
        const ZoomCrop crop = ZoomTable::crop(row.W, row.H, row.step);
        const QImage shown = shownOf(yuv, row.W, row.H, crop, row.widget);
        ASSERT_FALSE(shown.isNull());

        std::vector<uint8_t> rgb(size_t(row.W) * size_t(row.H) * 3);
        Yuv422ToRgb(yuv.data(), rgb.data(), row.W, row.H);
        const cv::Mat all(row.H, row.W, CV_8UC3, rgb.data());
        cv::Mat channels[3];
        cv::split(all(cv::Rect(crop.cx / 4, crop.cy / 4, crop.width, crop.height)), channels);
        const cv::Size size(shown.width(), shown.height());
        const cv::Mat planes[3] = {bilinearPlane(channels[0], size, 0), bilinearPlane(channels[1], size, 0),
                                   bilinearPlane(channels[2], size, 0)};
        cv::Mat want;
        cv::merge(planes, 3, want);
        const Difference d = differenceOf(shown, want.data, want.step);
        // Weights in 64ths along a row and 256ths across rows, rounded after
        // each.
        EXPECT_LT(d.mean, 0.75);
        EXPECT_LE(d.worst, 3);
    }
}

TEST_F(RenderCoreTest, PicturesComeFromAFewBuffersUsedAgain)
{
    const std::vector<uint8_t> yuv = rampFrame(64, 48);
    const RenderCore::Handle view = openOn(&surface_);
    ASSERT_EQ(RenderCore::setSize(view, 64, 48), 1);
    const RenderFrameDesc d = RenderCore::describe(yuv.data(), 64, 48);
    const RenderRect whole = RenderCore::sourceRect(64, 48, 0, 0);
    std::set<const uchar*> buffers;
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(RenderCore::draw(view, &d, &whole, 0), 1);
        ASSERT_EQ(RenderCore::present(view), 1);
        deliver();
        buffers.insert(surface_.frame().constBits());
    }
    EXPECT_LE(buffers.size(), 3u);
    RenderCore::close(view);
}

TEST_F(RenderCoreTest, AWidgetOfNoSizeGetsNoPicture)
{
    VideoSurface hidden;
    hidden.resize(0, 0);
    hidden.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(hidden.targetSize().isEmpty());
    const std::vector<uint8_t> yuv(16 * 16 * 2, 0x80);
    const RenderCore::Handle view = openOn(&hidden);
    ASSERT_EQ(RenderCore::setSize(view, 16, 16), 1);
    const RenderFrameDesc d = RenderCore::describe(yuv.data(), 16, 16);
    const RenderRect whole = RenderCore::sourceRect(16, 16, 0, 0);
    EXPECT_EQ(RenderCore::draw(view, &d, &whole, 0), 1);
    EXPECT_EQ(RenderCore::present(view), 1);
    deliver();
    EXPECT_FALSE(hidden.hasFrame());
    RenderCore::close(view);
}

TEST_F(RenderCoreTest, AHiddenSurfaceGetsNoPictureUntilItShowsAgain)
{
    const std::vector<uint8_t> yuv = rampFrame(64, 48);
    const RenderCore::Handle view = openOn(&surface_);
    ASSERT_EQ(RenderCore::setSize(view, 64, 48), 1);
    const RenderFrameDesc d = RenderCore::describe(yuv.data(), 64, 48);
    const RenderRect whole = RenderCore::sourceRect(64, 48, 0, 0);
    const auto drawOne = [&] {
        ASSERT_EQ(RenderCore::draw(view, &d, &whole, 0), 1);
        ASSERT_EQ(RenderCore::present(view), 1);
        deliver();
    };
    drawOne();
    const quint64 shown = surface_.framesShown();
    ASSERT_GT(shown, 0u);

    // Another page over the video: frames go on, pictures are not made.
    surface_.hide();
    EXPECT_TRUE(surface_.targetSize().isEmpty());
    for (int i = 0; i < 3; ++i) drawOne();
    EXPECT_EQ(surface_.framesShown(), shown);
    surface_.resize(80, 60);
    EXPECT_TRUE(surface_.targetSize().isEmpty()) << "a resize while hidden asks for nothing";

    // Back: the next frame is drawn at the size the widget has now.
    surface_.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(surface_.targetSize(), QSize(80, 60));
    drawOne();
    EXPECT_EQ(surface_.framesShown(), shown + 1);
    EXPECT_EQ(surface_.frame().size(), QSize(80, 60));
    RenderCore::close(view);
}

// The surface paints every pixel itself, nothing beneath it is painted for
// a frame: the bands beside the picture take the style sheet's background,
// and a picture with transparent pixels shows that background through them.
TEST(RenderCoreSurface, BandsBesideThePictureTakeTheBackground)
{
    VideoSurface surface;
    surface.setStyleSheet(QStringLiteral("VideoSurface { background-color: #1E1E1E; }"));
    surface.resize(200, 100);
    surface.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(surface.testAttribute(Qt::WA_OpaquePaintEvent));

    const QRgb background = qRgb(0x1E, 0x1E, 0x1E);
    struct Row {
        const char* name;
        QImage::Format format;
        QRgb fill;
        QRgb shown;
    };
    const Row rows[] = {
        {"opaque", QImage::Format_RGB32, qRgb(200, 10, 10), qRgb(200, 10, 10)},
        {"the next opaque", QImage::Format_RGB32, qRgb(10, 10, 200), qRgb(10, 10, 200)},
        {"transparent", QImage::Format_ARGB32_Premultiplied, qRgba(0, 0, 0, 0), background},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QImage picture(100, 100, row.format);
        picture.fill(row.fill);
        surface.showFrame(picture);
        const QImage shot = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shot.size(), QSize(200, 100));
        for (const QPoint& p : {QPoint(0, 0), QPoint(49, 99), QPoint(150, 0), QPoint(199, 99)})
            EXPECT_EQ(shot.pixel(p), background) << p.x() << "," << p.y();
        for (const QPoint& p : {QPoint(50, 0), QPoint(100, 50), QPoint(149, 99)})
            EXPECT_EQ(shot.pixel(p), row.shown) << p.x() << "," << p.y();
    }
}

}  // namespace
