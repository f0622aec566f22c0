// What a camera calls with each frame.
#pragma once

namespace uvccam {

class IUSBCameraDeviceListerner {
public:
    virtual ~IUSBCameraDeviceListerner() = default;
    // A complete packed UYVY frame of width x height, valid during the call
    // only. Runs on the camera's capture thread.
    virtual int OnFrame(int width, int height, unsigned char* frame) = 0;
};

}  // namespace uvccam
