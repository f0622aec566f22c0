/*
 * Runs one camera's video and serial sides. OpenCamera finds the capture node by the record's
 * unique id, opens it, reads the extension unit id from the USB descriptors, then has stream_
 * prepare and begin with this object as sink. The capture thread then calls OnData, which passes
 * each frame under lock_ to the attached listener. videoMutex_ orders the building and releasing
 * of the video among host threads and the release thread that CloseDevice starts. nodeMutex_ lets
 * the controls share the open node, while a close takes it alone.
 */
#include "CCameraDS.h"

#include "Discovery.h"
#include "Log.h"
#include "TtyPortNumber.h"
#include "UsbDescriptors.h"

#include <errno.h>
#include <fcntl.h>

namespace uvccam {

// All three members share one SysIo; nothing is opened until OpenCamera or OpenDevice.
CCameraDS::CCameraDS(SysIo& io) : io_(io), stream_(io), serial_(io) {}

CCameraDS::~CCameraDS()
{
    // Order: stop the stream, start a release of the video and close the port, drop the listener,
    // then join the release.
    CloseRealPlay();
    CloseDevice();
    CloseCamera();
    // No time limit: the release thread uses this object until it ends.
    joinReleaseThread();
}

// --- video -----------------------------------------------------------------

bool CCameraDS::OpenCamera(const USBCamDeviceInfo& record, int reserved, int orientation, int width, int height)
{
    // Building the video calls releaseVideo, which joins the capture thread; on that thread the
    // join would wait for itself.
    if (stream_.onCaptureThread()) {
        UVCCAM_LOG(log::kError, "OpenCamera called from the frame callback; refused");
        return false;
    }
    // A release that CloseDevice left running would otherwise take the
    // video about to be built (it releases whatever the camera holds when
    // it gets its turn).
    joinReleaseThread();
    std::lock_guard<std::mutex> video(videoMutex_);
    UVCCAM_LOG(log::kInfo, "OpenCamera---> start");
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        // Any non-zero value is stored as 1, so 5 becomes 1.
        reserved_ = reserved != 0 ? 1 : 0;
        orientation_ = orientation;
    }
    // The old stream ends and its buffers go before anything new is mapped.
    releaseVideo();

    bool ok = false;
    // An id of 0 names no camera.
    const std::string videoNode = record.nUniqueId != 0 ? findVideoNode(io_, record.nUniqueId) : std::string();
    // No node gives fd -1, so a camera that is absent and an open that fails take the same failure
    // path.
    const int fd =
        videoNode.empty() ? -1 : io_.open((io_.devRoot() + "/" + videoNode).c_str(), O_RDWR | O_NONBLOCK);
    if (fd < 0) {
        UVCCAM_LOG(log::kError, "InitCapFilters BindFilter Failed !");
    } else {
        int unit = -1;
        // unit stays -1 when no USB camera matches the id, and get_Property and put_Property then
        // refuse.
        if (const std::optional<UsbCamera> usb = findUsbCamera(io_, record.nUniqueId)) {
            const std::vector<uint8_t> descriptors = readUsbDescriptors(*usb);
            unit = findExtensionUnitId(descriptors.data(), descriptors.size(), kCameraExtensionUnitGuid);
        }
        {
            // Exclusive, so a control holding the shared lock never sees a new fd paired with an
            // old unit.
            std::unique_lock<std::shared_mutex> exclusive(nodeMutex_);
            videoFd_ = fd;
            extensionUnit_ = unit;
        }
        {
            // OnData reads the size under lock_ on the capture thread.
            std::lock_guard<std::recursive_mutex> hold(lock_);
            width_ = width;
            height_ = height;
        }
        // The format and the buffers first (the graph's build), then the
        // stream (its run), each with its own lines.
        CaptureStream::Failure failure = stream_.prepare(fd, width, height);
        if (failure == CaptureStream::Failure::None) {
            UVCCAM_LOG(log::kInfo, "BuildPreviewGraph width:%d height:%d \n", width, height);
            UVCCAM_LOG(log::kInfo, "StartRealPlay Enter");
            failure = stream_.begin(this);
        }
        // For StreamOn, begin restores errno after its clean-up, so the logged code is the
        // driver's.
        switch (failure) {
        case CaptureStream::Failure::None:
            UVCCAM_LOG(log::kInfo, "StartRealPlay LEAVE");
            ok = true;
            break;
        case CaptureStream::Failure::GetFormat:
            UVCCAM_LOG(log::kError, "BuildPreviewGraph GetFormat Failed !");
            break;
        case CaptureStream::Failure::SetFormat:
            UVCCAM_LOG(log::kError, "BuildPreviewGraph SetFormat Failed ! width:%d height:%d \n", width, height);
            break;
        case CaptureStream::Failure::Buffers:
            UVCCAM_LOG(log::kError, "BuildPreviewGraph RenderStream Failed !");
            break;
        case CaptureStream::Failure::StreamOn:
            UVCCAM_LOG(log::kError, "StartRealPlay pMediaControl->Run() error :%08x\n", unsigned(errno));
            break;
        }
    }
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        if (ok) {
            // running_ and camId_ change only on success; a failed open keeps the previous camId_.
            running_ = 1;
            camId_ = record.nCamID;
        }
    }
    if (!ok) {
        UVCCAM_LOG(log::kError, "OpenCamera bRet = false");
        // Stops any prepared stream and closes the fd, so the controls see videoFd_ -1 after a
        // failure.
        releaseVideo();
    }
    UVCCAM_LOG(log::kInfo, "OpenCamera---> END");
    return ok;
}

