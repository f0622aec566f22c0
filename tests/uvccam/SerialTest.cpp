// The serial command port through OpenUSBCam, SendDeviceData and
// RecvDeviceData, against a pseudo-terminal as the camera's end.
#include "CameraRig.h"
#include "KvLogCapture.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

namespace uvccamtest {
namespace {

// Reads count bytes from the camera's end (waits for them up to 10 s).
std::vector<uint8_t> readFromCamera(int master, size_t count)
{
    // Collects bytes until count have arrived. A poll that finds nothing within 10 s or fails, or
    // a read that returns 0 or -1, ends the loop early, so a short vector reaches the caller's
    // equality check instead of the test hanging.
    std::vector<uint8_t> bytes;
    while (bytes.size() < count) {
        // Rebuilt on every pass, with revents zeroed, because poll writes its result into the
        // struct.
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0) break;
        // Reads up to 256 bytes at a time, so if more than count bytes are waiting the returned
        // vector can hold more than count.
        uint8_t chunk[256];
        const ssize_t got = ::read(master, chunk, sizeof chunk);
        if (got <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

// Each test starts with one camera added to the rig and opened through the library. Log lines and
// serial poll records left by that setup are drained, so every check below sees only what its own
// test caused.
class SerialTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        camera_ = rig_.addCamera("1-2", "video0", "ttyACM0");
        // record_ is the device record the open gave back; its nCamID is the id every send,
        // receive and close below passes to the library.
        record_ = rig_.open();
        takeLogLines();
        rig_.system.takeSerialPolls();
    }

    CameraRig rig_;
    RigCamera camera_;
    USBCamDeviceInfo record_{};
};

TEST_F(SerialTest, OpensRaw115200EightNOne)
{
    // The terminal settings the library last applied to the port, as recorded by the fake system.
    const termios t = rig_.system.lastTermios();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B115200));
    EXPECT_EQ(cfgetispeed(&t), speed_t(B115200));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    // Canonical mode, echo, signal characters, CR-to-NL translation and output processing are all
    // off, so bytes such as 0x0D and 0x0A in the round trip below pass through unchanged.
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    // VMIN and VTIME of 0 make a read return at once with whatever is waiting, so any waiting is
    // done by poll.
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);
}

TEST_F(SerialTest, CommandAndReplyRoundTrip)
{
    rig_.system.instantTimeouts = false;  // the bytes are on their way; wait for them
    const uint8_t command[] = {0x55, 0xAA, 0x00, 0x0D, 0x0A, 0xFF};
    int length = sizeof command;
    // Send reports success as 1 and writes the number of bytes sent back through length.
    ASSERT_EQ(rig_.library.SendDeviceData(record_.nCamID, command, &length, 1000), 1);
    EXPECT_EQ(length, int(sizeof command));
    EXPECT_EQ(readFromCamera(camera_.serialMaster, sizeof command), std::vector<uint8_t>(command, command + 6));

    const uint8_t reply[] = {0xAA, 0x0D, 0x00};
    ASSERT_EQ(::write(camera_.serialMaster, reply, sizeof reply), ssize_t(sizeof reply));
    uint8_t buffer[64];
    // Filling with 0xEE lets the loop below tell bytes the receive cleared from bytes it left
    // untouched.
    std::memset(buffer, 0xEE, sizeof buffer);
    length = sizeof buffer;
    // length goes in as the capacity, 64, and comes back as the number of bytes received, 3.
    ASSERT_EQ(rig_.library.RecvDeviceData(record_.nCamID, buffer, &length, 1000), 1);
    ASSERT_EQ(length, 3);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 3), std::vector<uint8_t>(reply, reply + 3));
    // The rest of the host's buffer is cleared, not left as it was.
    for (size_t i = 3; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], 0) << i;
}

