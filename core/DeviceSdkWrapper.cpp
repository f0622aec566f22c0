#include "DeviceSdkWrapper.h"

#include <QFile>
#include <QtEndian>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace {
constexpr int kIdentityLength = 32;  // serial number and version fields

// The camera's radiometric block behind the raw values, and where it keeps
// the size of the window it describes: the current layout the raw width and
// height at 824/826, the earlier one (layout 0) the display size at
// 1332/1334. Raw and display frames have one size here.
constexpr size_t kBlockBytes = 1368;
constexpr size_t kCurrentWindowAt = 824;
constexpr size_t kEarlierWindowAt = 1332;

// Writes all of data, through short writes; false with *error set when a
// write fails.
bool writeWhole(int fd, const uint8_t* data, size_t size, int* error)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *error = n < 0 ? errno : ENOSPC;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}
}  // namespace

DeviceSdkWrapper& DeviceSdkWrapper::getInstance()
{
    static DeviceSdkWrapper instance;
    return instance;
}

DeviceSdkWrapper::~DeviceSdkWrapper()
{
    stopFrameDump(kDumpYuv);
    stopFrameDump(kDumpRaw);
}

int DeviceSdkWrapper::refusalCode(const char* call) const
{
    std::lock_guard<std::mutex> lock(refusalLock_);
    const auto it = refusals_.find(call);
    return it == refusals_.end() ? 0 : it->second;
}

void DeviceSdkWrapper::keepRefusal(const char* call)
{
    keepRefusal(call, USBSDK_GetLastError());
}

void DeviceSdkWrapper::keepRefusal(const char* call, int code)
{
    std::lock_guard<std::mutex> lock(refusalLock_);
    refusals_[call] = code;
}

// Keeps the failure of call when ok is false; returns ok.
#define CALIDRA_KEEP(call, ok) ((ok) ? true : (keepRefusal(call), false))

