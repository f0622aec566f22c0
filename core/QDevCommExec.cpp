/*
 * Runs camera commands for the pages, one slot per request, and reports each result through a
 * matching signal. Slots reach the camera through the DeviceSdkWrapper singleton and hold mutex_
 * while they talk to it, so requests arriving together take turns. A slot that calls other slots
 * releases mutex_ first, because those slots lock it again. Many slots of a fixed shape are
 * generated from command lists by macros; the rest check arguments, retry, read several fields or
 * build camera records before the call. A refusal that has no camera error is recorded through
 * keepRefusal with no code.
 */
#include "QDevCommExec.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutexLocker>
#include <QThread>

#include <cstdlib>
#include <cstring>

#include "DeviceCommandRecords.h"
#include "DeviceSdkWrapper.h"

namespace {

// Up to 5 open attempts, with a 1000 ms wait after each failure, so a camera that never opens
// holds the lock for about 5 s before the refusal is sent.
constexpr int kOpenAttempts = 5;
constexpr unsigned long kOpenRetryWaitMs = 1000;
constexpr int kAwakeSleepMode = 4;
constexpr int kDeviceNameSize = 256;
// The identity reads are told 32 bytes; the buffer is larger on purpose.
constexpr int kIdentityBufferSize = 256;
constexpr int kPartNumberSize = 32;
// Spot types for the hot-and-cold switch query; getCVBSSpotsSlot asks about both, in this order.
constexpr int kHotSpot = 0;
constexpr int kColdSpot = 1;

// All wrapper calls in this file go through this one shared instance.
DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

// A request turned down with no error of the camera's (it was not asked,
// or answered without one): its page tells it without a code, never with
// the code of an earlier failure of the call.
void noCode(const char* call)
{
    sdk().keepRefusal(call, USBSDK_ERR_NONE);
}

// Text of a fixed camera field: up to its first NUL, never past its end.
QString fieldText(const char* field, size_t size)
{
    // strnlen stops at the buffer size, so a field that fills its whole buffer without a NUL still
    // yields at most that many bytes, for example 32 for a full part number.
    return QString::fromUtf8(field, int(strnlen(field, size)));
}

}  // namespace

QDevCommExec::QDevCommExec(QObject* parent) : QObject(parent) {}

QDevCommExec::~QDevCommExec() = default;

// ---- Slots of one shape ---------------------------------------------------

#define CALIDRA_DEFINE_COMMAND(slot, params, call, signal, results) \
    void QDevCommExec::slot params                                  \
    {                                                               \
        QMutexLocker locker(&mutex_);                               \
        const bool bRet = static_cast<bool>(call);                  \
        emit signal results;                                        \
    }
// Expands each entry of the command list into a slot that holds the lock across one call, turns
// its return into bRet and emits the entry's signal with the entry's results. These slots have no
// retry and no argument check.
CALIDRA_DEVCOMM_COMMANDS(CALIDRA_DEFINE_COMMAND)
#undef CALIDRA_DEFINE_COMMAND

#define CALIDRA_DEFINE_READ_BACK_COMMAND(slot, params, call, signal, readBack) \
    void QDevCommExec::slot params                                             \
    {                                                                          \
        QMutexLocker locker(&mutex_);                                          \
        const bool bRet = static_cast<bool>(call);                             \
        if (!bRet) {                                                           \
            /* The read takes the lock itself. */                              \
            locker.unlock();                                                   \
            readBack();                                                        \
            locker.relock();                                                   \
        }                                                                      \
        emit signal(bRet);                                                     \
    }
CALIDRA_DEVCOMM_READ_BACK_COMMANDS(CALIDRA_DEFINE_READ_BACK_COMMAND)
#undef CALIDRA_DEFINE_READ_BACK_COMMAND

#define CALIDRA_DEFINE_READ(slot, attempts, type, initial, member, signal) \
    void QDevCommExec::slot()                                              \
    {                                                                      \
        QMutexLocker locker(&mutex_);                                      \
        type value = initial;                                              \
        bool bRet = false;                                                 \
        for (int attempt = 0; attempt < (attempts) && !bRet; ++attempt) {  \
            bRet = static_cast<bool>(sdk().member(&value));                \
        }                                                                  \
        emit signal(bRet, value);                                          \
    }
