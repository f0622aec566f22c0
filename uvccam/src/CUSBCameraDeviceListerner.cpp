/*
 * Holds the host's frame callback with its user pointer and extra value, and calls it for each
 * frame that CCameraDS hands over.
 */
#include "CUSBCameraDeviceListerner.h"

#include "Log.h"

namespace uvccam {

int CUSBCameraDeviceListerner::SetCB(USBStreamCallBack callback, void* user, int extra)
{
    UVCCAM_LOG(log::kInfo, "SetCB callBack addr;%p\n", reinterpret_cast<void*>(callback));
    {
        std::lock_guard<std::mutex> hold(mutex_);
        callback_ = callback;
        user_ = user;
        extra_ = extra;
    }
    UVCCAM_LOG(log::kInfo, "SetCB leave");
    return 0;
}

int CUSBCameraDeviceListerner::OnFrame(int width, int height, unsigned char* frame)
{
    USBStreamCallBack callback;
    void* user;
    int extra;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // The three values are copied together, so a call never pairs a callback with another
        // SetCB's user pointer or extra value.
        callback = callback_;
        user = user_;
        extra = extra_;
    }
    // Only complete frames reach a listener, so the length is the frame's.
    if (callback) callback(width, height, frame, width * height * 2, user, extra);
    return 0;
}

}  // namespace uvccam
