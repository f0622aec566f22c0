/*
 * Routes the library's system calls either to the fake V4L2 nodes or to the real POSIX calls, and
 * records what the library does on its serial ports. Each FakeUvcDevice is asked whether it owns a
 * descriptor, so ioctl, mmap and close reach the fake. Everything else goes to PosixSysIo,
 * including the pseudo-terminals opened by path. Serial polls are logged under the mutex and
 * announced on a condition variable, so a test thread can wait for them and then take the list,
 * which empties it. The atomic seams are read on every call, so a test may change them while the
 * library runs.
 */
#include "FakeSystem.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace uvccamtest {

FakeSystem::FakeSystem() = default;

FakeSystem::~FakeSystem()
{
    // Only the pseudo-terminal masters are closed here; the fake nodes' eventfds are closed by
    // each FakeUvcDevice's destructor when devices_ is destroyed.
    for (int fd : masters_) ::close(fd);
}

FakeUvcDevice& FakeSystem::addVideoNode(const std::string& node, uint32_t capabilities)
{
    std::lock_guard<std::mutex> hold(mutex_);
    auto& device = devices_[node];
    // Adding a node under a name already used replaces the device, and destroying the old one
    // closes every descriptor it handed out.
    device = std::make_unique<FakeUvcDevice>(capabilities);
    return *device;
}

int FakeSystem::addSerialPort(const std::string& tty)
{
    // The master stays with the test as the camera's end; the library reaches the slave through
    // the symlink under devRoot(), which open() passes to the real call because no fake node has
    // that name.
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) throw std::runtime_error("no pty");
    // create_symlink throws if the link already exists, so each tty name can be added only once
    // per root.
    std::filesystem::create_symlink(ptsname(master), devRoot() + "/" + tty);
    std::lock_guard<std::mutex> hold(mutex_);
    // Kept only so the destructor can close it.
    masters_.push_back(master);
    return master;
}

std::vector<FakeSystem::PollCall> FakeSystem::takeSerialPolls()
{
    std::lock_guard<std::mutex> hold(mutex_);
    std::vector<PollCall> calls;
    // The swap hands over the recorded polls and leaves the list empty, so a later
    // waitForSerialPolls counts from zero.
    calls.swap(serialPolls_);
    return calls;
}

bool FakeSystem::waitForSerialPolls(size_t count)
{
    std::unique_lock<std::mutex> hold(mutex_);
    // The predicate is checked on each notify from poll() and after spurious wake-ups; false means
    // fewer than count polls arrived within 30 s.
    return serialPolled_.wait_for(hold, std::chrono::seconds(30), [&] { return serialPolls_.size() >= count; });
}

size_t FakeSystem::openSerialCount()
{
    std::lock_guard<std::mutex> hold(mutex_);
    return serialFds_.size();
}

struct termios FakeSystem::lastTermios()
{
    std::lock_guard<std::mutex> hold(mutex_);
    // All fields stay zero until the first tcsetattr that gets past the failTcsetattr seam.
    return lastTermios_;
}

FakeUvcDevice* FakeSystem::deviceOf(int fd)
{
    std::lock_guard<std::mutex> hold(mutex_);
    // Each device takes its own lock while checking; nullptr makes the caller fall through to the
    // real call.
    for (auto& [node, device] : devices_)
        if (device->owns(fd)) return device.get();
    return nullptr;
}

int FakeSystem::open(const char* path, int flags)
{
    const std::string text(path);
    const std::string prefix = devRoot() + "/";
    FakeUvcDevice* device = nullptr;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // Only paths directly under devRoot() are looked up, by the rest of the path: devRoot() +
        // "/video0" finds node "video0".
        if (text.rfind(prefix, 0) == 0) {
            const auto found = devices_.find(text.substr(prefix.size()));
            if (found != devices_.end()) device = found->second.get();
        }
    }
    // Called after mutex_ is released; the device locks its own mutex.
    if (device) return device->open();
    // Any other path opens for real and, when that succeeds, is counted as a serial descriptor.
    const int fd = PosixSysIo::open(path, flags);
    if (fd >= 0) {
        std::lock_guard<std::mutex> hold(mutex_);
        serialFds_.insert(fd);
    }
    return fd;
}

int FakeSystem::close(int fd)
{
    // A close on a fake node always reports success.
    if (FakeUvcDevice* device = deviceOf(fd)) {
        device->close(fd);
        return 0;
    }
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // Erasing a descriptor that is not in the set does nothing, so other real closes pass
        // through unchanged.
        serialFds_.erase(fd);
    }
    return PosixSysIo::close(fd);
}