#define CALIDRA_DEFINE_FORWARD(name, params, args)           \
    bool DeviceSdkWrapper::name params                       \
    {                                                        \
        return CALIDRA_KEEP(#name, USBSDK_##name args != 0); \
    }
CALIDRA_SDK_FORWARDS(CALIDRA_DEFINE_FORWARD)
#undef CALIDRA_DEFINE_FORWARD

// A result of 0 is not always a failure: the call's own error says.
#define CALIDRA_DEFINE_INT_FORWARD(name, params, args)      \
    int DeviceSdkWrapper::name params                       \
    {                                                       \
        const int result = USBSDK_##name args;              \
        if (USBSDK_GetCallError() != 0) keepRefusal(#name); \
        return result;                                      \
    }
CALIDRA_SDK_INT_FORWARDS(CALIDRA_DEFINE_INT_FORWARD)
#undef CALIDRA_DEFINE_INT_FORWARD

int DeviceSdkWrapper::GetDevInfoList(USBSDK_DeviceInfo* list, int capacity)
{
    const int count = USBSDK_GetDevInfoList(list, capacity);
    // No camera and a refused listing both count 0: only the call's own
    // error tells them apart.
    if (USBSDK_GetCallError() == 0) return count;
    keepRefusal("GetDevInfoList");
    return -1;
}

bool DeviceSdkWrapper::Open(const USBSDK_DeviceInfo* info)
{
    forgetSerial();
    ++openTries_;
    const bool opened = CALIDRA_KEEP("Open", USBSDK_Open(info) != 0);
    if (opened) sessionOpen_ = true;
    return opened;
}

bool DeviceSdkWrapper::Close()
{
    forgetSerial();
    const bool closed = CALIDRA_KEEP("Close", USBSDK_Close() != 0);
    if (closed) sessionOpen_ = false;
    return closed;
}

void DeviceSdkWrapper::forgetSerial()
{
    std::lock_guard<std::mutex> lock(serialLock_);
    serial_.clear();
}

bool DeviceSdkWrapper::GetSerialNumber(char* buf)
{
    if (!CALIDRA_KEEP("GetSerialNumber", USBSDK_GetSerialNumber(buf, kIdentityLength) != 0)) return false;
    std::lock_guard<std::mutex> lock(serialLock_);
    serial_ = QByteArray(buf, int(strnlen(buf, kIdentityLength)));
    return true;
}

QByteArray DeviceSdkWrapper::connectedSerial() const
{
    std::lock_guard<std::mutex> lock(serialLock_);
    return serial_;
}

bool DeviceSdkWrapper::GetSoftwareVersion(char* buf)
{
    return CALIDRA_KEEP("GetSoftwareVersion", USBSDK_GetSoftwareVersion(buf, kIdentityLength) != 0);
}

bool DeviceSdkWrapper::SetSFFCEnable(int enable)
{
    return CALIDRA_KEEP("SetSFFCEnable", USBSDK_SetSFFCEnable(enable ? 1 : 0) != 0);
}

bool DeviceSdkWrapper::SetDataCollectInterval(int seconds)
{
    return CALIDRA_KEEP("SetDataCollectInterval", USBSDK_SetDataCollectInterval(1, seconds) != 0);
}

bool DeviceSdkWrapper::StopDataCollectInterval()
{
    return CALIDRA_KEEP("StopDataCollectInterval", USBSDK_SetDataCollectInterval(0, 0) != 0);
}

bool DeviceSdkWrapper::SetSleepMode(int mode)
{
    const bool ok = CALIDRA_KEEP("SetSleepMode", USBSDK_SetSleepMode(mode) != 0);
    if (ok) sleeping_.store(mode == 5);
    return ok;
}

bool DeviceSdkWrapper::GetImageFlipMode(int* mode)
{
    // A failed read says nothing of the camera's flip: the cache keeps what
    // the camera held when it was last read or set.
    const bool ok = CALIDRA_KEEP("GetImageFlipMode", USBSDK_GetImageFlipMode(mode) != 0);
    if (ok && mode) flipMode_.store(*mode);
    return ok;
}

bool DeviceSdkWrapper::SetImageFlipMode(int mode)
{
    // Refused, the camera flips as before: the cache keeps its flip until
    // the read-back that follows a refusal (GetImageFlipMode) says more.
    if (!CALIDRA_KEEP("SetImageFlipMode", USBSDK_SetImageFlipMode(mode) != 0)) return false;
    flipMode_.store(mode);
    return true;
}

bool DeviceSdkWrapper::SetPseudoIsotherm(bool enable, short low, short high)
{
    return CALIDRA_KEEP("SetPseudoIsotherm", USBSDK_SetPseudoIsotherm(enable ? 1 : 0, low, high) != 0);
}

void DeviceSdkWrapper::setAutoRecordTime(int enabled, int startHour, int endHour)
{
    std::lock_guard<std::mutex> lock(scheduleLock_);
    autoRecord_[0] = enabled;
    autoRecord_[1] = startHour;
    autoRecord_[2] = endHour;
}

void DeviceSdkWrapper::getAutoRecordTime(int* enabled, int* startHour, int* endHour) const
{
    std::lock_guard<std::mutex> lock(scheduleLock_);
    if (enabled) *enabled = autoRecord_[0];
    if (startHour) *startHour = autoRecord_[1];
    if (endHour) *endHour = autoRecord_[2];
}

DeviceSdkWrapper::DumpChannel* DeviceSdkWrapper::channel(int type)
{
    return type == kDumpYuv ? &yuv_ : type == kDumpRaw ? &raw_ : nullptr;
}

void DeviceSdkWrapper::setFrameDumpEnable(bool available, int type)
{
    if (DumpChannel* c = channel(type)) {
        std::lock_guard<std::mutex> lock(c->lock);
        c->available = available;
    }
}

bool DeviceSdkWrapper::startFrameDump(const QString& path, int frameCount, FrameDumpCallback callback, void* user,
                                      int type)
{
    DumpChannel* c = channel(type);
    if (!c) return false;
    if (USBSDK_Connect() == 0) return false;
    std::lock_guard<std::mutex> lock(c->lock);
    if (!c->available || c->active) return false;
    c->wanted = frameCount;
    c->written = 0;
    c->path = path;
    c->callback = callback;
    c->user = user;
    for (int& n : c->leftOut) n = 0;
    c->error = 0;
    // The file itself, no stream buffer: a frame reaches the file with its
    // write, so the file holds whole frames while the dump waits for the
    // next one, a write that fails says so at once, and a failed frame's
    // part can be cut off through the same descriptor.
    c->fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (c->fd < 0) {
        c->error = errno;
        return false;
    }
    c->wholeBytes = 0;
    c->partial = false;
    c->frameBytes = 0;
    c->sizeChanged = false;
    c->active = true;
    return true;
}

int DeviceSdkWrapper::frameFault(const RealPlayFrame& frame, int type)
{
    const int w = frame.nWidth, h = frame.nHeight;
    if (w <= 0 || h <= 0) return kLeftOutIncomplete;
    const size_t valueBytes = size_t(w) * size_t(h) * 2;
    if (type == kDumpYuv) {
        if (!frame.pYuv) return kLeftOutNoData;
        return frame.nYuvLen < 0 || size_t(frame.nYuvLen) < valueBytes ? kLeftOutIncomplete : kLeftOutReasons;
    }
    if (!frame.pRaw) return kLeftOutNoData;
    if (frame.nRawLen < 0 || size_t(frame.nRawLen) < valueBytes) return kLeftOutIncomplete;
    if (size_t(frame.nRawLen) < valueBytes + kBlockBytes) return kLeftOutNoBlock;
    // A block for another window would measure these values wrongly. Either
    // layout's window fields may hold it: asking the camera which layout it
    // sends is a call that can fail, and the fields of one layout are zero
    // in the other.
    const uint8_t* block = frame.pRaw + valueBytes;
    const auto windowAt = [&](size_t at) {
        return qFromLittleEndian<quint16>(block + at) == w && qFromLittleEndian<quint16>(block + at + 2) == h;
    };
    return windowAt(kCurrentWindowAt) || windowAt(kEarlierWindowAt) ? kLeftOutReasons : kLeftOutWrongBlock;
}

void DeviceSdkWrapper::writeFrameDump(const RealPlayFrame& frame, int type)
{
    DumpChannel* c = channel(type);
    if (!c) return;
    std::lock_guard<std::mutex> lock(c->lock);
    if (!c->active || c->fd < 0 || c->written >= c->wanted) return;
    // A frame that is not whole is left out and counted: the file holds
    // whole frames only, and the dump goes on with the next whole one.
    const int fault = frameFault(frame, type);
    if (fault != kLeftOutReasons) {
        ++c->leftOut[fault];
        if (c->callback) c->callback(c->written, c->wanted, c->user, kDumpFrameLeftOut);
        return;
    }
    const uint8_t* data = type == kDumpYuv ? frame.pYuv : frame.pRaw;
    const size_t valueBytes = size_t(frame.nWidth) * size_t(frame.nHeight) * 2;
    const int32_t length = int32_t(type == kDumpYuv ? valueBytes : valueBytes + kBlockBytes);
    // The camera changed its frame size: frames of two sizes in one file
    // could not be told apart, so the file ends with the last frame of the
    // first size.
    if (c->frameBytes == 0) {
        c->frameBytes = length;
    } else if (length != c->frameBytes) {
        c->sizeChanged = true;
        stopLocked(*c);
        return;
    }
    if (!writeWhole(c->fd, data, size_t(length), &c->error)) {
        // A full disk takes part of a frame: the file keeps the whole ones.
        if (::ftruncate(c->fd, off_t(c->wholeBytes)) != 0) c->partial = true;
        stopLocked(*c);
        return;
    }
    c->wholeBytes += length;
    ++c->written;
    if (c->callback) c->callback(c->written, c->wanted, c->user, kDumpWriting);
    if (c->written == c->wanted) stopLocked(*c);
}

void DeviceSdkWrapper::stopFrameDump(int type)
{
    if (DumpChannel* c = channel(type)) {
        std::lock_guard<std::mutex> lock(c->lock);
        stopLocked(*c);
    }
}

void DeviceSdkWrapper::stopLocked(DumpChannel& c)
{
    if (c.fd >= 0) {
        // Nothing is buffered here; a close that fails all the same leaves
        // the file's end in doubt. No sync: on the frame thread it would
        // hold the video up for as long as the disk takes to catch up, and
        // a full local disk refuses the write itself.
        if (::close(c.fd) != 0) {
            if (c.error == 0) c.error = errno ? errno : EIO;
            c.partial = true;
        }
        c.fd = -1;
        // A dump that wrote no whole frame leaves no file.
        if (c.written == 0 && c.active) ::unlink(QFile::encodeName(c.path).constData());
    }
    if (c.active && c.callback && (c.written != c.wanted || c.partial))
        c.callback(c.written, c.wanted, c.user,
                   c.partial       ? kDumpEndedPartial
                   : c.sizeChanged ? kDumpEndedSizeChanged
                                   : kDumpEndedEarly);
    c.written = 0;
    c.wanted = 0;
    c.active = false;
}

int DeviceSdkWrapper::frameDumpLeftOut(int type, int reason)
{
    DumpChannel* c = channel(type);
    if (!c || reason < 0 || reason >= kLeftOutReasons) return 0;
    std::lock_guard<std::mutex> lock(c->lock);
    return c->leftOut[reason];
}

int DeviceSdkWrapper::frameDumpError(int type)
{
    DumpChannel* c = channel(type);
    if (!c) return 0;
    std::lock_guard<std::mutex> lock(c->lock);
    return c->error;
}
