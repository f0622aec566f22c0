#include "Discovery.h"

#include "CameraModels.h"
#include "TtyPortNumber.h"

#include <fcntl.h>
#include <linux/videodev2.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace uvccam {

namespace {

// The first line of a small sysfs attribute, "" when unreadable.
std::string readAttribute(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// A sysfs hexadecimal attribute ("0bda"), -1 when missing or malformed.
long readHexAttribute(const fs::path& file)
{
    const std::string text = readAttribute(file);
    if (text.empty() || text.size() > 4) return -1;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 16);
    return end && *end == '\0' ? value : -1;
}

// The camera model of the USB device directory, or nothing.
std::optional<UsbCamera> usbCameraAt(const fs::path& dir)
{
    const long vendor = readHexAttribute(dir / "idVendor");
    const long product = readHexAttribute(dir / "idProduct");
    if (vendor < 0 || product < 0) return std::nullopt;
    const int kind = cameraKindOf(uint16_t(vendor), uint16_t(product));
    if (kind == 0) return std::nullopt;
    UsbCamera usb;
    usb.name = dir.filename().string();
    usb.path = dir.string();
    usb.kind = kind;
    usb.uniqueId = uniqueIdOf(usb.name);
    return usb;
}

// The USB device that owns a sysfs device directory: the nearest directory
// above it with an idVendor attribute.
std::optional<UsbCamera> owningUsbCamera(fs::path dir)
{
    std::error_code error;
    for (; dir.has_relative_path(); dir = dir.parent_path()) {
        if (fs::exists(dir / "idVendor", error)) return usbCameraAt(dir);
    }
    return std::nullopt;
}

// The number at the end of a name ("video12" 12), -1 when there is none.
long trailingNumber(const std::string& name)
{
    size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
    if (digits == name.size() || name.size() - digits > 9) return -1;
    return std::stol(name.substr(digits));
}

// Whether the V4L2 node captures video frames by streaming (a metadata node
// of the same camera does not).
bool isCaptureNode(SysIo& io, const std::string& videoNode)
{
    const std::string path = io.devRoot() + "/" + videoNode;
    const int fd = io.open(path.c_str(), O_RDWR | O_NONBLOCK);
    if (fd < 0) return false;
    v4l2_capability caps{};
    const bool queried = io.ioctl(fd, VIDIOC_QUERYCAP, &caps) == 0;
    io.close(fd);
    if (!queried) return false;
    const uint32_t deviceCaps = (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
    return (deviceCaps & V4L2_CAP_VIDEO_CAPTURE) && (deviceCaps & V4L2_CAP_STREAMING);
}

// Video nodes of the camera models with their USB devices, in numeric order.
std::vector<std::pair<std::string, UsbCamera>> cameraVideoNodes(SysIo& io)
{
    std::vector<std::pair<long, fs::path>> nodes;
    std::error_code error;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(io.sysfsRoot() + "/class/video4linux", error)) {
        const std::string name = entry.path().filename().string();
        const long number = name.rfind("video", 0) == 0 ? trailingNumber(name) : -1;
        if (number >= 0) nodes.emplace_back(number, entry.path());
    }
    std::sort(nodes.begin(), nodes.end());
    std::vector<std::pair<std::string, UsbCamera>> result;
    for (const auto& [number, link] : nodes) {
        const fs::path device = fs::canonical(link, error);
        if (error) continue;
        std::optional<UsbCamera> usb = owningUsbCamera(device);
        if (!usb) continue;
        const std::string name = link.filename().string();
        if (!isCaptureNode(io, name)) continue;
        result.emplace_back(name, std::move(*usb));
    }
    return result;
}

// The serial port of the USB device: the tty with the lowest port number
// under any of its interfaces (cdc-acm: <intf>/tty/ttyACMn, usb-serial:
// <intf>/ttyUSBn). "" when it has none.
std::string ttyOf(const UsbCamera& usb)
{
    std::string best;
    int bestPort = 0;
    const auto consider = [&](const std::string& name) {
        const int port = ttyport::fromName(name);
        if (port != ttyport::kNotFound && (bestPort == 0 || port < bestPort)) {
            best = name;
            bestPort = port;
        }
    };
    std::error_code error;
    const std::string interfacePrefix = usb.name + ":";
    for (const fs::directory_entry& intf : fs::directory_iterator(usb.path, error)) {
        if (intf.path().filename().string().rfind(interfacePrefix, 0) != 0) continue;
        std::error_code inner;
        for (const fs::directory_entry& child : fs::directory_iterator(intf.path(), inner)) {
            const std::string name = child.path().filename().string();
            if (name == "tty") {
                std::error_code ttyError;
                for (const fs::directory_entry& tty : fs::directory_iterator(child.path(), ttyError))
                    consider(tty.path().filename().string());
            } else if (name.rfind("tty", 0) == 0) {
                consider(name);
            }
        }
    }
    return best;
}

// "Port_#%04u.Hub_#%04u": the port is the last number of the device's place
// on the bus ("1-2.3" 3), the hub the device number of the hub above it.
std::string locationOf(const UsbCamera& usb)
{
    const size_t cut = usb.name.find_last_of("-.");
    if (cut == std::string::npos) return std::string();
    const long port = trailingNumber(usb.name.substr(cut + 1));
    const std::string hubText = readAttribute(fs::path(usb.path).parent_path() / "devnum");
    const long hub = trailingNumber(hubText);
    if (port < 0 || hub < 0) return std::string();
    char text[64];
    std::snprintf(text, sizeof text, "Port_#%04lu.Hub_#%04lu", static_cast<unsigned long>(port),
                  static_cast<unsigned long>(hub));
    return text;
}

}  // namespace

uint32_t uniqueIdOf(std::string_view usbName)
{
    uint32_t hash = 2166136261u;
    for (const char c : usbName) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash == 0 ? 1 : hash;
}

std::vector<DiscoveredCamera> discoverCameras(SysIo& io)
{
    std::vector<DiscoveredCamera> cameras;
    for (auto& [node, usb] : cameraVideoNodes(io)) {
        DiscoveredCamera camera;
        camera.ttyName = ttyOf(usb);
        if (camera.ttyName.empty()) continue;
        camera.comPort = ttyport::fromName(camera.ttyName);
        camera.location = locationOf(usb);
        camera.videoNode = node;
        camera.usb = std::move(usb);
        cameras.push_back(std::move(camera));
    }
    return cameras;
}

std::optional<UsbCamera> findUsbCamera(SysIo& io, uint32_t uniqueId, bool* listed)
{
    std::error_code error;
    fs::directory_iterator devices(io.sysfsRoot() + "/bus/usb/devices", error);
    if (listed) *listed = !error;
    for (const fs::directory_entry& entry : devices) {
        const std::string name = entry.path().filename().string();
        // Interfaces ("1-2:1.0") are listed beside the devices.
        if (name.find(':') != std::string::npos || uniqueIdOf(name) != uniqueId) continue;
        std::error_code inner;
        const fs::path dir = fs::canonical(entry.path(), inner);
        if (inner) continue;
        if (std::optional<UsbCamera> usb = usbCameraAt(dir)) return usb;
    }
    return std::nullopt;
}

std::string findVideoNode(SysIo& io, uint32_t uniqueId)
{
    for (const auto& [node, usb] : cameraVideoNodes(io))
        if (usb.uniqueId == uniqueId) return node;
    return std::string();
}

std::vector<uint8_t> readUsbDescriptors(const UsbCamera& usb)
{
    std::ifstream in(fs::path(usb.path) / "descriptors", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace uvccam
