// A UVC camera's V4L2 node as the library sees it through SysIo: QUERYCAP,
// G/S_FMT, S_PARM, REQBUFS, QUERYBUF, QBUF/DQBUF, STREAMON/OFF, mmap, the
// controls and UVCIOC_CTRL_QUERY. Its descriptor is an eventfd counting the
// filled buffers, so the library's poll wakes for a frame as on a driver.
// Thread-safe: the capture thread and the test call it at once.
#pragma once

#include <linux/uvcvideo.h>
#include <linux/videodev2.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace uvccamtest {

class FakeUvcDevice {
public:
    explicit FakeUvcDevice(uint32_t capabilities);
    ~FakeUvcDevice();

    // --- as the library's SysIo calls them ---
    int open();  // a new descriptor; the one that asks for buffers streams
    bool owns(int fd);
    void close(int fd);
    int ioctl(int fd, unsigned long request, void* arg);
    void* mmap(size_t length, off_t offset);
    int munmap(void* address, size_t length);

    // --- the test's side ---
    // The size the driver settles on whatever is asked (0: as asked).
    void forceSize(uint32_t width, uint32_t height);
    // Bytes added to each row beyond width * 2.
    void setRowPadding(uint32_t bytes);
    // Fills the next buffer the library queued (fill gets the buffer and its
    // stride) and hands it over with bytesUsed (or the full image when 0).
    // False when the library holds no queued buffer.
    bool pushFrame(const std::function<void(uint8_t* data, uint32_t stride)>& fill, uint32_t bytesUsed = 0,
                   uint32_t flags = 0);
    void setControl(uint32_t id, int32_t min, int32_t max, int32_t step, int32_t def, int32_t current);
    int32_t controlValue(uint32_t id);
    // An extension-unit control of length bytes, zero-filled.
    void addUnitControl(uint8_t unit, uint8_t selector, uint16_t length);
    std::vector<uint8_t> unitControl(uint8_t unit, uint8_t selector);

    struct UnitQuery {
        uint8_t unit, selector, query;
        uint16_t size;
    };
    std::vector<UnitQuery> unitQueries();
    int streamOnCount();
    int mappedCount();
    // Faults a driver refuses (new buffers while old ones are mapped, a
    // buffer unmapped while handed out, a node closed with buffers mapped),
    // counted.
    int misuseCount();
    uint32_t pixelFormat();

private:
    struct Control {
        int32_t min, max, step, def, current;
    };
    static constexpr off_t kOffsetStep = 1 << 24;

    std::mutex mutex_;
    uint32_t capabilities_;
    std::vector<int> fds_;  // open descriptors (eventfds)
    int owner_ = -1;        // the descriptor that holds the buffers
    uint32_t forcedWidth_ = 0, forcedHeight_ = 0, padding_ = 0;
    v4l2_pix_format format_{};
    std::vector<std::vector<uint8_t>> buffers_;
    std::vector<bool> mapped_;
    std::deque<uint32_t> queued_;  // the library's empty buffers
    std::deque<std::pair<uint32_t, std::pair<uint32_t, uint32_t>>> filled_;  // index, (bytesused, flags)
    std::vector<bool> handedOut_;
    bool streaming_ = false;
    int streamOns_ = 0;
    int misuse_ = 0;
    std::map<uint32_t, Control> controls_;
    std::map<std::pair<uint8_t, uint8_t>, std::vector<uint8_t>> unitControls_;
    std::vector<UnitQuery> unitQueries_;
};

}  // namespace uvccamtest
