/*
 * Simulates a UVC camera's V4L2 node in memory for the library's capture code. Each open hands out
 * an eventfd in semaphore mode, and the descriptor that asks for buffers with REQBUFS becomes the
 * owner. Buffers then move from queued_ (QBUF) through pushFrame, which fills the oldest and adds
 * one to the owner's eventfd, into filled_, which DQBUF drains one count at a time. mmap returns
 * pointers into the buffers' own storage, found by the offsets QUERYBUF hands out. Every public
 * method takes the one mutex, and misuse_ counts buffer handling outside these rules.
 */
#include "FakeUvcDevice.h"

#include <errno.h>
#include <linux/usb/video.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace uvccamtest {

FakeUvcDevice::FakeUvcDevice(uint32_t capabilities) : capabilities_(capabilities) {}

FakeUvcDevice::~FakeUvcDevice()
{
    // Descriptors still open when the device is destroyed are closed here.
    for (int fd : fds_) ::close(fd);
}

int FakeUvcDevice::open()
{
    std::lock_guard<std::mutex> hold(mutex_);
    // EFD_SEMAPHORE makes each 8-byte read take one from the counter, so one read matches one
    // filled buffer; nonblocking, so a read on an empty counter fails with EAGAIN instead of
    // waiting.
    const int fd = eventfd(0, EFD_SEMAPHORE | EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd >= 0) fds_.push_back(fd);
    return fd;
}

bool FakeUvcDevice::owns(int fd)
{
    std::lock_guard<std::mutex> hold(mutex_);
    // A negative fd never matches, so a failed open's -1 is never taken for a fake descriptor.
    return fd >= 0 && std::find(fds_.begin(), fds_.end(), fd) != fds_.end();
}

void FakeUvcDevice::close(int fd)
{
    std::lock_guard<std::mutex> hold(mutex_);
    const auto found = std::find(fds_.begin(), fds_.end(), fd);
    if (found == fds_.end()) return;
    fds_.erase(found);
    ::close(fd);
    // Closing a descriptor other than the owner leaves the buffers and streaming state alone.
    if (fd != owner_) return;
    owner_ = -1;
    // Each buffer still mapped at the owner's close counts one misuse.
    for (bool m : mapped_)
        if (m) ++misuse_;
    streaming_ = false;
    buffers_.clear();
    mapped_.clear();
    handedOut_.clear();
    queued_.clear();
    filled_.clear();
}

