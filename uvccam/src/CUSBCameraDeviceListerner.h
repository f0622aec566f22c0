// The host's frame callback with its user pointer and extra value, as
// RegisterUSBStreamCallBack gave them.
#pragma once

#include "IUSBCameraDeviceListerner.h"
#include "uvccam.h"

#include <mutex>

namespace uvccam {

class CUSBCameraDeviceListerner : public IUSBCameraDeviceListerner {
public:
    // Stores the three values; a null callback stops the hand-offs. Returns 0.
    int SetCB(USBStreamCallBack callback, void* user, int extra);
    // Calls the callback, when one is set, outside the mutex (so SetCB from
    // inside the callback does not deadlock). Returns 0.
    int OnFrame(int width, int height, unsigned char* frame) override;

private:
    std::mutex mutex_;  // guards the three host values
    USBStreamCallBack callback_ = nullptr;
    void* user_ = nullptr;  // the host's, never dereferenced
    int extra_ = 0;
};

}  // namespace uvccam
