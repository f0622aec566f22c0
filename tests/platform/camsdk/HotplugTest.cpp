// Unplug and replug: the lost session, the device list, device-change events.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "CamsdkTestSupport.h"

namespace camsdktest {
namespace {

// Collects device-change events; waits are "eventually" with a generous bound.
struct Events {
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<std::pair<int, USBSDK_DeviceInfo>> seen;

    static void callback(int event, const USBSDK_DeviceInfo* device, void* user)
    {
        auto* self = static_cast<Events*>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->seen.emplace_back(event, *device);
        self->cv.notify_all();
    }
    bool waitFor(size_t n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return cv.wait_for(lock, std::chrono::seconds(30), [&] { return seen.size() >= n; });
    }
};

class HotplugTest : public CamsdkTest {
protected:
    void SetUp() override
    {
        CamsdkTest::SetUp();
        ASSERT_EQ(USBSDK_SetDeviceChangeCallback(&Events::callback, &events_), 1);
    }
    Events events_;
    Recorder::Journal journal_;
};

TEST_F(HotplugTest, UnplugLosesTheSessionAndReplugListsAgain)
{
    openDevice();
    Recorder sink(journal_, 1);
    ASSERT_EQ(sink.start(), 1);
    ASSERT_EQ(SIMCAM_StepFrames(2), 1);

    ASSERT_EQ(SIMCAM_Unplug(0), 1);
    EXPECT_EQ(USBSDK_Connect(), 0);  // at once
    EXPECT_EQ(value(0, "lost"), 1.0);
    ASSERT_TRUE(events_.waitFor(1));
    {
        std::lock_guard<std::mutex> lock(events_.mutex);
        EXPECT_EQ(events_.seen[0].first, 0);
        EXPECT_EQ(events_.seen[0].second.sdkDeviceId, 0x01000001u);
        EXPECT_STREQ(events_.seen[0].second.name, "SimCam Thermal #1");
    }
    ASSERT_EQ(SIMCAM_StepFrames(5), 1);
    EXPECT_EQ(journal_.size(), 2u);  // frames stopped

    // Every device operation now fails DISCONNECTED; Close still succeeds.
    char serial[32] = {};
    EXPECT_EQ(USBSDK_GetSerialNumber(serial, 32), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_DISCONNECTED);
    EXPECT_EQ(USBSDK_SetSleepMode(4), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_DISCONNECTED);
    EXPECT_EQ(sink.start(), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_DISCONNECTED);
    EXPECT_EQ(USBSDK_SetColor(3), 0);  // settings too
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_DISCONNECTED);
    USBSDK_DeviceInfo list[4];
    EXPECT_EQ(USBSDK_GetDevInfoList(list, 4), 0);
    EXPECT_EQ(USBSDK_Close(), 1);

