// The picture analysis window on a snapshot of the simulated camera, as the
// program takes it (the frame's colour PNG, then the radiometric data):
// - opening it (loadHotImage: reading the file, the 8-bit picture, pixel
//   temperatures, rules and range, the first render into Tmp.bmp and its
//   fitting into the window) beside OpenCV colouring the frame's 8-bit
//   picture (applyColorMap) and resizing it to the shown size, and beside
//   the least an opening does: the file read, its PNG decoded, one table
//   lookup a pixel from raw value to temperature, the colouring and the
//   resize (the PNG decoded by Qt, as the program would, and by OpenCV);
// - one render of a slider (updateHotImage: colouring, writing Tmp.bmp,
//   flipping and scaling it into the label) and a step of a drag (the same
//   without the file, written when the drag stops), each beside the
//   colouring and the resize;
// - a save (setMaterialSaveSlots: the file read and checked against the one
//   opened, the new PNG, the whole file written beside it, read back, synced
//   and renamed) beside encoding the same display image as PNG and writing
//   it with the old trailer into a file, unsynced.
// 256 x 192, 640 x 512 and 1280 x 1024 pictures, interleaved in one process.
// OpenCV runs on the calling thread, as in the program.
// The opening is also measured beside the floor of an opening from the raw
// frame alone (read, lookup, min/max, 8-bit, colour, resize); pin the
// process to one core (taskset -c 2) to read that ratio as CPU time.
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "simcam.h"
#include "core/DeviceSdkWrapper.h"
#include "core/ThermalImageData.h"
#include "core/LiveFrame.h"
#include "video/SnapshotWriter.h"
#include "picture/QHotImageCtrl.h"
#include "picture/QSceneViewCtrl.h"

