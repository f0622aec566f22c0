#include "SerialPort.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>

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

}  // namespace

SerialPort::SerialPort(SysIo& io) : io_(io) {}

SerialPort::~SerialPort() { close(); }

SerialPort::OpenResult SerialPort::open(const std::string& path)
{
    std::unique_lock<std::shared_mutex> hold(portMutex_);
    if (fd_ >= 0) {
        discardQueues(io_, fd_);
        io_.close(fd_);
        fd_ = -1;
    }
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
    fd_ = fd;
    return OpenResult::Opened;
}

void SerialPort::close()
{
    std::unique_lock<std::shared_mutex> hold(portMutex_);
    if (fd_ < 0) return;
    discardQueues(io_, fd_);
    io_.close(fd_);
    fd_ = -1;
}

bool SerialPort::isOpen()
{
    std::shared_lock<std::shared_mutex> hold(portMutex_);
    return fd_ >= 0;
}

bool SerialPort::send(const unsigned char* buffer, int length, unsigned timeoutMs)
{
    if (!buffer || length <= 0) return false;
    std::lock_guard<std::mutex> one(sendMutex_);
    std::shared_lock<std::shared_mutex> hold(portMutex_);
    if (fd_ < 0) return false;
    discardQueues(io_, fd_);
    size_t sent = 0;
    unsigned counted = 0;
    do {
        // One try: write while the port takes bytes, until it has taken
        // none for kSendTryMs.
        for (;;) {
            pollfd port{fd_, POLLOUT, 0};
            const int ready = io_.poll(&port, 1, kSendTryMs);
            if (ready < 0) return false;
            if (ready == 0) break;
            if (port.revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
            const ssize_t written = io_.write(fd_, buffer + sent, size_t(length) - sent);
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
    std::shared_lock<std::shared_mutex> hold(portMutex_);
    if (fd_ < 0) return false;
    // The command just sent goes out before its reply is awaited; bytes that
    // already came in belong to that reply and stay.
    io_.ioctl(fd_, TCSBRK, reinterpret_cast<void*>(intptr_t(1)));
    const size_t room = size_t(*length);
    std::memset(buffer, 0, room);
    unsigned counted = 0;
    do {
        pollfd port{fd_, POLLIN, 0};
        const int ready = io_.poll(&port, 1, kReceiveTryMs);
        if (ready < 0) return false;
        if (ready > 0 && (port.revents & POLLIN)) {
            ssize_t got = io_.read(fd_, buffer, room);
            if (got < 0 && errno != EAGAIN) return false;
            if (got > 0) {
                size_t total = size_t(got);
                while (total < room) {
                    pollfd more{fd_, POLLIN, 0};
                    if (io_.poll(&more, 1, kByteGapMs) <= 0 || !(more.revents & POLLIN)) break;
                    got = io_.read(fd_, buffer + total, room - total);
                    if (got <= 0) break;
                    total += size_t(got);
                }
                *length = int(total);
                return true;
            }
        } else if (ready > 0 && (port.revents & (POLLERR | POLLHUP | POLLNVAL))) {
            return false;
        }
        counted += kReceiveTryMs;
    } while (counted < timeoutMs);
    return false;
}

}  // namespace uvccam
