// USBSDK_GetDevInfoList: capacities, entry contents, connect types.
#include <cstring>
#include <thread>

#include "CamsdkTestSupport.h"

namespace camsdktest {
namespace {

class DeviceListTest : public CamsdkTest {};

// The fixture already lists one device, so three are set here; the cases show the count is the
// smaller of devices and capacity: capacity 64 gives 3 and capacity 2 gives 2.
TEST_F(DeviceListTest, CapacityBoundsTheEntriesWritten)
{
    ASSERT_EQ(SIMCAM_SetDeviceCount(3), 1);
    struct Case {
        int capacity;
        int expected;
    };
    for (const Case c : {Case{64, 3}, Case{3, 3}, Case{2, 2}, Case{1, 1}}) {
        // One slot more than the largest capacity keeps list[c.expected] inside the array even if
        // every slot were written.
        USBSDK_DeviceInfo list[65];
        // Filling with 0xAB makes any byte written past the returned count show up as changed.
        std::memset(list, 0xAB, sizeof list);
        EXPECT_EQ(USBSDK_GetDevInfoList(list, c.capacity), c.expected) << c.capacity;
        // Ids run on from 0x01000001 in listing order, so the third entry (i = 2) must carry
        // 0x01000003.
        for (int i = 0; i < c.expected; ++i) EXPECT_EQ(list[i].sdkDeviceId, 0x01000001u + uint32_t(i));
        // Nothing beyond the entries written.
        EXPECT_EQ(uint8_t(reinterpret_cast<const char*>(&list[c.expected])[0]), 0xAB) << c.capacity;
    }
}

TEST_F(DeviceListTest, EntryCarriesIdStreamFlagNameAndPort)
{
    USBSDK_DeviceInfo list[64];
    std::memset(list, 0xAB, sizeof list);
    // The fixture's starting state lists exactly one device.
    ASSERT_EQ(USBSDK_GetDevInfoList(list, 64), 1);
    const USBSDK_DeviceInfo& e = list[0];
    EXPECT_EQ(e.sdkDeviceId, 0x01000001u);
    // In connect type 0 the entry carries streamFlag 1; the serial connect type test below shows
    // it drops to 0.
    EXPECT_EQ(e.streamFlag, 1u);
    EXPECT_STREQ(e.name, "SimCam Thermal #1");
    EXPECT_EQ(e.port, 3);
    for (uint8_t b : e.sdkReserved) EXPECT_EQ(b, 0);  // zero-filled, connect type 0
    // The rest of the name field is zeroed too.
    for (size_t i = std::strlen(e.name); i < sizeof e.name; ++i) ASSERT_EQ(e.name[i], 0);
}

TEST_F(DeviceListTest, SerialConnectTypeListsWithoutStreamFlag)
{
    // Connect type 1 lists the device with streamFlag 0 and records the type in sdkReserved[0].
    ASSERT_EQ(USBSDK_SetDeviceConnectType(1, 0), 1);
    USBSDK_DeviceInfo e = listed();
    EXPECT_EQ(e.streamFlag, 0u);
    EXPECT_EQ(e.sdkReserved[0], 1);
    // Type 2 is refused and leaves type 1 in force.
    ASSERT_EQ(USBSDK_SetDeviceConnectType(2, 0), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_INVALID_ARG);
    EXPECT_EQ(value(-1, "connectType"), 1.0);  // refused, unchanged
}

TEST_F(DeviceListTest, BadListArgumentsFailWithInvalidArg)
{
    USBSDK_DeviceInfo one;
    // A capacity of zero and a negative one are both refused; the reset before each call gives
    // every case the same starting state.
    for (int capacity : {0, -1}) {
        SIMCAM_Reset();
        EXPECT_EQ(USBSDK_GetDevInfoList(&one, capacity), 0);
        EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_INVALID_ARG);
    }
    SIMCAM_Reset();
    // A null list is refused even when the capacity is valid.
    EXPECT_EQ(USBSDK_GetDevInfoList(nullptr, 64), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_INVALID_ARG);
}

TEST_F(DeviceListTest, NoDeviceIsZeroWithoutError)
{
    ASSERT_EQ(SIMCAM_SetDeviceCount(0), 1);
    USBSDK_DeviceInfo list[64];
    // With no devices the count is 0 but no error is set, unlike the refused calls above.
    EXPECT_EQ(USBSDK_GetDevInfoList(list, 64), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_NONE);
}

// A listing without devices and a refused one both count 0: the call's own
// error tells them apart, where the last error keeps an earlier failure.
// It is the calling thread's: a failure on another thread leaves it.
TEST_F(DeviceListTest, TheCallErrorTellsARefusedListingFromNone)
{
    USBSDK_DeviceInfo list[64];
    const struct {
        int devices;
        int refusedWith;  // 0: the listing answers
        int count;
        int callError;
    } cases[] = {{0, USBSDK_ERR_BUSY, 0, USBSDK_ERR_BUSY},
                 {0, 0, 0, USBSDK_ERR_NONE},
                 {1, USBSDK_ERR_TIMEOUT, 0, USBSDK_ERR_TIMEOUT},
                 {1, 0, 1, USBSDK_ERR_NONE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.devices << " devices, refused with " << c.refusedWith);
        ASSERT_EQ(SIMCAM_SetDeviceCount(c.devices), 1);
        if (c.refusedWith) {
            // Injects c.refusedWith into the next GetDevInfoList, so the third case is refused
            // even though a device is present.
            ASSERT_EQ(SIMCAM_FailNext("GetDevInfoList", 1, c.refusedWith), 1);
        }
        EXPECT_EQ(USBSDK_GetDevInfoList(list, 64), c.count);
        // The call error reflects this call alone: the second case reads NONE right after the
        // first case's BUSY.
        EXPECT_EQ(USBSDK_GetCallError(), c.callError);
    }
    // The TIMEOUT from the third case outlives the fourth, successful listing.
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_TIMEOUT) << "the last error keeps the earlier failure";

