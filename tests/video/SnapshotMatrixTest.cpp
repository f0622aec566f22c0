// Snapshots of the frame worker against every fault that can come while one
// is taken, on the simulated camera's manual clock: the stream stalling and
// coming back, damaged frames of each kind (all of them, or one in ten), a
// frame-size change, an unplug, sleep, each camera call of the snapshot
// failing, and the file system failing at the N-th write, flush, close or
// rename, or filling part-way. After each case the snapshot is whole (a PNG
// with radiometric data that thermcore reads) or there is no file and a
// code that says why; the snapshot taken before is unchanged; the worker
// still takes frames and the next snapshot is whole.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "CrashRow.h"
#include "WriterRow.h"
#include "IoFaults.h"
#include "VideoPlayHarness.h"
#include "VideoSurface.h"
#include "camsdk.h"
#include "core/DeviceSdkWrapper.h"
#include "core/FreeSpaceProbe.h"
#include "core/SnapshotRequest.h"
#include "core/ThermalImageData.h"
#include "core/UnfinishedFiles.h"
#include "simcam.h"
#include "video/QVideoPlay.h"
#include "video/SnapshotWriter.h"

namespace {

constexpr int kW = 160, kH = 120;

qint64 simulatedTick()
{
    return SIMCAM_Now() + 1000000;
}
qint64 plentyOfSpace(const QString&)
{
    return qint64(100) << 30;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under root, hidden ones too, sorted.
QStringList everythingUnder(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    files.sort();
    return files;
}

// A picture that the analysis opens: the PNG and its temperatures.
::testing::AssertionResult isWholeSnapshot(const QString& path, int width, int height)
{
    if (QImage(path).size() != QSize(width, height)) return ::testing::AssertionFailure() << "picture size";
    ThermalImageData& picture = ThermalImageData::getInstance();
    const bool read = picture.readPicFile(path) == 0 && picture.getPicHeaderInfo() == 0 &&
                      picture.getThermalGraph() == 0 && picture.getPixelsTemperature() == 0;
    std::vector<float> temps;
    const bool measured = read && picture.getTemperList(temps) == 0 && temps.size() == size_t(width) * size_t(height);
    picture.freePic();
    if (!measured) return ::testing::AssertionFailure() << "no temperatures thermcore reads";
    return ::testing::AssertionSuccess();
}

class SnapshotMatrixTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        ASSERT_EQ(SIMCAM_SetFrameSize(0, kW, kH), 1);
        USBSDK_DeviceInfo list[8] = {};
        ASSERT_GT(USBSDK_GetDevInfoList(list, 8), 0);
        ASSERT_TRUE(DeviceSdkWrapper::getInstance().Open(&list[0]));
        QVideoPlay::setTickSource(&simulatedTick);
        FreeSpaceProbe::setSource(&plentyOfSpace);
        DeviceSdkWrapper::getInstance().setFrozen(false);
        surface_.resize(200, 160);
        surface_.show();
        QCoreApplication::processEvents();

        request_.root = dir_.path() + QStringLiteral("/snap");
        request_.serial = QStringLiteral("SIM00000001");
        USBSDK_GlobalTemperParam global{};
        ASSERT_NE(USBSDK_GetCommonTemperParam(&global), 0);
        request_.global = global;

        play_ = std::make_unique<VideoPlayHarness>();
        QVideoPlay* p = play_->player();
        QObject::connect(p, &QVideoPlay::sendSnapshotResultSignals, p, [this](int code) { codes_.push_back(code); },
                         Qt::DirectConnection);
        play_->startPlay(&surface_, true);
        step(2);
        // The snapshot taken before the fault, which must stay as it was.
        ASSERT_EQ(snapshot(), SnapshotWriter::kSaved);
        const QStringList files = everythingUnder(request_.root);
        ASSERT_EQ(files.size(), 1);
        earlier_ = files[0];
        earlierBytes_ = readAll(earlier_);
        ASSERT_TRUE(isWholeSnapshot(earlier_, kW, kH));
    }
    void TearDown() override
    {
        IoFaults::stop();
        play_.reset();
        FreeSpaceProbe::setSource(nullptr);
        QVideoPlay::setTickSource(nullptr);
        DeviceSdkWrapper::getInstance().SetSleepMode(4);
        DeviceSdkWrapper::getInstance().Close();
        SIMCAM_Reset();
    }

