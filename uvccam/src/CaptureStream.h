// V4L2 memory-mapped streaming of UYVY frames from an open video node, on a
// capture thread of its own.
#pragma once

#include "SysIo.h"

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace uvccam {

class CaptureStream {
public:
    // Receives every complete frame on the capture thread: packed rows of
    // width * 2 bytes, valid during the call only.
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void OnData(unsigned char* frame, int length) = 0;
    };

    // Why start failed.
    enum class Failure { None, GetFormat, SetFormat, Buffers, StreamOn };

    explicit CaptureStream(SysIo& io);
    ~CaptureStream();  // finish()
    CaptureStream(const CaptureStream&) = delete;
    CaptureStream& operator=(const CaptureStream&) = delete;

    // Sets UYVY at width x height (the driver must keep that size) and maps
    // 4 buffers. fd stays the caller's. A stream still held is finished
    // first.
    Failure prepare(int fd, int width, int height);
    // Streams the prepared buffers to sink on a capture thread of its own;
    // sink must outlive the stream. StreamOn without prepared buffers or
    // when the driver will not stream (errno tells why).
    Failure begin(Sink* sink);
    // Asks the capture thread to end; safe on any thread, the capture thread
    // included (it ends once the current frame's call returns).
    void requestStop();
    // Ends the capture thread and waits for it, stops streaming and unmaps
    // the buffers. Must not run on the capture thread. Harmless when idle.
    void finish();
    // Whether a capture thread was started and not finished.
    bool active() const { return thread_.joinable(); }
    bool onCaptureThread() const { return captureThreadId_.load() == std::this_thread::get_id(); }

private:
    struct Mapping {
        void* address = nullptr;
        size_t length = 0;
    };

    void run();
    void deliver(unsigned index, uint32_t bytesUsed);
    void releaseBuffers();

    SysIo& io_;
    int fd_ = -1;        // the caller's video node, not closed here
    int wakeFd_ = -1;    // eventfd that ends the capture thread's poll
    Sink* sink_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    uint32_t stride_ = 0;  // bytes per row as the driver fills them
    std::vector<Mapping> buffers_;       // mapped by start, unmapped by finish after the join
    std::vector<unsigned char> packed_;  // rows repacked when stride_ > width_ * 2; sized once by start
    bool streaming_ = false;
    std::atomic<bool> stopRequested_{false};
    std::atomic<std::thread::id> captureThreadId_{};
    std::thread thread_;
};

}  // namespace uvccam
