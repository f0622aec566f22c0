#include "FrameRgb.h"

#include "ImageBufferHelpers.h"

bool FrameRgb::convert(const LiveFrame& frame, QImage& image)
{
    const int w = frame.width, h = frame.height;
    if (w < 1 || h < 1 || frame.yuv.size() < size_t(w) * size_t(h) * 2) {
        image = QImage();
        return false;
    }
    if (image.width() != w || image.height() != h || image.format() != QImage::Format_RGB888)
        image = QImage(w, h, QImage::Format_RGB888);
    if (image.isNull()) return false;
    // bits() detaches a shared picture, so one handed on is never written.
    uint8_t* out = image.bits();
    if (image.bytesPerLine() == w * 3) {
        Yuv422ToRgb(frame.yuv.data(), out, w, h);
    } else {
        // Lines are padded to 4 bytes when the width is not a multiple of 4.
        for (int y = 0; y < h; ++y)
            Yuv422ToRgb(frame.yuv.data() + size_t(y) * size_t(w) * 2, image.scanLine(y), w, 1);
    }
    return true;
}
