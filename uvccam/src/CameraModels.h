// The maker's camera models as USB ids, and the device kind each reports
// (nDeviceKind). One table for discovery, the port check and the udev rule
// (udev/70-uvccam.rules lists the same ids).
#pragma once

#include <cstdint>

namespace uvccam {

struct CameraModel {
    uint16_t vendorId;
    uint16_t productId;
    int kind;
};

// The first, second and third model give kinds 1, 3 and 2.
inline constexpr CameraModel kCameraModels[] = {
    {0x3474, 0x4281, 1},
    {0x3474, 0x4282, 3},
    {0x3474, 0x4283, 2},
};

// The model's kind, or 0 for a device of another model.
inline int cameraKindOf(uint16_t vendorId, uint16_t productId)
{
    for (const CameraModel& model : kCameraModels)
        if (model.vendorId == vendorId && model.productId == productId) return model.kind;
    return 0;
}

}  // namespace uvccam
