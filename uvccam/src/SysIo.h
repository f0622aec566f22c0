// Every system call of the library goes through SysIo, so that tests can put
// a fake sysfs tree, a fake V4L2 device or a pseudo-terminal behind it. The
// functions have the POSIX meanings (-1 and errno on failure).
#pragma once

#include <poll.h>
#include <sys/types.h>
#include <termios.h>

#include <cstdint>
#include <string>

namespace uvccam {

class SysIo {
public:
    virtual ~SysIo() = default;

    virtual int open(const char* path, int flags) = 0;
    virtual int close(int fd) = 0;
    virtual int ioctl(int fd, unsigned long request, void* arg) = 0;
    virtual void* mmap(size_t length, int prot, int flags, int fd, off_t offset) = 0;
    virtual int munmap(void* address, size_t length) = 0;
    // The one place the library waits: every time limit of the library is
    // a poll timeout, so a fake can answer "timed out" at once.
    virtual int poll(struct pollfd* fds, nfds_t count, int timeoutMs) = 0;
    virtual ssize_t read(int fd, void* buffer, size_t length) = 0;
    virtual ssize_t write(int fd, const void* buffer, size_t length) = 0;
    virtual int flock(int fd, int operation) = 0;
    virtual int tcgetattr(int fd, struct termios* attributes) = 0;
    virtual int tcsetattr(int fd, int when, const struct termios* attributes) = 0;
    // A monotonic clock in milliseconds, for time limits that span several
    // waits (a serial read's whole try).
    virtual int64_t monotonicMs() = 0;

    // Root of the sysfs tree ("/sys"); the files below it are read directly.
    virtual std::string sysfsRoot() const = 0;
    // Directory of the device nodes ("/dev").
    virtual std::string devRoot() const = 0;
};

// The real system. One process-wide instance serves the exported functions.
class PosixSysIo : public SysIo {
public:
    int open(const char* path, int flags) override;
    int close(int fd) override;
    int ioctl(int fd, unsigned long request, void* arg) override;
    void* mmap(size_t length, int prot, int flags, int fd, off_t offset) override;
    int munmap(void* address, size_t length) override;
    int poll(struct pollfd* fds, nfds_t count, int timeoutMs) override;
    ssize_t read(int fd, void* buffer, size_t length) override;
    ssize_t write(int fd, const void* buffer, size_t length) override;
    int flock(int fd, int operation) override;
    int tcgetattr(int fd, struct termios* attributes) override;
    int tcsetattr(int fd, int when, const struct termios* attributes) override;
    int64_t monotonicMs() override;
    std::string sysfsRoot() const override { return "/sys"; }
    std::string devRoot() const override { return "/dev"; }
};

}  // namespace uvccam
