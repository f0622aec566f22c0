// The camera's serial command port: a tty in raw 115200 8N1, opened
// exclusively, written and read with poll time limits.
#pragma once

#include "SysIo.h"

#include <condition_variable>
#include <mutex>
#include <string>

namespace uvccam {

class SerialPort {
public:
    // The step at which open failed.
    enum class OpenResult { Opened, OpenFailed, GetAttributesFailed, SetAttributesFailed };

    // A send try lasts up to this long without progress, a receive try
    // this long in all; a reply ends this long after its last byte.
    static constexpr int kSendTryMs = 1000;
    static constexpr int kReceiveTryMs = 100;
    static constexpr int kByteGapMs = 10;

    explicit SerialPort(SysIo& io);
    ~SerialPort();  // close()
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Closes a port held, then opens path. A port whose setup fails is closed
    // again.
    OpenResult open(const std::string& path);
    // Ends the waits of a send or receive in progress (they fail), waits for
    // them to return and closes the port; no new one starts meanwhile.
    void close();
    bool isOpen();

    // Writes all length bytes, resuming after a partial write from the first
    // unsent byte; tries in kSendTryMs steps while the time counted stays
    // below timeoutMs (always one try). Input and output waiting in the port
    // are discarded first.
    bool send(const unsigned char* buffer, int length, unsigned timeoutMs);
    // Zeroes buffer, then waits in kReceiveTryMs steps (as send) for the first
    // bytes and reads until the line is quiet, the try's time is up or buffer
    // is full; *length = bytes read. Output still going out is drained first; input is kept.
    bool receive(unsigned char* buffer, int* length, unsigned timeoutMs);

private:
    // The open port for one send or receive, or -1; endUse() after a
    // descriptor was returned.
    int beginUse();
    void endUse();
    // send and receive on the descriptor beginUse() gave.
    bool sendOn(int fd, const unsigned char* buffer, int length, unsigned timeoutMs);
    bool receiveOn(int fd, unsigned char* buffer, int* length, unsigned timeoutMs);
    // close() once lifecycleMutex_ is held.
    void closePort();

    SysIo& io_;
    std::mutex lifecycleMutex_;  // one open or close at a time
    std::mutex sendMutex_;       // one send at a time
    std::mutex receiveMutex_;    // one receive at a time
    // Guards fd_, users_ and closing_; never held while waiting on the port.
    std::mutex stateMutex_;
    std::condition_variable idle_;  // users_ fell to 0
    int fd_ = -1;
    int users_ = 0;         // sends and receives using fd_
    bool closing_ = false;  // a close waits for the users to leave
    // eventfd beside the port in every wait: readable from a close until the
    // next open, so a wait in progress or about to start ends at once.
    int wakeFd_ = -1;
};

}  // namespace uvccam
