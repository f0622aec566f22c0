// The simulated camera for GUI tests: its first device, opened through the
// program's SDK wrapper.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "simcam.h"
#include "core/DeviceSdkWrapper.h"

namespace simcamera {

// The first listed device; zeroed when none is listed.
inline USBSDK_DeviceInfo firstDevice()
{
    USBSDK_DeviceInfo list[8];
    std::memset(list, 0, sizeof list);
    if (DeviceSdkWrapper::getInstance().GetDevInfoList(list, 8) < 1) std::memset(&list[0], 0, sizeof list[0]);
    return list[0];
}

// Opens the first device; true once it is connected.
inline bool openFirst()
{
    USBSDK_DeviceInfo list[8];
    std::memset(list, 0, sizeof list);
    DeviceSdkWrapper& sdk = DeviceSdkWrapper::getInstance();
    return sdk.GetDevInfoList(list, 8) >= 1 && sdk.Open(&list[0]) && sdk.Connect();
}

// The inputs of the last logged call of function among the newest 256
// calls; empty when none.
inline std::string lastArgs(const char* function)
{
    std::vector<SIMCAM_CallRecord> log(256);
    int total = 0;
    SIMCAM_GetCallLog(log.data(), int(log.size()), &total, nullptr);
    std::string args;
    for (int i = 0; i < total && i < int(log.size()); ++i)
        if (std::strcmp(log[size_t(i)].function, function) == 0) args = log[size_t(i)].args;
    return args;
}

}  // namespace simcamera