TEST_F(SerialTest, AReplyEndsWhenItsTrysTimeIsUp)
{
    // A line that keeps talking: 40 bytes waiting, handed over one a read,
    // each wait 10 ms on the library's clock.
    rig_.system.maxReadChunk = 1;
    rig_.system.clockStepMs = 10;
    std::vector<uint8_t> talk(40);
    for (size_t i = 0; i < talk.size(); ++i) talk[i] = uint8_t(i + 1);
    ASSERT_EQ(::write(camera_.serialMaster, talk.data(), talk.size()), ssize_t(talk.size()));
    uint8_t buffer[64];
    int length = sizeof buffer;
    // The 1000 ms timeout allows ten tries of 100 ms, yet the receive returns once the first try
    // has taken data.
    ASSERT_EQ(rig_.library.RecvDeviceData(record_.nCamID, buffer, &length, 1000), 1);
    // The try's 100 ms hold ten waits, so ten bytes; the rest stays for the
    // next receive.
    ASSERT_EQ(length, 10);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 10), std::vector<uint8_t>(talk.begin(), talk.begin() + 10));
    // With the chunk limit lifted, one read takes all 30 bytes that the first receive left
    // waiting.
    rig_.system.maxReadChunk = 0;
    length = sizeof buffer;
    ASSERT_EQ(rig_.library.RecvDeviceData(record_.nCamID, buffer, &length, 1000), 1);
    ASSERT_EQ(length, 30);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 30), std::vector<uint8_t>(talk.begin() + 10, talk.end()));
}

TEST_F(SerialTest, PartialWritesResumeFromTheFirstUnsentByte)
{
    rig_.system.instantTimeouts = false;
    // Each write takes at most 3 bytes, so the 20-byte command needs seven writes: six of 3 bytes
    // and one of 2.
    rig_.system.maxWriteChunk = 3;
    std::vector<uint8_t> command(20);
    for (size_t i = 0; i < command.size(); ++i) command[i] = uint8_t(i + 1);
    int length = int(command.size());
    ASSERT_EQ(rig_.library.SendDeviceData(record_.nCamID, command.data(), &length, 1000), 1);
    // Resending the buffer from its start after a short write would show as
    // repeated leading bytes here.
    EXPECT_EQ(readFromCamera(camera_.serialMaster, command.size()), command);
}

// Every call here fails, and the number of polls counts its tries. Send waits 1000 ms per try and
// receive 100 ms, with at least one try: 1001 ms of send gives 2 tries, 2500 ms gives 3; 250 ms of
// receive gives 3, and 1000 ms gives 10.
TEST_F(SerialTest, TriesInTimeSteps)
{
    // The port never becomes writable, so each send poll runs out its time; receives fail because
    // the camera's end writes nothing.
    rig_.system.writeBlocked = true;
    const struct {
        bool send;
        unsigned timeoutMs;
        size_t tries;
    } cases[] = {
        {true, 0, 1},    {true, 1000, 1},  {true, 1001, 2}, {true, 2500, 3},
        {false, 0, 1},   {false, 100, 1},  {false, 250, 3}, {false, 1000, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.send ? "send " : "receive ") + std::to_string(c.timeoutMs));
        uint8_t buffer[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        int length = sizeof buffer;
        const unsigned char result = c.send
                                         ? rig_.library.SendDeviceData(record_.nCamID, buffer, &length, c.timeoutMs)
                                         : rig_.library.RecvDeviceData(record_.nCamID, buffer, &length, c.timeoutMs);
        // A call that never got its bytes through reports 0.
        EXPECT_EQ(result, 0);
        const std::vector<FakeSystem::PollCall> polls = rig_.system.takeSerialPolls();
        ASSERT_EQ(polls.size(), c.tries);
        for (const FakeSystem::PollCall& p : polls) {
            EXPECT_EQ(p.events, c.send ? POLLOUT : POLLIN);
            EXPECT_EQ(p.timeoutMs, c.send ? 1000 : 100);
        }
    }
}

