/*
 * PosixSysIo carries out SysIo's calls with the POSIX functions. open, ioctl, poll, read, write
 * and flock go through retryOnSignal, so a call cut short by a signal is simply made again. close,
 * mmap, munmap and the terminal attribute calls pass straight through. monotonicMs reads the
 * steady clock.
 */
#include "SysIo.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>

namespace uvccam {

namespace {

// A call interrupted by a signal is made again; the library has no use for
// EINTR.
template <typename Call>
auto retryOnSignal(Call call) -> decltype(call())
{
    for (;;) {
        const auto result = call();
        // Only -1 with EINTR repeats; any other result, including -1 with another errno, returns
        // as it is with errno left by the call.
        if (result == -1 && errno == EINTR) continue;
        return result;
    }
}

}  // namespace

int PosixSysIo::open(const char* path, int flags)
{
    // O_CLOEXEC is added to the caller's flags, so a program this process execs does not inherit
    // the descriptor.
    return retryOnSignal([&] { return ::open(path, flags | O_CLOEXEC); });
}

int PosixSysIo::close(int fd) { return ::close(fd); }

int PosixSysIo::ioctl(int fd, unsigned long request, void* arg)
{
    return retryOnSignal([&] { return ::ioctl(fd, request, arg); });
}

void* PosixSysIo::mmap(size_t length, int prot, int flags, int fd, off_t offset)
{
    return ::mmap(nullptr, length, prot, flags, fd, offset);
}

int PosixSysIo::munmap(void* address, size_t length) { return ::munmap(address, length); }

int PosixSysIo::poll(struct pollfd* fds, nfds_t count, int timeoutMs)
{
    return retryOnSignal([&] { return ::poll(fds, count, timeoutMs); });
}

ssize_t PosixSysIo::read(int fd, void* buffer, size_t length)
{
    return retryOnSignal([&] { return ::read(fd, buffer, length); });
}

ssize_t PosixSysIo::write(int fd, const void* buffer, size_t length)
{
    return retryOnSignal([&] { return ::write(fd, buffer, length); });
}

int PosixSysIo::flock(int fd, int operation)
{
    return retryOnSignal([&] { return ::flock(fd, operation); });
}

int PosixSysIo::tcgetattr(int fd, struct termios* attributes) { return ::tcgetattr(fd, attributes); }

int PosixSysIo::tcsetattr(int fd, int when, const struct termios* attributes)
{
    return ::tcsetattr(fd, when, attributes);
}

int64_t PosixSysIo::monotonicMs()
{
    // The steady clock's epoch is unspecified, so only differences of these values mean anything.
    // Such a difference is what receive's time left uses.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace uvccam
