// The camera table behind the exports: look-up misses and their lines,
// listener replacement, and the controls (properties, extension unit).
#include "CameraRig.h"
#include "KvLogCapture.h"
#include "Log.h"

#include <gtest/gtest.h>

#include <linux/usb/video.h>

#include <functional>

namespace uvccamtest {
namespace {

// Each export called with an ID the table lacks returns its failure value, logs its own level-1
// line and leaves no entry behind.
TEST(CameraTable, AnIdNotInTheTableFailsWithItsLine)
{
    CameraRig rig;
    USBCamDeviceInfo record{};
    record.nCamID = 4;
    long a = 0, b = 0, c = 0, d = 0, e = 0;
    int length = 4;
    uint8_t buffer[4] = {};
    // OpenUSBCam loads the log; a failing one is enough.
    rig.library.OpenUSBCam(&record);
    // Drops the open's lines so each case sees only its own.
    takeLogLines();
    // Each case holds the exact text expected at level 1, the call, and its expected result, with
    // non-int results cast to int.
    const struct {
        const char* line;
        std::function<int()> call;
        int result;
    } cases[] = {
        {"InitUSBCam CamID not Exist! InitUSBCam error", [&] { return rig.library.InitUSBCam(record, 8, 4, 0, 0); },
         -1},
        {"CloseUSBStreaming CamID not Exist! InitUSBCam error", [&] { return int(rig.library.CloseUSBStreaming(4)); },
         0},
        {"RegisterUSBStreamCallBack CamID not Exist!",
         [&] { return rig.library.RegisterUSBStreamCallBack(4, noteFrame, nullptr, 0); }, -1},
        {"CloseUSBCam CamID is not Exist! CloseUSBCam Error",
         [&] {
             // CloseUSBCam's result is not checked; the case returns 0 so every case has the same
             // shape.
             rig.library.CloseUSBCam(4);
             return 0;
         },
         0},
        {"GetPropertyRang CamID not Exist! GetPropertyRang error",
         [&] { return int(rig.library.GetPropertyRang(4, 0, &a, &b, &c, &d, &e)); }, 0},
        {"SetPropertyVaule CamID not Exist! SetPropertyVaule error",
         [&] { return int(rig.library.SetPropertyVaule(4, 0, 1, 2)); }, 0},
        {"GetExtensionUnitProperty CamID not Exist! GetExtensionUnitProperty error",
         [&] { return int(rig.library.GetExtensionUnitProperty(4, 1, &length, buffer)); }, 0},
        {"SetExtensionUnitProperty CamID not Exist! SetExtensionUnitProperty error",
         [&] { return int(rig.library.SetExtensionUnitProperty(4, 1, 4, buffer)); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(c.call(), c.result);
        // takeLogLines also clears the log for the next case.
        EXPECT_TRUE(logged(takeLogLines(), 1, c.line));
        // A failed look-up must not create the entry.
        EXPECT_FALSE(rig.library.hasCamera(4));
    }
}

// A second registration replaces the first listener: only the newer one receives frames and its
// extra value.
TEST(CameraTable, RegisteringTwiceLeavesOnlyTheNewCallback)
{
    FrameLog first, second;
    CameraRig rig;
    RigCamera camera = rig.addCamera("1-2", "video0", "ttyACM0");
    const USBCamDeviceInfo record = rig.open();
    ASSERT_EQ(rig.library.InitUSBCam(record, 8, 4, 0, 0), 0);
    // 2 is what a successful registration returns here.
    EXPECT_EQ(rig.library.RegisterUSBStreamCallBack(record.nCamID, noteFrame, &first, 1), 2);
    EXPECT_EQ(rig.library.RegisterUSBStreamCallBack(record.nCamID, noteFrame, &second, 2), 2);
    // The fill leaves the buffer as allocated; only the delivery is checked.
    ASSERT_TRUE(camera.video->pushFrame([](uint8_t*, uint32_t) {}));
    ASSERT_TRUE(second.waitFor(1));
    EXPECT_EQ(second.extra, 2);
    // The earlier listener got nothing although it was registered.
    EXPECT_EQ(first.frameCount(), 0);
}

// Checks the order of the lines logged by a first open, a start, a second open and a registration.
TEST(CameraTable, TheLogLinesOfAnOpenAndAStart)
{
    FrameLog frames;
    CameraRig rig;
    rig.addCamera("1-2", "video0", "ttyACM0");
    // The record comes from the listing rather than rig.open(), so this test sees the open's own
    // lines; at(0) throws if nothing was listed.
    USBCamDeviceInfo record = rig.list().at(0);
    takeLogLines();
    ASSERT_EQ(rig.library.OpenUSBCam(&record), 1);
    ASSERT_EQ(rig.library.InitUSBCam(record, 8, 4, 0, 0), 0);
    const std::vector<std::string> lines = takeLogLines();
    // The format is settled (the graph built) before the stream starts.
    EXPECT_TRUE(loggedInOrder(lines, {"1|OpenUSBCam start nCamID :0\n", "1|InitUSBCam start nCamID :0\n",
                                      "1|OpenCamera---> start",
                                      "1|BuildPreviewGraph width:8 height:4 \n", "1|StartRealPlay Enter",
                                      "1|StartRealPlay LEAVE", "1|OpenCamera---> END", "1|InitUSBCam leave"}));
    // The first open enters the camera without a closing line; only an
    // open on the kept entry has one.
    EXPECT_FALSE(logged(lines, 1, "OpenUSBCam leave"));
    ASSERT_EQ(rig.library.OpenUSBCam(&record), 1);
    // A second open of the same ID finds the kept entry and logs its leave line.
    EXPECT_TRUE(loggedInOrder(takeLogLines(), {"1|OpenUSBCam start nCamID :0\n", "1|OpenUSBCam leave"}));
    rig.library.RegisterUSBStreamCallBack(0, noteFrame, &frames, 0);
    const std::vector<std::string> registered = takeLogLines();
    // Pointers print as pointers (a 64-bit address does not fit %x).
    bool listenerLine = false;
    for (const std::string& line : registered)
        listenerLine = listenerLine || line.rfind("1|SetListener cameraID=0, listener=0x", 0) == 0;
    EXPECT_TRUE(listenerLine);
    EXPECT_TRUE(logged(registered, 1, "RegisterUSBStreamCallBack LEVER"));
}

// UinitUSBCam closes each open stream as CloseUSBStreaming does, then closes the camera and drops
// the listener.
TEST(CameraTable, UinitClosesEachStreamAsCloseUSBStreamingDoesThenDropsTheListener)
{
    FrameLog frames;
    CameraRig rig;
    rig.addCamera("1-2", "video0", "ttyACM0");
    const USBCamDeviceInfo record = rig.open();
    ASSERT_EQ(rig.library.InitUSBCam(record, 8, 4, 0, 0), 0);
    ASSERT_EQ(rig.library.RegisterUSBStreamCallBack(record.nCamID, noteFrame, &frames, 0), 2);
    takeLogLines();
    EXPECT_EQ(rig.library.UinitUSBCam(), 0);
    // The stream's close with its own lines, then the camera, then the
    // listener's callback cleared once more before it goes.
    EXPECT_TRUE(loggedInOrder(takeLogLines(),
                              {"1|UinitUSBCam ENTER", "1|UinitUSBCam find nCamID:0",
                               "1|CloseUSBStreaming start nCamID :0\n", "1|SetCB callBack addr;(nil)\n",
                               "1|SetCB leave", "1|CloseRealPlay Enter", "1|CloseRealPlay Leave",
                               "1|CloseUSBStreaming leave", "1|CloseCamera---> start",
                               "1|SetCB callBack addr;(nil)\n", "1|SetCB leave", "1|UinitUSBCam leave"}));
    // No entry remains after UinitUSBCam.
    EXPECT_FALSE(rig.library.hasCamera(record.nCamID));
}

// functionName cuts a full signature down to Class::function, or to the bare name for
// UsbCamLibrary's exports and plain functions, and the log lines carry that name.
TEST(LogLines, CarryTheClassAndFunctionOrTheExportsName)
{
    const struct {
        const char* pretty;
        const char* name;
    } cases[] = {
        {"bool uvccam::CCameraDS::OpenCamera(const USBCamDeviceInfo&, int, int, int, int)", "CCameraDS::OpenCamera"},
        {"int uvccam::CUSBCameraDeviceListerner::SetCB(USBStreamCallBack, void*, int)",
         "CUSBCameraDeviceListerner::SetCB"},
        {"unsigned char uvccam::UsbCamLibrary::OpenUSBCam(USBCamDeviceInfo*)", "OpenUSBCam"},
        {"int uvccam::UsbCamLibrary::UinitUSBCam()", "UinitUSBCam"},
        // A parameter that is a function pointer does not end the name early.
        {"int uvccam::CUSBCameraDeviceListerner::SetCB(void (*)(int, int, unsigned char*, int, void*, int), void*, int)",
         "CUSBCameraDeviceListerner::SetCB"},
        {"void plain()", "plain"},
    };
    for (const auto& c : cases) {
        // 96 chars hold at most 95 characters plus the terminator.
        char name[96];
        EXPECT_STREQ(uvccam::log::functionName(c.pretty, name), c.name) << c.pretty;
    }
    // A name longer than the room is cut, still terminated.
    const std::string longName = "void uvccam::" + std::string(200, 'x') + "()";
    char name[96];
    // 200 x's are cut to 95, the room left before the terminator.
    EXPECT_EQ(std::string(uvccam::log::functionName(longName.c_str(), name)), std::string(95, 'x'));

    FrameLog frames;
    CameraRig rig;
    rig.addCamera("1-2", "video0", "ttyACM0");
    const USBCamDeviceInfo record = rig.open();
    takeLogLines();
    ASSERT_EQ(rig.library.InitUSBCam(record, 8, 4, 0, 0), 0);
    ASSERT_EQ(rig.library.RegisterUSBStreamCallBack(record.nCamID, noteFrame, &frames, 0), 2);
    // takeLogLinesWithFunction keeps the function prefix that takeLogLines strips.
    EXPECT_TRUE(loggedInOrder(takeLogLinesWithFunction(),
                              {"InitUSBCam/1|InitUSBCam start nCamID :0\n", "CCameraDS::OpenCamera/1|OpenCamera---> start",
                               "InitUSBCam/1|InitUSBCam leave", "CUSBCameraDeviceListerner::SetCB/1|SetCB leave",
                               "CCameraDS::SetListener/1|SetListener SetListener End"}));
}

// --- controls --------------------------------------------------------------------

class ControlsTest : public ::testing::Test {
protected:
    // Every test gets a 5-byte extension-unit control at unit 6, selector 2, and three video
    // controls: brightness -64..64 at 12, gain 0..100 step 2 at 40, autogain on.
    void SetUp() override
    {
        camera_ = rig_.addCamera("1-2", "video0", "ttyACM0");
        record_ = rig_.open();
        camera_.video->addUnitControl(6, 2, 5);
        camera_.video->setControl(V4L2_CID_BRIGHTNESS, -64, 64, 1, 0, 12);
        camera_.video->setControl(V4L2_CID_GAIN, 0, 100, 2, 50, 40);
        camera_.video->setControl(V4L2_CID_AUTOGAIN, 0, 1, 1, 1, 1);
    }
    // Starts streaming at 8×4; tests check the calls made without an open node first, then call
    // this.
    void start() { ASSERT_EQ(rig_.library.InitUSBCam(record_, 8, 4, 0, 0), 0); }

    CameraRig rig_;
    RigCamera camera_;
    USBCamDeviceInfo record_{};
};

// A set then a get of extension control 2: the library asks GET_LEN before each SET_CUR and
// GET_CUR and passes the control's exact length.
TEST_F(ControlsTest, ExtensionUnitRoundTripAsksTheLengthFirst)
{
    start();
    uint8_t value[5] = {1, 2, 3, 4, 5};
    ASSERT_EQ(rig_.library.SetExtensionUnitProperty(record_.nCamID, 2, 5, value), 1);
    EXPECT_EQ(camera_.video->unitControl(6, 2), std::vector<uint8_t>(value, value + 5));
    uint8_t back[16] = {};
    int length = sizeof back;
    // length goes in as the buffer's room, 16, and comes back as the control's length, 5.
    ASSERT_EQ(rig_.library.GetExtensionUnitProperty(record_.nCamID, 2, &length, back), 1);
    EXPECT_EQ(length, 5);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 5), std::vector<uint8_t>(value, value + 5));

    const std::vector<FakeUvcDevice::UnitQuery> queries = camera_.video->unitQueries();
    // Four queries in order: GET_LEN, SET_CUR, GET_LEN, GET_CUR, each GET_LEN with a 2-byte size.
    ASSERT_EQ(queries.size(), 4u);
    const uint8_t expected[4][2] = {{UVC_GET_LEN, 2}, {UVC_SET_CUR, 5}, {UVC_GET_LEN, 2}, {UVC_GET_CUR, 5}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(queries[i].unit, 6);
        EXPECT_EQ(queries[i].selector, 2);
        EXPECT_EQ(queries[i].query, expected[i][0]) << i;
        EXPECT_EQ(queries[i].size, expected[i][1]) << i;
    }
}

// Refused gets and sets return 0 and leave the in-out length as it was passed.
TEST_F(ControlsTest, ExtensionUnitRefusalsLeaveTheLength)
{
    uint8_t buffer[16] = {};
    int length = 4;
    // Before InitUSBCam there is no video node to ask.
    EXPECT_EQ(rig_.library.GetExtensionUnitProperty(record_.nCamID, 2, &length, buffer), 0);
    start();
    // Discards start's lines so each case sees only its own.
    takeLogLines();
    // asksDevice tells whether the library queries the fake before refusing; zero, negative and
    // null arguments are refused without a query.
    const struct {
        const char* title;
        int controlId;
        int length;
        void* buffer;
        bool asksDevice;
    } cases[] = {
        {"buffer shorter than the control", 2, 4, buffer, true},
        {"unknown control", 9, 16, buffer, true},
        {"zero length", 2, 0, buffer, false},
        {"negative length", 2, -1, buffer, false},
        {"null buffer", 2, 16, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Counting queries before and after shows whether this case reached the device.
        const size_t before = camera_.video->unitQueries().size();
        int inOut = c.length;
        EXPECT_EQ(rig_.library.GetExtensionUnitProperty(record_.nCamID, c.controlId, &inOut, c.buffer), 0);
        // inOut stays as passed: 4 for the short buffer, 16 for the unknown control.
        EXPECT_EQ(inOut, c.length);
        EXPECT_EQ(rig_.library.SetExtensionUnitProperty(record_.nCamID, c.controlId, c.length, c.buffer), 0);
        EXPECT_EQ(camera_.video->unitQueries().size() > before, c.asksDevice);
        const std::vector<std::string> lines = takeLogLines();
        // Cases that reached the device log a level-3 failure line from get_Property.
        if (c.asksDevice) {
            bool getLine = false;
            for (const std::string& line : lines) getLine = getLine || line.rfind("3|get_Property KsProperty  fail : ", 0) == 0;
            EXPECT_TRUE(getLine);
        }
    }
    // A set of another length than the control's is refused.
    uint8_t six[6] = {};
    // Six bytes against a 5-byte control: SET_CUR wants the exact length, so the set fails.
    EXPECT_EQ(rig_.library.SetExtensionUnitProperty(record_.nCamID, 2, 6, six), 0);
    // Still the five zero bytes addUnitControl made, because every earlier set in this test was
    // refused.
    EXPECT_EQ(camera_.video->unitControl(6, 2), std::vector<uint8_t>(5, 0));
}

// Property numbers map onto V4L2 controls: 0 to brightness, 9 to gain with its automatic mode.
TEST_F(ControlsTest, PropertiesMapToVideoControls)
{
    long min = 0, max = 0, step = 0, def = 0, current = 0;
    // Before InitUSBCam there is no open node, so the range look-up fails.
    EXPECT_EQ(rig_.library.GetPropertyRang(record_.nCamID, 0, &min, &max, &step, &def, &current), 0);
    start();
    ASSERT_EQ(rig_.library.GetPropertyRang(record_.nCamID, 0, &min, &max, &step, &def, &current), 1);
    EXPECT_EQ(std::vector<long>({min, max, step, def, current}), std::vector<long>({-64, 64, 1, 0, 12}));
    // The last argument picks the mode: 2 manual, 1 automatic, as the gain checks below show.
    EXPECT_EQ(rig_.library.SetPropertyVaule(record_.nCamID, 0, 30, 2), 1);
    EXPECT_EQ(camera_.video->controlValue(V4L2_CID_BRIGHTNESS), 30);
    // Gain: manual turns the automatic mode off, automatic on.
    EXPECT_EQ(rig_.library.SetPropertyVaule(record_.nCamID, 9, 70, 2), 1);
    // A manual gain turns autogain off as well as writing the value.
    EXPECT_EQ(camera_.video->controlValue(V4L2_CID_AUTOGAIN), 0);
    EXPECT_EQ(camera_.video->controlValue(V4L2_CID_GAIN), 70);
    EXPECT_EQ(rig_.library.SetPropertyVaule(record_.nCamID, 9, 10, 1), 1);
    EXPECT_EQ(camera_.video->controlValue(V4L2_CID_AUTOGAIN), 1);
    // Switching to automatic leaves the gain at the last manual 70, not the 10 passed.
    EXPECT_EQ(camera_.video->controlValue(V4L2_CID_GAIN), 70);
    // Out of range and a control the camera lacks.
    EXPECT_EQ(rig_.library.GetPropertyRang(record_.nCamID, 10, &min, &max, &step, &def, &current), 0);
    EXPECT_EQ(rig_.library.GetPropertyRang(record_.nCamID, -1, &min, &max, &step, &def, &current), 0);
    // Property 1 reaches a control this fake never set up, so QUERYCTRL's EINVAL comes back as 0.
    EXPECT_EQ(rig_.library.GetPropertyRang(record_.nCamID, 1, &min, &max, &step, &def, &current), 0);
}

}  // namespace
}  // namespace uvccamtest