int FakeUvcDevice::ioctl(int fd, unsigned long request, void* arg)
{
    std::lock_guard<std::mutex> hold(mutex_);
    const auto fail = [](int error) {
        errno = error;
        return -1;
    };
    switch (request) {
    case VIDIOC_QUERYCAP: {
        auto* caps = static_cast<v4l2_capability*>(arg);
        std::memset(caps, 0, sizeof *caps);
        std::strcpy(reinterpret_cast<char*>(caps->driver), "uvcvideo");
        // V4L2_CAP_DEVICE_CAPS marks device_caps as filled in.
        caps->capabilities = capabilities_ | V4L2_CAP_DEVICE_CAPS;
        caps->device_caps = capabilities_;
        return 0;
    }
    case VIDIOC_G_FMT:
        // Returns what the last S_FMT settled on, or all zeros before any S_FMT.
        static_cast<v4l2_format*>(arg)->fmt.pix = format_;
        return 0;
    case VIDIOC_S_FMT: {
        // Format changes are refused while buffers exist; REQBUFS with count 0 frees them.
        if (!buffers_.empty()) return fail(EBUSY);
        v4l2_pix_format& pix = static_cast<v4l2_format*>(arg)->fmt.pix;
        // A forced size replaces whatever was asked, and the caller reads it back from the same
        // struct.
        if (forcedWidth_) {
            pix.width = forcedWidth_;
            pix.height = forcedHeight_;
        }
        pix.pixelformat = V4L2_PIX_FMT_UYVY;
        // UYVY takes two bytes per pixel: width 8, height 4 and padding 4 give 20 bytes per line
        // and 80 per image.
        pix.bytesperline = pix.width * 2 + padding_;
        pix.sizeimage = pix.bytesperline * pix.height;
        format_ = pix;
        return 0;
    }
    case VIDIOC_S_PARM:
        return 0;
    case VIDIOC_REQBUFS: {
        auto* request = static_cast<v4l2_requestbuffers*>(arg);
        // Asking for buffers while any is mapped counts one misuse and fails before anything
        // changes.
        for (bool m : mapped_)
            if (m) {
                ++misuse_;
                return fail(EBUSY);
            }
        if (streaming_) return fail(EBUSY);
        // Another descriptor can allocate only after the owner has released its buffers.
        if (owner_ >= 0 && owner_ != fd && !buffers_.empty()) return fail(EBUSY);
        // A count of 0 frees the buffers and leaves the device without an owner.
        owner_ = request->count ? fd : -1;
        // Each buffer takes the current sizeimage, so S_FMT has to come first.
        buffers_.assign(request->count, std::vector<uint8_t>(format_.sizeimage));
        mapped_.assign(request->count, false);
        handedOut_.assign(request->count, false);
        queued_.clear();
        filled_.clear();
        return 0;
    }
    case VIDIOC_QUERYBUF: {
        auto* buffer = static_cast<v4l2_buffer*>(arg);
        if (buffer->index >= buffers_.size()) return fail(EINVAL);
        buffer->length = uint32_t(buffers_[buffer->index].size());
        // Offsets are index × 2^24: buffer 2 gets 33554432, which mmap divides back to 2.
        buffer->m.offset = uint32_t(buffer->index * kOffsetStep);
        return 0;
    }
    case VIDIOC_QBUF: {
        auto* buffer = static_cast<v4l2_buffer*>(arg);
        if (buffer->index >= buffers_.size()) return fail(EINVAL);
        // Queuing takes the buffer out of the library's hands again.
        handedOut_[buffer->index] = false;
        queued_.push_back(buffer->index);
        return 0;
    }
    case VIDIOC_DQBUF: {
        // EAGAIN, as a nonblocking driver gives when no frame is ready.
        if (filled_.empty()) return fail(EAGAIN);
        auto* buffer = static_cast<v4l2_buffer*>(arg);
        const auto [index, usedAndFlags] = filled_.front();
        filled_.pop_front();
        uint64_t one;
        // Each dequeue takes one count from the owner's eventfd, so the poll stops waking once
        // filled_ is empty.
        if (::read(owner_, &one, sizeof one) != sizeof one) return fail(EIO);
        buffer->index = index;
        buffer->bytesused = usedAndFlags.first;
        buffer->flags = usedAndFlags.second;
        buffer->length = uint32_t(buffers_[index].size());
        // Stays marked until requeued, so unmapping it meanwhile counts a misuse.
        handedOut_[index] = true;
        return 0;
    }
    case VIDIOC_STREAMON:
        streaming_ = true;
        ++streamOns_;
        return 0;
    case VIDIOC_STREAMOFF:
        streaming_ = false;
        // Stopping gives every buffer back from the library and drops the queued and filled ones.
        for (uint32_t i = 0; i < handedOut_.size(); ++i) handedOut_[i] = false;
        queued_.clear();
        filled_.clear();
        // Reads the owner's eventfd until a read fails, so no left-over count wakes a later poll.
        for (uint64_t count; owner_ >= 0 && ::read(owner_, &count, sizeof count) == sizeof count;) {
        }
        return 0;
    case VIDIOC_QUERYCTRL: {
        auto* query = static_cast<v4l2_queryctrl*>(arg);
        // Only controls added through setControl exist; any other id gives EINVAL.
        const auto found = controls_.find(query->id);
        if (found == controls_.end()) return fail(EINVAL);
        query->minimum = found->second.min;
        query->maximum = found->second.max;
        query->step = found->second.step;
        query->default_value = found->second.def;
        return 0;
    }
    case VIDIOC_G_CTRL:
    case VIDIOC_S_CTRL: {
        auto* control = static_cast<v4l2_control*>(arg);
        const auto found = controls_.find(control->id);
        if (found == controls_.end()) return fail(EINVAL);
        // S_CTRL stores the value as given.
        if (request == VIDIOC_G_CTRL)
            control->value = found->second.current;
        else
            found->second.current = control->value;
        return 0;
    }
    case UVCIOC_CTRL_QUERY: {
        auto* query = static_cast<uvc_xu_control_query*>(arg);
        // Every query is recorded before the look-up, so queries for unknown controls also show in
        // unitQueries().
        unitQueries_.push_back({query->unit, query->selector, query->query, query->size});
        const auto found = unitControls_.find({query->unit, query->selector});
        // ENOENT for a unit/selector pair never added with addUnitControl.
        if (found == unitControls_.end()) return fail(ENOENT);
        std::vector<uint8_t>& value = found->second;
        switch (query->query) {
        case UVC_GET_LEN:
            if (query->size != 2) return fail(EINVAL);
            // The length goes out little-endian in two bytes: 5 gives {5, 0}, 300 gives {44, 1}.
            query->data[0] = uint8_t(value.size());
            query->data[1] = uint8_t(value.size() >> 8);
            return 0;
        case UVC_GET_CUR:
        case UVC_SET_CUR:
            // uvcvideo wants the control's exact length.
            if (query->size != value.size()) return fail(EINVAL);
            if (query->query == UVC_GET_CUR)
                std::memcpy(query->data, value.data(), value.size());
            else
                std::memcpy(value.data(), query->data, value.size());
            return 0;
        default:
            return fail(EINVAL);
        }
    }
    default:
        // Any other request gives ENOTTY.
        return fail(ENOTTY);
    }
}

