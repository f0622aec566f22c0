// One camera: its video (a V4L2 capture node streamed to the listener), its
// serial command port and its controls (video-processing properties and the
// extension unit).
#pragma once

#include "CUSBCameraDeviceListerner.h"
#include "CaptureStream.h"
#include "SerialPort.h"
#include "SysIo.h"
#include "uvccam.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>

namespace uvccam {

class CCameraDS : private CaptureStream::Sink {
public:
    explicit CCameraDS(SysIo& io);
    // Stops the video, closes the port and waits for the release thread.
    // Must not run on the capture thread.
    ~CCameraDS() override;
    CCameraDS(const CCameraDS&) = delete;
    CCameraDS& operator=(const CCameraDS&) = delete;

    // --- video ---
    // Opens the record's video capture node and streams width x height UYVY
    // to the listener. A video already running is stopped and released
    // first. Fails on the capture thread (it cannot wait for itself).
    bool OpenCamera(const USBCamDeviceInfo& record, int reserved, int orientation, int width, int height);
    // Stops the video (the node stays open for the controls). On the capture
    // thread it only asks the thread to end; the buffers go when the next
    // OpenCamera, CloseDevice or the destructor waits for it. 0 without a
    // video.
    bool CloseRealPlay();
    // Attaches a listener (shared with the library's table) or none; waits
    // for a running hand-off.
    void SetListener(std::shared_ptr<IUSBCameraDeviceListerner> listener);
    void CloseCamera();

    // The listener RegisterUSBStreamCallBack made for this camera, kept
    // until it is replaced or the camera goes, attached or not.
    void replaceOwnListener(USBStreamCallBack callback, void* user, int extra);
    // Clears the own listener's callback (it stays) and detaches it.
    void clearOwnListener();
    // Clears the own listener's callback and lets it go (UinitUSBCam).
    void releaseOwnListener();

    // --- serial side ---
    bool OpenDevice(USBCamDeviceInfo* record);
    // Closes the port now and releases the video on a release thread.
    bool CloseDevice();
    bool Send(const void* buffer, int* length, unsigned timeoutMs);
    bool Receive(void* buffer, int* length, unsigned timeoutMs);

    // --- controls (need an OpenCamera) ---
    bool GetPropertyRange(int property, long* min, long* max, long* step, long* defaultValue, long* current);
    bool SetProperty(int property, long value, long flags);
    bool get_Property(int controlId, int* length, void* buffer);
    bool put_Property(int controlId, int length, void* buffer);

private:
    void OnData(unsigned char* frame, int length) override;
    // Stops the video and closes the node. Not on the capture thread.
    void releaseVideo();
    void joinReleaseThread();

    SysIo& io_;
    // The camera lock: the listener, frame size, orientation and id. A frame
    // hand-off runs under it; recursive so that the host callback may call
    // back into its camera.
    std::recursive_mutex lock_;
    int running_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<IUSBCameraDeviceListerner> listener_;  // attached listener, or none
    std::shared_ptr<CUSBCameraDeviceListerner> ownListener_;  // the table's listener of this id
    int camId_ = -1;
    int reserved_ = 0;
    int orientation_ = 0;

    // Serialises building, stopping and releasing the video among the
    // host's threads and the release thread. Never held by the capture
    // thread, so holders may wait for it.
    std::mutex videoMutex_;
    // The open video node: shared by the controls, exclusive to close it.
    std::shared_mutex nodeMutex_;
    int videoFd_ = -1;
    int extensionUnit_ = -1;  // UVC unit id of the camera's extension unit, -1 unknown
    CaptureStream stream_;

    SerialPort serial_;

    std::mutex releaseThreadMutex_;
    std::thread releaseThread_;  // started by CloseDevice, joined by the next one and the destructor
};

}  // namespace uvccam
