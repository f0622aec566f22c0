// uvccam's readers of bytes it does not control: the USB descriptors sysfs
// shows for a camera, and the serial receive path fed by a port that hands
// the input over in chunks of sizes the input chooses.
#include "SerialPort.h"
#include "SysIo.h"
#include "UsbDescriptors.h"

#include <errno.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A port whose bytes are the fuzz input: byte 0 sets the host's buffer size,
// byte 1 the largest chunk one read returns; the rest is the line's data.
class FuzzPort : public uvccam::SysIo {
public:
    FuzzPort(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    int open(const char*, int) override { return 3; }
    int close(int) override { return 0; }
    int ioctl(int, unsigned long, void*) override { return 0; }
    void* mmap(size_t, int, int, int, off_t) override { return nullptr; }
    int munmap(void*, size_t) override { return 0; }
    int poll(struct pollfd* fds, nfds_t, int) override
    {
        fds[0].revents = at_ < size_ ? POLLIN : 0;
        return at_ < size_ ? 1 : 0;
    }
    ssize_t read(int, void* buffer, size_t length) override
    {
        if (at_ >= size_) {
            errno = EAGAIN;
            return -1;
        }
        const size_t take = std::min({length, size_ - at_, size_t(chunk_)});
        std::memcpy(buffer, data_ + at_, take);
        at_ += take;
        return ssize_t(take);
    }
    ssize_t write(int, const void*, size_t length) override { return ssize_t(length); }
    int flock(int, int) override { return 0; }
    int tcgetattr(int, struct termios* attributes) override
    {
        std::memset(attributes, 0, sizeof *attributes);
        return 0;
    }
    int tcsetattr(int, int, const struct termios*) override { return 0; }
    // Time stands still: only the input ends a reply.
    int64_t monotonicMs() override { return 0; }
    std::string sysfsRoot() const override { return "/nonexistent"; }
    std::string devRoot() const override { return "/nonexistent"; }

    void setChunk(uint8_t chunk) { chunk_ = chunk ? chunk : 1; }
    void skip(size_t count) { at_ = std::min(size_, at_ + count); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
    uint8_t chunk_ = 1;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uvccam::findExtensionUnitId(data, size, uvccam::kCameraExtensionUnitGuid);

    if (size < 2) return 0;
    FuzzPort port(data, size);
    port.setChunk(data[1]);
    port.skip(2);
    uvccam::SerialPort serial(port);
    if (serial.open("/dev/ttyACM0") != uvccam::SerialPort::OpenResult::Opened) return 0;
    // Heap buffer of exactly the size the host claims, so an overrun shows.
    const int room = data[0] % 64 + 1;
    std::vector<unsigned char> buffer(size_t(room), 0xCC);
    int length = room;
    if (serial.receive(buffer.data(), &length, 300) && (length < 1 || length > room)) __builtin_trap();
    return 0;
}
