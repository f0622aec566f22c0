// The library's SysIo for the tests: a fake sysfs tree, fake V4L2 nodes and
// real pseudo-terminals standing in for the cameras' serial ports, with
// seams for the serial waits (a poll that times out at once, a port that
// takes no bytes or a few at a time, failing terminal settings).
#pragma once

#include "FakeSysfs.h"
#include "FakeUvcDevice.h"
#include "SysIo.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace uvccamtest {

class FakeSystem : public uvccam::PosixSysIo {
public:
    FakeSystem();
    ~FakeSystem() override;

    FakeSysfs& sysfs() { return sysfs_; }
    // A V4L2 node "/dev/<node>" with the capabilities QUERYCAP reports.
    FakeUvcDevice& addVideoNode(const std::string& node,
                                uint32_t capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING);
    // A pseudo-terminal as "/dev/<tty>"; returns the camera's end (the master).
    int addSerialPort(const std::string& tty);

    // Serial waits: with instant timeouts a poll that finds nothing ready
    // returns 0 at once instead of waiting its time limit.
    std::atomic<bool> instantTimeouts{true};
    // The port takes no bytes: a poll for writing finds it never ready.
    std::atomic<bool> writeBlocked{false};
    // Most bytes one write takes, one read gives (0: all).
    std::atomic<size_t> maxWriteChunk{0};
    std::atomic<size_t> maxReadChunk{0};
    // With a step, the library's clock is a fake one that each serial poll
    // moves on by this many milliseconds, and a serial poll waits (really)
    // up to 2 s for the port whatever its time limit: what the library does
    // with its time then follows from the polls alone.
    std::atomic<int> clockStepMs{0};
    std::atomic<bool> failTcgetattr{false};
    std::atomic<bool> failTcsetattr{false};

    struct PollCall {
        short events;
        int timeoutMs;
        bool woken = false;  // ended by a second descriptor (the library's wake), not by the port
    };
    // The polls on serial ports since the last call.
    std::vector<PollCall> takeSerialPolls();
    // Waits until count serial polls were made since the last take (false
    // after 10 s: the test fails instead of hanging).
    bool waitForSerialPolls(size_t count);
    // Serial-port descriptors opened and not yet closed.
    size_t openSerialCount();
    // The terminal settings last applied.
    struct termios lastTermios();

    int open(const char* path, int flags) override;
    int close(int fd) override;
    int ioctl(int fd, unsigned long request, void* arg) override;
    void* mmap(size_t length, int prot, int flags, int fd, off_t offset) override;
    int munmap(void* address, size_t length) override;
    int poll(struct pollfd* fds, nfds_t count, int timeoutMs) override;
    ssize_t read(int fd, void* buffer, size_t length) override;
    ssize_t write(int fd, const void* buffer, size_t length) override;
    int64_t monotonicMs() override;
    int tcgetattr(int fd, struct termios* attributes) override;
    int tcsetattr(int fd, int when, const struct termios* attributes) override;
    std::string sysfsRoot() const override { return sysfs_.sysRoot(); }
    std::string devRoot() const override { return sysfs_.devRoot(); }

private:
    FakeUvcDevice* deviceOf(int fd);

    FakeSysfs sysfs_;
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<FakeUvcDevice>> devices_;  // by node name
    std::vector<int> masters_;
    std::set<int> serialFds_;
    std::vector<PollCall> serialPolls_;
    std::condition_variable serialPolled_;
    std::atomic<int64_t> fakeClockMs_{0};
    struct termios lastTermios_ {};
};

}  // namespace uvccamtest
