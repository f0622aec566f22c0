#include "CollectDataThread.h"

#include <cstring>

#include "CalibrationCollectRecords.h"
#include "camsdk.h"
#include "core/DeviceSdkWrapper.h"

static_assert(sizeof(USBSDK_FullCalibrationCollectConfig) == calibration::kCollectConfigSize,
              "collect configuration record");
static_assert(sizeof(USBSDK_FullCalibrationCollectTable) == calibration::kCollectTableSize, "collect table record");

namespace {

// The record's bytes as the camera library wrote them; zeros when the read
// failed.
template <typename Record>
QByteArray recordBytes(const Record& record, bool ok)
{
    if (!ok) return QByteArray(int(sizeof record), '\0');
    QByteArray bytes(int(sizeof record), '\0');
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

}  // namespace

CollectDataThread::CollectDataThread(QObject* parent) : QThread(parent) {}

CollectDataThread::~CollectDataThread()
{
    wait();
}

void CollectDataThread::run()
{
    USBSDK_FullCalibrationCollectConfig config;
    std::memset(&config, 0, sizeof config);
    USBSDK_FullCalibrationCollectTable table;
    std::memset(&table, 0, sizeof table);

    Result result;
    // Through the facade, which keeps a failed read's code on this thread
    // for the dialog, which tells it later.
    DeviceSdkWrapper& sdk = DeviceSdkWrapper::getInstance();
    result.configOk = sdk.GetFullCalibrationCollectConfig(&config);
    result.config = recordBytes(config, result.configOk);
    result.tableOk = sdk.GetFullCalibrationCollectTable(&table);
    result.table = recordBytes(table, result.tableOk);
    result_ = result;
}