CALIDRA_DEVCOMM_READS(CALIDRA_DEFINE_READ)
#undef CALIDRA_DEFINE_READ

#define CALIDRA_DEFINE_PAIR_READ(slot, attempts, first, second, member, signal) \
    void QDevCommExec::slot()                                                   \
    {                                                                           \
        QMutexLocker locker(&mutex_);                                           \
        first value1 = 0;                                                       \
        second value2 = 0;                                                      \
        bool bRet = false;                                                      \
        for (int attempt = 0; attempt < (attempts) && !bRet; ++attempt) {       \
            bRet = static_cast<bool>(sdk().member(&value1, &value2));           \
        }                                                                       \
        emit signal(bRet, value1, value2);                                      \
    }
CALIDRA_DEVCOMM_PAIR_READS(CALIDRA_DEFINE_PAIR_READ)
#undef CALIDRA_DEFINE_PAIR_READ

// ---- Connection and general state -----------------------------------------

void QDevCommExec::setDevConnectSlot(USBSDK_DeviceInfo stDevInfo)
{
    // Held through the open retries and the wake, so no other locking slot reaches the camera
    // while it is being opened.
    QMutexLocker locker(&mutex_);
    bool opened = false;
    for (int attempt = 0; attempt < kOpenAttempts && !opened; ++attempt) {
        opened = sdk().Open(&stDevInfo);
        // A camera just plugged in may refuse for a while; the wait follows
        // the last failure too.
        if (!opened) QThread::msleep(kOpenRetryWaitMs);
    }
    // The refused step is emitted before the failed connection result.
    if (!opened) {
        emit sendConnectStepRefusedSignal(QStringLiteral("Open"));
        emit sendDevConnectRetSignal(false);
        return;
    }
    // An opened camera is awake; a refused wake is told, the connection goes on.
    if (!sdk().SetSleepMode(kAwakeSleepMode)) emit sendConnectStepRefusedSignal(QStringLiteral("SetSleepMode"));
    locker.unlock();

    // Each of these takes the lock itself.
    getCurrentColorSlot();
    getImageFlipModeSlot();
    // Serial number and software version are only checked for an answer here. The text read is
    // dropped, and a refusal is reported as a connect step.
    readIdentityText(&DeviceSdkWrapper::GetSerialNumber, QStringLiteral("GetSerialNumber"));
    readIdentityText(&DeviceSdkWrapper::GetSoftwareVersion, QStringLiteral("GetSoftwareVersion"));

    // Only this confirmation decides success; the identity reads before it never fail the
    // connection.
    if (sdk().Connect()) {
        emit sendDevConnectRetSignal(true);
        return;
    }
    // Opened but never confirmed: close it, so that neither a half-open
    // camera nor a waiting page is left behind.
    locker.relock();
    // Relocked for the close. A refused close is reported, and the result is false either way.
    if (!sdk().Close()) emit sendConnectStepRefusedSignal(QStringLiteral("Close"));
    emit sendDevConnectRetSignal(false);
}

void QDevCommExec::readIdentityText(bool (DeviceSdkWrapper::*read)(char* buf), const QString& call)
{
    // Locks mutex_ itself, so callers release it first, as setDevConnectSlot does.
    QMutexLocker locker(&mutex_);
    char text[kIdentityBufferSize] = {};
    // The connection goes on without it; the page says it was not read.
    if (!(sdk().*read)(text)) emit sendConnectStepRefusedSignal(call);
}

void QDevCommExec::setRestoreDeviceSlot()
{
    QMutexLocker locker(&mutex_);
    // The reset changes only the camera's working settings: it holds when
    // the save after it succeeds, so both results count.
    const bool reset = sdk().FactoryDefault();
    // The save is tried only after a successful reset. A refused reset gives (false, false); a
    // reset whose save is refused gives (false, true); both done gives (true, false).
    const bool saved = reset && sdk().SaveDevImageParam();
    emit sendRestoreDeviceRetSignal(saved, reset && !saved);
}

