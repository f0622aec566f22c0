/*
 * Builds the fixture the uvccam tests share. CameraRig puts fake USB cameras into a FakeSystem,
 * giving each a sysfs entry, a capture node and an optional serial port, and then drives the
 * library's discovery and open calls over them. FrameLog and noteFrame record what the stream
 * callback delivers. A test adds cameras, calls list() or open(), then registers noteFrame with a
 * FrameLog as the user pointer and blocks in waitFor until noteFrame signals.
 */
#include "CameraRig.h"

#include <gtest/gtest.h>

#include <chrono>

namespace uvccamtest {

CameraRig::CameraRig() = default;

// UinitUSBCam runs in the body, before the members are destroyed in reverse order (library, then
// system), so the library releases its cameras while their fake nodes still exist.
CameraRig::~CameraRig() { library.UinitUSBCam(); }

RigCamera CameraRig::addCamera(const std::string& usbName, const std::string& videoNode, const std::string& tty,
                               uint16_t productId)
{
    RigCamera camera;
    camera.usbName = usbName;
    // This is the same hash discovery writes into nUniqueId, so a test can match this camera to
    // its listed record.
    camera.uniqueId = uvccam::uniqueIdOf(usbName);
    FakeUsbDevice device;
    device.name = usbName;
    device.productId = productId;
    device.videoNodes = {videoNode};
    device.tty = tty;
    device.descriptors = cameraDescriptors(6);
    system.sysfs().add(device);
    camera.video = &system.addVideoNode(videoNode);
    // When tty is empty, serialMaster stays -1 and no tty folder is made in sysfs.
    if (!tty.empty()) camera.serialMaster = system.addSerialPort(tty);
    return camera;
}

std::vector<USBCamDeviceInfo> CameraRig::list()
{
    std::vector<USBCamDeviceInfo> records(8);
    int count = 0;
    library.GetUsbDeviceNumEx(&count, records.data(), int(records.size()));
    // Shrinks the list to the records actually written, leaving it empty when there are none.
    records.resize(size_t(count));
    return records;
}

USBCamDeviceInfo CameraRig::open(size_t index)
{
    std::vector<USBCamDeviceInfo> records = list();
    // ADD_FAILURE does not stop the test, so the caller gets a zeroed record.
    if (index >= records.size()) {
        ADD_FAILURE() << "no camera " << index;
        return USBCamDeviceInfo{};
    }
    EXPECT_EQ(library.OpenUSBCam(&records[index]), 1);
    return records[index];
}

bool FrameLog::waitFor(int count)
{
    std::unique_lock<std::mutex> hold(mutex);
    return arrived.wait_for(hold, std::chrono::seconds(30), [&] { return frames >= count; });
}

int FrameLog::frameCount()
{
    std::lock_guard<std::mutex> hold(mutex);
    return frames;
}

void noteFrame(int width, int height, unsigned char* frame, int length, void* user, int extra)
{
    auto* log = static_cast<FrameLog*>(user);
    std::function<void()> then;
    {
        std::lock_guard<std::mutex> hold(log->mutex);
        log->width = width;
        log->height = height;
        log->length = length;
        log->extra = extra;
        log->lastFrame.assign(frame, frame + length);
        then = log->inCallback;
    }
    // inCallback runs with the mutex released, so it can take the mutex itself or call into the
    // library without holding up waiters.
    if (then) then();
    std::lock_guard<std::mutex> hold(log->mutex);
    // The count rises only after inCallback returns, so waitFor(n) also means the nth frame's
    // inCallback has finished.
    ++log->frames;
    log->arrived.notify_all();
}

}  // namespace uvccamtest
