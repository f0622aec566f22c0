// Recording on the frame worker over the simulated camera's manual clock:
// the files, read back with libavformat (H.264, size, frame count, duration
// at the file's rate) and by ffprobe; their length against the time recorded
// and their colours against the live view's; the folders; the result codes;
// the next file after the split interval; a file that cannot be written; the
// free-space query without a mount entry; the frames' stamps in the file.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/statvfs.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "VideoPlayHarness.h"
#include "VideoSurface.h"
#include "simcam.h"
#include "core/ConfigManager.h"
#include "core/DeviceSdkWrapper.h"
#include "core/FreeSpaceProbe.h"
#include "ImageBufferHelpers.h"
#include "core/ThermalImageData.h"
#include "video/QVideoPlay.h"
#include "video/RecordingWriter.h"
#include "core/SnapshotRequest.h"
#include "video/VideoRecorder.h"

namespace {

// Added to the simulated clock: a test moves the program's time on without
// producing the frames in between.
qint64 gClockJumpMs = 0;

qint64 simulatedTick()
{
    return SIMCAM_Now() + 1000000 + gClockJumpMs;
}

// File names follow the simulated clock too.
QDateTime simulatedDate()
{
    return QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addMSecs(simulatedTick());
}

// The camera's rainbow palette: saturated colours across the whole scene.
constexpr int kRainbowPalette = 15;

// Room in the writer's queue for more frames than any recording test sends:
// however slowly the writer's thread runs beside the test, no frame finds
// the queue full.
struct RoomForAllFrames {
    RoomForAllFrames() { VideoRecorder::setQueueLimit(400); }
    ~RoomForAllFrames() { VideoRecorder::setQueueLimit(0); }
};

qint64 plenty(const QString&)
{
    return qint64(100) << 30;
}

// What libavformat finds in a file.
struct FileFacts {
    bool opened = false;
    AVCodecID codec = AV_CODEC_ID_NONE;
    int width = 0, height = 0;
    int packets = 0;
    double seconds = 0;
    double frameRate = 0;
    std::vector<double> keySeconds;  // times of the key frames
    std::vector<int64_t> pts;        // every packet's, in file order
};

FileFacts readFile(const QString& path)
{
    FileFacts f;
    AVFormatContext* ctx = nullptr;
    if (avformat_open_input(&ctx, QFile::encodeName(path).constData(), nullptr, nullptr) != 0) return f;
    if (avformat_find_stream_info(ctx, nullptr) < 0 || ctx->nb_streams != 1) {
        avformat_close_input(&ctx);
        return f;
    }
    f.opened = true;
    const AVStream* s = ctx->streams[0];
    f.codec = s->codecpar->codec_id;
    f.width = s->codecpar->width;
    f.height = s->codecpar->height;
    f.frameRate = av_q2d(s->avg_frame_rate);
    if (s->duration > 0) f.seconds = double(s->duration) * av_q2d(s->time_base);
    AVPacket* pkt = av_packet_alloc();
    while (av_read_frame(ctx, pkt) == 0) {
        ++f.packets;
        f.pts.push_back(pkt->pts);
        if (pkt->flags & AV_PKT_FLAG_KEY) f.keySeconds.push_back(double(pkt->pts) * av_q2d(s->time_base));
        av_packet_unref(pkt);
    }
    av_packet_free(&pkt);
    avformat_close_input(&ctx);
    return f;
}

// Runs a program; its standard output, empty when it failed.
QByteArray runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

QStringList mp4Files(const QString& root)
{
    QStringList files;
    QDirIterator it(root, {"*.mp4"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    files.sort();
    return files;
}

class RecordingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        ASSERT_EQ(SIMCAM_SetFrameSize(0, 320, 256), 1);
        USBSDK_DeviceInfo list[8] = {};
        ASSERT_GT(USBSDK_GetDevInfoList(list, 8), 0);
        // Opened as the program opens it: the serial number kept for the
        // captures is the one this camera gives.
        ASSERT_TRUE(DeviceSdkWrapper::getInstance().Open(&list[0]));
        gClockJumpMs = 0;
        QVideoPlay::setTickSource(&simulatedTick);
        QVideoPlay::setRecordDateSource(&simulatedDate);
        FreeSpaceProbe::setSource(&plenty);
        ConfigManager::getInstance().setValue("GeneralConfig", "ManualRecordPath", root_.path());
        surface_.resize(200, 160);
        surface_.show();
        play_.startPlay(&surface_, true);
        step(2);
    }
    void TearDown() override
    {
        play_.run([this] { play_.player()->setStopRecordSlots(); });
        play_.stopPlay();
        FreeSpaceProbe::setSource(nullptr);
        QVideoPlay::setTickSource(nullptr);
        QVideoPlay::setRecordDateSource(nullptr);
        gClockJumpMs = 0;
        DeviceSdkWrapper::getInstance().setFrozen(false);
        SIMCAM_Reset();
    }
    void step(int n) { play_.stepFrames(n); }
    // Starts a recording on the worker's thread: the result code.
    int start() { return play_.startRecording(); }
    void stop()
    {
        play_.run([this] { play_.player()->setStopRecordSlots(); });
    }
    static QString serialFolder()
    {
        char serial[256] = {};
        EXPECT_TRUE(DeviceSdkWrapper::getInstance().GetSerialNumber(serial));
        return QString::fromUtf8(serial);
    }

    RoomForAllFrames room_;
    QTemporaryDir root_;
    VideoSurface surface_;
    VideoPlayHarness play_;
};

TEST_F(RecordingTest, TwoSecondsMakeOnePlayableFile)
{
    QSignalSpy resets(play_.player(), &QVideoPlay::sendResetRecordTimeSignal);
    ASSERT_EQ(start(), 0);
    EXPECT_EQ(resets.count(), 1) << "the page restarts its elapsed time";
    step(50);
    stop();

    const QStringList files = mp4Files(root_.path());
    ASSERT_EQ(files.size(), 1);
    const QString day = simulatedDate().date().toString("yyyyMMdd");
    EXPECT_EQ(QFileInfo(files[0]).path(), root_.path() + "/" + serialFolder() + "/Records/" + day);
    EXPECT_TRUE(QFileInfo(files[0]).fileName().contains(QRegularExpression("^\\d{8}_\\d{6}_\\d{3}\\.mp4$")));

    const FileFacts f = readFile(files[0]);
    ASSERT_TRUE(f.opened);
    EXPECT_EQ(f.codec, AV_CODEC_ID_H264);
    EXPECT_EQ(f.width, 320);
    EXPECT_EQ(f.height, 256);
    EXPECT_NEAR(f.packets, 50, 1);
    EXPECT_NEAR(f.seconds, 2.0, 1.0 / 25);
    EXPECT_NEAR(f.frameRate, 25.0, 0.01);

    const QString ffprobe = QStandardPaths::findExecutable("ffprobe");
    if (ffprobe.isEmpty()) GTEST_SKIP() << "ffprobe is not installed";
    QProcess probe;
    probe.start(ffprobe, {"-v", "error", "-show_format", "-show_streams", files[0]});
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitCode(), 0);
    EXPECT_EQ(probe.readAllStandardError(), QByteArray()) << "no errors in the file";
}