    void step(int n)
    {
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(SIMCAM_StepFrames(1), 1);
            play_->flush();
        }
    }
    // One snapshot through the worker, as the live page asks for it; its
    // result code.
    int snapshot()
    {
        const size_t before = codes_.size();
        play_->run([&] { play_->player()->setDealSnapshotSlots(request_); });
        play_->flush();
        EXPECT_EQ(codes_.size(), before + 1);
        return codes_.size() > before ? codes_.back() : -1;
    }
    // After a case: the snapshot is whole or left nothing (code tells why);
    // the earlier one is as it was.
    void expectWholeOrNothing(int code, int width, int height)
    {
        EXPECT_EQ(readAll(earlier_), earlierBytes_) << "the snapshot taken before changed";
        QStringList files = everythingUnder(request_.root);
        files.removeAll(earlier_);
        if (code == SnapshotWriter::kSaved) {
            ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
            EXPECT_TRUE(files[0].endsWith(QLatin1String(".png")));
            EXPECT_TRUE(isWholeSnapshot(files[0], width, height));
            QFile::remove(files[0]);
        } else {
            EXPECT_TRUE(files.isEmpty()) << "left behind: " << files.join(' ').toStdString();
            EXPECT_NE(code, SnapshotWriter::kNoFrame) << "a reason, not only a failure";
        }
    }
    // The worker goes on: frames come through and a snapshot is whole.
    void expectRecovers()
    {
        ASSERT_EQ(SIMCAM_SetStreamFault(0, SIMCAM_FAULT_NONE), 1);
        ASSERT_EQ(SIMCAM_SetStreaming(0, 1), 1);
        const quint64 processed = play_->player()->framesProcessed();
        step(2);
        EXPECT_GT(play_->player()->framesProcessed(), processed);
        const QSize size = play_->player()->getFrameSize();
        const int code = snapshot();
        EXPECT_EQ(code, SnapshotWriter::kSaved);
        expectWholeOrNothing(code, size.width(), size.height());
    }

    QTemporaryDir dir_;
    VideoSurface surface_;
    SnapshotRequest request_;
    std::unique_ptr<VideoPlayHarness> play_;
    std::vector<int> codes_;
    QString earlier_;
    QByteArray earlierBytes_;
};

