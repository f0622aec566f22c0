// Firmware update on the manual clock: outcomes and file checks, the
// progress and BUSY answers other threads see during the flash, and the
// reboot afterwards.
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CamsdkTestSupport.h"

namespace camsdktest {
namespace {

// Each test gets a 4096-byte image and an empty one, and both are removed in TearDown.
class FirmwareTest : public CamsdkTest {
protected:
    void SetUp() override
    {
        CamsdkTest::SetUp();
        good_ = writeFile("calidra_fw_good.bin", 4096);
        empty_ = writeFile("calidra_fw_empty.bin", 0);
    }
    void TearDown() override
    {
        std::remove(good_.c_str());
        std::remove(empty_.c_str());
        CamsdkTest::TearDown();
    }
    // When fopen fails the failure is recorded and the path is still returned, so callers never
    // need a null check.
    static std::string writeFile(const char* name, size_t bytes)
    {
        // Test processes run side by side: names of their own.
        const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "_" + name;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(f, nullptr);
        if (!f) return path;
        // The contents are all 'F'; none of these tests inspects them.
        const std::vector<char> data(bytes, 'F');
        if (bytes) std::fwrite(data.data(), 1, bytes, f);
        std::fclose(f);
        return path;
    }
    // Checks that the maximum is 100 and returns the current value; current starts at -1 so an
    // unwritten value cannot pass as 0.
    static int progress()
    {
        int maximum = 0, current = -1;
        EXPECT_EQ(USBSDK_GetProgress(&maximum, &current), 1);
        EXPECT_EQ(maximum, 100);
        return current;
    }

    std::string good_, empty_;
};

TEST_F(FirmwareTest, OutcomesAndFileChecks)
{
    EXPECT_EQ(progress(), 0);  // no flash yet
    struct Row {
        const char* name;
        // Passed to SetUpdateBehaviour: in these rows 0 succeeds, 1 fails verification and 2 fails
        // on the device.
        int outcome;
        int file;  // 0 good, 1 empty, 2 missing
        int result, error;
        long long clockMs;  // simulator time the call took
        // The device failure stops after 1000 of the 2000 ms, so progress reads 1000 * 100 / 2000
        // = 50.
        int progressAfter;
        bool reboots;
    };
    const Row rows[] = {
        {"success", 0, 0, 1, 0, 2000, 100, true},
        {"verification asked", 1, 0, 0, USBSDK_ERR_FILE_VERIFY, 0, 0, false},
        {"empty file", 0, 1, 0, USBSDK_ERR_FILE_VERIFY, 0, 0, false},
        {"missing file", 0, 2, 0, USBSDK_ERR_IO, 0, 0, false},
        {"device failure", 2, 0, 0, USBSDK_ERR_DEVICE_FAILED, 1000, 50, false},
    };
    // Every row runs once through Update3014Program and once through UpdateMainProgram.
    for (int main = 0; main < 2; ++main) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.name) + (main ? " main" : " 3014"));
            // Opened anew for each row, because a successful row ends with a reboot that drops the
            // session.
            openDevice();
            ASSERT_EQ(SIMCAM_SetUpdateBehaviour(2000, r.outcome, 1000), 1);
            // The missing path adds a suffix to the good file and is never written, so it fails
            // with IO.
            const std::string path = r.file == 0 ? good_ : r.file == 1 ? empty_ : good_ + ".missing";
            const long long before = SIMCAM_Now();
            const int result = main ? USBSDK_UpdateMainProgram(path.c_str()) : USBSDK_Update3014Program(path.c_str());
            EXPECT_EQ(result, r.result);
            if (r.error) {
                EXPECT_EQ(USBSDK_GetLastError(), r.error);
            }
            // The call itself advances the manual clock by the time the flash runs; a file refused
            // at the check takes 0 ms.
            EXPECT_EQ(SIMCAM_Now() - before, r.clockMs);
            EXPECT_EQ(progress(), r.progressAfter);
            EXPECT_EQ(value(0, "flashing"), 0);
            // 200 ms after the answer only a successful flash has the camera away rebooting and
            // disconnected; failures leave it present and connected.
            ASSERT_EQ(SIMCAM_AdvanceTime(200), 1);
            EXPECT_EQ(value(0, "rebooting"), r.reboots ? 1 : 0);
            EXPECT_EQ(value(0, "present"), r.reboots ? 0 : 1);
            EXPECT_EQ(USBSDK_Connect(), r.reboots ? 0 : 1);
            // 1000 ms later every row has the camera back and listed, ready for the next row.
            ASSERT_EQ(SIMCAM_AdvanceTime(1000), 1);
            EXPECT_EQ(value(0, "present"), 1);
            USBSDK_DeviceInfo list[2] = {};
            EXPECT_EQ(USBSDK_GetDevInfoList(list, 2), 1);
        }
    }
}