int FakeSystem::ioctl(int fd, unsigned long request, void* arg)
{
    if (FakeUvcDevice* device = deviceOf(fd)) return device->ioctl(fd, request, arg);
    return PosixSysIo::ioctl(fd, request, arg);
}

void* FakeSystem::mmap(size_t length, int prot, int flags, int fd, off_t offset)
{
    // prot and flags do not reach the fake; it maps by offset and length alone.
    if (FakeUvcDevice* device = deviceOf(fd)) return device->mmap(length, offset);
    return PosixSysIo::mmap(length, prot, flags, fd, offset);
}

int FakeSystem::munmap(void* address, size_t length)
{
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // Each device compares the address with its buffers; the first that knows it ends the
        // search, and a miss everywhere goes to the real munmap.
        for (auto& [node, device] : devices_)
            if (device->munmap(address, length) == 0) return 0;
    }
    return PosixSysIo::munmap(address, length);
}

int FakeSystem::poll(struct pollfd* fds, nfds_t count, int timeoutMs)
{
    // The capture thread's wait (a fake node's eventfd and the library's
    // own) is a real one.
    if (count > 0 && deviceOf(fds[0].fd)) return PosixSysIo::poll(fds, count, timeoutMs);
    // This poll's index in serialPolls_, so its wake can be marked after the unlocked wait.
    size_t call;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        call = serialPolls_.size();
        // Only the first descriptor's events are recorded, because that one is the port.
        serialPolls_.push_back({fds[0].events, timeoutMs});
    }
    // Notified after the lock is released, so waiters can take the mutex at once.
    serialPolled_.notify_all();
    // With writeBlocked, a poll for writing reports a timeout at once without waiting, so the
    // library sees a port that never drains.
    if (writeBlocked && (fds[0].events & POLLOUT)) {
        fds[0].revents = 0;
        return 0;
    }
    const int step = clockStepMs;
    // The fake clock moves before the wait: with a step of 100, three polls put monotonicMs() at
    // 300.
    if (step) fakeClockMs_ += step;
    // Wait used: 2000 ms with a step, 0 with instantTimeouts, otherwise the library's own limit.
    const int ready = PosixSysIo::poll(fds, count, step ? 2000 : instantTimeouts ? 0 : timeoutMs);
    // Events on a second descriptor mean the library's wake ended the wait; the index check skips
    // marking when the list was taken since and is now shorter.
    if (ready > 0 && count > 1 && fds[1].revents) {
        std::lock_guard<std::mutex> hold(mutex_);
        if (call < serialPolls_.size()) serialPolls_[call].woken = true;
    }
    return ready;
}

ssize_t FakeSystem::read(int fd, void* buffer, size_t length)
{
    const size_t chunk = maxReadChunk;
    // With maxReadChunk 3, a request for 10 bytes reads at most 3, so the library must loop; 0
    // passes the length unchanged.
    return PosixSysIo::read(fd, buffer, chunk ? std::min(chunk, length) : length);
}

// The fake clock starts at 0 and moves only in poll().
int64_t FakeSystem::monotonicMs() { return clockStepMs ? fakeClockMs_.load() : PosixSysIo::monotonicMs(); }

ssize_t FakeSystem::write(int fd, const void* buffer, size_t length)
{
    const size_t chunk = maxWriteChunk;
    // Same cap as read(): a maxWriteChunk of 3 makes a 10-byte write take at most 3, leaving the
    // library to send the rest.
    return PosixSysIo::write(fd, buffer, chunk ? std::min(chunk, length) : length);
}

int FakeSystem::tcgetattr(int fd, struct termios* attributes)
{
    if (failTcgetattr) {
        // The -1 comes with an errno, as a failing driver gives.
        errno = EIO;
        return -1;
    }
    return PosixSysIo::tcgetattr(fd, attributes);
}

int FakeSystem::tcsetattr(int fd, int when, const struct termios* attributes)
{
    if (failTcsetattr) {
        errno = EIO;
        return -1;
    }
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // Recorded before the real call, so it holds the settings asked for even if the
        // pseudo-terminal then refuses them.
        lastTermios_ = *attributes;
    }
    return PosixSysIo::tcsetattr(fd, when, attributes);
}

}  // namespace uvccamtest