bool CCameraDS::CloseRealPlay()
{
    UVCCAM_LOG(log::kInfo, "CloseRealPlay Enter");
    if (stream_.onCaptureThread()) {
        // From inside the frame callback: the thread cannot wait for itself.
        stream_.requestStop();
    } else {
        std::lock_guard<std::mutex> video(videoMutex_);
        // The fd stays open after the stop, so the controls keep working until releaseVideo closes
        // it.
        if (videoFd_ < 0) return false;
        stream_.finish();
    }
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        running_ = 0;
    }
    UVCCAM_LOG(log::kInfo, "CloseRealPlay Leave");
    return true;
}

void CCameraDS::SetListener(std::shared_ptr<IUSBCameraDeviceListerner> listener)
{
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        // The log shows the incoming listener's address before it replaces the old one.
        UVCCAM_LOG(log::kInfo, "SetListener cameraID=%d, listener=%p\n", camId_, static_cast<void*>(listener.get()));
        listener_ = std::move(listener);
    }
    UVCCAM_LOG(log::kInfo, "SetListener SetListener End");
}

void CCameraDS::replaceOwnListener(USBStreamCallBack callback, void* user, int extra)
{
    // One step under the camera lock, so a hand-off sees the old listener
    // or the new one and two threads cannot leave the camera with a
    // listener that is not its own.
    std::lock_guard<std::recursive_mutex> hold(lock_);
    // lock_ is recursive, so the nested SetListener calls take it again without blocking.
    if (ownListener_) SetListener(nullptr);
    ownListener_ = std::make_shared<CUSBCameraDeviceListerner>();
    ownListener_->SetCB(callback, user, extra);
    SetListener(ownListener_);
}

void CCameraDS::clearOwnListener()
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    // Detaches whatever listener is attached, even one set through SetListener that is not
    // ownListener_.
    if (ownListener_) ownListener_->SetCB(nullptr, nullptr, 0);
    SetListener(nullptr);
}

void CCameraDS::releaseOwnListener()
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (!ownListener_) return;
    ownListener_->SetCB(nullptr, nullptr, 0);
    // A listener attached by other means stays attached.
    if (listener_ == ownListener_) SetListener(nullptr);
    ownListener_.reset();
}

void CCameraDS::OnData(unsigned char* frame, int length)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    // No listener or an empty frame: the frame is dropped without any call.
    if (!listener_ || length <= 0 || !frame) return;
    int width = width_;
    int height = height_;
    // Orientation 1 or 2 only swaps the reported size, so 640x480 is reported as 480x640; the
    // frame's bytes pass unchanged.
    if (orientation_ == 1 || orientation_ == 2) std::swap(width, height);
    // Held here too: the callback may replace the listener it runs in.
    const std::shared_ptr<IUSBCameraDeviceListerner> listener = listener_;
    listener->OnFrame(width, height, frame);
}