// Each bad argument is turned down before the port is polled, and a length that is present is left
// as it was.
TEST_F(SerialTest, RefusesMissingBuffersAndLengthsAtOnce)
{
    uint8_t buffer[4] = {};
    int zero = 0;
    int negative = -5;
    int four = 4;
    const struct {
        const char* title;
        void* buffer;
        int* length;
    } cases[] = {
        {"null buffer", nullptr, &four},
        {"null length", buffer, nullptr},
        {"zero length", buffer, &zero},
        {"negative length", buffer, &negative},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Kept so the check below can show a refused call did not write into length; the
        // null-length case has nothing to compare.
        const int before = c.length ? *c.length : 0;
        EXPECT_EQ(rig_.library.SendDeviceData(record_.nCamID, c.buffer, c.length, 1000), 0);
        EXPECT_EQ(rig_.library.RecvDeviceData(record_.nCamID, c.buffer, c.length, 1000), 0);
        if (c.length) {
            EXPECT_EQ(*c.length, before);
        }
        // No poll records means the refusal came before the port was touched.
        EXPECT_TRUE(rig_.system.takeSerialPolls().empty());
    }
}

TEST_F(SerialTest, UnknownIdsAndAClosedPortSendNothing)
{
    uint8_t byte = 1;
    int length = 1;
    EXPECT_EQ(rig_.library.SendDeviceData(-1, &byte, &length, 0), 0);
    EXPECT_EQ(rig_.library.SendDeviceData(5, &byte, &length, 0), 0);
    // Sending to an unknown id does not create an entry for it.
    EXPECT_FALSE(rig_.library.hasCamera(-1));
    EXPECT_FALSE(rig_.library.hasCamera(5));

    // Closing shuts the port but keeps the camera's entry, so the id still resolves while a send
    // on it fails.
    rig_.library.CloseUSBCam(record_.nCamID);
    EXPECT_TRUE(rig_.library.hasCamera(record_.nCamID));
    EXPECT_EQ(rig_.library.SendDeviceData(record_.nCamID, &byte, &length, 0), 0);
    EXPECT_EQ(rig_.system.openSerialCount(), 0u);
    // The same id opens again on its kept entry.
    EXPECT_EQ(rig_.library.OpenUSBCam(&record_), 1);
    EXPECT_EQ(rig_.library.SendDeviceData(record_.nCamID, &byte, &length, 1000), 1);
}

TEST_F(SerialTest, CloseEndsAReceiveWaitingOnAnotherThread)
{
    rig_.system.instantTimeouts = false;  // the receive really waits on the quiet line
    std::atomic<int> received{-1};
    std::thread reader([&] {
        uint8_t buffer[16];
        int length = sizeof buffer;
        received = rig_.library.RecvDeviceData(record_.nCamID, buffer, &length, 5000);
    });
    // Waits until the reader's first poll is recorded, so the close lands during the wait rather
    // than before the receive starts.
    EXPECT_TRUE(rig_.system.waitForSerialPolls(1));
    rig_.library.CloseUSBCam(record_.nCamID);
    reader.join();
    EXPECT_EQ(received, 0);
    // The close ended the wait in progress: it did not wait out the
    // receive's 5 s of tries (nor would a reading loop on that thread keep
    // it out).
    const std::vector<FakeSystem::PollCall> polls = rig_.system.takeSerialPolls();
    ASSERT_FALSE(polls.empty());
    // The last poll was ended by the close, not by its timeout.
    EXPECT_TRUE(polls.back().woken);
    EXPECT_EQ(rig_.system.openSerialCount(), 0u);
}

// A second library instance on the same fake system cannot open a port the rig's library already
// holds, and it logs the failure at level 3.
TEST_F(SerialTest, ASecondOpenerOfThePortIsRefused)
{
    uvccam::UsbCamLibrary other(rig_.system);
    // A copy, so the failed open cannot alter the fixture's record.
    USBCamDeviceInfo copy = record_;
    EXPECT_EQ(other.OpenUSBCam(&copy), 0);
    EXPECT_TRUE(logged(takeLogLines(), 3, "OpenDevice CreateFile = false"));
}

// --- opening ---------------------------------------------------------------------