void QDevCommExec::setGetDeviceInfoSlot()
{
    QMutexLocker locker(&mutex_);
    DeviceInformation info;

    // Each field is read on its own: one the camera does not answer is told
    // as not read, and the others still show.
    char name[kDeviceNameSize] = {};
    // Read with the buffer's full size, and fieldText bounds the text by that same size.
    if (sdk().GetDeviceName(name, kDeviceNameSize))
        info.qstrDeviceName = fieldText(name, sizeof name);
    else
        info.unread << QStringLiteral("GetDeviceName");
    // A name with this prefix is shown empty, yet the read counts as answered, so it does not
    // appear in unread.
    if (info.qstrDeviceName.startsWith(QLatin1String("Vost"))) info.qstrDeviceName.clear();
    // Not counted in unread: a false answer simply shows as type 0.
    info.nDeviceType = sdk().GetDeviceType() ? 1 : 0;

    int width = 0;
    int height = 0;
    // Shown with the multiplication sign; for example, 640 and 512 give "640×512".
    if (sdk().GetDevResolution(&width, &height))
        info.qstrResolution = QString::number(width) + QChar(0x00D7) + QString::number(height);
    else
        info.unread << QStringLiteral("GetDevResolution");
    char version[kIdentityBufferSize] = {};
    if (sdk().GetSoftwareVersion(version))
        info.qstrSoftwareVersion = fieldText(version, sizeof version);
    else
        info.unread << QStringLiteral("GetSoftwareVersion");
    char serial[kIdentityBufferSize] = {};
    if (sdk().GetSerialNumber(serial))
        info.qstrSerialNumber = fieldText(serial, sizeof serial);
    else
        info.unread << QStringLiteral("GetSerialNumber");
    // Valid only when all four text reads answered; the device type plays no part.
    info.bValid = info.unread.isEmpty() ? 1 : 0;
    emit sendGetDeviceInfoRetSignal(info);
}

void QDevCommExec::getAdvanceDeviceInformationSlot()
{
    QMutexLocker locker(&mutex_);
    DeviceInformation info;
    char part[kPartNumberSize] = {};
    // The materials part number is asked for only when the part number was read. A failure of
    // either makes bRet and bValid false, though a part number read first stays in info.
    bool bRet = sdk().GetPartNumber(part, kPartNumberSize);
    if (bRet) {
        info.qstrPartNumber = fieldText(part, sizeof part);
        char materials[kPartNumberSize] = {};
        bRet = sdk().GetMaterialsPartNumber(materials, kPartNumberSize);
        if (bRet) info.qstrMaterialsPartNumber = fieldText(materials, sizeof materials);
    }
    info.bValid = bRet ? 1 : 0;
    emit sendGetAdvanceDeviceInformationRetSignal(bRet, info);
}

void QDevCommExec::getPartNumberSlot()
{
    QMutexLocker locker(&mutex_);
    char part[kPartNumberSize] = {};
    const bool bRet = sdk().GetPartNumber(part, kPartNumberSize);
    // A part number of the full 32 bytes has no NUL.
    emit sendGetPartNumberRetSignal(bRet, QByteArray(part, int(strnlen(part, sizeof part))));
}

void QDevCommExec::setPartNumberSlot(QByteArray baPartNumber, int nLen)
{
    QMutexLocker locker(&mutex_);
    // A length of 0 or less, or one beyond the array's size, is refused without asking the camera.
    // For example, nLen 12 with an 8-byte array gives false.
    const bool bRet = nLen > 0 && nLen <= baPartNumber.size() && sdk().SetDevicePart(baPartNumber.constData(), nLen);
    emit sendSetPartNumberRetSignal(bRet);
}

// ---- Image display ----------------------------------------------------------

void QDevCommExec::setIsothermFuncSlot(int nColor, USBSDK_IsothermParams stParams)
{
    QMutexLocker locker(&mutex_);
    // The isotherm parameters are sent only after the colour was accepted; either refusal gives
    // false.
    const bool bRet = sdk().SetColor(nColor) && sdk().SetIsothermParams(stParams);
    emit sendSetIsothermStatusRetSignal(bRet);
}

void QDevCommExec::getCVBSSpotsSlot()
{
    QMutexLocker locker(&mutex_);
    // Emits once per spot type, hot then cold, each with its own result and switch state.
    for (const int type : {kHotSpot, kColdSpot}) {
        unsigned char on = 0;
        const bool bRet = sdk().GetHotAndColdPointSwitch(type, &on);
        emit sendGetCVBSSpotsRetSignal(bRet, type, on);
    }
}

