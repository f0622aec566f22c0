#include "CameraType.h"

#include <QByteArray>
#include <QSet>

#include <mutex>

#include "DeviceSdkWrapper.h"
#include "camsdk.h"

namespace {

// A failed query answers 0 once for each failure; a camera that measures
// answers 1 to the next.
constexpr int kQueries = 3;

std::mutex& keptLock()
{
    static std::mutex lock;
    return lock;
}

// The serial numbers of the cameras that said they measure.
QSet<QByteArray>& measuringSerials()
{
    static QSet<QByteArray> serials;
    return serials;
}

}  // namespace

bool CameraType::measures()
{
    DeviceSdkWrapper& sdk = DeviceSdkWrapper::getInstance();
    if (!sdk.Connect()) return false;
    // Empty when the camera gave none at its connection: nothing to keep.
    const QByteArray serial = sdk.connectedSerial();
    {
        std::lock_guard<std::mutex> lock(keptLock());
        if (!serial.isEmpty() && measuringSerials().contains(serial)) return true;
    }
    for (int query = 0; query < kQueries; ++query) {
        if (USBSDK_GetDeviceType() == 0) continue;
        if (!serial.isEmpty()) {
            std::lock_guard<std::mutex> lock(keptLock());
            measuringSerials().insert(serial);
        }
        return true;
    }
    return false;
}

bool CameraType::observation()
{
    return DeviceSdkWrapper::getInstance().Connect() && !measures();
}
