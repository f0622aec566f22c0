/*
 * Walks the raw USB descriptor bytes, one length-prefixed descriptor at a time, to find the unit
 * id of a UVC extension unit with a given GUID inside a video-control interface.
 */
#include "UsbDescriptors.h"

#include <cstring>

namespace uvccam {

const uint8_t kCameraExtensionUnitGuid[16] = {0x91, 0x72, 0x1E, 0x9A, 0x43, 0x68, 0x83, 0x46,
                                              0x6D, 0x92, 0x39, 0xBC, 0x79, 0x06, 0xEE, 0x49};

namespace {

constexpr uint8_t kInterfaceDescriptor = 0x04;
constexpr size_t kInterfaceDescriptorSize = 9;
constexpr uint8_t kVideoClass = 0x0E;
constexpr uint8_t kVideoControlSubclass = 0x01;
constexpr uint8_t kClassSpecificInterface = 0x24;
constexpr uint8_t kExtensionUnitSubtype = 0x06;
// bLength, bDescriptorType, bDescriptorSubtype, bUnitID, guidExtensionCode
constexpr size_t kExtensionUnitGuidOffset = 4;
constexpr size_t kExtensionUnitMinSize = kExtensionUnitGuidOffset + 16;

}  // namespace

int findExtensionUnitId(const uint8_t* data, size_t size, const uint8_t (&guid)[16])
{
    if (!data) return -1;
    bool inVideoControl = false;
    size_t at = 0;
    // at never passes size, because each step adds a length already checked against size - at. The
    // unsigned subtraction therefore cannot wrap, and the length < 2 stop prevents a zero length
    // from looping forever.
    while (size - at >= 2) {
        const size_t length = data[at];
        if (length < 2 || length > size - at) break;
        const uint8_t* d = data + at;
        // Every interface descriptor resets the flag, so units after an interface of another class
        // or subclass are skipped. Bytes 5 and 6 are the interface class and subclass, and byte 3
        // of an extension unit is its unit id.
        if (d[1] == kInterfaceDescriptor && length >= kInterfaceDescriptorSize)
            inVideoControl = d[5] == kVideoClass && d[6] == kVideoControlSubclass;
        else if (inVideoControl && d[1] == kClassSpecificInterface && length >= kExtensionUnitMinSize &&
                 d[2] == kExtensionUnitSubtype && std::memcmp(d + kExtensionUnitGuidOffset, guid, 16) == 0)
            return d[3];
        at += length;
    }
    return -1;
}

}  // namespace uvccam