    ASSERT_EQ(SIMCAM_Replug(0), 1);
    ASSERT_TRUE(events_.waitFor(2));
    {
        std::lock_guard<std::mutex> lock(events_.mutex);
        EXPECT_EQ(events_.seen[1].first, 1);
    }
    EXPECT_EQ(USBSDK_GetDevInfoList(list, 4), 1);
    EXPECT_EQ(USBSDK_Connect(), 0);  // a session must be opened again
    openDevice();
    EXPECT_EQ(USBSDK_Connect(), 1);
}

TEST_F(HotplugTest, ReplugKeepsALostSessionLost)
{
    openDevice();
    ASSERT_EQ(SIMCAM_Unplug(0), 1);
    ASSERT_EQ(SIMCAM_Replug(0), 1);
    EXPECT_EQ(USBSDK_Connect(), 0);
    char serial[32];
    EXPECT_EQ(USBSDK_GetSerialNumber(serial, 32), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_DISCONNECTED);
    ASSERT_TRUE(events_.waitFor(2));
}

TEST_F(HotplugTest, UnplugOfAnotherDeviceLeavesTheSessionAlone)
{
    ASSERT_EQ(SIMCAM_SetDeviceCount(2), 1);
    ASSERT_TRUE(events_.waitFor(1));  // the second device arrived
    openDevice(0);
    Recorder sink(journal_, 1);
    ASSERT_EQ(sink.start(), 1);
    ASSERT_EQ(SIMCAM_Unplug(1), 1);
    ASSERT_TRUE(events_.waitFor(2));
    {
        std::lock_guard<std::mutex> lock(events_.mutex);
        EXPECT_EQ(events_.seen[1].first, 0);
        EXPECT_EQ(events_.seen[1].second.sdkDeviceId, 0x01000002u);
    }
    ASSERT_EQ(SIMCAM_StepFrames(3), 1);
    EXPECT_EQ(journal_.size(), 3u);
    EXPECT_EQ(USBSDK_Connect(), 1);
    USBSDK_DeviceInfo list[4];
    EXPECT_EQ(USBSDK_GetDevInfoList(list, 4), 1);
}

TEST_F(HotplugTest, RemovingTheOpenDeviceLosesTheSession)
{
    ASSERT_EQ(SIMCAM_SetDeviceCount(2), 1);
    openDevice(1);
    ASSERT_EQ(SIMCAM_SetDeviceCount(1), 1);
    EXPECT_EQ(USBSDK_Connect(), 0);
    char serial[32];
    EXPECT_EQ(USBSDK_GetSerialNumber(serial, 32), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_DISCONNECTED);
    EXPECT_EQ(SIMCAM_Unplug(1), 0);  // no such device any more
    EXPECT_EQ(USBSDK_Close(), 1);
}

// A camera pulled while it reboots (after a restart or a flash) stays away
// until it is plugged in again, whatever the reboot had still to do.
struct PulledDuringReboot {
    const char* name;
    int (*reboot)(const char* firmware);
    int pulledAfterMs;  // the device leaves the list 200 ms after the call
};

int restart(const char*)
{
    return USBSDK_Reboot();
}

TEST_F(HotplugTest, UnplugDuringARebootStaysUntilReplugged)
{
    const std::string firmware = ::testing::TempDir() + std::to_string(getpid()) + "_calidra_hotplug_fw.bin";
    {
        std::FILE* f = std::fopen(firmware.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("FIRMWARE", f);
        std::fclose(f);
    }
    const PulledDuringReboot cases[] = {
        {"restart, before it leaves", restart, 100},
        {"restart, while away", restart, 1000},
        {"flash, while away", USBSDK_UpdateMainProgram, 1000},
        {"usb flash, just before its return", USBSDK_Update3014Program, 3199},
    };
    for (const PulledDuringReboot& c : cases) {
        SCOPED_TRACE(c.name);
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        ASSERT_EQ(SIMCAM_SetUpdateBehaviour(1000, SIMCAM_UPDATE_SUCCESS, 3000), 1);
        openDevice();
        ASSERT_EQ(c.reboot(firmware.c_str()), 1);
        ASSERT_EQ(SIMCAM_AdvanceTime(c.pulledAfterMs), 1);
        ASSERT_EQ(SIMCAM_Unplug(0), 1);

        ASSERT_EQ(SIMCAM_AdvanceTime(60000), 1);  // long past the reboot's end
        EXPECT_EQ(value(0, "present"), 0);
        EXPECT_EQ(value(0, "rebooting"), 0);
        USBSDK_DeviceInfo list[2] = {};
        EXPECT_EQ(USBSDK_GetDevInfoList(list, 2), 0);
        // The session of the pulled camera is lost: a USB flash meant for it
        // is refused, not sent to whatever else is listed.
        EXPECT_EQ(USBSDK_Update3014Program(firmware.c_str()), 0);
        EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_DISCONNECTED);

        ASSERT_EQ(SIMCAM_Replug(0), 1);
        EXPECT_EQ(USBSDK_GetDevInfoList(list, 2), 1);
        // A later reboot runs whole again.
        EXPECT_EQ(USBSDK_Close(), 1);
        openDevice();
        ASSERT_EQ(USBSDK_Reboot(), 1);
        ASSERT_EQ(SIMCAM_AdvanceTime(200), 1);
        EXPECT_EQ(USBSDK_GetDevInfoList(list, 2), 0);
        ASSERT_EQ(SIMCAM_AdvanceTime(3000), 1);
        EXPECT_EQ(USBSDK_GetDevInfoList(list, 2), 1);
        USBSDK_Close();
    }
    std::remove(firmware.c_str());
}

TEST_F(HotplugTest, ClearingTheCallbackStopsEvents)
{
    ASSERT_EQ(USBSDK_SetDeviceChangeCallback(nullptr, nullptr), 1);
    ASSERT_EQ(SIMCAM_Unplug(0), 1);
    // Delivery is asynchronous: re-arm and wait for a later event to be sure
    // the first one was dropped rather than late.
    ASSERT_EQ(USBSDK_SetDeviceChangeCallback(&Events::callback, &events_), 1);
    ASSERT_EQ(SIMCAM_Replug(0), 1);
    ASSERT_TRUE(events_.waitFor(1));
    std::lock_guard<std::mutex> lock(events_.mutex);
    ASSERT_EQ(events_.seen.size(), 1u);
    EXPECT_EQ(events_.seen[0].first, 1);
}

}  // namespace
}  // namespace camsdktest
