// The USB descriptors that sysfs shows for a device (its "descriptors"
// file: the device descriptor, then the configurations), read for the
// camera's UVC extension unit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace uvccam {

// The camera's extension unit, {9A1E7291-6843-4683-6D92-39BC7906EE49}, as its
// 16 bytes appear in a descriptor (the first three groups little-endian).
extern const uint8_t kCameraExtensionUnitGuid[16];

// The unit id of the first extension unit with guid inside a video-control
// interface, or -1. Any bytes are safe: a descriptor that claims more bytes
// than are left, or fewer than two, ends the walk.
int findExtensionUnitId(const uint8_t* data, size_t size, const uint8_t (&guid)[16]);

}  // namespace uvccam
