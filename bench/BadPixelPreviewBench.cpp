// The bad-pixel editor's preview of one frame (YUV 4:2:2 to RGB, turned by
// the camera's flip mode, made a pixmap and put in the scene) beside
// OpenCV's cvtColor(UYVY -> RGB) and flip doing the conversion and the
// turn, interleaved in one process; the second line adds the pixmap to
// OpenCV's side as well. Flip mode 3 (both axes), the costliest turn.
// Prints "<label> WxH: ratio (...)" = our time / OpenCV's.
#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QPixmap>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "RatioReporter.h"
#include "camsdk.h"
#include "advanced/QBadPixelChoose.h"
#include "core/DeviceSdkWrapper.h"

namespace {

FramePtr randomFrame(int width, int height)
{
    auto frame = std::make_shared<LiveFrame>();
    frame->width = width;
    frame->height = height;
    frame->yuv.resize(size_t(width) * size_t(height) * 2);
    std::mt19937 rng(12345);
    for (uint8_t& b : frame->yuv) b = uint8_t(rng() & 0xFF);
    return frame;
}

// The simulated camera, flipped both ways, for the editor's orientation.
bool flipCamera()
{
    USBSDK_DeviceInfo list[8];
    std::memset(list, 0, sizeof list);
    DeviceSdkWrapper& sdk = DeviceSdkWrapper::getInstance();
    return sdk.GetDevInfoList(list, 8) >= 1 && sdk.Open(&list[0]) && sdk.SetImageFlipMode(3) &&
           sdk.getFlipMode() == 3;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!flipCamera()) {
        std::fprintf(stderr, "no simulated camera to flip\n");
        return 1;
    }
    // Never shown: nothing starts its preview worker, the frames come from
    // here.
    QBadPixelChoose editor;
    const struct {
        int width, height;
    } sizes[] = {{640, 512}, {1280, 1024}};
    for (const auto& s : sizes) {
        const FramePtr frame = randomFrame(s.width, s.height);
        cv::Mat src(s.height, s.width, CV_8UC2, const_cast<uint8_t*>(frame->yuv.data()));
        cv::Mat rgb, turned;
        QPixmap pixmap;
        const auto ours = [&] { editor.setShowImage(frame, s.width, s.height); };
        const auto reference = [&] {
            cv::cvtColor(src, rgb, cv::COLOR_YUV2RGB_UYVY);
            cv::flip(rgb, turned, -1);
        };
        const auto referenceWithPixmap = [&] {
            reference();
            pixmap = QPixmap::fromImage(
                QImage(turned.data, s.width, s.height, int(turned.step), QImage::Format_RGB888));
        };
        char label[128];
        std::snprintf(label, sizeof label, "preview / cvtColor+flip %dx%d", s.width, s.height);
        RatioReporter::printPaired(label, RatioReporter::measurePaired(ours, reference, 9));
        std::snprintf(label, sizeof label, "preview / cvtColor+flip+pixmap %dx%d", s.width, s.height);
        RatioReporter::printPaired(label, RatioReporter::measurePaired(ours, referenceWithPixmap, 9));
        if (!editor.pixmapItem() || editor.pixmapItem()->pixmap().size() != QSize(s.width, s.height)) return 1;
    }
    DeviceSdkWrapper::getInstance().Close();
    return 0;
}
