/*
 * Streams a V4L2 capture node through memory-mapped buffers to a sink. prepare must come first: it
 * sets a UYVY format of the asked size, then maps and queues the buffers. begin then turns
 * streaming on and starts a thread whose run loop waits on the node and on an eventfd. That loop
 * dequeues each frame, hands it through deliver to the sink, and requeues the buffer. requestStop
 * only signals the thread, so it works from any thread; finish signals, joins, and releases
 * everything.
 */
#include "CaptureStream.h"

#include <errno.h>
#include <linux/videodev2.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace uvccam {

namespace {

// Only a request: the driver may grant another count, and prepare maps as many buffers as
// request.count returns.
constexpr unsigned kBufferCount = 4;
constexpr uint32_t kFramesPerSecond = 25;

}  // namespace

CaptureStream::CaptureStream(SysIo& io) : io_(io) {}

// Joins a running capture thread and unmaps the buffers before the object goes.
CaptureStream::~CaptureStream() { finish(); }

CaptureStream::Failure CaptureStream::prepare(int fd, int width, int height)
{
    // Any earlier stream is ended and its buffers released, so prepare always starts from nothing.
    finish();
    // Bad arguments are reported as SetFormat, and fd_ keeps its old value.
    if (fd < 0 || width <= 0 || height <= 0 || width > 16384 || height > 16384) return Failure::SetFormat;
    fd_ = fd;

    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (io_.ioctl(fd_, VIDIOC_G_FMT, &format) != 0) return Failure::GetFormat;
    format.fmt.pix.width = uint32_t(width);
    format.fmt.pix.height = uint32_t(height);
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_UYVY;
    format.fmt.pix.field = V4L2_FIELD_NONE;
    // Zero lets the driver choose its own row stride.
    format.fmt.pix.bytesperline = 0;
    if (io_.ioctl(fd_, VIDIOC_S_FMT, &format) != 0) return Failure::SetFormat;
    // A driver that picks another size or format would hand the host frames
    // of a shape it did not ask for.
    const uint32_t packedRow = uint32_t(width) * 2;
    // For width 640, packedRow is 1280: a stride of 1280 or 1536 is accepted, but 1024 is refused.
    if (format.fmt.pix.width != uint32_t(width) || format.fmt.pix.height != uint32_t(height) ||
        format.fmt.pix.pixelformat != V4L2_PIX_FMT_UYVY ||
        (format.fmt.pix.bytesperline != 0 && format.fmt.pix.bytesperline < packedRow))
        return Failure::SetFormat;
    // A driver that reports stride 0 is taken as giving packed rows.
    stride_ = format.fmt.pix.bytesperline ? format.fmt.pix.bytesperline : packedRow;
    width_ = width;
    height_ = height;

    // 25 frames a second where the driver can; any rate is accepted.
    v4l2_streamparm parm{};
    parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    parm.parm.capture.timeperframe.numerator = 1;
    parm.parm.capture.timeperframe.denominator = kFramesPerSecond;
    // The result is ignored, so a driver without rate control still streams.
    io_.ioctl(fd_, VIDIOC_S_PARM, &parm);

    v4l2_requestbuffers request{};
    request.count = kBufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    // A grant of zero buffers counts as failure, as a failed request does.
    if (io_.ioctl(fd_, VIDIOC_REQBUFS, &request) != 0 || request.count == 0) return Failure::Buffers;
    // The last row needs only its pixels, not a full stride: 640x480 with stride 1536 gives
    // 1536*479+1280 = 737024 bytes.
    const size_t frameSpan = size_t(stride_) * size_t(height - 1) + packedRow;
    for (unsigned i = 0; i < request.count; ++i) {
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = i;
        // releaseBuffers unmaps the buffers already mapped and frees the driver's buffers before
        // returning.
        if (io_.ioctl(fd_, VIDIOC_QUERYBUF, &buffer) != 0 || buffer.length < frameSpan) {
            releaseBuffers();
            return Failure::Buffers;
        }
        void* address = io_.mmap(buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buffer.m.offset);
        if (address == MAP_FAILED) {
            releaseBuffers();
            return Failure::Buffers;
        }
        // Recorded before the QBUF, so a failed QBUF still unmaps this buffer.
        buffers_.push_back({address, buffer.length});
        if (io_.ioctl(fd_, VIDIOC_QBUF, &buffer) != 0) {
            releaseBuffers();
            return Failure::Buffers;
        }
    }
    // Empty when rows are already packed, and deliver uses that to skip the copy; 640x480 with
    // stride 1536 needs 1280*480 = 614400 bytes.
    packed_.assign(stride_ == packedRow ? 0 : size_t(packedRow) * size_t(height), 0);
    return Failure::None;
}

