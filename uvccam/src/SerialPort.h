// The camera's serial command port: a tty in raw 115200 8N1, opened
// exclusively, written and read with poll time limits.
#pragma once

#include "SysIo.h"

#include <mutex>
#include <shared_mutex>
#include <string>

namespace uvccam {

class SerialPort {
public:
    // The step at which open failed.
    enum class OpenResult { Opened, OpenFailed, GetAttributesFailed, SetAttributesFailed };

    // A send try lasts up to this long without progress, a receive try
    // this long without a byte; a receive ends this long after the last byte.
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
    void close();
    bool isOpen();

    // Writes all length bytes, resuming after a partial write from the first
    // unsent byte; tries in kSendTryMs steps while the time counted stays
    // below timeoutMs (always one try). Input and output waiting in the port
    // are discarded first.
    bool send(const unsigned char* buffer, int length, unsigned timeoutMs);
    // Zeroes buffer, then waits in kReceiveTryMs steps (as send) for the first
    // bytes and reads until the line is quiet or buffer is full; *length =
    // bytes read. Output still going out is drained first; input is kept.
    bool receive(unsigned char* buffer, int* length, unsigned timeoutMs);

private:
    SysIo& io_;
    // Exclusive while the port opens or closes, shared by a send and a
    // receive running on two threads.
    std::shared_mutex portMutex_;
    std::mutex sendMutex_;     // one send at a time
    std::mutex receiveMutex_;  // one receive at a time
    int fd_ = -1;
};

}  // namespace uvccam