TEST_F(RecordingTest, FileRateFollowsTheCamera)
{
    struct Row {
        int cameraFps;
        int fileFps;
    };
    const Row rows[] = {{25, 25}, {26, 30}, {30, 30}, {31, 50}, {60, 50}, {9, 25}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cameraFps);
        EXPECT_EQ(VideoRecorder::fileFrameRate(r.cameraFps), r.fileFps);
    }
    const MAV_P264_EncParam p = VideoRecorder::encoderParams(640, 512, 30);
    const uint32_t expected[24] = {640, 512, 0, 16384, 30, 0, 0, 50, 0, 2, 4, 2, 0, 66};
    EXPECT_EQ(std::memcmp(p.word, expected, sizeof expected), 0);
}

TEST_F(RecordingTest, NextFileAfterTheSplitInterval)
{
    QSignalSpy resets(play_.player(), &QVideoPlay::sendResetRecordTimeSignal);
    ASSERT_EQ(start(), 0);
    const qint64 opened = QVideoPlay::tickNow();
    step(10);
    // A second short of the interval: the frames still go into the first file.
    gClockJumpMs += opened + QVideoPlay::kRecordSplitMs - 1000 - QVideoPlay::tickNow();
    step(10);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(mp4Files(root_.path()).size(), 1);
    // The interval passed: the next frame opens the second file.
    gClockJumpMs += opened + QVideoPlay::kRecordSplitMs - QVideoPlay::tickNow();
    step(1);
    EXPECT_EQ(resets.count(), 2) << "the page restarts its elapsed time";
    EXPECT_TRUE(play_.player()->isRecording());
    step(9);
    stop();

    const QStringList files = mp4Files(root_.path());
    ASSERT_EQ(files.size(), 2);
    EXPECT_LT(files[0], files[1]) << "the second file is named later";
    const FileFacts first = readFile(files[0]);
    const FileFacts second = readFile(files[1]);
    EXPECT_TRUE(first.opened);
    EXPECT_TRUE(second.opened);
    EXPECT_EQ(first.packets, 20);
    EXPECT_EQ(second.packets, 10);
}

// The file lasts as long as the recording, whatever the camera's rate and
// however many frames were dropped: frames carry their capture times.
struct DurationCase {
    int cameraFps;
    bool snapshotMidway;  // the worker writes a snapshot while frames keep coming
};

void PrintTo(const DurationCase& c, std::ostream* os)
{
    *os << c.cameraFps << " fps" << (c.snapshotMidway ? ", a snapshot midway" : "");
}

class RecordingDuration : public RecordingTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(RecordingDuration, FileLastsTheTimeRecorded)
{
    const QString ffprobe = QStandardPaths::findExecutable("ffprobe");
    if (ffprobe.isEmpty()) GTEST_SKIP() << "ffprobe is not installed";
    const DurationCase c = GetParam();
    SIMCAM_DeviceProfile profile;
    ASSERT_EQ(SIMCAM_GetDeviceProfile(0, &profile), 1);
    profile.fps = c.cameraFps;
    ASSERT_EQ(SIMCAM_SetDeviceProfile(0, &profile), 1);
    step(2);

