#include "SerialPort.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace uvccam {

namespace {

// The modem lines; a pseudo-terminal or an adapter without them answers
// ENOTTY or EINVAL, which is not a failure.
bool setModemLine(SysIo& io, int fd, unsigned long request, int line)
{
    return io.ioctl(fd, request, &line) == 0 || errno == ENOTTY || errno == EINVAL;
}

void discardQueues(SysIo& io, int fd)
{
    io.ioctl(fd, TCFLSH, reinterpret_cast<void*>(static_cast<intptr_t>(TCIOFLUSH)));
}

// The close's wake: raised by a close, lowered by the next open. Failing
// leaves the counter as it was (raised already, or nothing to lower).
void raiseWake(int wakeFd)
{
    const uint64_t one = 1;
    if (wakeFd >= 0 && ::write(wakeFd, &one, sizeof one) < 0) return;
}

void lowerWake(int wakeFd)
{
    uint64_t count = 0;
    if (wakeFd >= 0 && ::read(wakeFd, &count, sizeof count) < 0) return;
}

// Waits up to timeoutMs for events on the port, or for the close's wake.
// False when the wake came (or the wait failed): the caller gives up. Else
// port holds what the port reported (revents 0 after the time limit).
bool waitPort(SysIo& io, int fd, int wakeFd, short events, int timeoutMs, pollfd& port)
{
    pollfd fds[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
    const int ready = io.poll(fds, 2, timeoutMs);
    port = fds[0];
    if (ready < 0 || fds[1].revents) return false;
    if (ready == 0) port.revents = 0;
    return true;
}

}  // namespace

SerialPort::SerialPort(SysIo& io) : io_(io), wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

SerialPort::~SerialPort()
{
    close();
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

int SerialPort::beginUse()
{
    std::lock_guard<std::mutex> hold(stateMutex_);
    if (fd_ < 0 || closing_) return -1;
    ++users_;
    return fd_;
}

void SerialPort::endUse()
{
    std::lock_guard<std::mutex> hold(stateMutex_);
    if (--users_ == 0) idle_.notify_all();
}

void SerialPort::closePort()
{
    std::unique_lock<std::mutex> hold(stateMutex_);
    if (fd_ < 0) return;
    closing_ = true;
    raiseWake(wakeFd_);
    idle_.wait(hold, [this] { return users_ == 0; });
    discardQueues(io_, fd_);
    io_.close(fd_);
    fd_ = -1;
    closing_ = false;
}

SerialPort::OpenResult SerialPort::open(const std::string& path)
{
    std::lock_guard<std::mutex> lifecycle(lifecycleMutex_);
    closePort();
    // The last close's wake is spent; the waits of this port start clear.
    lowerWake(wakeFd_);
    const int fd = io_.open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return OpenResult::OpenFailed;
    // Not shared: a second program on the port would take the camera's
    // replies.
    io_.ioctl(fd, TIOCEXCL, nullptr);
    if (io_.flock(fd, LOCK_EX | LOCK_NB) != 0) {
        io_.close(fd);
        return OpenResult::OpenFailed;
    }
    termios attributes{};
    if (io_.tcgetattr(fd, &attributes) != 0) {
        io_.close(fd);
        return OpenResult::GetAttributesFailed;
    }
    cfmakeraw(&attributes);
    cfsetispeed(&attributes, B115200);
    cfsetospeed(&attributes, B115200);
    attributes.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    attributes.c_cflag |= CS8 | CLOCAL | CREAD;
    attributes.c_iflag &= ~(IXON | IXOFF | IXANY);
    attributes.c_cc[VMIN] = 0;
    attributes.c_cc[VTIME] = 0;
    if (io_.tcsetattr(fd, TCSANOW, &attributes) != 0 || !setModemLine(io_, fd, TIOCMBIS, TIOCM_DTR) ||
        !setModemLine(io_, fd, TIOCMBIC, TIOCM_RTS)) {
        io_.close(fd);
        return OpenResult::SetAttributesFailed;
    }
    discardQueues(io_, fd);
    std::lock_guard<std::mutex> hold(stateMutex_);
    fd_ = fd;
    return OpenResult::Opened;
}

void SerialPort::close()
{
    std::lock_guard<std::mutex> lifecycle(lifecycleMutex_);
    closePort();
}

bool SerialPort::isOpen()
{
    std::lock_guard<std::mutex> hold(stateMutex_);
    return fd_ >= 0;
}

bool SerialPort::send(const unsigned char* buffer, int length, unsigned timeoutMs)
{
    if (!buffer || length <= 0) return false;
    std::lock_guard<std::mutex> one(sendMutex_);
    const int fd = beginUse();
    if (fd < 0) return false;
    const bool sentAll = sendOn(fd, buffer, length, timeoutMs);
    endUse();
    return sentAll;
}

bool SerialPort::sendOn(int fd, const unsigned char* buffer, int length, unsigned timeoutMs)
{
    discardQueues(io_, fd);
    size_t sent = 0;
    unsigned counted = 0;
    do {
        // One try: write while the port takes bytes, until it has taken
        // none for kSendTryMs.
        for (;;) {
            pollfd port{};
            if (!waitPort(io_, fd, wakeFd_, POLLOUT, kSendTryMs, port)) return false;
            if (port.revents == 0) break;
            if (port.revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
            const ssize_t written = io_.write(fd, buffer + sent, size_t(length) - sent);
            if (written < 0) {
                if (errno == EAGAIN) continue;
                return false;
            }
            sent += size_t(written);
            if (sent == size_t(length)) return true;
        }
        counted += kSendTryMs;
    } while (counted < timeoutMs);
    return false;
}

bool SerialPort::receive(unsigned char* buffer, int* length, unsigned timeoutMs)
{
    if (!buffer || !length || *length <= 0) return false;
    std::lock_guard<std::mutex> one(receiveMutex_);
    const int fd = beginUse();
    if (fd < 0) return false;
    const bool received = receiveOn(fd, buffer, length, timeoutMs);
    endUse();
    return received;
}

bool SerialPort::receiveOn(int fd, unsigned char* buffer, int* length, unsigned timeoutMs)
{
    // The command just sent goes out before its reply is awaited; bytes that
    // already came in belong to that reply and stay.
    io_.ioctl(fd, TCSBRK, reinterpret_cast<void*>(intptr_t(1)));
    const size_t room = size_t(*length);
    std::memset(buffer, 0, room);
    unsigned counted = 0;
    do {
        const int64_t tryStart = io_.monotonicMs();
        pollfd port{};
        if (!waitPort(io_, fd, wakeFd_, POLLIN, kReceiveTryMs, port)) return false;
        if (port.revents & POLLIN) {
            ssize_t got = io_.read(fd, buffer, room);
            if (got < 0 && errno != EAGAIN) return false;
            if (got > 0) {
                size_t total = size_t(got);
                // The reply ends when the line is quiet, when the try's
                // kReceiveTryMs are up (a line that keeps talking) or when
                // the port closes; the bytes read are the reply all the same.
                while (total < room) {
                    const int64_t left = kReceiveTryMs - (io_.monotonicMs() - tryStart);
                    if (left <= 0) break;
                    pollfd more{};
                    if (!waitPort(io_, fd, wakeFd_, POLLIN, int(std::min<int64_t>(kByteGapMs, left)), more) ||
                        !(more.revents & POLLIN))
                        break;
                    got = io_.read(fd, buffer + total, room - total);
                    if (got <= 0) break;
                    total += size_t(got);
                }
                *length = int(total);
                return true;
            }
        } else if (port.revents & (POLLERR | POLLHUP | POLLNVAL)) {
            return false;
        }
        counted += kReceiveTryMs;
    } while (counted < timeoutMs);
    return false;
}

}  // namespace uvccam