TEST_F(FirmwareTest, SessionAndDeviceRequirements)
{
    // No session is open, so the main program update is refused with NOT_OPEN.
    ASSERT_EQ(SIMCAM_SetUpdateBehaviour(1000, 0, 500), 1);
    EXPECT_EQ(USBSDK_UpdateMainProgram(good_.c_str()), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_NOT_OPEN);
    // The USB program needs only a listed camera.
    EXPECT_EQ(USBSDK_Update3014Program(good_.c_str()), 1);
    EXPECT_EQ(progress(), 100);
    ASSERT_EQ(SIMCAM_AdvanceTime(200), 1);
    EXPECT_EQ(value(0, "rebooting"), 1);
    // While rebooting the camera is not listed, so a second USB update finds no camera.
    EXPECT_EQ(USBSDK_Update3014Program(good_.c_str()), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_NOT_FOUND);
    // By 700 ms after the flash (200 + 500) the camera is back.
    ASSERT_EQ(SIMCAM_AdvanceTime(500), 1);
    EXPECT_EQ(value(0, "rebooting"), 0);

    // A negative duration, outcome 3 and a negative third argument are each refused.
    EXPECT_EQ(SIMCAM_SetUpdateBehaviour(-1, 0, 0), 0);
    EXPECT_EQ(SIMCAM_SetUpdateBehaviour(0, 3, 0), 0);
    EXPECT_EQ(SIMCAM_SetUpdateBehaviour(0, 0, -1), 0);
}

TEST_F(FirmwareTest, UsbFlashOfALostSessionGoesToNoOtherCamera)
{
    ASSERT_EQ(SIMCAM_SetDeviceCount(2), 1);
    ASSERT_EQ(SIMCAM_SetUpdateBehaviour(1000, 0, 3000), 1);
    // The session is on the second camera.
    openDevice(1);
    ASSERT_EQ(USBSDK_UpdateMainProgram(good_.c_str()), 1);
    ASSERT_EQ(SIMCAM_AdvanceTime(200), 1);  // the second camera is away rebooting
    ASSERT_EQ(value(1, "rebooting"), 1);
    SIMCAM_ClearCallLog();

    // The session's camera is away, so the USB flash is refused with DISCONNECTED and the first
    // camera is neither flashed nor rebooted.
    EXPECT_EQ(USBSDK_Update3014Program(good_.c_str()), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_DISCONNECTED);
    EXPECT_EQ(value(0, "rebooting"), 0);
    EXPECT_EQ(value(0, "flashing"), 0);
    ASSERT_EQ(SIMCAM_AdvanceTime(1000), 1);
    EXPECT_EQ(value(0, "rebooting"), 0);

    // Closed, the session no longer names a camera: the first listed one
    // takes it, as before.
    ASSERT_EQ(SIMCAM_AdvanceTime(3000), 1);
    // Once closed, the session no longer names a camera.
    ASSERT_EQ(USBSDK_Close(), 1);
    // The first listed camera takes the flash.
    EXPECT_EQ(USBSDK_Update3014Program(good_.c_str()), 1);
    ASSERT_EQ(SIMCAM_AdvanceTime(200), 1);
    EXPECT_EQ(value(0, "rebooting"), 1);
    EXPECT_EQ(value(1, "rebooting"), 0);
}

// What the frame thread sees while the flash blocks the test thread.
struct DuringFlash {
    long long clockMs;
    int maximum, progress;
    int colorResult, colorError;
    int connect;
};

// Written by the frame thread and read by the test thread, always under g_seenMutex.
std::mutex g_seenMutex;
std::vector<DuringFlash> g_seen;

// Frame callback: it ignores the frame data and samples the clock, progress, a getter and Connect
// while the flash holds the test thread.
void flashWatcher(const unsigned char*, int, const unsigned char*, int, int, int, void*)
{
    // The clock is read first so progress can be checked against the time elapsed when each sample
    // was taken.
    DuringFlash d{SIMCAM_Now(), 0, 0, 0, 0, 0};
    USBSDK_GetProgress(&d.maximum, &d.progress);
    int palette = -1;
    d.colorResult = USBSDK_GetColor(&palette);
    d.colorError = USBSDK_GetLastError();
    d.connect = USBSDK_Connect();
    std::lock_guard<std::mutex> lock(g_seenMutex);
    g_seen.push_back(d);
}