void QDevCommExec::setUpdateGlobalInfoSlots(bool bValid, USBSDK_GlobalTemperParam stGlobalParam)
{
    QMutexLocker locker(&mutex_);
    bool bRet = false;
    // With bValid false, no camera call is made and false is emitted.
    if (bValid) {
        // Converts the page's global parameters into the camera's common record before sending it.
        const USBSDK_CommonTemperParam record = DeviceCommandRecords::commonTemperParam(stGlobalParam);
        bRet = sdk().SetCommonTemperParam(&record);
    }
    emit sendUpdateGlobalInfoRetSignal(bRet);
}

// ---- Calibration -------------------------------------------------------------

void QDevCommExec::setSecondCalibrationInitSlot()
{
    QMutexLocker locker(&mutex_);
    emit sendSecCalibraInitRetSignal(sdk().TemperatureCalibrationInit());
}

void QDevCommExec::setSecCalibrationRectSlot()
{
    QMutexLocker locker(&mutex_);
    USBSDK_Rules rules{};
    // Starts zeroed, so count stays 0 unless the call fills in boxes.
    const bool called = sdk().SetTemperatureCalibrationRECT(&rules);
    // Taken without a box: no error of the camera's to tell.
    const bool bRet = called && rules.count != 0;
    if (called && !bRet) noCode("SetTemperatureCalibrationRECT");
    emit sendSetCalibrationRectRetSignal(bRet, rules);
}

void QDevCommExec::setSaveSecCalibrationRectSlot(QVector<PicRuleConfig> liveRules)
{
    QMutexLocker locker(&mutex_);
    USBSDK_Rules rules{};
    // Builds the camera's box set from the live rules. When none can be built, the camera is not
    // asked and the refusal carries no code.
    const bool boxes = DeviceCommandRecords::secondCalibrationRects(liveRules, &rules);
    if (!boxes) noCode("SetSaveTemperatureCalibrationRECT");
    const bool bRet = boxes && sdk().SetSaveTemperatureCalibrationRECT(rules);
    emit sendSaveCalibrationRectRetSignal(bRet);
}

void QDevCommExec::setFullCalibrationCollectConfigSlot(uint nPodEnable, uint nColMode)
{
    QMutexLocker locker(&mutex_);
    // The collect mode is set only after the pod setting was accepted.
    const bool bRet = sdk().SetFullCalibrationPodEnable(nPodEnable) && sdk().SetFullCalibrationCollectMode(nColMode);
    // The page tells one refusal of the pair, with the code of the call
    // that failed.
    if (!bRet) sdk().keepRefusal(kCollectConfigCall);
    emit sendFullCalibrationCollectConfigRetSignal(bRet);
}

void QDevCommExec::setFullCalibrationCalibrateRectSlot(QVector<PicRuleConfig> liveRules)
{
    QMutexLocker locker(&mutex_);
    USBSDK_Rules rules{};
    // Same shape as the second-calibration save: a box set that cannot be built is refused without
    // a code and without a camera call.
    const bool boxes = DeviceCommandRecords::fullCalibrationRects(liveRules, &rules);
    if (!boxes) noCode("SetFullCalibrationRECT");
    const bool bRet = boxes && sdk().SetFullCalibrationRECT(rules);
    emit sendFullCalibrationCalibrateRectRetSignal(bRet);
}

// ---- Non-uniformity, shutterless and bad-pixel correction ---------------------

void QDevCommExec::readSaveRecords(const QVector<int>& gainModes, SaveRecordRead read, SaveRecordSignal signal)
{
    // Runs under the caller's lock and takes none itself. It emits one signal per gain mode, in
    // the list's order.
    for (const int gainMode : gainModes) {
        // Cleared for every record, so a failed read never shows the values
        // of the one before.
        unsigned int time = 0;
        unsigned int count = 0;
        const bool bRet = (sdk().*read)(&time, &count, gainMode);
        emit(this->*signal)(bRet, time, count, gainMode);
    }
}

void QDevCommExec::getNUCBasicParamsSlot()
{
    // Reads the save records under that slot's own lock, then signals that the basic parameters
    // are done; this slot itself holds no lock.
    getNUCSaveTimeAndCountSlot();
    emit sendGetNUCBasicParamsRetSignal();
}