    ASSERT_EQ(start(), 0);
    const long long begun = SIMCAM_Now();
    const int frames = 3 * c.cameraFps;
    if (c.snapshotMidway) {
        step(frames / 3);
        SnapshotRequest request;
        request.root = root_.path() + "/snap";
        QSignalSpy snapshots(play_.player(), &QVideoPlay::sendSnapshotResultSignals);
        // The worker is held while the camera sends 10 frames more than the
        // hand-off holds: the 10 oldest are dropped.
        QSemaphore held;
        play_.post([&] {
            held.acquire();
            play_.player()->setDealSnapshotSlots(request);
        });
        const int heldFrames = QVideoPlay::kRecordingHandOff + 10;
        ASSERT_EQ(SIMCAM_StepFrames(heldFrames), 1);
        held.release();
        play_.flush();
        EXPECT_EQ(snapshots.count(), 1);
        step(frames - frames / 3 - heldFrames);
    } else {
        step(frames);
    }
    const double recorded = double(SIMCAM_Now() - begun) / 1000.0;
    stop();

    const QStringList files = mp4Files(root_.path());
    ASSERT_EQ(files.size(), 1);
    if (c.snapshotMidway) {
        EXPECT_LE(readFile(files[0]).packets, frames - 10) << "frames were dropped";
    }
    const QByteArray duration =
        runTool(ffprobe, {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", files[0]});
    bool ok = false;
    const double seconds = duration.trimmed().toDouble(&ok);
    ASSERT_TRUE(ok) << duration.constData();
    EXPECT_NEAR(seconds, recorded, 2.0 / c.cameraFps);
}

INSTANTIATE_TEST_SUITE_P(CameraRates, RecordingDuration,
                         ::testing::Values(DurationCase{25, false}, DurationCase{30, false}, DurationCase{50, false},
                                           DurationCase{60, false}, DurationCase{25, true}),
                         [](const ::testing::TestParamInfo<DurationCase>& info) {
                             return std::to_string(info.param.cameraFps) + "fps" +
                                    (info.param.snapshotMidway ? "WithSnapshot" : "");
                         });

// A player decodes the file to the colours of the live view (and of the
// snapshots): the stream and the file say the pictures are full-range
// BT.601. Decoded by the ffmpeg program, compared with the program's own
// conversion of the same frames, on a colourful palette.
TEST_F(RecordingTest, PlayersShowTheLiveColours)
{
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (ffmpeg.isEmpty()) GTEST_SKIP() << "ffmpeg is not installed";
    ASSERT_NE(USBSDK_SetColor(kRainbowPalette), 0);
    step(2);
    ASSERT_EQ(start(), 0);
    play_.frames.clear();
    const int count = 10;
    step(count);
    stop();
    ASSERT_EQ(play_.frames.size(), size_t(count));

    const QStringList files = mp4Files(root_.path());
    ASSERT_EQ(files.size(), 1);
    const QByteArray decoded = runTool(ffmpeg, {"-v", "error", "-i", files[0], "-fps_mode", "passthrough", "-f",
                                                "rawvideo", "-pix_fmt", "rgb24", "-"});
    const int w = 320, h = 256;
    const size_t frameBytes = size_t(w) * h * 3;
    ASSERT_EQ(size_t(decoded.size()), frameBytes * count);
    std::vector<uint8_t> live(frameBytes);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        Yuv422ToRgb(play_.frames[size_t(i)]->yuv.data(), live.data(), w, h);
        const uint8_t* file = reinterpret_cast<const uint8_t*>(decoded.constData()) + frameBytes * size_t(i);
        double error[3] = {0, 0, 0};
        for (size_t p = 0; p < frameBytes; ++p) error[p % 3] += std::abs(int(file[p]) - int(live[p]));
        for (int ch = 0; ch < 3; ++ch) EXPECT_LT(error[ch] / (double(w) * h), 3.0) << "channel " << ch;
    }
}

// Where the mount table has no entry for the folder's file system (a chroot,
// a minimal container), the file system itself answers.
TEST(FreeSpaceProbeQuery, AsksTheFileSystemWhereTheMountTableCannot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct statvfs fs;
    ASSERT_EQ(statvfs(QFile::encodeName(dir.path()).constData(), &fs), 0);
    const qint64 expected = qint64(fs.f_bavail) * qint64(fs.f_frsize);
    const QString missing = dir.path() + "/SN/Records/20240101";

    FreeSpaceProbe::setMountLookup([](const QString&) { return qint64(-1); });
    // Other programs write meanwhile: the same figure within 256 MiB.
    EXPECT_NEAR(double(FreeSpaceProbe::bytesAvailable(dir.path())), double(expected), double(256 << 20));
    EXPECT_NEAR(double(FreeSpaceProbe::bytesAvailable(missing)), double(expected), double(256 << 20))
        << "a folder yet to be made is asked through its parents";
    EXPECT_EQ(FreeSpaceProbe::bytesAvailable(QString()), -1) << "no folder: the query failed";

    // The mount table's answer, where it has one, stands.
    FreeSpaceProbe::setMountLookup([](const QString&) { return qint64(12345); });
    EXPECT_EQ(FreeSpaceProbe::bytesAvailable(missing), 12345);
    EXPECT_TRUE(FreeSpaceProbe::tooLittle(missing));
    FreeSpaceProbe::setMountLookup(nullptr);
}

TEST_F(RecordingTest, OpeningRefusals)
{
    // No free space on the record path's drive: 5 GiB less one byte.
    FreeSpaceProbe::setSource([](const QString&) { return FreeSpaceProbe::kMinFreeBytes - 1; });
    EXPECT_EQ(start(), 3);
    FreeSpaceProbe::setSource([](const QString&) { return FreeSpaceProbe::kMinFreeBytes; });
    EXPECT_EQ(start(), 0) << "exactly 5 GiB is enough";
    stop();
    FreeSpaceProbe::setSource([](const QString&) { return qint64(-1); });
    EXPECT_EQ(start(), 0) << "a failing query lets recording go on";
    stop();
    FreeSpaceProbe::setSource(&plenty);

    // The day folder cannot be made: a file stands where it would go, and
    // is named as such.
    QTemporaryDir other;
    QFile blocker(other.path() + "/" + serialFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ConfigManager::getInstance().setValue("GeneralConfig", "ManualRecordPath", other.path());
    EXPECT_EQ(start(), CaptureFolder::kFileInTheWay);
    ConfigManager::getInstance().setValue("GeneralConfig", "ManualRecordPath", root_.path());

    // No frame yet: code 1 and no folder.
    play_.stopPlay();
    QTemporaryDir empty;
    ConfigManager::getInstance().setValue("GeneralConfig", "ManualRecordPath", empty.path());
    EXPECT_EQ(start(), 1);
    EXPECT_TRUE(QDir(empty.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    ConfigManager::getInstance().setValue("GeneralConfig", "ManualRecordPath", root_.path());
}

TEST_F(RecordingTest, WithoutASerialTheDayFolderStandsInTheRecordPath)
{
    SIMCAM_FailNext("USBSDK_GetSerialNumber", 1, 0);
    ASSERT_EQ(start(), 0);
    step(5);
    stop();
    const QStringList files = mp4Files(root_.path());
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(QFileInfo(files[0]).path(), root_.path() + "/" + simulatedDate().date().toString("yyyyMMdd"));
}

TEST_F(RecordingTest, FrozenPictureIsRecordedAsShown)
{
    ASSERT_EQ(start(), 0);
    DeviceSdkWrapper::getInstance().setFrozen(true);
    step(25);
    DeviceSdkWrapper::getInstance().setFrozen(false);
    stop();
    const QStringList files = mp4Files(root_.path());
    ASSERT_EQ(files.size(), 1);
    const FileFacts f = readFile(files[0]);
    EXPECT_NEAR(f.packets, 25, 1) << "every frame is encoded, the frozen one repeated";
}

TEST_F(RecordingTest, RgbModeRecordsTheCurrentFrame)
{
    play_.startPlay(&surface_, false);
    step(1);
    ASSERT_EQ(start(), 0);
    step(25);
    stop();
    const QStringList files = mp4Files(root_.path());
    ASSERT_EQ(files.size(), 1);
    EXPECT_NEAR(readFile(files[0]).packets, 25, 1);
}

// The worker's thread held up while the camera goes on (a loaded machine):
// the frames that came meanwhile wait and all go into the file, the live view
// draws only the newest of them. Beyond the hand-off's depth the oldest are
// pushed out, counted with the recording's drops; the file stays whole.
struct HeldWorkerCase {
    const char* name;
    int held;     // frames the camera delivers while the worker is held
    int dropped;  // of them, lost to the hand-off
};

void PrintTo(const HeldWorkerCase& c, std::ostream* os)
{
    *os << c.held << " frames held, " << c.dropped << " dropped";
}

class RecordingHeldWorker : public RecordingTest, public ::testing::WithParamInterface<HeldWorkerCase> {};

TEST_P(RecordingHeldWorker, FramesThatWaitGoIntoTheFile)
{
    const HeldWorkerCase& c = GetParam();
    ASSERT_EQ(start(), 0);
    step(5);
    const size_t published = play_.frames.size();

    QSemaphore held, release;
    play_.post([&] {
        held.release();
        release.acquire();
    });
    held.acquire();
    for (int i = 0; i < c.held; ++i) ASSERT_EQ(SIMCAM_StepFrames(1), 1);
    release.release();
    play_.flush();
    EXPECT_EQ(play_.frames.size(), published + 1) << "only the newest waiting frame is drawn and published";

    step(5);
    const qint64 dropped = play_.player()->recordDroppedFrames();
    stop();
    EXPECT_EQ(dropped, c.dropped);
    const QStringList files = mp4Files(root_.path());
    ASSERT_EQ(files.size(), 1);
    const FileFacts f = readFile(files[0]);
    ASSERT_TRUE(f.opened);
    EXPECT_EQ(f.packets, 5 + c.held - c.dropped + 5);
}

INSTANTIATE_TEST_SUITE_P(HandOff, RecordingHeldWorker,
                         ::testing::Values(HeldWorkerCase{"TenFrames", 10, 0},
                                           HeldWorkerCase{"AsManyAsItHolds", QVideoPlay::kRecordingHandOff, 0},
                                           HeldWorkerCase{"FourMore", QVideoPlay::kRecordingHandOff + 4, 4}),
                         [](const ::testing::TestParamInfo<HeldWorkerCase>& info) {
                             return std::string(info.param.name);
                         });

// A snapshot while frozen holds the moment it was frozen at: the picture
// and the temperatures alike, however the scene went on.
TEST_F(RecordingTest, FrozenSnapshotKeepsPictureAndTemperaturesTogether)
{
    SIMCAM_Scene scene;
    ASSERT_EQ(SIMCAM_GetScene(0, &scene), 1);
    scene.hotMotion = 0;
    ASSERT_EQ(SIMCAM_SetScene(0, &scene), 1);
    step(2);
    DeviceSdkWrapper::getInstance().setFrozen(true);
    step(1);
    scene.rectTemp = 50.0;
    ASSERT_EQ(SIMCAM_SetScene(0, &scene), 1);
    step(3);

    SnapshotRequest request;
    request.root = root_.path() + "/snap";
    USBSDK_GlobalTemperParam global{};
    ASSERT_NE(USBSDK_GetCommonTemperParam(&global), 0);
    request.global = global;
    QSignalSpy saved(play_.player(), &QVideoPlay::sendHeatMapExportRetSignal);
    play_.run([&] { play_.player()->setHeatMapExportSlot(request); });
    play_.flush();
    ASSERT_EQ(saved.count(), 1);

    ThermalImageData& picture = ThermalImageData::getInstance();
    ASSERT_EQ(picture.readPicFile(saved.at(0).at(0).toString()), 0);
    ASSERT_EQ(picture.getPicHeaderInfo(), 0);
    ASSERT_EQ(picture.getThermalGraph(), 0);
    ASSERT_EQ(picture.getPixelsTemperature(), 0);
    std::vector<float> temps;
    ASSERT_EQ(picture.getTemperList(temps), 0);
    // Inside the warm rectangle (u 0.08..0.22, v 0.10..0.30) of 320 x 256.
    const float inside = temps[size_t(50) * 320 + 45];
    EXPECT_NEAR(inside, 37.0f, 0.05f) << "the frozen moment, not the scene after it";
    picture.freePic();
}

// A file whose index cannot be written at the stop (a full disk) is told:
// stop() says the file is not complete. The disk is made full in a child
// process by a file-size limit just above what was written so far.
TEST(VideoRecorderStop, AFileLeftWithoutItsIndexIsReported)
{
    FreeSpaceProbe::setSource(&plenty);
    for (const bool limited : {false, true}) {
        SCOPED_TRACE(limited);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QByteArray rootPath = root.path().toUtf8();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            VideoRecorder recorder;
            const int w = 64, h = 48;
            const QDateTime start(QDate(2026, 1, 2), QTime(3, 4, 5));
            if (recorder.open(QString::fromUtf8(rootPath), QString(), w, h, 25, start) != 0) _exit(10);
            LiveFrame frame;
            frame.width = w;
            frame.height = h;
            frame.yuv.assign(size_t(w) * h * 2, 0x80);
            for (int i = 0; i < 30; ++i) {
                frame.yuv[size_t(i)] = uint8_t(i * 8);
                if (!recorder.encode(frame, i * 40)) _exit(11);
            }
            if (limited) {
                signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{rlim_t(QFileInfo(recorder.filePath()).size() + 16),
                                   rlim_t(QFileInfo(recorder.filePath()).size() + 16)};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            _exit(recorder.stop() ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), limited ? 3 : 0);
    }
    FreeSpaceProbe::setSource(nullptr);
}

// The writer's thread held at its gate, before it encodes a picture: the
// test fills the queue behind it, then lets it go.
std::mutex gGateMutex;
std::condition_variable gGateChanged;
bool gGateHeld = true;
int gGateArrivals = 0;

void heldGate()
{
    std::unique_lock<std::mutex> lock(gGateMutex);
    ++gGateArrivals;
    gGateChanged.notify_all();
    gGateChanged.wait(lock, [] { return !gGateHeld; });
}

// Holds the thread that passes the gate `install` sets: by default the
// writer's, before each picture.
class HeldWriter {
public:
    using Install = void (*)(RecordingWriter::Gate);
    explicit HeldWriter(Install install = &RecordingWriter::setGate) : install_(install)
    {
        {
            std::lock_guard<std::mutex> lock(gGateMutex);
            gGateHeld = true;
            gGateArrivals = 0;
        }
        install_(&heldGate);
    }
    ~HeldWriter()
    {
        release();
        install_(nullptr);
    }
    // Waits until the writer has come to the gate with `pictures` pictures.
    void waitArrived(int pictures)
    {
        std::unique_lock<std::mutex> lock(gGateMutex);
        gGateChanged.wait(lock, [&] { return gGateArrivals >= pictures; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(gGateMutex);
        gGateHeld = false;
        gGateChanged.notify_all();
    }

private:
    Install install_;
};

// Rows of a table of cases print, and are named, by their name.
template <typename Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(c.name, os)
{
    return os << c.name;
}

template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// The camera changes its frame size during a recording: the file of the
// old size ends with its last frame and the recording goes on in a file of
// the new size, as at the split; every frame is in one of them, each file
// whole and rising in time, and the page restarts its elapsed time. With
// the worker held across the change, the old size's frames still waiting go
// into the old file.
struct SizeChangeCase {
    const char* name;
    int heldBefore;  // old-size frames that wait for the held worker
    int heldAfter;   // new-size frames behind them
};

class RecordingSizeChange : public RecordingTest, public ::testing::WithParamInterface<SizeChangeCase> {};

TEST_P(RecordingSizeChange, TheRecordingGoesOnInAFileOfTheNewSize)
{
    const SizeChangeCase& c = GetParam();
    QSignalSpy resets(play_.player(), &QVideoPlay::sendResetRecordTimeSignal);
    QSignalSpy results(play_.player(), &QVideoPlay::sendRecordResultSignals);
    ASSERT_EQ(start(), 0);
    step(20);
    QSemaphore held, release;
    if (c.heldBefore + c.heldAfter > 0) {
        play_.post([&] {
            held.release();
            release.acquire();
        });
        held.acquire();
    }
    for (int i = 0; i < c.heldBefore; ++i) ASSERT_EQ(SIMCAM_StepFrames(1), 1);
    ASSERT_EQ(SIMCAM_SetFrameSize(0, 384, 288), 1);
    for (int i = 0; i < c.heldAfter; ++i) ASSERT_EQ(SIMCAM_StepFrames(1), 1);
    release.release();
    play_.flush();
    step(30);
    EXPECT_TRUE(play_.player()->isRecording());
    EXPECT_EQ(resets.count(), 2) << "the page restarts its elapsed time for the new file";
    ASSERT_EQ(results.count(), 1) << "nothing but the start is told: the record button stays on";
    stop();

    const QStringList files = mp4Files(root_.path());
    ASSERT_EQ(files.size(), 2);
    struct Expected {
        int width, height, packets;
    };
    const Expected expected[] = {{320, 256, 20 + c.heldBefore}, {384, 288, c.heldAfter + 30}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(files[i].toStdString());
        const FileFacts f = readFile(files[i]);
        ASSERT_TRUE(f.opened);
        EXPECT_EQ(f.width, expected[i].width);
        EXPECT_EQ(f.height, expected[i].height);
        EXPECT_EQ(f.packets, expected[i].packets) << "every frame of its size";
        EXPECT_NEAR(f.seconds, expected[i].packets / 25.0, 1.0 / 25) << "no frozen hole";
        EXPECT_TRUE(std::adjacent_find(f.pts.begin(), f.pts.end(), std::greater_equal<int64_t>()) == f.pts.end())
            << "stamps strictly increase";
    }
    EXPECT_EQ(play_.player()->recordDroppedFrames(), 0);
}

INSTANTIATE_TEST_SUITE_P(FrameSize, RecordingSizeChange,
                         ::testing::Values(SizeChangeCase{"Steady", 0, 0}, SizeChangeCase{"WorkerHeld", 3, 4}),
                         caseName<SizeChangeCase>);

// The encoder's opening held on the frame worker (a loaded machine, a slow
// disk) while the camera goes on: the frames from the click on wait for it
// and go into the file; beyond what the hand-off holds they are counted and
// the page is told when the recording ends. A camera unplugged during the
// opening leaves a whole file of the frames that came.
struct HeldOpenCase {
    const char* name;
    int held;     // frames the camera delivers while the encoder opens
    int dropped;  // of them, lost to the hand-off
    bool unplug;  // the camera goes before the opening ends
};

class RecordingHeldOpen : public RecordingTest, public ::testing::WithParamInterface<HeldOpenCase> {};

TEST_P(RecordingHeldOpen, FramesFromTheClickOnAreInTheFileOrTold)
{
    const HeldOpenCase& c = GetParam();
    QSignalSpy results(play_.player(), &QVideoPlay::sendRecordResultSignals);
    {
        HeldWriter opening(&VideoRecorder::setOpenGate);
        play_.post([this] { play_.player()->setStartRecordSlots(); });
        opening.waitArrived(1);
        for (int i = 0; i < c.held; ++i) ASSERT_EQ(SIMCAM_StepFrames(1), 1);
        if (c.unplug) {
            ASSERT_EQ(SIMCAM_Unplug(0), 1);
        }
    }
    play_.flush();
    ASSERT_EQ(results.count(), 1);
    EXPECT_EQ(results.at(0).at(0).toInt(), 0);
    const int after = c.unplug ? 0 : 5;
    step(after);
    stop();
    play_.flush();

    EXPECT_EQ(play_.player()->recordDroppedFrames(), c.dropped);
    const QStringList files = mp4Files(root_.path());
    ASSERT_EQ(files.size(), 1);
    const FileFacts f = readFile(files[0]);
    ASSERT_TRUE(f.opened) << "whole";
    EXPECT_EQ(f.packets, c.held - c.dropped + after);
    ASSERT_EQ(play_.endings.size(), 1u) << "the page is told how the recording ended";
    EXPECT_EQ(play_.endings[0].droppedFrames, c.dropped);
    EXPECT_EQ(play_.endings[0].whole(), c.dropped == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Opening, RecordingHeldOpen,
    ::testing::Values(HeldOpenCase{"EightFrames", 8, 0, false},
                      HeldOpenCase{"FourMoreThanTheHandOffHolds", QVideoPlay::kRecordingHandOff + 4, 4, false},
                      HeldOpenCase{"UnplugDuringTheOpening", 6, 0, true}),
    caseName<HeldOpenCase>);

// A second start while recording (the button clicked twice before the first
// answer came) keeps the file that runs: the start is told again, no frame
// goes elsewhere.
TEST_F(RecordingTest, ASecondStartKeepsTheFileThatRuns)
{
    QSignalSpy resets(play_.player(), &QVideoPlay::sendResetRecordTimeSignal);
    ASSERT_EQ(start(), 0);
    step(5);
    EXPECT_EQ(start(), 0) << "it records";
    step(5);
    stop();
    EXPECT_EQ(resets.count(), 1) << "the elapsed time goes on";
    const QStringList files = mp4Files(root_.path());
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(readFile(files[0]).packets, 10);
}

// A recorder over a scratch folder, fed grey frames with a mark per frame.
class RecordingQueue : public ::testing::Test {
protected:
    static constexpr int kW = 64, kH = 48;

    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        FreeSpaceProbe::setSource(&plenty);
        VideoRecorder::setQueueLimit(kCapacity);
        frame_.width = kW;
        frame_.height = kH;
        frame_.yuv.assign(size_t(kW) * kH * 2, 0x80);
    }
    void TearDown() override
    {
        VideoRecorder::setQueueLimit(0);
        FreeSpaceProbe::setSource(nullptr);
    }
    int open(int minute)
    {
        return recorder_.open(root_.path(), QString(), kW, kH, 25, QDateTime(QDate(2026, 1, 2), QTime(3, minute, 5)));
    }
    // Frame n of the recording, 40 ms after the one before.
    bool encode(int n)
    {
        frame_.yuv[size_t(n) % frame_.yuv.size()] = uint8_t(n * 9);
        return recorder_.encode(frame_, 1000 + n * 40);
    }

    static constexpr int kCapacity = 4;
    QTemporaryDir root_;
    LiveFrame frame_;
    VideoRecorder recorder_;
};

// Behind a held encoder the queue takes its capacity (the picture being
// encoded counts) and refuses the rest: they are counted, the live side is
// never held up. The stop writes every queued picture into a whole file, as
// when the camera is unplugged while the queue is full.
TEST_F(RecordingQueue, AFullQueueCountsItsDropsAndTheStopDrainsIt)
{
    HeldWriter writer;
    ASSERT_EQ(open(4), 0);
    const QString path = recorder_.filePath();
    ASSERT_TRUE(encode(0));
    writer.waitArrived(1);
    for (int n = 1; n < 10; ++n) ASSERT_TRUE(encode(n)) << "a full queue never fails the recording";
    EXPECT_EQ(recorder_.droppedFrames(), 10 - kCapacity);

    writer.release();
    ASSERT_TRUE(recorder_.stop());
    const FileFacts f = readFile(path);
    ASSERT_TRUE(f.opened);
    EXPECT_EQ(f.packets, kCapacity) << "every queued frame reached the file";
    EXPECT_NEAR(f.seconds, kCapacity * 0.040, 0.041);

    // A new recording counts its own drops.
    ASSERT_EQ(open(5), 0);
    EXPECT_EQ(recorder_.droppedFrames(), 0);
    ASSERT_TRUE(encode(0));
    ASSERT_TRUE(recorder_.stop());
}

// The next file takes over without waiting for the writer: the frames queued
// for the first file still go into it, the later ones into the second.
TEST_F(RecordingQueue, TheNextFileTakesOverBehindTheQueuedFrames)
{
    HeldWriter writer;
    ASSERT_EQ(open(4), 0);
    const QString first = recorder_.filePath();
    ASSERT_TRUE(encode(0));
    writer.waitArrived(1);
    ASSERT_TRUE(encode(1));
    ASSERT_TRUE(encode(2));
    ASSERT_EQ(open(5), 0) << "the split does not wait for the held writer";
    const QString second = recorder_.filePath();
    ASSERT_NE(first, second);
    EXPECT_TRUE(recorder_.isOpen());
    // The queue is full: the first file holds three, the fourth waits for the second.
    ASSERT_TRUE(encode(3));
    ASSERT_TRUE(encode(4));
    EXPECT_EQ(recorder_.droppedFrames(), 1);

    writer.release();
    ASSERT_TRUE(recorder_.stop());
    EXPECT_EQ(readFile(first).packets, 3);
    EXPECT_EQ(readFile(second).packets, 1);
}

// A slow camera (9 fps into a 25 fps file): its key frames, where a file cut
// short still plays up to, come at most two seconds of its time apart.
TEST_F(RecordingQueue, KeyFramesAtMostTwoSecondsApartAtAnyCameraRate)
{
    const RoomForAllFrames room;
    ASSERT_EQ(recorder_.open(root_.path(), QString(), kW, kH, 9, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))), 0);
    const QString path = recorder_.filePath();
    for (int n = 0; n < 9 * 10; ++n) {
        frame_.yuv[size_t(n) % frame_.yuv.size()] = uint8_t(n * 9);
        ASSERT_TRUE(recorder_.encode(frame_, n * 1000 / 9));
    }
    ASSERT_TRUE(recorder_.stop());
    EXPECT_EQ(recorder_.droppedFrames(), 0);
    const FileFacts f = readFile(path);
    ASSERT_GE(f.keySeconds.size(), 2u);
    std::vector<double> ends = f.keySeconds;
    ends.push_back(f.seconds);
    for (size_t i = 1; i < ends.size(); ++i) EXPECT_LE(ends[i] - ends[i - 1], 2.0 + 1e-6) << "after " << ends[i - 1];
}

}  // namespace

namespace {

// A camera as the recorder sees it: the rate it says, the rate it runs at.
struct StampFileCase {
    const char* name;
    int saidFps;
    double realFps;
    int bunchEvery = 0;  // every so many frames one is delivered late, with the next
};

void PrintTo(const StampFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class RecordedStamps : public ::testing::TestWithParam<StampFileCase> {};

// The frames' stamps as written, read back by ffprobe: strictly rising, a
// steady camera's at one constant step, and the file as long as the time
// recorded. Capture times in whole milliseconds, as the frame worker's clock
// gives them.
TEST_P(RecordedStamps, PlayersAndTranscodersAcceptTheStamps)
{
    const QString ffprobe = QStandardPaths::findExecutable("ffprobe");
    if (ffprobe.isEmpty()) GTEST_SKIP() << "ffprobe is not installed";
    const StampFileCase c = GetParam();
    FreeSpaceProbe::setSource(&plenty);
    const RoomForAllFrames room;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    VideoRecorder recorder;
    const int w = 64, h = 48;
    ASSERT_EQ(recorder.open(root.path(), QString(), w, h, c.saidFps, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))), 0);
    LiveFrame frame;
    frame.width = w;
    frame.height = h;
    frame.yuv.assign(size_t(w) * h * 2, 0x80);
    const int frames = int(3 * c.realFps);
    const auto captureMs = [&](int i) {
        const bool late = c.bunchEvery > 0 && i % c.bunchEvery == c.bunchEvery - 1;
        return qint64(std::llround(5000 + (i + (late ? 0.9 : 0.0)) * 1000.0 / c.realFps));
    };
    for (int i = 0; i < frames; ++i) {
        frame.yuv[size_t(i) % frame.yuv.size()] = uint8_t(i * 7);
        ASSERT_TRUE(recorder.encode(frame, captureMs(i)));
    }
    const QString path = recorder.filePath();
    ASSERT_TRUE(recorder.stop());
    FreeSpaceProbe::setSource(nullptr);

    const QByteArray probed =
        runTool(ffprobe, {"-v", "error", "-select_streams", "v:0", "-show_entries",
                          "packet=pts:stream=time_base:format=duration", "-of", "default=nw=1", path});
    std::vector<qint64> pts;
    int timeBase = 0;
    double seconds = 0;
    for (const QByteArray& line : probed.split('\n')) {
        if (line.startsWith("pts=")) pts.push_back(line.mid(4).toLongLong());
        if (line.startsWith("time_base=1/")) timeBase = line.mid(12).toInt();
        if (line.startsWith("duration=")) seconds = line.mid(9).toDouble();
    }
    ASSERT_EQ(int(pts.size()), frames) << probed.constData();
    ASSERT_GT(timeBase, 0);
    std::sort(pts.begin(), pts.end());
    std::vector<qint64> steps;
    for (size_t i = 1; i < pts.size(); ++i) steps.push_back(pts[i] - pts[i - 1]);
    EXPECT_GE(*std::min_element(steps.begin(), steps.end()), 1) << "two frames carry one stamp";
    if (c.realFps == c.saidFps && c.bunchEvery == 0) {
        EXPECT_EQ(*std::min_element(steps.begin(), steps.end()), *std::max_element(steps.begin(), steps.end()))
            << "a steady camera gives a constant-rate file";
        EXPECT_EQ(steps.front(), timeBase / c.saidFps);
    }
    const double recorded = double(captureMs(frames) - captureMs(0)) / 1000.0;
    EXPECT_NEAR(seconds, recorded, 2.0 / c.realFps);

    // A transcoder takes every frame without a complaint about its stamps.
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (ffmpeg.isEmpty()) return;
    QProcess transcode;
    transcode.start(ffmpeg, {"-nostdin", "-v", "warning", "-i", path, "-f", "null", "-"});
    ASSERT_TRUE(transcode.waitForFinished(60000));
    EXPECT_EQ(transcode.exitCode(), 0);
    EXPECT_EQ(transcode.readAllStandardError().trimmed().toStdString(), std::string());
}

INSTANTIATE_TEST_SUITE_P(Cameras, RecordedStamps,
                         ::testing::Values(StampFileCase{"Steady60", 60, 60.0}, StampFileCase{"Steady25", 25, 25.0},
                                           StampFileCase{"SlowAt57", 60, 57.0},
                                           StampFileCase{"BunchedAt60", 60, 60.0, 7}),
                         [](const ::testing::TestParamInfo<StampFileCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