TEST_F(FirmwareTest, ProgressRisesAndEverythingElseIsBusyDuringTheFlash)
{
    openDevice();
    ASSERT_EQ(SIMCAM_SetUpdateBehaviour(2000, 0, 1000), 1);
    int dummy = 0;
    ASSERT_EQ(USBSDK_StartRealPlay(&flashWatcher, &dummy), 1);
    // One frame is stepped and the samples are cleared, so only those taken during the flash
    // remain.
    ASSERT_EQ(SIMCAM_StepFrames(1), 1);
    {
        std::lock_guard<std::mutex> lock(g_seenMutex);
        g_seen.clear();
    }
    const long long start = SIMCAM_Now();
    // Blocks the test thread for 2000 ms of simulator time while frames keep arriving.
    ASSERT_EQ(USBSDK_UpdateMainProgram(good_.c_str()), 1);
    EXPECT_EQ(SIMCAM_Now() - start, 2000);

    std::vector<DuringFlash> seen;
    {
        std::lock_guard<std::mutex> lock(g_seenMutex);
        seen = g_seen;
    }
    ASSERT_GE(seen.size(), 45u);  // 25 frames per second for two seconds
    int last = -1;
    for (const DuringFlash& d : seen) {
        SCOPED_TRACE(d.clockMs - start);
        EXPECT_EQ(d.maximum, 100);
        // Progress is elapsed * 100 / 2000 with truncation: 1000 ms gives 50 and 1990 ms gives 99.
        EXPECT_EQ(d.progress, int((d.clockMs - start) * 100 / 2000));
        EXPECT_GE(d.progress, last);
        last = d.progress;
        EXPECT_EQ(d.colorResult, 0);
        EXPECT_EQ(d.colorError, USBSDK_ERR_BUSY);
        EXPECT_EQ(d.connect, 1);  // flashing still counts as connected
    }
    // Frames come 40 ms apart, so the last sample comes within the final 100 ms.
    EXPECT_GE(last, 95);
    EXPECT_EQ(progress(), 100);

    // Answers again once the flash is over, until the camera leaves to reboot.
    int palette = -1;
    // Between the end of the flash and the reboot the camera answers normally.
    EXPECT_EQ(USBSDK_GetColor(&palette), 1);
    ASSERT_EQ(SIMCAM_AdvanceTime(200), 1);
    // 200 ms later the camera is away: Connect reads 0 and calls answer DISCONNECTED.
    EXPECT_EQ(USBSDK_Connect(), 0);
    EXPECT_EQ(USBSDK_GetColor(&palette), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_DISCONNECTED);
    EXPECT_EQ(USBSDK_Close(), 1);
    ASSERT_EQ(SIMCAM_AdvanceTime(1000), 1);
    // After the reboot a new session can be opened.
    openDevice();
    EXPECT_EQ(USBSDK_Connect(), 1);
}

// A reset of the layer while a flash waits on the real clock cancels it:
// the call answers DISCONNECTED, the device made afresh is not rebooted and
// a new flash is not refused BUSY.
TEST_F(FirmwareTest, ResetCancelsARunningFlash)
{
    // Clock mode 0 runs on the real clock, so the flash waits in real time.
    ASSERT_EQ(SIMCAM_SetClockMode(0), 1);
    openDevice();
    // A 60-second flash is still running when the reset comes.
    ASSERT_EQ(SIMCAM_SetUpdateBehaviour(60000, 0, 1000), 1);
    int result = -1, error = -1;
    // The result and error are read only after join, so no lock is needed.
    std::thread flasher([&] {
        result = USBSDK_UpdateMainProgram(good_.c_str());
        error = USBSDK_GetLastError();
    });
    double flashing = 0;
    // Polls until the flash has begun, so the reset meets a running flash.
    while (flashing == 0) {
        ASSERT_EQ(SIMCAM_GetValue(0, "flashing", &flashing), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    SIMCAM_Reset();
    flasher.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(error, USBSDK_ERR_DISCONNECTED);
    ASSERT_EQ(SIMCAM_GetValue(0, "flashing", &flashing), 1);
    EXPECT_EQ(flashing, 0);
    double rebooting = -1;
    ASSERT_EQ(SIMCAM_GetValue(0, "rebooting", &rebooting), 1);
    EXPECT_EQ(rebooting, 0);
    // Progress is back to 0 on the fresh device.
    EXPECT_EQ(progress(), 0);
    openDevice();
    // A flash of duration 0 after the reset succeeds instead of being refused BUSY.
    ASSERT_EQ(SIMCAM_SetUpdateBehaviour(0, 0, 1000), 1);
    EXPECT_EQ(USBSDK_UpdateMainProgram(good_.c_str()), 1);
}

}  // namespace
}  // namespace camsdktest