void QDevCommExec::getNUCSaveTimeAndCountSlot()
{
    QMutexLocker locker(&mutex_);
    const bool measuring = sdk().GetDeviceType();
    // Gain mode 0 is always read. For example, a measuring camera with extreme mode but without
    // the low-temperature second gear reads modes 0, 1 and 2.
    QVector<int> gainModes{0};
    if (measuring) gainModes << 1;
    if (measuring && USBSDK_GetDeviceSupportExtremeMode()) gainModes << 2;
    if (USBSDK_GetDeviceSupportLowTempTwoGear()) gainModes << 3;
    readSaveRecords(gainModes, &DeviceSdkWrapper::GetNUCSaveCountAndTime,
                    &QDevCommExec::sendGetNUCSaveTimeAndCountRetSignal);
}

void QDevCommExec::setNUCBlackOperationSlot(int nStep)
{
    QMutexLocker locker(&mutex_);
    int rate = -1;
    // rate starts at -1, and that is what the page gets unless the call writes a rate. Step 1
    // reports no rate and step 2 does; any other step is sent to the camera, but nothing is
    // emitted.
    const bool bRet = sdk().NUCBlackOperator(nStep, &rate);
    if (nStep == 1) emit sendNUCBlackOneOperationSignal(bRet);
    if (nStep == 2) emit sendNUCBlackTwoOperationSignal(bRet, rate);
}

void QDevCommExec::getSFFCBasicParamsSlot()
{
    // Each of these reads takes its own lock. setGetTwoSFFCEnvironmentSlot runs only when two SFFC
    // environments are supported, and the completion signal follows all of them.
    getSFFCEnableSlot();
    getSFFCSaveTimeAndCountSlot();
    if (USBSDK_GetDeviceSupportTwoSFFC()) setGetTwoSFFCEnvironmentSlot();
    emit sendGetSFFCBasicParamsRetSignal();
}

void QDevCommExec::getSFFCSaveTimeAndCountSlot()
{
    QMutexLocker locker(&mutex_);
    const bool twoEnvironments = USBSDK_GetDeviceSupportTwoSFFC();
    const bool measuring = sdk().GetDeviceType();
    // The order follows the checks. A measuring camera with two environments, extreme mode and the
    // low-temperature second gear reads 0, 3, 1, 2, 4, 5, 6; a non-measuring one without the
    // second gear reads 0, 3.
    QVector<int> gainModes{0};
    if (twoEnvironments) gainModes << 3;
    if (measuring) gainModes << 1;
    if (measuring && USBSDK_GetDeviceSupportExtremeMode()) {
        gainModes << 2;
        if (twoEnvironments) gainModes << 4;
    }
    if (USBSDK_GetDeviceSupportLowTempTwoGear()) {
        gainModes << 5;
        if (twoEnvironments) gainModes << 6;
    }
    readSaveRecords(gainModes, &DeviceSdkWrapper::GetSFFCSaveCountAndTime,
                    &QDevCommExec::sendGetSFFCSaveTimeAndCountRetSignal);
}

void QDevCommExec::getAllBadColsSlot()
{
    QMutexLocker locker(&mutex_);
    // Allocated at full capacity, and its size is passed to the camera as the limit.
    QVector<int> cols(kBadColCapacity);
    int count = -1;
    const bool bRet = sdk().GetBadPixelCols(cols.data(), cols.size(), &count);
    // nNum is -1 on failure; otherwise it is the camera's count cut to 0..kBadColCapacity, so the
    // emitted vector never claims more entries than were allocated. For example, a reported -3
    // gives 0.
    const int nNum = bRet ? qBound(0, count, kBadColCapacity) : -1;
    cols.resize(qMax(nNum, 0));
    emit sendGetAllBadColsRetSignal(bRet, nNum, cols);
}

void QDevCommExec::getAllBadPixelsSlot()
{
    QMutexLocker locker(&mutex_);
    QVector<int> rows(kBadPixelCapacity);
    QVector<int> cols(kBadPixelCapacity);
    int count = -1;
    const bool bRet = sdk().GetBadPixels(rows.data(), cols.data(), kBadPixelCapacity, &count);
    // Both vectors are cut to the same length, so rows[i] and cols[i] stay paired. A failure sends
    // two empty vectors with nNum -1.
    const int nNum = bRet ? qBound(0, count, kBadPixelCapacity) : -1;
    rows.resize(qMax(nNum, 0));
    cols.resize(qMax(nNum, 0));
    emit sendGetAllBadPixelsRetSignal(bRet, nNum, rows, cols);
}