TEST(SerialOpen, NeedsThePortAndTheRecordsOwnCamera)
{
    CameraRig rig;
    const RigCamera camera = rig.addCamera("1-2", "video0", "ttyACM0");
    const USBCamDeviceInfo listed = rig.list().at(0);
    // Port 101 is the one that opens for this camera and 102 has no device node; uniqueId + 1
    // names no camera; bSkipUsbCheck of 1 skips the USB check only when the unique id is 0.
    const struct {
        const char* title;
        int comPort;
        uint32_t uniqueId;
        int skipUsbCheck;
        unsigned char opened;
        const char* line;  // level-3 line, or null for none
    } cases[] = {
        {"the listed record", 101, camera.uniqueId, 0, 1, nullptr},
        {"no port", 0, camera.uniqueId, 0, 0, "OpenDevice Get Device = false"},
        {"its camera is gone", 101, camera.uniqueId + 1, 0, 0, nullptr},
        {"unchecked without an id", 101, 0, 1, 1, nullptr},
        {"unchecked only without an id", 101, camera.uniqueId + 1, 1, 0, nullptr},
        {"a port with no device node", 102, camera.uniqueId, 0, 0, "OpenDevice CreateFile = false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        USBCamDeviceInfo record = listed;
        // A fixed id of 3 lets hasCamera(3) show whether the open registered an entry.
        record.nCamID = 3;
        record.nComPort = c.comPort;
        record.nUniqueId = c.uniqueId;
        record.bSkipUsbCheck = c.skipUsbCheck;
        // Reset to 0 so that a checked open which succeeds shows it set to 1.
        record.nDeviceKind = 0;
        takeLogLines();
        EXPECT_EQ(rig.library.OpenUSBCam(&record), c.opened);
        const std::vector<std::string> lines = takeLogLines();
        if (c.line) {
            EXPECT_TRUE(logged(lines, 3, c.line));
        }
        if (!c.opened) {
            EXPECT_TRUE(logged(lines, 3, "OpenUSBCam OpenCamera FAIL!!"));
        }
        if (c.opened && !c.skipUsbCheck) {
            EXPECT_EQ(record.nDeviceKind, 1);
        }
        EXPECT_EQ(rig.library.hasCamera(3), c.opened == 1);
        // Uninitialising between cases means each case's id 3 starts without an entry from the
        // case before.
        rig.library.UinitUSBCam();
    }
}

TEST(SerialOpen, FailsWithItsLineWhenNoUsbDeviceCanBeListed)
{
    CameraRig rig;
    rig.addCamera("1-2", "video0", "ttyACM0");
    USBCamDeviceInfo record = rig.list().at(0);
    // With the fake sysfs USB device folder gone, a checked open has no devices to list and fails
    // before opening the port.
    std::filesystem::remove_all(rig.system.sysfsRoot() + "/bus/usb/devices");
    takeLogLines();
    EXPECT_EQ(rig.library.OpenUSBCam(&record), 0);
    EXPECT_TRUE(logged(takeLogLines(), 3, "OpenDevice SetupDiGetClassDevs = false"));
    EXPECT_EQ(rig.system.openSerialCount(), 0u);
    // Unchecked records do not list the bus.
    record.nUniqueId = 0;
    record.bSkipUsbCheck = 1;
    EXPECT_EQ(rig.library.OpenUSBCam(&record), 1);
}

TEST(SerialOpen, AFailedSetupClosesThePortAgain)
{
    // failGet true makes tcgetattr fail; false makes tcsetattr fail after a successful get.
    const struct {
        bool failGet;
        const char* line;
    } cases[] = {{true, "OpenDevice GetCommState = false"}, {false, "OpenDevice SetCommState = false"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CameraRig rig;
        rig.addCamera("1-2", "video0", "ttyACM0");
        USBCamDeviceInfo record = rig.list().at(0);
        (c.failGet ? rig.system.failTcgetattr : rig.system.failTcsetattr) = true;
        takeLogLines();
        EXPECT_EQ(rig.library.OpenUSBCam(&record), 0);
        EXPECT_TRUE(logged(takeLogLines(), 3, c.line));
        // The port opened for the attempt is closed again and no entry is registered.
        EXPECT_EQ(rig.system.openSerialCount(), 0u);
        EXPECT_FALSE(rig.library.hasCamera(record.nCamID));
        // Nothing of the failed attempt holds the port.
        rig.system.failTcgetattr = rig.system.failTcsetattr = false;
        // With both flags cleared, the same record opens, so the failed setup left nothing holding
        // the port.
        EXPECT_EQ(rig.library.OpenUSBCam(&record), 1);
    }
}

}  // namespace
}  // namespace uvccamtest