CaptureStream::Failure CaptureStream::begin(Sink* sink)
{
    // Needs a prepare and no running thread; errno is set so the caller's log has a code.
    if (buffers_.empty() || thread_.joinable()) {
        errno = EINVAL;
        return Failure::StreamOn;
    }
    // Non-blocking, so requestStop's write never blocks the caller.
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (wakeFd_ < 0 || io_.ioctl(fd_, VIDIOC_STREAMON, &type) != 0) {
        // The caller logs the driver's reason, not that of the clean-up.
        const int error = errno;
        releaseBuffers();
        errno = error;
        return Failure::StreamOn;
    }
    // Tells releaseBuffers that STREAMOFF is needed.
    streaming_ = true;
    sink_ = sink;
    // Cleared before the thread starts, so a stop asked for an earlier run does not end this one.
    stopRequested_.store(false);
    thread_ = std::thread([this] { run(); });
    return Failure::None;
}

void CaptureStream::requestStop()
{
    // The flag is set before the wake, so the thread sees it when its poll returns.
    stopRequested_.store(true);
    if (wakeFd_ >= 0) {
        const uint64_t one = 1;
        // A full counter already wakes the thread; nothing to do on failure.
        if (::write(wakeFd_, &one, sizeof one) < 0) return;
    }
}

void CaptureStream::finish()
{
    if (thread_.joinable()) {
        requestStop();
        thread_.join();
    }
    // Cleared after the join, so the old thread's id no longer matches any thread.
    captureThreadId_.store(std::thread::id());
    releaseBuffers();
}

void CaptureStream::releaseBuffers()
{
    // Streaming stops before the buffers are unmapped; freeing them then asks the driver for zero
    // buffers.
    if (streaming_) {
        int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        io_.ioctl(fd_, VIDIOC_STREAMOFF, &type);
        streaming_ = false;
    }
    for (const Mapping& mapping : buffers_) io_.munmap(mapping.address, mapping.length);
    if (!buffers_.empty()) {
        buffers_.clear();
        v4l2_requestbuffers none{};
        none.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        none.memory = V4L2_MEMORY_MMAP;
        io_.ioctl(fd_, VIDIOC_REQBUFS, &none);
    }
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
        wakeFd_ = -1;
    }
    // No sink stays set once the buffers are gone.
    sink_ = nullptr;
}

void CaptureStream::run()
{
    // The id is stored by the thread itself, so it is set only once run has started.
    captureThreadId_.store(std::this_thread::get_id());
    while (!stopRequested_.load()) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        // No timeout: only a device event or the wake fd ends the wait.
        const int ready = io_.poll(fds, 2, -1);
        // Any event on the wake fd means requestStop wrote to it.
        if (ready < 0 || stopRequested_.load() || fds[1].revents) break;
        // A device that went away (or stopped streaming) reports an error
        // for ever; waiting on it again would spin.
        if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) break;
        if (!(fds[0].revents & POLLIN)) continue;
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        if (io_.ioctl(fd_, VIDIOC_DQBUF, &buffer) != 0) {
            // On a non-blocking node, EAGAIN means no frame was ready yet; any other error ends
            // the loop.
            if (errno == EAGAIN || errno == EINTR) continue;
            break;
        }
        // Buffers the driver marks as errored, or with an index out of range, are requeued without
        // delivery.
        if (buffer.index < buffers_.size() && !(buffer.flags & V4L2_BUF_FLAG_ERROR))
            deliver(buffer.index, buffer.bytesused);
        // Each buffer goes back to the driver after delivery; a failed requeue ends the thread.
        if (io_.ioctl(fd_, VIDIOC_QBUF, &buffer) != 0) break;
    }
}

void CaptureStream::deliver(unsigned index, uint32_t bytesUsed)
{
    const size_t packedRow = size_t(width_) * 2;
    // The same minimum span that prepare demanded of each buffer.
    const size_t frameSpan = size_t(stride_) * size_t(height_ - 1) + packedRow;
    const Mapping& mapping = buffers_[index];
    // A frame cut short (a lost packet, a device that stopped) is dropped:
    // the host is told the frame's length and reads all of it.
    if (bytesUsed < frameSpan || bytesUsed > mapping.length) return;
    auto* frame = static_cast<unsigned char*>(mapping.address);
    // Padded rows are copied into packed_ one row at a time, dropping each row's padding.
    if (!packed_.empty()) {
        for (int row = 0; row < height_; ++row)
            std::memcpy(packed_.data() + size_t(row) * packedRow, frame + size_t(row) * stride_, packedRow);
        frame = packed_.data();
    }
    // Runs on the capture thread, and the length is always width*height*2, so 640x480 gives
    // 614400.
    sink_->OnData(frame, width_ * height_ * 2);
}

}  // namespace uvccam