void QDevCommExec::setAllBadColsSlot(QVector<int> cols, int nNum)
{
    QMutexLocker locker(&mutex_);
    // The count must fit the vector. For example, nNum 5 with 4 columns is refused without a code,
    // and the camera is not asked.
    const bool counted = nNum >= 0 && nNum <= cols.size();
    if (!counted) noCode("SetBadPixelCols");
    const bool bRet = counted && sdk().SetBadPixelCols(cols.constData(), nNum);
    emit sendSetAllBadColsRetSignal(bRet);
}

void QDevCommExec::setAllBadPixelsSlot(QVector<int> rows, QVector<int> cols, int nNum)
{
    QMutexLocker locker(&mutex_);
    // The count must fit both vectors, so a count past the shorter one is refused before any
    // camera call.
    const bool counted = nNum >= 0 && nNum <= rows.size() && nNum <= cols.size();
    if (!counted) noCode("SetBadPixels");
    const bool bRet = counted && sdk().SetBadPixels(rows.constData(), cols.constData(), nNum);
    emit sendSetAllBadPixelsRetSignal(bRet);
}

// ---- Temperature drift --------------------------------------------------------

void QDevCommExec::getDeltaBTimeAndCountSlot()
{
    QMutexLocker locker(&mutex_);
    // Starts zeroed, so the time and count emitted hold defined values even when the call fails.
    USBSDK_TemperDriftRecord record{};
    const bool bRet = sdk().GetTemperDriftDataAndCounts(&record) != 0;
    emit sendGetDeltaBTimeAndCountSignal(bRet, record.time, record.count);
}

// ---- Radiometric data collection ------------------------------------------------

void QDevCommExec::getNewDataCollectSlot(uint nIndex)
{
    QMutexLocker locker(&mutex_);
    // Room for one page of entries. record.count gives the camera that capacity and is read back
    // as the number of entries filled.
    QVector<USBSDK_DataCollectEntry> entries(USBSDK_DATA_COLLECT_PAGE);
    USBSDK_NewRadiometryDataAutoCollectParam record{};
    record.startIndex = nIndex;
    record.total = 0;
    record.count = USBSDK_DATA_COLLECT_PAGE;
    record.entries = entries.data();
    record.extra = nullptr;
    const bool bRet = sdk().GetNewDataCollect(&record);
    // Nobody reads a second buffer; the camera layer's contract is free().
    std::free(record.extra);

    DataCollectPage page;
    // On failure the default page goes out. On success the entries are cut to the returned count,
    // limited to 0..USBSDK_DATA_COLLECT_PAGE.
    if (bRet) {
        entries.resize(qBound(0, int(record.count), USBSDK_DATA_COLLECT_PAGE));
        page.unStartIndex = nIndex;
        page.unTotal = record.total;
        page.entries = entries;
    }
    emit sendGetNewDataCollectRetSignal(bRet, page);
}

// ---- Protocol debug -------------------------------------------------------------

void QDevCommExec::setSendProDebugCommandSlot(ProDebugCmdInfo stDebugInfo)
{
    QMutexLocker locker(&mutex_);
    // Cleared before the call, so bytes past the reply length stay 0 even though the struct
    // arrived filled from the page.
    std::memset(stDebugInfo.ucReplyData, 0, sizeof stDebugInfo.ucReplyData);
    int status = -1;
    int replyLength = 0;
    QElapsedTimer timer;
    // Times only the camera call, made while holding the lock; nDuration is in whole milliseconds.
    timer.start();
    // A refused command has no module status: -1 tells the page so.
    if (!sdk().SetProDebug(stDebugInfo.ucCommandId, stDebugInfo.ucSendData, stDebugInfo.nSendLength, &status,
                           stDebugInfo.ucReplyData, ProDebugCmdInfo::kDataSize, &replyLength))
        status = -1;
    stDebugInfo.nDuration = int(timer.elapsed());
    // A reply length outside 0..8192 is cut to that range; for example, -1 becomes 0.
    stDebugInfo.nReplyLength = qBound(0, replyLength, int(ProDebugCmdInfo::kDataSize));
    stDebugInfo.nStatus = status;
    emit sendProDebugCommandRetSignal(stDebugInfo);
}
