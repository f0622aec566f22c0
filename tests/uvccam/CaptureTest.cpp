// Frames from a fake V4L2 node to the host callback: only complete frames,
// packed rows, the orientation's sizes, a stop from inside the callback, a
// restart while streaming and a size the driver would not keep.
#include "CameraRig.h"
#include "KvLogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace uvccamtest {
namespace {

constexpr int kWidth = 8;
constexpr int kHeight = 4;
constexpr uint32_t kFrameBytes = kWidth * kHeight * 2;

// Each pixel byte of row r is marker + r; row padding stays 0xEE.
std::function<void(uint8_t*, uint32_t)> rowsMarked(uint8_t marker)
{
    return [marker](uint8_t* data, uint32_t stride) {
        for (uint32_t row = 0; row < kHeight; ++row) {
            std::memset(data + row * stride, marker + int(row), kWidth * 2);
            std::memset(data + row * stride + kWidth * 2, 0xEE, stride - kWidth * 2);
        }
    };
}

std::vector<uint8_t> packedMarked(uint8_t marker)
{
    std::vector<uint8_t> frame(kFrameBytes);
    for (int row = 0; row < kHeight; ++row) std::memset(frame.data() + row * kWidth * 2, marker + row, kWidth * 2);
    return frame;
}

class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        camera_ = rig_.addCamera("1-2", "video0", "ttyACM0");
        record_ = rig_.open();
    }
    void start(int orientation = 0)
    {
        ASSERT_EQ(rig_.library.InitUSBCam(record_, kWidth, kHeight, 0, orientation), 0);
        ASSERT_EQ(rig_.library.RegisterUSBStreamCallBack(record_.nCamID, noteFrame, &frames_, 77), 2);
    }

    FrameLog frames_;
    CameraRig rig_;
    RigCamera camera_;
    USBCamDeviceInfo record_{};
};

TEST_F(CaptureTest, DeliversCompleteFramesOnly)
{
    camera_.video->setRowPadding(0);
    start();
    EXPECT_EQ(camera_.video->pixelFormat(), uint32_t(V4L2_PIX_FMT_UYVY));
    const struct {
        const char* title;
        uint32_t bytesUsed;
        uint32_t flags;
    } dropped[] = {
        {"one byte short", kFrameBytes - 1, 0},
        {"half a frame", kFrameBytes / 2, 0},
        {"marked as damaged", kFrameBytes, V4L2_BUF_FLAG_ERROR},
    };
    uint8_t marker = 1;
    for (const auto& d : dropped) ASSERT_TRUE(camera_.video->pushFrame(rowsMarked(marker++), d.bytesUsed, d.flags)) << d.title;
    ASSERT_TRUE(camera_.video->pushFrame(rowsMarked(0x40)));
    ASSERT_TRUE(frames_.waitFor(1));
    // Frames are taken in order, so the dropped ones were seen before this.
    std::lock_guard<std::mutex> hold(frames_.mutex);
    EXPECT_EQ(frames_.frames, 1);
    EXPECT_EQ(frames_.lastFrame, packedMarked(0x40));
    EXPECT_EQ(frames_.length, int(kFrameBytes));
    EXPECT_EQ(frames_.extra, 77);
}

TEST_F(CaptureTest, RepacksRowsWiderThanThePicture)
{
    camera_.video->setRowPadding(24);
    start();
    ASSERT_TRUE(camera_.video->pushFrame(rowsMarked(0x10)));
    ASSERT_TRUE(frames_.waitFor(1));
    std::lock_guard<std::mutex> hold(frames_.mutex);
    EXPECT_EQ(frames_.lastFrame, packedMarked(0x10));
}

TEST_F(CaptureTest, OrientationExchangesTheSizesForOneAndTwo)
{
    const struct {
        int orientation;
        int width, height;
    } cases[] = {{0, kWidth, kHeight}, {1, kHeight, kWidth}, {2, kHeight, kWidth}, {3, kWidth, kHeight}};
    int delivered = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        start(c.orientation);
        ASSERT_TRUE(camera_.video->pushFrame(rowsMarked(1)));
        ASSERT_TRUE(frames_.waitFor(++delivered));
        std::lock_guard<std::mutex> hold(frames_.mutex);
        EXPECT_EQ(frames_.width, c.width);
        EXPECT_EQ(frames_.height, c.height);
        EXPECT_EQ(frames_.length, int(kFrameBytes));
    }
}

TEST_F(CaptureTest, StopsFromInsideTheCallback)
{
    start();
    frames_.inCallback = [this] { EXPECT_EQ(rig_.library.CloseUSBStreaming(record_.nCamID), 1); };
    ASSERT_TRUE(camera_.video->pushFrame(rowsMarked(1)));
    ASSERT_TRUE(frames_.waitFor(1));
    // A frame after the stop is never handed on, whether or not the thread
    // had ended when it came.
    camera_.video->pushFrame(rowsMarked(2));
    rig_.library.CloseUSBCam(record_.nCamID);
    rig_.library.UinitUSBCam();
    EXPECT_EQ(frames_.frameCount(), 1);
    EXPECT_EQ(camera_.video->mappedCount(), 0);
    EXPECT_EQ(camera_.video->misuseCount(), 0);
}

TEST_F(CaptureTest, StopAndRestartFromOutside)
{
    start();
    ASSERT_TRUE(camera_.video->pushFrame(rowsMarked(1)));
    ASSERT_TRUE(frames_.waitFor(1));
    EXPECT_EQ(rig_.library.CloseUSBStreaming(record_.nCamID), 1);
    EXPECT_EQ(camera_.video->mappedCount(), 0);
    EXPECT_FALSE(camera_.video->pushFrame(rowsMarked(2)));
    start();
    ASSERT_TRUE(camera_.video->pushFrame(rowsMarked(3)));
    ASSERT_TRUE(frames_.waitFor(2));
    EXPECT_EQ(camera_.video->misuseCount(), 0);
}