// The camera's side: what it sends and what it answers while a snapshot is
// taken.
TEST_F(SnapshotMatrixTest, CameraFaults)
{
    const auto fault = [](int kind) { return [kind] { ASSERT_EQ(SIMCAM_SetStreamFault(0, kind), 1); }; };
    // One frame in ten with the fault, the frame before the snapshot.
    const auto oneInTen = [this](int kind) {
        return [this, kind] {
            step(9);
            ASSERT_EQ(SIMCAM_SetStreamFault(0, kind), 1);
            step(1);
        };
    };
    const auto failNext = [](const char* call) { return [call] { ASSERT_EQ(SIMCAM_FailNext(call, 1, 0), 1); }; };
    const struct Case {
        const char* what;
        std::function<void()> before;  // the fault, set up before frames come
        int frames;                    // frames stepped with it
        int code;
        QSize size;
    } cases[] = {
        {"stream stalled", [] { ASSERT_EQ(SIMCAM_SetStreaming(0, 0), 1); }, 0, SnapshotWriter::kSaved, {kW, kH}},
        {"stream stalled and back",
         [] {
             ASSERT_EQ(SIMCAM_SetStreaming(0, 0), 1);
             ASSERT_EQ(SIMCAM_AdvanceTime(2500), 1);
             ASSERT_EQ(SIMCAM_SetStreaming(0, 1), 1);
         },
         1, SnapshotWriter::kSaved, {kW, kH}},
        // Pictures without their temperatures: the last frame that had them
        // is too old to stand in, and the snapshot says so.
        {"raw frame missing, all", fault(SIMCAM_FAULT_RAW_MISSING), 10, SnapshotWriter::kNoTemperatures, {}},
        {"display frame short, all", fault(SIMCAM_FAULT_YUV_LEN_SHORT), 10, SnapshotWriter::kSaved, {kW, kH}},
        {"block missing, all", fault(SIMCAM_FAULT_RAW_LEN_NO_BLOCK), 10, SnapshotWriter::kNoTemperatures, {}},
        {"block window wrong, all", fault(SIMCAM_FAULT_BLOCK_WIDTH), 10, SnapshotWriter::kNoTemperatures, {}},
        {"frame of no size, one in ten", fault(SIMCAM_FAULT_ZERO_SIZE_EVERY10), 10, SnapshotWriter::kSaved,
         {kW, kH}},
        {"frame without display, one in ten", fault(SIMCAM_FAULT_NULL_YUV_EVERY10), 10, SnapshotWriter::kSaved,
         {kW, kH}},
        // One picture without its temperatures: the frame before stands in.
        {"raw frame missing, one in ten", oneInTen(SIMCAM_FAULT_RAW_MISSING), 0, SnapshotWriter::kSaved, {kW, kH}},
        {"block missing, one in ten", oneInTen(SIMCAM_FAULT_RAW_LEN_NO_BLOCK), 0, SnapshotWriter::kSaved, {kW, kH}},
        {"block window wrong, one in ten", oneInTen(SIMCAM_FAULT_BLOCK_WIDTH), 0, SnapshotWriter::kSaved, {kW, kH}},
        {"display frame short, one in ten", oneInTen(SIMCAM_FAULT_YUV_LEN_SHORT), 0, SnapshotWriter::kSaved,
         {kW, kH}},
        // The camera sends the new size from its next frame; the frame shown
        // is still of the old one, and so is what the snapshot records.
        {"frame size changing", [] { ASSERT_EQ(SIMCAM_SetFrameSize(0, 96, 64), 1); }, 0, SnapshotWriter::kSaved,
         {kW, kH}},
        {"frame size changed", [] { ASSERT_EQ(SIMCAM_SetFrameSize(0, 96, 64), 1); }, 1, SnapshotWriter::kSaved,
         {96, 64}},
        {"unplugged", [] { ASSERT_EQ(SIMCAM_Unplug(0), 1); }, 0, SnapshotWriter::kSaved, {kW, kH}},
        {"asleep", [] { ASSERT_TRUE(DeviceSdkWrapper::getInstance().SetSleepMode(5)); }, 2, SnapshotWriter::kSaved,
         {kW, kH}},
        {"GetDeviceType fails", failNext("GetDeviceType"), 0, SnapshotWriter::kSaved, {kW, kH}},
        {"GetShutterStatus fails", failNext("GetShutterStatus"), 0, SnapshotWriter::kSaved, {kW, kH}},
        {"GetRawResolution fails", failNext("GetRawResolution"), 0, SnapshotWriter::kSaved, {kW, kH}},
        {"GetRedunType fails", failNext("GetRedunType"), 0, SnapshotWriter::kSaved, {kW, kH}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        step(c.frames);
        const int code = snapshot();
        EXPECT_EQ(code, c.code);
        expectWholeOrNothing(code, c.size.width(), c.size.height());
        if (QString(c.what) == "unplugged") {
            // Frames end with the camera; a new connection brings them back.
            ASSERT_EQ(SIMCAM_Replug(0), 1);
            USBSDK_DeviceInfo list[8] = {};
            ASSERT_GT(USBSDK_GetDevInfoList(list, 8), 0);
            ASSERT_TRUE(DeviceSdkWrapper::getInstance().Open(&list[0]));
            play_->startPlay(&surface_, true);
        }
        DeviceSdkWrapper::getInstance().SetSleepMode(4);
        ASSERT_EQ(SIMCAM_SetFrameSize(0, kW, kH), 1);
        SIMCAM_ClearFaults();
        expectRecovers();
    }
}

WRITER_ROW_FIXTURE(SnapshotFileRow, SnapshotMatrixTest);

// The file system's side: each write, flush, close and rename of a snapshot
// failing in turn, N = 1, 2, ... until the snapshot completes.
TEST_P(SnapshotFileRow, EachFileCallFailingInTurn)
{
    for (const IoFaults::Op op : {IoFaults::Write, IoFaults::Flush, IoFaults::Close, IoFaults::Rename}) {
        SCOPED_TRACE(op);
        int saved = 0;
        IoFaults::watch(request_.root);
        const int runs = IoFaults::forEachFailure(
            op, [&] { saved = snapshot(); },
            [&](int n, bool fired) {
                SCOPED_TRACE(n);
                if (!fired) {
                    EXPECT_EQ(saved, SnapshotWriter::kSaved) << "no fault, a whole snapshot";
                } else if (saved != SnapshotWriter::kSaved) {
                    // The live page words its message after the code.
                    writerrow::expectErrorReturned(saved == SnapshotWriter::kShortWrite ||
                                                       saved == SnapshotWriter::kOpenFailed,
                                                   "a failed file call is named: " + std::to_string(saved));
                }
                IoFaults::Unwatched quiet;
                expectWholeOrNothing(saved, kW, kH);
            });
        // The PNG and eight appended pieces; the probe's, the PNG's and the
        // append's close; the one rename.
        const int expectedRuns[] = {10, 1, 4, 2};
        EXPECT_EQ(runs, expectedRuns[op]);
        expectRecovers();
    }
}

// The disk fills part-way: before the PNG, inside it, inside the appended
// data and at its last bytes.
TEST_P(SnapshotFileRow, ADiskThatFillsPartWay)
{
    const qint64 whole = earlierBytes_.size();
    for (const qint64 room : {qint64(0), qint64(100), whole / 4, whole / 2, whole - 6, whole - 1}) {
        SCOPED_TRACE(room);
        IoFaults::watch(request_.root);
        IoFaults::diskFullAfter(room);
        const int code = snapshot();
        const bool fired = IoFaults::fired();
        IoFaults::stop();
        EXPECT_TRUE(fired);
        writerrow::expectErrorReturned(code == SnapshotWriter::kNoSpace,
                                       "the full disk is named: " + std::to_string(code));
        expectWholeOrNothing(code, kW, kH);
        expectRecovers();
    }
}

WRITER_ROWS(SnapshotFileRow, {"QFile__SnapshotWriter__writePng"}, {"QFile__SnapshotWriter__appendRadiometricData"},
            {"rename__SnapshotWriter__saveSnapshotFile"});

// The crash rows: the writer's process killed just before each of its file
// calls in turn (each write of the PNG and of its temperatures, the closes,
// before and after the rename of the part onto the name), then the folder's
// clean-up as at the next start: the whole snapshot under its name or
// nothing, and nothing beside it. The child asks the camera layer only
// while the player is idle (flushed), so no other thread holds it. The
// PNG, its temperatures and the rename are the steps of one save: each
// site's row runs the save they belong to.
CRASH_ROW_FIXTURE(SnapshotCrashRow, SnapshotMatrixTest);

TEST_P(SnapshotCrashRow, KilledAtEachFileCallLeavesTheWholeSnapshotOrNothing)
{
    ASSERT_FALSE(play_->frames.empty());
    const FramePtr frame = play_->frames.back();
    const QString folder = request_.root + QStringLiteral("/crash");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/20261214_063600_000.png");
    SnapshotRequest request = request_;
    request.measuring = true;
    play_->flush();
    const int runs = crashrow::killedAtEachCall(
        folder, [] {},
        [&] { ::_exit(SnapshotWriter::saveSnapshotFile(path, request, frame) == SnapshotWriter::kSaved ? 0 : 1); },
        crashrow::cleaningFolders({folder}),
        [&](int, bool killed) {
            const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
            if (left.isEmpty()) {
                EXPECT_TRUE(killed) << "a snapshot that finished is there";
                return;
            }
            ASSERT_EQ(left, QStringList{QFileInfo(path).fileName()}) << "nothing beside the snapshot";
            EXPECT_TRUE(isWholeSnapshot(path, kW, kH));
            QFile::remove(path);
        });
    EXPECT_GT(runs, 4);
}

CRASH_ROWS(SnapshotCrashRow, {"QFile__SnapshotWriter__writePng"}, {"QFile__SnapshotWriter__appendRadiometricData"},
           {"rename__SnapshotWriter__saveSnapshotFile"});

}  // namespace
