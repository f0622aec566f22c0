// A live frame as an RGB888 picture: the conversion the frame worker's RGB
// mode and the bad-pixel editor's preview share. Any thread.
#pragma once

#include <QImage>

#include "core/LiveFrame.h"

class FrameRgb {
public:
    // Converts frame into image, keeping image's buffer when it already has
    // the frame's size and format and nobody else shares it, so a picture
    // made frame after frame allocates only when the size changes. False
    // (image null) when the picture cannot be allocated or the frame holds
    // fewer bytes than its size says.
    static bool convert(const LiveFrame& frame, QImage& image);
};
