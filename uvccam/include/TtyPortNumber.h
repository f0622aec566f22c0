// The one rule that numbers a serial port, shared by uvccam's nComPort, the
// camera layer's port byte and the connection dialog: "COMn" n, "ttyUSBn"
// n + 1, "ttyACMn" n + 101, "ttySn" n + 201. A port number is 1..255; 0 means
// not found. Plain C++ so that the library and the Qt program both use it.
#pragma once

#include <string>
#include <string_view>

namespace ttyport {

constexpr int kNotFound = 0;
constexpr int kMaxPort = 255;

struct Family {
    const char* prefix;
    int offset;
};

// No prefix is the start of another, so the order does not matter for the
// name -> number direction; number -> name takes the family with the
// largest offset not above the number, so "COM" (offset 0, no Linux device)
// is never chosen there.
inline constexpr Family kFamilies[] = {{"COM", 0}, {"ttyUSB", 1}, {"ttyACM", 101}, {"ttyS", 201}};

// name without directory ("ttyUSB0", "COM3"). kNotFound for another family,
// a number that is not plain decimal (no sign, no leading zero, at most
// three digits) or a result outside 1..255.
inline int fromName(std::string_view name)
{
    for (const Family& family : kFamilies) {
        const std::string_view prefix(family.prefix);
        if (name.substr(0, prefix.size()) != prefix) continue;
        const std::string_view digits = name.substr(prefix.size());
        // "ttyUSB00" is not a name any driver gives; refusing it keeps the
        // mapping one to one.
        if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0')) return kNotFound;
        int n = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') return kNotFound;
            n = n * 10 + (c - '0');
        }
        const int port = n + family.offset;
        return port >= 1 && port <= kMaxPort ? port : kNotFound;
    }
    return kNotFound;
}

// The Linux tty name ("ttyACM0") that port stands for, or "" outside 1..255.
inline std::string linuxName(int port)
{
    if (port < 1 || port > kMaxPort) return std::string();
    const Family* best = nullptr;
    for (const Family& family : kFamilies)
        if (family.offset >= 1 && family.offset <= port && (!best || family.offset > best->offset)) best = &family;
    return best ? std::string(best->prefix) + std::to_string(port - best->offset) : std::string();
}

}  // namespace ttyport
