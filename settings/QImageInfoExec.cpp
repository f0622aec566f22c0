#include "QImageInfoExec.h"

#include <QMutexLocker>

#include "camsdk.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"

namespace {

constexpr int kReadAttempts = 3;

// A refused action inside a restore; outside one its page tells it.
const char* const kActionFailure = QT_TRANSLATE_NOOP("QImageInfo", "Operate failed");

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

using CameraRead = int (*)(int* value);
using ReadSignal = void (QImageInfoExec::*)(bool bRet, int nValue);

enum class ReadWhen { Always, Gate, Gated };

struct ParamRead {
    CameraRead read;
    const char* name;  // the call's name without "USBSDK_"
    ReadSignal signal;
    ReadWhen when;
};

constexpr int kPrefixLength = int(sizeof "USBSDK_") - 1;

#define CALIDRA_READ_ENTRY(read, signal, when) {&read, #read + kPrefixLength, &QImageInfoExec::signal, ReadWhen::when},
const ParamRead kRefreshReads[] = {CALIDRA_IMAGEINFO_READS(CALIDRA_READ_ENTRY)};
#undef CALIDRA_READ_ENTRY

struct ReadResult {
    bool ok;
    int value;
};

// The value starts at 0 once; the camera leaves it alone when it fails.
// The calls follow each other without a pause. A read that never answered
// keeps its code under name, on this thread, before any other call.
ReadResult readValue(CameraRead read, const char* name, int attempts)
{
    int value = 0;
    bool ok = false;
    for (int attempt = 0; attempt < attempts && !ok; ++attempt) ok = read(&value) != 0;
    if (!ok) sdk().keepRefusal(name);
    return {ok, value};
}

}  // namespace

QImageInfoExec::QImageInfoExec(QObject* parent) : QObject(parent) {}

QImageInfoExec::~QImageInfoExec() = default;

bool QImageInfoExec::tally(bool ok, const char* failure)
{
    if (restoring_) ++restoreWrites_;
    if (ok) return true;
    // The code now, before another call of this thread replaces it.
    emit sendWriteRefusedSignal(QString::fromLatin1(failure), CameraRefusal::lastCode());
    if (restoring_) ++restoreFailures_;
    return false;
}

void QImageInfoExec::readBackAfter(bool ok)
{
    if (!ok && !restoring_) readBack();
}

void QImageInfoExec::refreshDeviceParamSlot()
{
    QMutexLocker locker(&mutex_);
    readBack();
    emit sendgetImageParamRetSignal();
}

void QImageInfoExec::readBack()
{
    int wideDynamic = 0;
    for (const ParamRead& step : kRefreshReads) {
        if (step.when == ReadWhen::Gated && wideDynamic == 0) continue;
        const ReadResult result = readValue(step.read, step.name, kReadAttempts);
        if (step.when == ReadWhen::Gate) wideDynamic = result.value;
        emit(this->*step.signal)(result.ok, result.value);
    }
    if (USBSDK_GetDeviceSupportIsp() != 0) {
        const ReadResult isp = readValue(&USBSDK_GetDeviceIspMode, "GetDeviceIspMode", 1);
        emit sendGetIspModeRetSignal(isp.ok, isp.value);
    }
}

#define CALIDRA_DEFINE_SET(slot, call, failure)           \
    void QImageInfoExec::slot(int nValue)                 \
    {                                                     \
        QMutexLocker locker(&mutex_);                     \
        readBackAfter(tally(call(nValue) != 0, failure)); \
    }
CALIDRA_IMAGEINFO_SETS(CALIDRA_DEFINE_SET)
#undef CALIDRA_DEFINE_SET

void QImageInfoExec::setFFCTimeSlot(int nValue)
{
    QMutexLocker locker(&mutex_);
    tally(USBSDK_SetFFCTime(nValue) != 0, QT_TRANSLATE_NOOP("QImageInfo", "Failed to set FFC time"));
    // What the camera holds, refused or bounded; a read that failed is told
    // as not read, as every read-back after a Set is, and leaves the page
    // as it is.
    const ReadResult held = readValue(&USBSDK_GetFFCTime, "GetFFCTime", 1);
    emit setFFCTimeSignal(held.ok, held.value);
}

void QImageInfoExec::setGainModeSlot(int nValue)
{
    QMutexLocker locker(&mutex_);
    const bool ok = tally(USBSDK_SetGainMode(nValue) != 0, QT_TRANSLATE_NOOP("QImageInfo", "Failed to set gain mode"));
    readBackAfter(ok);
    if (ok || restoring_) return;
    // The refresh does not read the gain mode: the page's buttons get it here.
    const ReadResult held = readValue(&USBSDK_GetGainMode, "GetGainMode", 1);
    emit setGainModeSignal(held.ok, held.value);
}

void QImageInfoExec::setIspModeSlot(int nMode)
{
    QMutexLocker locker(&mutex_);
    const bool bRet = USBSDK_SetDeviceIspMode(nMode) != 0;
    if (!bRet) sdk().keepRefusal("SetDeviceIspMode");
    if (restoring_) {
        tally(bRet, kActionFailure);
    } else if (!bRet) {
        const ReadResult held = readValue(&USBSDK_GetDeviceIspMode, "GetDeviceIspMode", 1);
        emit sendGetIspModeRetSignal(held.ok, held.value);
    }
    emit sendSetIspModeRetSignal(bRet);
}

void QImageInfoExec::setWideDynamicSlot(int nEnable, bool bRestore)
{
    QMutexLocker locker(&mutex_);
    const bool switched =
        tally(USBSDK_SetWideDynamic(nEnable) != 0, QT_TRANSLATE_NOOP("QImageInfo", "Failed to set wide dynamic"));
    readBackAfter(switched);
    if (!switched || nEnable == 0 || bRestore) return;
    const ReadResult local = readValue(&USBSDK_GetLocalContrast, "GetLocalContrast", 1);
    emit setBasicLocalContrastSignal(local.ok, local.value);
    const ReadResult global = readValue(&USBSDK_GetGlobalContrast, "GetGlobalContrast", 1);
    emit setBasicGlobalContrastSignal(global.ok, global.value);
}

#define CALIDRA_DEFINE_ACTION(slot, params, call, signal) \
    void QImageInfoExec::slot params                      \
    {                                                     \
        QMutexLocker locker(&mutex_);                     \
        const bool bRet = static_cast<bool>(call);        \
        if (restoring_) tally(bRet, kActionFailure);      \
        emit signal(bRet);                                \
    }
CALIDRA_IMAGEINFO_ACTIONS(CALIDRA_DEFINE_ACTION)
#undef CALIDRA_DEFINE_ACTION

void QImageInfoExec::beginRestoreSlot()
{
    QMutexLocker locker(&mutex_);
    restoring_ = true;
    restoreFailures_ = 0;
    restoreWrites_ = 0;
}

void QImageInfoExec::endRestoreSlot()
{
    QMutexLocker locker(&mutex_);
    const int failures = restoring_ ? restoreFailures_ : 0;
    const int writes = restoring_ ? restoreWrites_ : 0;
    restoring_ = false;
    restoreFailures_ = 0;
    restoreWrites_ = 0;
    // The pages showed the defaults as they sent them.
    if (failures > 0) readBack();
    emit sendRestoreDefaultRetSignal(failures == 0, failures, writes);
}
