/*
 * Lays out a fake sysfs tree in a scratch folder. The constructor makes the class, bus and dev
 * roots and the root hub's devnum file. add writes a device folder holding idVendor, idProduct and
 * the raw descriptors, links it from bus/usb/devices, and puts the video nodes under interface
 * :1.0, linked from class/video4linux. A tty goes under interface :1.2 in the layout its driver
 * family uses. cameraDescriptors builds the descriptor bytes that add stores.
 */
#include "FakeSysfs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace uvccamtest {

namespace {

void writeFile(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    // Makes the parent folders first, so a path of any depth can be written in one call.
    std::ofstream(file, std::ios::binary) << text;
}

std::string hex4(uint16_t value)
{
    char text[8];
    // Writes four lowercase hex digits and a newline, so 0x3474 becomes "3474\n". The 8-byte
    // buffer holds those 5 characters and the terminator.
    std::snprintf(text, sizeof text, "%04x\n", value);
    return text;
}

}  // namespace

FakeSysfs::FakeSysfs()
{
    fs::create_directories(sysRoot() + "/class/video4linux");
    fs::create_directories(sysRoot() + "/bus/usb/devices");
    fs::create_directories(devRoot());
    writeFile(sysRoot() + "/devices/pci0000:00/usb1/devnum", "1\n");
}

void FakeSysfs::add(const FakeUsbDevice& device)
{
    const fs::path usb = sysRoot() + "/devices/pci0000:00/usb1/" + device.name;
    writeFile(usb / "idVendor", hex4(device.vendorId));
    writeFile(usb / "idProduct", hex4(device.productId));
    writeFile(usb / "descriptors", std::string(device.descriptors.begin(), device.descriptors.end()));
    // create_symlink throws if the link already exists, so each device name can be added only once
    // per tree.
    fs::create_symlink(usb, sysRoot() + "/bus/usb/devices/" + device.name);
    const fs::path videoInterface = usb / (device.name + ":1.0");
    fs::create_directories(videoInterface);
    fs::create_symlink(videoInterface, sysRoot() + "/bus/usb/devices/" + device.name + ":1.0");
    for (const std::string& node : device.videoNodes) {
        fs::create_directories(videoInterface / "video4linux" / node);
        fs::create_symlink(videoInterface / "video4linux" / node, sysRoot() + "/class/video4linux/" + node);
    }
    if (!device.tty.empty()) {
        const fs::path serialInterface = usb / (device.name + ":1.2");
        // cdc-acm puts its tty in a "tty" folder, usb-serial names the folder
        // after the port.
        if (device.tty.rfind("ttyACM", 0) == 0)
            fs::create_directories(serialInterface / "tty" / device.tty);
        else
            fs::create_directories(serialInterface / device.tty / "tty" / device.tty);
    }
}

std::vector<uint8_t> cameraDescriptors(uint8_t unitId)
{
    std::vector<uint8_t> d = {
        18, 0x01, 0x00, 0x02, 0xEF, 0x02, 0x01, 0x40, 0x74, 0x34, 0x81, 0x42, 0x00, 0x01, 1, 2, 3, 1,  // device
        9, 0x02, 0, 0, 3, 1, 0, 0x80, 250,  // configuration (total length not checked)
        9, 0x04, 0, 0, 1, 0x0E, 0x01, 0x00, 0,  // interface 0: video control
        13, 0x24, 0x01, 0x00, 0x01, 0, 0, 0x80, 0x8D, 0x5B, 0x00, 1, 1,  // VC header
    };
    // Extension unit: bLength 26, CS_INTERFACE, VC_EXTENSION_UNIT, unit id,
    // GUID, 1 control, 1 input pin (3), control size 1, bitmap, iExtension.
    const uint8_t guid[16] = {0x91, 0x72, 0x1E, 0x9A, 0x43, 0x68, 0x83, 0x46,
                              0x6D, 0x92, 0x39, 0xBC, 0x79, 0x06, 0xEE, 0x49};
    d.insert(d.end(), {26, 0x24, 0x06, unitId});
    d.insert(d.end(), guid, guid + 16);
    // The 4 header bytes, 16 GUID bytes and these 6 bytes make up the 26 that the unit's bLength
    // states.
    d.insert(d.end(), {1, 1, 3, 1, 0xFF, 0});
    // The streaming interface comes after the unit, so the unit is met while interface 0 is still
    // current, starting at offset 49.
    d.insert(d.end(), {9, 0x04, 1, 0, 1, 0x0E, 0x02, 0x00, 0});  // interface 1: video streaming
    return d;
}

}  // namespace uvccamtest