void* FakeUvcDevice::mmap(size_t length, off_t offset)
{
    std::lock_guard<std::mutex> hold(mutex_);
    const size_t index = size_t(offset / kOffsetStep);
    // The offset must be an exact multiple of the step and the length the buffer's full size;
    // anything else fails with EINVAL and MAP_FAILED.
    if (offset % kOffsetStep != 0 || index >= buffers_.size() || length != buffers_[index].size()) {
        errno = EINVAL;
        return MAP_FAILED;
    }
    mapped_[index] = true;
    // The library gets the vector's own storage, which stays put until REQBUFS reassigns it or the
    // owner closes.
    return buffers_[index].data();
}

int FakeUvcDevice::munmap(void* address, size_t)
{
    std::lock_guard<std::mutex> hold(mutex_);
    for (size_t i = 0; i < buffers_.size(); ++i) {
        // Matched by address alone; the length is ignored.
        if (buffers_[i].data() != address) continue;
        if (handedOut_[i]) ++misuse_;
        mapped_[i] = false;
        return 0;
    }
    errno = EINVAL;
    return -1;
}

void FakeUvcDevice::forceSize(uint32_t width, uint32_t height)
{
    std::lock_guard<std::mutex> hold(mutex_);
    forcedWidth_ = width;
    forcedHeight_ = height;
}

void FakeUvcDevice::setRowPadding(uint32_t bytes)
{
    std::lock_guard<std::mutex> hold(mutex_);
    padding_ = bytes;
}

bool FakeUvcDevice::pushFrame(const std::function<void(uint8_t*, uint32_t)>& fill, uint32_t bytesUsed,
                              uint32_t flags)
{
    std::lock_guard<std::mutex> hold(mutex_);
    // No frame without streaming, an owner and a queued buffer; the caller gets false and nothing
    // changes.
    if (!streaming_ || queued_.empty() || owner_ < 0) return false;
    const uint32_t index = queued_.front();
    queued_.pop_front();
    // fill gets bytesperline as its stride, so any row padding is included.
    fill(buffers_[index].data(), format_.bytesperline);
    // A bytesUsed of 0 reports the whole image, for example 64 for an 8×4 UYVY frame.
    filled_.push_back({index, {bytesUsed ? bytesUsed : format_.sizeimage, flags}});
    const uint64_t one = 1;
    // One count per frame on the owner's eventfd wakes the library's poll.
    return ::write(owner_, &one, sizeof one) == sizeof one;
}

void FakeUvcDevice::setControl(uint32_t id, int32_t min, int32_t max, int32_t step, int32_t def, int32_t current)
{
    std::lock_guard<std::mutex> hold(mutex_);
    controls_[id] = {min, max, step, def, current};
}

int32_t FakeUvcDevice::controlValue(uint32_t id)
{
    std::lock_guard<std::mutex> hold(mutex_);
    // -1 for a control that was never set up.
    return controls_.count(id) ? controls_[id].current : -1;
}

void FakeUvcDevice::addUnitControl(uint8_t unit, uint8_t selector, uint16_t length)
{
    std::lock_guard<std::mutex> hold(mutex_);
    unitControls_[{unit, selector}] = std::vector<uint8_t>(length);
}

std::vector<uint8_t> FakeUvcDevice::unitControl(uint8_t unit, uint8_t selector)
{
    std::lock_guard<std::mutex> hold(mutex_);
    // operator[] adds an empty entry for an unknown pair, so the result is then an empty vector.
    return unitControls_[{unit, selector}];
}

std::vector<FakeUvcDevice::UnitQuery> FakeUvcDevice::unitQueries()
{
    std::lock_guard<std::mutex> hold(mutex_);
    return unitQueries_;
}

int FakeUvcDevice::streamOnCount()
{
    std::lock_guard<std::mutex> hold(mutex_);
    return streamOns_;
}

int FakeUvcDevice::mappedCount()
{
    std::lock_guard<std::mutex> hold(mutex_);
    int count = 0;
    for (bool m : mapped_) count += m;
    return count;
}

int FakeUvcDevice::misuseCount()
{
    std::lock_guard<std::mutex> hold(mutex_);
    return misuse_;
}

uint32_t FakeUvcDevice::pixelFormat()
{
    std::lock_guard<std::mutex> hold(mutex_);
    return format_.pixelformat;
}

}  // namespace uvccamtest
