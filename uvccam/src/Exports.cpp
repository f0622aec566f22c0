// The exported functions: the process-wide library on the real system.
#include "SysIo.h"
#include "UsbCamLibrary.h"
#include "uvccam.h"

namespace {

// Plain pointers: nothing is registered to run at exit for them.
uvccam::PosixSysIo* gIo = nullptr;
uvccam::UsbCamLibrary* gLibrary = nullptr;

uvccam::UsbCamLibrary& library()
{
    // Made on first use, not destroyed by a static destructor: a host may
    // call UinitUSBCam from its own static destructors, after ours would
    // have run.
    static uvccam::UsbCamLibrary* instance = [] {
        gIo = new uvccam::PosixSysIo;
        gLibrary = new uvccam::UsbCamLibrary(*gIo);
        return gLibrary;
    }();
    return *instance;
}

// Runs when the library leaves the process: at its last dlclose, so that a
// host that loads and unloads it leaks nothing, or at exit once the host's
// static destructors have run (a shared library is finalised after them).
__attribute__((destructor)) void releaseLibrary()
{
    delete gLibrary;
    gLibrary = nullptr;
    delete gIo;
    gIo = nullptr;
}

}  // namespace

extern "C" {

unsigned char GetUsbDeviceNum(int* count, USBCamDeviceInfo* list)
{
    return library().GetUsbDeviceNumEx(count, list, uvccam::UsbCamLibrary::kMaxCameras);
}

unsigned char GetUsbDeviceNumEx(int* count, USBCamDeviceInfo* list, int capacity)
{
    return library().GetUsbDeviceNumEx(count, list, capacity);
}

unsigned char OpenUSBCam(USBCamDeviceInfo* record) { return library().OpenUSBCam(record); }

int InitUSBCam(USBCamDeviceInfo record, int width, int height, int reserved, int orientation)
{
    return library().InitUSBCam(record, width, height, reserved, orientation);
}

int RegisterUSBStreamCallBack(int camId, USBStreamCallBack callback, void* user, int extra)
{
    return library().RegisterUSBStreamCallBack(camId, callback, user, extra);
}

unsigned char CloseUSBStreaming(int camId) { return library().CloseUSBStreaming(camId); }

void CloseUSBCam(int camId) { library().CloseUSBCam(camId); }

int UinitUSBCam(void) { return library().UinitUSBCam(); }

unsigned char GetPropertyRang(int camId, int property, long* min, long* max, long* step, long* defaultValue,
                              long* current)
{
    return library().GetPropertyRang(camId, property, min, max, step, defaultValue, current);
}

unsigned char SetPropertyVaule(int camId, int property, long value, long flags)
{
    return library().SetPropertyVaule(camId, property, value, flags);
}

unsigned char GetExtensionUnitProperty(int camId, int controlId, int* length, void* buffer)
{
    return library().GetExtensionUnitProperty(camId, controlId, length, buffer);
}

unsigned char SetExtensionUnitProperty(int camId, int controlId, int length, void* buffer)
{
    return library().SetExtensionUnitProperty(camId, controlId, length, buffer);
}

unsigned char SendDeviceData(int camId, const void* buffer, int* length, unsigned timeoutMs)
{
    return library().SendDeviceData(camId, buffer, length, timeoutMs);
}

unsigned char RecvDeviceData(int camId, void* buffer, int* length, unsigned timeoutMs)
{
    return library().RecvDeviceData(camId, buffer, length, timeoutMs);
}

unsigned char SetLogTrace(void) { return 1; }

}  // extern "C"
