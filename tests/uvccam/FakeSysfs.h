// A sysfs tree in a scratch folder, shaped as the kernel shows USB cameras:
// devices/.../usb1/<name>/{idVendor,idProduct,descriptors}, the video node
// under an interface, the tty under another, and the class/bus links.
#pragma once

#include "ScratchDir.h"

#include <cstdint>
#include <string>
#include <vector>

namespace uvccamtest {

struct FakeUsbDevice {
    std::string name = "1-2";  // place on the bus, sysfs name
    uint16_t vendorId = 0x3474;
    uint16_t productId = 0x4281;
    std::vector<std::string> videoNodes;  // "video0", ... under interface :1.0
    std::string tty;                      // "ttyACM0", "ttyUSB1" or "" (none)
    std::vector<uint8_t> descriptors;     // contents of the descriptors file
};

class FakeSysfs {
public:
    FakeSysfs();
    std::string sysRoot() const { return dir_.path() + "/sys"; }
    std::string devRoot() const { return dir_.path() + "/dev"; }
    void add(const FakeUsbDevice& device);

private:
    fixtures::ScratchDir dir_;
};

// Descriptors of a camera whose video-control interface has the camera's
// extension unit as unit unitId (after a device descriptor and a
// configuration header).
std::vector<uint8_t> cameraDescriptors(uint8_t unitId);

}  // namespace uvccamtest