void CCameraDS::CloseCamera()
{
    UVCCAM_LOG(log::kInfo, "CloseCamera---> start");
    std::lock_guard<std::recursive_mutex> hold(lock_);
    // The stream is not stopped here; frames that still arrive meet the null listener check in
    // OnData and are dropped.
    listener_.reset();
    running_ = 0;
    width_ = 0;
    height_ = 0;
    camId_ = -1;
}

void CCameraDS::releaseVideo()
{
    // The stream ends and its buffers go while the fd is still open, since STREAMOFF and freeing
    // the buffers need it.
    stream_.finish();
    // Waits for control calls holding the shared lock before the fd is closed.
    std::unique_lock<std::shared_mutex> exclusive(nodeMutex_);
    if (videoFd_ >= 0) io_.close(videoFd_);
    videoFd_ = -1;
    extensionUnit_ = -1;
}

void CCameraDS::joinReleaseThread()
{
    std::lock_guard<std::mutex> hold(releaseThreadMutex_);
    if (releaseThread_.joinable()) releaseThread_.join();
}

// --- serial side -------------------------------------------------------------

bool CCameraDS::OpenDevice(USBCamDeviceInfo* record)
{
    if (!record) return false;
    // Port number 0 names no port.
    if (record->nComPort == 0) {
        UVCCAM_LOG(log::kError, "OpenDevice Get Device = false");
        return false;
    }
    // The check is skipped only when the record asks to skip it and carries no unique id.
    if (!(record->bSkipUsbCheck && record->nUniqueId == 0)) {
        // The port number alone could belong to another device by now: the
        // record's own camera must be present.
        bool listed = false;
        const std::optional<UsbCamera> usb = findUsbCamera(io_, record->nUniqueId, &listed);
        // listed false means the USB devices could not be listed; listed true with no camera means
        // this camera is absent.
        if (!listed) {
            UVCCAM_LOG(log::kError, "OpenDevice SetupDiGetClassDevs = false");
            return false;
        }
        if (!usb) return false;
        // The record gets the kind of the camera that was found.
        record->nDeviceKind = usb->kind;
    }
    const std::string tty = ttyport::linuxName(record->nComPort);
    // A port number with no Linux name is handled as a failed open.
    switch (tty.empty() ? SerialPort::OpenResult::OpenFailed : serial_.open(io_.devRoot() + "/" + tty)) {
    case SerialPort::OpenResult::Opened:
        return true;
    case SerialPort::OpenResult::OpenFailed:
        UVCCAM_LOG(log::kError, "OpenDevice CreateFile = false");
        return false;
    case SerialPort::OpenResult::GetAttributesFailed:
        UVCCAM_LOG(log::kError, "OpenDevice GetCommState = false");
        return false;
    case SerialPort::OpenResult::SetAttributesFailed:
        UVCCAM_LOG(log::kError, "OpenDevice SetCommState = false");
        return false;
    }
    // Reached only with a result outside the four listed cases.
    return false;
}

bool CCameraDS::CloseDevice()
{
    {
        std::lock_guard<std::mutex> hold(releaseThreadMutex_);
        // The earlier release is joined first, so at most one release thread exists at a time.
        if (releaseThread_.joinable()) releaseThread_.join();
        releaseThread_ = std::thread([this] {
            // Taking videoMutex_ makes the release wait for any build or stop in progress;
            // OpenCamera joins this thread before it builds.
            std::lock_guard<std::mutex> video(videoMutex_);
            releaseVideo();
        });
    }
    // The port closes at once, without waiting for the video release.
    serial_.close();
    return true;
}

bool CCameraDS::Send(const void* buffer, int* length, unsigned timeoutMs)
{
    if (!buffer || !length || *length <= 0) return false;
    // *length is passed by value, so Send does not write the caller's length back.
    return serial_.send(static_cast<const unsigned char*>(buffer), *length, timeoutMs);
}

bool CCameraDS::Receive(void* buffer, int* length, unsigned timeoutMs)
{
    if (!buffer || !length || *length <= 0) return false;
    return serial_.receive(static_cast<unsigned char*>(buffer), length, timeoutMs);
}

}  // namespace uvccam
