// Finding the cameras in sysfs: the USB devices of the maker's models, their
// video capture nodes and their serial ports.
#pragma once

#include "SysIo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace uvccam {

// A USB device of one of the camera models.
struct UsbCamera {
    std::string name;     // sysfs name, the device's place on the bus ("1-2.3")
    std::string path;     // its sysfs directory, links resolved
    int kind = 0;         // nDeviceKind
    uint32_t uniqueId = 0;
};

// One camera as the device list shows it.
struct DiscoveredCamera {
    UsbCamera usb;
    std::string videoNode;   // "video0"
    std::string ttyName;     // "ttyACM0"
    int comPort = 0;         // ttyName's number by the shared rule
    std::string location;    // "Port_#0003.Hub_#0002", or "" when unknown
};

// FNV-1a (32 bit) of the USB device's sysfs name; 0 is never an id, so it
// becomes 1.
uint32_t uniqueIdOf(std::string_view usbName);

// Every video capture node of a camera model that has a serial port beside
// it, in the numeric order of the video nodes. Metadata nodes and nodes that
// cannot stream are left out; so is a camera without a serial port.
std::vector<DiscoveredCamera> discoverCameras(SysIo& io);

// The present camera-model USB device with uniqueId, if any. listed (when
// given) tells whether the USB devices could be listed at all.
std::optional<UsbCamera> findUsbCamera(SysIo& io, uint32_t uniqueId, bool* listed = nullptr);

// The first video capture node ("video0") of the USB device with uniqueId,
// or "".
std::string findVideoNode(SysIo& io, uint32_t uniqueId);

// The contents of the USB device's sysfs "descriptors" file (empty when
// unreadable).
std::vector<uint8_t> readUsbDescriptors(const UsbCamera& usb);

}  // namespace uvccam
