// Discovery over fake sysfs trees: which devices become records, in which
// order, with which ids and ports; the shared tty rule; the descriptor walk.
#include "CameraRig.h"
#include "Discovery.h"
#include "TtyPortNumber.h"
#include "UsbDescriptors.h"

#include <gtest/gtest.h>

#include <cstring>

namespace uvccamtest {
namespace {

// --- the one tty rule ----------------------------------------------------------

TEST(TtyPortNumber, NumbersEachFamilyAndRefusesWhatNoByteHolds)
{
    // Each family adds an offset to its number, and the sum must fall in 1..255 or the result is
    // 0. ttyUSB n gives n+1, ttyACM n gives n+101, ttyS n gives n+201 and COM n gives n, so
    // ttyACM154 is 255 and ttyACM155 (256) is refused. Leading zeros, signs, trailing characters,
    // a missing number and other families also give 0.
    const struct {
        const char* name;
        int port;
    } cases[] = {
        {"COM1", 1},        {"COM255", 255},     {"COM0", 0},         {"COM256", 0},
        {"ttyUSB0", 1},     {"ttyUSB254", 255},  {"ttyUSB255", 0},    {"ttyACM0", 101},
        {"ttyACM154", 255}, {"ttyACM155", 0},    {"ttyS0", 201},      {"ttyS54", 255},
        {"ttyS55", 0},      {"ttyUSB01", 0},     {"ttyUSB", 0},       {"ttyUSB-1", 0},
        {"ttyUSB1x", 0},    {"ttyUSB1000", 0},   {"ttyAMA0", 0},      {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ttyport::fromName(c.name), c.port) << c.name;
}

TEST(TtyPortNumber, LinuxNameIsTheRuleBackwards)
{
    EXPECT_EQ(ttyport::linuxName(1), "ttyUSB0");
    EXPECT_EQ(ttyport::linuxName(100), "ttyUSB99");
    EXPECT_EQ(ttyport::linuxName(101), "ttyACM0");
    EXPECT_EQ(ttyport::linuxName(201), "ttyS0");
    EXPECT_EQ(ttyport::linuxName(0), "");
    EXPECT_EQ(ttyport::linuxName(256), "");
    // Round trip over every valid port. Where families overlap (101 could be ttyUSB100 or
    // ttyACM0), linuxName must pick a name that fromName reads back to the same number.
    for (int port = 1; port <= 255; ++port) EXPECT_EQ(ttyport::fromName(ttyport::linuxName(port)), port) << port;
}

// --- unique id -----------------------------------------------------------------

TEST(UniqueId, IsFnv1a32OfTheUsbName)
{
    // Published FNV-1a test vectors.
    EXPECT_EQ(uvccam::uniqueIdOf(""), 0x811c9dc5u);
    EXPECT_EQ(uvccam::uniqueIdOf("a"), 0xe40c292cu);
    EXPECT_EQ(uvccam::uniqueIdOf("foobar"), 0xbf9cf968u);
    // A child port's name extends its parent's name, yet the two ids must differ.
    EXPECT_NE(uvccam::uniqueIdOf("1-2"), uvccam::uniqueIdOf("1-2.1"));
}

// --- the device list -------------------------------------------------------------

struct ExpectedRecord {
    const char* usbName;
    int kind;
    int comPort;
    const char* tty;
    const char* location;
};

// One sysfs tree and the records discovery must write for it, in order. Nodes listed in
// metadataNodes get a metadata-capture capability instead of video capture.
struct ListCase {
    const char* title;
    std::vector<FakeUsbDevice> devices;
    std::vector<std::string> metadataNodes;  // nodes that carry no video
    std::vector<ExpectedRecord> expected;
};

FakeUsbDevice device(const char* name, uint16_t product, std::vector<std::string> nodes, const char* tty,
                     uint16_t vendor = 0x3474)
{
    FakeUsbDevice d;
    d.name = name;
    d.vendorId = vendor;
    d.productId = product;
    d.videoNodes = std::move(nodes);
    d.tty = tty;
    return d;
}

TEST(DeviceList, RecordsIdsAndPortsForEachTree)
{
    // In the two-camera case video2 sorts before video10, so 1-3.2 gets nCamID 0 although it is
    // added second. 1-4 is still listed because video10 carries video. A location takes its port
    // from the last number of the bus name: 1-3.2 gives 0002.
    const ListCase cases[] = {
        {"empty tree", {}, {}, {}},
        {"one camera",
         {device("1-2", 0x4281, {"video0"}, "ttyACM0")},
         {},
         {{"1-2", 1, 101, "ttyACM0", "Port_#0002.Hub_#0001"}}},
        {"two cameras numbered in video node order, not sysfs order",
         {device("1-4", 0x4282, {"video10", "video11"}, "ttyUSB1"), device("1-3.2", 0x4283, {"video2"}, "ttyACM1")},
         {"video11"},
         {{"1-3.2", 2, 102, "ttyACM1", "Port_#0002.Hub_#0001"}, {"1-4", 3, 2, "ttyUSB1", "Port_#0004.Hub_#0001"}}},
        {"a metadata node alone is no camera",
         {device("1-2", 0x4281, {"video1"}, "ttyACM0")},
         {"video1"},
         {}},
        {"a camera without a serial port is not listed",
         {device("1-2", 0x4281, {"video0"}, ""), device("1-5", 0x4281, {"video2"}, "ttyACM3")},
         {},
         {{"1-5", 1, 104, "ttyACM3", "Port_#0005.Hub_#0001"}}},
        {"another maker's camera is not listed",
         {device("1-2", 0x4281, {"video0"}, "ttyACM0", 0x046d)},
         {},
         {}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.title);
        FakeSystem system;
        for (const FakeUsbDevice& d : c.devices) {
            system.sysfs().add(d);
            for (const std::string& node : d.videoNodes) {
                const bool metadata =
                    std::find(c.metadataNodes.begin(), c.metadataNodes.end(), node) != c.metadataNodes.end();
                system.addVideoNode(node, metadata ? V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING
                                                   : V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING);
            }
        }
        uvccam::UsbCamLibrary library(system);
        std::vector<USBCamDeviceInfo> records(4);
        // Starts at -1 so that even the empty tree shows count being written.
        int count = -1;
        const unsigned char found = library.GetUsbDeviceNumEx(&count, records.data(), 4);
        // The call returns 1 when at least one camera is listed and 0 when none is.
        EXPECT_EQ(found, c.expected.empty() ? 0 : 1);
        ASSERT_EQ(count, int(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const ExpectedRecord& e = c.expected[i];
            const USBCamDeviceInfo& r = records[i];
            // nCamID is the record's position in the list.
            EXPECT_EQ(r.nCamID, int(i));
            EXPECT_EQ(r.nDeviceKind, e.kind);
            EXPECT_EQ(r.nComPort, e.comPort);
            EXPECT_EQ(r.nComPort, ttyport::fromName(e.tty));
            EXPECT_EQ(r.nUniqueId, uvccam::uniqueIdOf(e.usbName));
            // szName holds the serial port's path under the fake dev root, not the video node.
            EXPECT_EQ(std::string(r.szName), system.devRoot() + "/" + e.tty);
            EXPECT_STREQ(r.szLocation, e.location);
        }
    }
}

TEST(DeviceList, WritesOnlyWholeRecordsWithinTheHostsRoom)
{
    CameraRig rig;
    rig.addCamera("1-2", "video0", "ttyACM0");
    rig.addCamera("1-3", "video1", "ttyACM1");
    USBCamDeviceInfo records[3];
    // Every byte is pre-marked so that any write past the given room shows.
    std::memset(records, 0xAB, sizeof records);
    int count = -1;
    // There is room for one of the two cameras; count reports the one written and the call still
    // returns 1.
    EXPECT_EQ(rig.library.GetUsbDeviceNumEx(&count, records, 1), 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(records[0].nCamID, 0);
    // Nothing at all beyond the room given: no pre-marked record.
    const unsigned char* beyond = reinterpret_cast<const unsigned char*>(&records[1]);
    for (size_t i = 0; i < 2 * sizeof(USBCamDeviceInfo); ++i) ASSERT_EQ(beyond[i], 0xAB) << i;

    int needed = -1;
    // With no buffer and no room, the call only reports how many records exist.
    EXPECT_EQ(rig.library.GetUsbDeviceNumEx(&needed, nullptr, 0), 1);
    EXPECT_EQ(needed, 2);
}

TEST(DeviceList, FillsTheTextFieldsTerminatedAndLeavesTheHostsFieldsAlone)
{
    CameraRig rig;
    rig.addCamera("1-2", "video0", "ttyACM0");
    USBCamDeviceInfo record;
    // All-0xFF bytes and an unterminated, 'x'-filled location check two things: that the text
    // fields come back terminated, and that reserved and bSkipUsbCheck keep their bytes.
    std::memset(&record, 0xFF, sizeof record);
    std::memset(record.szLocation, 'x', sizeof record.szLocation);
    record.bSkipUsbCheck = 7;
    int count = 0;
    ASSERT_EQ(rig.library.GetUsbDeviceNumEx(&count, &record, 1), 1);
    const std::string name = rig.system.devRoot() + "/ttyACM0";
    ASSERT_LT(name.size(), sizeof record.szName);
    EXPECT_EQ(std::string(record.szName), name);
    // The name's field is cleared before the path goes in.
    for (size_t i = name.size(); i < sizeof record.szName; ++i) EXPECT_EQ(record.szName[i], 0) << i;
    EXPECT_STREQ(record.szLocation, "Port_#0002.Hub_#0001");
    for (const char byte : record.reserved) ASSERT_EQ(static_cast<unsigned char>(byte), 0xFF);
    EXPECT_EQ(record.bSkipUsbCheck, 7);
}

// --- descriptors -----------------------------------------------------------------

TEST(UsbDescriptors, FindsTheCameraUnitOnlyInAVideoControlInterface)
{
    const std::vector<uint8_t> camera = cameraDescriptors(6);
    // 49 is the offset of the unit's bLength byte, right after the device, configuration,
    // interface and header descriptors.
    const size_t unitAt = 18 + 9 + 9 + 13;  // device, configuration, interface, VC header

    std::vector<uint8_t> otherGuid = camera;
    // unitAt + 4 is the first GUID byte, after bLength, type, subtype and unit id.
    otherGuid[unitAt + 4] ^= 0xFF;
    std::vector<uint8_t> inStreaming = camera;  // the interface before the unit is video streaming
    // Byte 6 of interface 0 is its subclass. Setting it to 2 makes the interface video streaming,
    // so the unit no longer sits in a control interface.
    inStreaming[18 + 9 + 6] = 0x02;
    std::vector<uint8_t> zeroLength = camera;  // a descriptor of length 0 before the unit
    // This clears the header's bLength; a zero length must yield -1 rather than be stepped over.
    zeroLength[18 + 9 + 9] = 0;
    std::vector<uint8_t> overlong = camera;  // the unit claims more than is left
    // The unit's bLength becomes one byte more than remains from the unit to the end.
    overlong[unitAt] = uint8_t(camera.size() - unitAt + 1);
    // Keeps 20 of the unit's 26 bytes, so the data ends mid-descriptor.
    const std::vector<uint8_t> cut(camera.begin(), camera.begin() + long(unitAt + 20));

    const struct {
        const char* title;
        const std::vector<uint8_t>& bytes;
        int unit;
    } cases[] = {
        {"camera", camera, 6},          {"other GUID", otherGuid, -1}, {"streaming interface", inStreaming, -1},
        {"zero length", zeroLength, -1}, {"overlong", overlong, -1},   {"cut short", cut, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uvccam::findExtensionUnitId(c.bytes.data(), c.bytes.size(), uvccam::kCameraExtensionUnitGuid),
                  c.unit)
            << c.title;
    // No bytes at all also give -1.
    EXPECT_EQ(uvccam::findExtensionUnitId(nullptr, 0, uvccam::kCameraExtensionUnitGuid), -1);
}

}  // namespace
}  // namespace uvccamtest
