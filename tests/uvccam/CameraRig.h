// A fake system with cameras in it and a library over it: the fixture the
// uvccam tests share.
#pragma once

#include "Discovery.h"
#include "FakeSystem.h"
#include "UsbCamLibrary.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace uvccamtest {

struct RigCamera {
    std::string usbName;
    FakeUvcDevice* video = nullptr;  // owned by the system
    int serialMaster = -1;           // the camera's end of its serial port, -1 without one
    uint32_t uniqueId = 0;
};

class CameraRig {
public:
    CameraRig();
    ~CameraRig();

    // A camera at usbName with one capture node and (unless tty is "") a
    // serial port; its extension unit is unit 6.
    RigCamera addCamera(const std::string& usbName, const std::string& videoNode, const std::string& tty,
                        uint16_t productId = 0x4281);
    // The records GetUsbDeviceNumEx writes (room for 8).
    std::vector<USBCamDeviceInfo> list();
    // list()[index] opened with OpenUSBCam; fails the test otherwise.
    USBCamDeviceInfo open(size_t index = 0);

    FakeSystem system;
    uvccam::UsbCamLibrary library{system};
};

// What a frame callback saw, for tests to wait on. Declare it before the
// rig, so that the capture thread has ended when it goes.
struct FrameLog {
    std::mutex mutex;
    std::condition_variable arrived;
    int frames = 0;
    int width = 0, height = 0, length = 0;
    int extra = 0;
    std::vector<uint8_t> lastFrame;
    // Runs inside the callback after the frame is noted (may be empty).
    std::function<void()> inCallback;

    // Waits until at least count frames arrived (false after 10 s: the
    // test fails instead of hanging).
    bool waitFor(int count);
    int frameCount();
};

// USBStreamCallBack that notes the frame into the FrameLog passed as user.
void noteFrame(int width, int height, unsigned char* frame, int length, void* user, int extra);

}  // namespace uvccamtest