namespace {

// One frame of the simulated camera at this size, and the snapshot file the
// live view writes of it.
struct Snapshot {
    std::shared_ptr<LiveFrame> frame = std::make_shared<LiveFrame>();
    size_t pngSize = 0;
    size_t rawAt = 0;  // offset of the raw frame in the file
};

void copyFrame(const unsigned char* yuv, int yuvLen, const unsigned char* raw, int rawLen, int w, int h, void* user)
{
    LiveFrame& frame = *static_cast<LiveFrame*>(user);
    frame.width = w;
    frame.height = h;
    frame.yuv.assign(yuv, yuv + yuvLen);
    frame.raw.assign(raw, raw + rawLen);
}

bool takeSnapshot(const QSize& size, const QString& path, Snapshot& shot)
{
    SIMCAM_Reset();
    SIMCAM_SetClockMode(1);
    SIMCAM_SetFrameSize(0, size.width(), size.height());
    USBSDK_DeviceInfo info{};
    if (USBSDK_GetDevInfoList(&info, 1) != 1 || !DeviceSdkWrapper::getInstance().Open(&info)) return false;
    USBSDK_StartRealPlay(copyFrame, shot.frame.get());
    SIMCAM_StepFrames(1);
    USBSDK_StopRealPlay(shot.frame.get());
    SnapshotRequest request;
    USBSDK_GlobalTemperParam global{};
    USBSDK_GetCommonTemperParam(&global);
    request.global = global;
    const int saved = SnapshotWriter::saveSnapshotFile(path, request, shot.frame);
    DeviceSdkWrapper::getInstance().Close();
    QFile file(path);
    if (saved != SnapshotWriter::kSaved || !file.open(QIODevice::ReadOnly) || file.size() < 6) return false;
    file.seek(file.size() - 6);
    const QByteArray trailer = file.read(6);
    shot.pngSize = qFromLittleEndian<quint32>(trailer.constData());
    shot.rawAt = shot.pngSize + 2 * sizeof(YuvBufInfo) + shot.frame->yuv.size() + sizeof(ThermalGraphHeader);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    qputenv("CALIDRA_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    // As in the program, whose video worker keeps OpenCV on the calling
    // thread from the start: the window's resizes and conversions, and the
    // references', run without OpenCV's own threads.
    cv::setNumThreads(1);

    QHotImageCtrl window;
    window.resize(1097, 640);
    window.show();
    QApplication::processEvents();

    bool ok = true;
    for (const QSize size : {QSize(256, 192), QSize(640, 512), QSize(1280, 1024)}) {
        const QString file = home.filePath("pic.png");
        Snapshot shot;
        if (!takeSnapshot(size, file, shot)) return 1;
        if (!window.loadHotImage(file)) return 1;

        // The frame's 8-bit picture: the Y bytes of its U, Y0, V, Y1 pairs.
        const size_t pixels = size_t(size.width()) * size_t(size.height());
        std::vector<uint8_t> grey(pixels);
        for (size_t i = 0; i < pixels; ++i) grey[i] = shot.frame->yuv[2 * i + 1];
        const cv::Mat grey8(size.height(), size.width(), CV_8UC1, grey.data());
        const QSize shown = window.sceneView()->size();
        cv::Mat coloured, fitted;
        const auto reference = [&] {
            cv::applyColorMap(grey8, coloured, cv::COLORMAP_JET);
            cv::resize(coloured, fitted, cv::Size(shown.width(), shown.height()), 0, 0, cv::INTER_LINEAR);
        };

        const std::string tag = std::to_string(size.width()) + "x" + std::to_string(size.height());
        const auto open = [&] { ok = window.loadHotImage(file) && ok; };
        RatioReporter::printPaired(("open to picture / applyColorMap+resize " + tag).c_str(),
                                   RatioReporter::measurePaired(open, reference));

        // The least an opening does, each result in a buffer kept from call
        // to call: the file read whole, its PNG decoded, a temperature looked
        // up for every raw value in the bytes read, the 8-bit picture
        // coloured and resized to the shown size. The window never decodes
        // the PNG (it renders the raw frame), so the same without it is the
        // stricter bound.
        std::vector<float> table(65536);
        for (size_t v = 0; v < table.size(); ++v) table[v] = float(v) * 0.01f - 40.0f;
        std::vector<float> temperatures(pixels);
        QByteArray bytes;
        enum class Decode { Qt, OpenCv, None } decode = Decode::Qt;
        cv::Mat decoded;
        const auto lowerBound = [&] {
            QFile in(file);
            if (!in.open(QIODevice::ReadOnly)) return;
            bytes.resize(int(in.size()));
            ok = in.read(bytes.data(), bytes.size()) == bytes.size() && ok;
            if (decode == Decode::Qt) {
                QImage png;
                ok = png.loadFromData(reinterpret_cast<const uchar*>(bytes.constData()), int(shot.pngSize), "PNG") &&
                     ok;
            } else if (decode == Decode::OpenCv) {
                const cv::Mat encoded(1, int(shot.pngSize), CV_8UC1, bytes.data());
                decoded = cv::imdecode(encoded, cv::IMREAD_UNCHANGED);
                ok = !decoded.empty() && ok;
            }
            const char* raw = bytes.constData() + shot.rawAt;
            for (size_t i = 0; i < pixels; ++i) {
                uint16_t value;
                std::memcpy(&value, raw + 2 * i, sizeof value);
                temperatures[i] = table[value];
            }
            reference();
        };
        RatioReporter::printPaired(("open to picture / read+PNG+lookup+colour+resize " + tag).c_str(),
                                   RatioReporter::measurePaired(open, lowerBound));
        decode = Decode::OpenCv;
        RatioReporter::printPaired(("open to picture / read+PNG (OpenCV)+lookup+colour+resize " + tag).c_str(),
                                   RatioReporter::measurePaired(open, lowerBound));
        decode = Decode::None;
        RatioReporter::printPaired(("open to picture / read+lookup+colour+resize " + tag).c_str(),
                                   RatioReporter::measurePaired(open, lowerBound));

        // The floor of an opening made from the raw frame: the file read, a
        // temperature looked up for every raw value, the raw range, the
        // frame scaled linearly into 8 bits over it, coloured and resized.
        cv::Mat raw16(size.height(), size.width(), CV_16UC1), scaled8;
        const auto floorOpen = [&] {
            QFile in(file);
            if (!in.open(QIODevice::ReadOnly)) return;
            bytes.resize(int(in.size()));
            ok = in.read(bytes.data(), bytes.size()) == bytes.size() && ok;
            const char* raw = bytes.constData() + shot.rawAt;
            uint16_t* words = raw16.ptr<uint16_t>();
            std::memcpy(words, raw, pixels * 2);
            for (size_t i = 0; i < pixels; ++i) temperatures[i] = table[words[i]];
            double lo = 0, hi = 0;
            cv::minMaxIdx(raw16, &lo, &hi);
            const double span = hi > lo ? hi - lo : 1.0;
            raw16.convertTo(scaled8, CV_8U, 255.0 / span, -lo * 255.0 / span);
            cv::applyColorMap(scaled8, coloured, cv::COLORMAP_JET);
            cv::resize(coloured, fitted, cv::Size(shown.width(), shown.height()), 0, 0, cv::INTER_LINEAR);
        };
        RatioReporter::printPaired(("open to picture / read+lookup+min/max+8-bit+colour+resize " + tag).c_str(),
                                   RatioReporter::measurePaired(open, floorOpen));
        RatioReporter::printPaired(("open to picture / read+lookup+min/max+8-bit+colour+resize, CPU time " + tag).c_str(),
                                   RatioReporter::measurePaired(open, floorOpen, 9, 0.05, RatioReporter::Clock::Cpu));

        bool wide = false;
        const auto drag = [&] {
            wide = !wide;
            window.updateHotImage(wide ? 22.0f : 24.0f, wide ? 38.0f : 35.0f);
        };
        RatioReporter::printPaired(("slider render / applyColorMap+resize " + tag).c_str(),
                                   RatioReporter::measurePaired(drag, reference));
        // A step of a drag with the mouse held: the file waits for the drag to stop.
        const auto step = [&] {
            wide = !wide;
            window.previewHotImage(wide ? 22.0f : 24.0f, wide ? 38.0f : 35.0f);
        };
        RatioReporter::printPaired(("slider drag step / applyColorMap+resize " + tag).c_str(),
                                   RatioReporter::measurePaired(step, reference));
        window.settleHotImage();

        const QImage display = ThermalImageData::getInstance().renderedImage().copy();
        const QByteArray trailer = [&] {
            QFile in(file);
            return in.open(QIODevice::ReadOnly) ? in.readAll().mid(int(shot.pngSize)) : QByteArray();
        }();
        const QString plain = home.filePath("plain.png");
        const auto save = [&] { window.setMaterialSaveSlots(); };
        const auto write = [&] {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            display.save(&buffer, "PNG");
            QFile out(plain);
            ok = out.open(QIODevice::WriteOnly) && out.write(png + trailer) > 0 && ok;
        };
        RatioReporter::printPaired(("save / PNG encode+plain write " + tag).c_str(),
                                   RatioReporter::measurePaired(save, write));
        std::printf("shown at %dx%d, file %lld bytes (PNG %zu)\n", shown.width(), shown.height(),
                    (long long)QFile(file).size(), shot.pngSize);
        window.setMemoryFreeSlots();
    }
    return ok ? 0 : 1;
}