TEST_F(CaptureTest, RestartWhileStreamingStopsTheOldStreamFirst)
{
    start();
    ASSERT_TRUE(camera_.video->pushFrame(rowsMarked(1)));
    ASSERT_TRUE(frames_.waitFor(1));
    // Again while frames flow: the old thread ends and its buffers go
    // before new ones are asked for (a driver refuses new buffers while
    // old ones are mapped).
    ASSERT_EQ(rig_.library.InitUSBCam(record_, kWidth, kHeight, 0, 0), 0);
    EXPECT_EQ(camera_.video->misuseCount(), 0);
    EXPECT_EQ(camera_.video->streamOnCount(), 2);
    ASSERT_TRUE(camera_.video->pushFrame(rowsMarked(5)));
    ASSERT_TRUE(frames_.waitFor(2));
    std::lock_guard<std::mutex> hold(frames_.mutex);
    EXPECT_EQ(frames_.lastFrame, packedMarked(5));
}

TEST_F(CaptureTest, ARestartRightAfterCloseKeepsTheNewVideo)
{
    start();
    ASSERT_TRUE(camera_.video->pushFrame(rowsMarked(1)));
    ASSERT_TRUE(frames_.waitFor(1));
    // The close's release runs in the background; the video built next
    // must not be the one it releases.
    rig_.library.CloseUSBCam(record_.nCamID);
    start();
    EXPECT_EQ(camera_.video->streamOnCount(), 2);
    EXPECT_GT(camera_.video->mappedCount(), 0);
    ASSERT_TRUE(camera_.video->pushFrame(rowsMarked(7)));
    ASSERT_TRUE(frames_.waitFor(2));
    EXPECT_EQ(camera_.video->misuseCount(), 0);
}

TEST_F(CaptureTest, RefusesASizeTheDriverChanged)
{
    camera_.video->forceSize(4, 2);
    takeLogLines();
    EXPECT_EQ(rig_.library.InitUSBCam(record_, kWidth, kHeight, 0, 0), -1);
    const std::vector<std::string> lines = takeLogLines();
    EXPECT_TRUE(logged(lines, 3, "BuildPreviewGraph SetFormat Failed ! width:8 height:4 \n"));
    EXPECT_TRUE(logged(lines, 3, "OpenCamera bRet = false"));
    // The stream never started, so its lines are not there.
    EXPECT_FALSE(logged(lines, 1, "StartRealPlay Enter"));
    EXPECT_EQ(camera_.video->streamOnCount(), 0);
    EXPECT_EQ(rig_.library.CloseUSBStreaming(record_.nCamID), 0);
}

TEST_F(CaptureTest, ARecordWithoutIdFindsNoVideo)
{
    USBCamDeviceInfo noId = record_;
    noId.nUniqueId = 0;
    takeLogLines();
    EXPECT_EQ(rig_.library.InitUSBCam(noId, kWidth, kHeight, 0, 0), -1);
    EXPECT_TRUE(logged(takeLogLines(), 3, "InitCapFilters BindFilter Failed !"));
}

TEST_F(CaptureTest, CloseWhileStreamingReleasesTheVideoInTheBackground)
{
    start();
    ASSERT_TRUE(camera_.video->pushFrame(rowsMarked(1)));
    ASSERT_TRUE(frames_.waitFor(1));
    rig_.library.CloseUSBCam(record_.nCamID);
    rig_.library.CloseUSBCam(record_.nCamID);  // waits for the first release
    EXPECT_EQ(camera_.video->mappedCount(), 0);
    EXPECT_EQ(camera_.video->misuseCount(), 0);
    // The controls went with the video.
    long a, b, c, d, e;
    EXPECT_EQ(rig_.library.GetPropertyRang(record_.nCamID, 0, &a, &b, &c, &d, &e), 0);
}

}  // namespace
}  // namespace uvccamtest

namespace uvccamtest {
namespace {

// The table while one thread empties and refills it and another uses the
// camera: a call either finds the camera whole or misses it.
TEST(CameraTableThreads, CallsRaceTheTableBeingEmptiedAndRefilled)
{
    FrameLog frames;
    CameraRig rig;
    RigCamera camera = rig.addCamera("1-2", "video0", "ttyACM0");
    USBCamDeviceInfo record = rig.open();
    std::atomic<bool> done{false};
    std::thread user([&] {
        uint8_t buffer[8];
        while (!done.load()) {
            int length = sizeof buffer;
            rig.library.RecvDeviceData(record.nCamID, buffer, &length, 0);
            length = 2;
            rig.library.SendDeviceData(record.nCamID, buffer, &length, 0);
            rig.library.RegisterUSBStreamCallBack(record.nCamID, noteFrame, &frames, 0);
            rig.library.CloseUSBStreaming(record.nCamID);
        }
    });
    for (int round = 0; round < 30; ++round) {
        rig.library.UinitUSBCam();
        EXPECT_EQ(rig.library.OpenUSBCam(&record), 1);
        EXPECT_EQ(rig.library.InitUSBCam(record, kWidth, kHeight, 0, 0), 0);
        camera.video->pushFrame(rowsMarked(1));
    }
    done = true;
    user.join();
    rig.library.UinitUSBCam();
    EXPECT_EQ(camera.video->mappedCount(), 0);
    EXPECT_EQ(camera.video->misuseCount(), 0);
    EXPECT_EQ(rig.system.openSerialCount(), 0u);
}

}  // namespace
}  // namespace uvccamtest
