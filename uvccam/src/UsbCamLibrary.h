// The library's state behind the exported functions: the camera table,
// keyed by camera id. The exports use one process-wide instance on the real
// system; tests make their own over a fake SysIo.
#pragma once

#include "CCameraDS.h"
#include "SysIo.h"
#include "uvccam.h"

#include <map>
#include <memory>
#include <mutex>

namespace uvccam {

class UsbCamLibrary {
public:
    // Discovery writes at most this many records for GetUsbDeviceNum.
    static constexpr int kMaxCameras = 64;

    explicit UsbCamLibrary(SysIo& io);  // io must outlive the library
    ~UsbCamLibrary();                   // UinitUSBCam
    UsbCamLibrary(const UsbCamLibrary&) = delete;
    UsbCamLibrary& operator=(const UsbCamLibrary&) = delete;

    // The exports of the same names (GetUsbDeviceNum is GetUsbDeviceNumEx
    // with kMaxCameras).
    unsigned char GetUsbDeviceNumEx(int* count, USBCamDeviceInfo* list, int capacity);
    unsigned char OpenUSBCam(USBCamDeviceInfo* record);
    int InitUSBCam(const USBCamDeviceInfo& record, int width, int height, int reserved, int orientation);
    int RegisterUSBStreamCallBack(int camId, USBStreamCallBack callback, void* user, int extra);
    unsigned char CloseUSBStreaming(int camId);
    void CloseUSBCam(int camId);
    int UinitUSBCam();
    unsigned char GetPropertyRang(int camId, int property, long* min, long* max, long* step, long* defaultValue,
                                  long* current);
    unsigned char SetPropertyVaule(int camId, int property, long value, long flags);
    unsigned char GetExtensionUnitProperty(int camId, int controlId, int* length, void* buffer);
    unsigned char SetExtensionUnitProperty(int camId, int controlId, int length, void* buffer);
    unsigned char SendDeviceData(int camId, const void* buffer, int* length, unsigned timeoutMs);
    unsigned char RecvDeviceData(int camId, void* buffer, int* length, unsigned timeoutMs);

    // Whether the table has an entry for camId (for tests).
    bool hasCamera(int camId);

private:
    // The camera of camId, shared so that it outlives a concurrent
    // UinitUSBCam until the caller is done; null when absent.
    std::shared_ptr<CCameraDS> cameraOf(int camId);
    // CloseUSBStreaming once its camera is found (UinitUSBCam's too):
    // clears the callback, stops the video, logs its closing line; the
    // result of the stop.
    unsigned char CloseUSBStreaming(CCameraDS& camera);

    SysIo& io_;
    // Guards the table only; no camera operation runs under it.
    std::mutex tableMutex_;
    std::map<int, std::shared_ptr<CCameraDS>> table_;
};

}  // namespace uvccam