    // With no session open, SetSleepMode fails with NOT_OPEN on a second thread.
    std::thread other([] { EXPECT_EQ(USBSDK_SetSleepMode(4), 0); });
    other.join();
    // The last error does take the other thread's NOT_OPEN, while this thread's call error stays
    // NONE.
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_NOT_OPEN);
    EXPECT_EQ(USBSDK_GetCallError(), USBSDK_ERR_NONE) << "another thread's failure";
}

TEST_F(DeviceListTest, ProfileIdentityShowsAtTheNextListing)
{
    SIMCAM_DeviceProfile p;
    // Profile 0 belongs to the first listed device.
    ASSERT_EQ(SIMCAM_GetDeviceProfile(0, &p), 1);
    std::strcpy(p.name, "Bench camera");
    p.port = 9;
    ASSERT_EQ(SIMCAM_SetDeviceProfile(0, &p), 1);
    const USBSDK_DeviceInfo e = listed();
    EXPECT_STREQ(e.name, "Bench camera");
    EXPECT_EQ(e.port, 9);
    p.width = 17;  // odd widths are not rendered
    EXPECT_EQ(SIMCAM_SetDeviceProfile(0, &p), 0);
    // A read of profile index 8 is refused.
    EXPECT_EQ(SIMCAM_GetDeviceProfile(8, &p), 0);
}

TEST_F(DeviceListTest, SerialNumberOfAListedCameraWithoutOpeningIt)
{
    ASSERT_EQ(SIMCAM_SetDeviceCount(2), 1);
    // Both entries are copied now and reused after the second camera is unplugged and the first
    // reboots.
    const USBSDK_DeviceInfo first = listed(0);
    const USBSDK_DeviceInfo second = listed(1);
    char buf[64];
    ASSERT_EQ(USBSDK_GetDevInfoSerialNumber(&second, buf, sizeof buf), 1);
    // Serials follow listing order: the second device answers SIM00000002.
    EXPECT_STREQ(buf, "SIM00000002");
    ASSERT_EQ(USBSDK_GetDevInfoSerialNumber(&first, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "SIM00000001");
    // Reading serials from entries opens no camera and never calls Open.
    EXPECT_EQ(value(0, "open"), 0);
    EXPECT_EQ(value(1, "open"), 0);
    EXPECT_EQ(SIMCAM_CountCalls("Open"), 0);
    // Cut like every free-text read.
    ASSERT_EQ(USBSDK_GetDevInfoSerialNumber(&first, buf, 4), 1);
    // A 4-byte buffer holds three characters plus the terminator.
    EXPECT_STREQ(buf, "SIM");

    // By port in the serial connect type.
    ASSERT_EQ(USBSDK_SetDeviceConnectType(1, 0), 1);
    // Only the port is set; port 4 names the second camera here, since the first is listed on port
    // 3.
    USBSDK_DeviceInfo byPort{};
    byPort.port = 4;
    ASSERT_EQ(USBSDK_GetDevInfoSerialNumber(&byPort, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "SIM00000002");
    // Connect type 0 is restored before the remaining lookups.
    ASSERT_EQ(USBSDK_SetDeviceConnectType(0, 0), 1);

    // Not listed: unplugged, or away rebooting.
    std::strcpy(buf, "kept");
    // Unplugs the second camera.
    ASSERT_EQ(SIMCAM_Unplug(1), 1);
    EXPECT_EQ(USBSDK_GetDevInfoSerialNumber(&second, buf, sizeof buf), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_NOT_FOUND);
    // A failed lookup leaves the caller's buffer untouched.
    EXPECT_STREQ(buf, "kept");
    // A session is needed for Reboot.
    openDevice(0);
    ASSERT_EQ(USBSDK_Reboot(), 1);
    // 200 ms after the reboot the camera is away and cannot be found.
    ASSERT_EQ(SIMCAM_AdvanceTime(200), 1);
    EXPECT_EQ(USBSDK_GetDevInfoSerialNumber(&first, buf, sizeof buf), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_NOT_FOUND);
    // After 3200 ms in all the camera is listed again and answers.
    ASSERT_EQ(SIMCAM_AdvanceTime(3000), 1);
    EXPECT_EQ(USBSDK_GetDevInfoSerialNumber(&first, buf, sizeof buf), 1);

    // A null entry or a null buffer is refused with INVALID_ARG.
    EXPECT_EQ(USBSDK_GetDevInfoSerialNumber(nullptr, buf, sizeof buf), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_INVALID_ARG);
    EXPECT_EQ(USBSDK_GetDevInfoSerialNumber(&first, nullptr, 8), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_INVALID_ARG);
    // A backend that cannot read it answers as an injected NOT_SUPPORTED does.
    ASSERT_EQ(SIMCAM_FailNext("GetDevInfoSerialNumber", 1, USBSDK_ERR_NOT_SUPPORTED), 1);
    EXPECT_EQ(USBSDK_GetDevInfoSerialNumber(&first, buf, sizeof buf), 0);
    EXPECT_EQ(USBSDK_GetLastError(), USBSDK_ERR_NOT_SUPPORTED);
}

}  // namespace
}  // namespace camsdktest
