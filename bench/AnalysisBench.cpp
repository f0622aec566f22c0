// The picture analysis window: opening a picture (loadHotImage: reading the
// file, the 8-bit picture, pixel temperatures, rules and range, the first
// render into Tmp.bmp and its fitting into the window) and one render of a
// slider render (updateHotImage: colouring, writing Tmp.bmp, flipping and
// scaling it into the label) and a step of a drag (the same without the
// file, written when the drag stops), each beside OpenCV colouring the
// same 8-bit picture (applyColorMap) and resizing it to the shown size.
// And a save (setMaterialSaveSlots: the file read and checked against the one
// opened, the new PNG, the whole file written beside it, read back, synced
// and renamed) beside encoding the same display image as PNG and writing it
// with the old trailer into a file, unsynced.
// 640 x 512 and 1280 x 1024 pictures, interleaved in one process.
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <string>

#include "QHotImageCtrl.h"
#include "QSceneViewCtrl.h"
#include "RadioPictureWriter.h"
#include "RatioReporter.h"
#include "ThermalImageData.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    qputenv("CALIDRA_HOME", home.path().toUtf8());
    QApplication app(argc, argv);

    QHotImageCtrl window;
    window.resize(1097, 640);
    window.show();
    QApplication::processEvents();

    bool ok = true;
    for (const QSize size : {QSize(640, 512), QSize(1280, 1024)}) {
        fixtures::RadioPictureWriter picture(size.width(), size.height());
        picture.setTemperatures(fixtures::rampTemperatures(size.width(), size.height(), 20.0f, 40.0f));
        const std::string path = home.filePath("pic.png").toStdString();
        fixtures::Layout layout;
        if (!picture.writeTo(path, &layout)) return 1;
        const QString file = QString::fromStdString(path);
        if (!window.loadHotImage(file)) return 1;

        std::vector<uint8_t> grey = picture.displayImage();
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
            return in.open(QIODevice::ReadOnly) ? in.readAll().mid(int(layout.pngSize)) : QByteArray();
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
        std::printf("shown at %dx%d\n", shown.width(), shown.height());
    }
    return ok ? 0 : 1;
}
