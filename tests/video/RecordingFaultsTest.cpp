// The recording against each fault that can come while it runs, on the
// frame worker over the simulated camera's manual clock: the stream stalling
// and coming back, damaged frames of every kind (all of them, and one in
// ten), a new frame size, an unplug, sleep, camera calls that fail, and the
// file system failing at the N-th write, flush, close or rename or filling
// part-way. After each case the recording either completed whole or told why
// it stopped and what was kept; every file left plays to its end with no
// complaint from ffmpeg, or is not there; the worker still answers.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

extern "C" {
#include <libavformat/avformat.h>
}

#include <cerrno>
#include <cmath>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "WriterRow.h"
#include "CrashRow.h"
#include "IoFaults.h"
#include "RecordingTestSupport.h"
#include "VideoPlayHarness.h"
#include "VideoSurface.h"
#include "core/ConfigManager.h"
#include "core/DeviceSdkWrapper.h"
#include "core/FreeSpaceProbe.h"
#include "core/RecordingOutcome.h"
#include "simcam.h"
#include "streamconv.h"
#include "video/QVideoPlay.h"
#include "video/VideoRecorder.h"

namespace {

qint64 simulatedTick()
{
    return SIMCAM_Now() + 1000000;
}

QDateTime simulatedDate()
{
    return QDateTime(QDate(2026, 12, 13), QTime(10, 0)).addMSecs(simulatedTick());
}

qint64 plenty(const QString&)
{
    return qint64(100) << 30;
}

QStringList mp4Files(const QString& root)
{
    QStringList files;
    QDirIterator it(root, {"*.mp4"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    files.sort();
    return files;
}

// Frames in a file and how long it plays, as libavformat reads it.
struct Played {
    bool opened = false;
    int packets = 0;
    double seconds = 0;
    int holes = 0;  // steps between neighbouring frames longer than the file's period
    std::vector<double> times;  // of the frames, in s, in order
};

// The camera's periods (1/fps s) the file's steps hold beyond their frame:
// the frames missing from it.
int skippedPeriods(const Played& p, int fps)
{
    int skipped = 0;
    for (size_t i = 1; i < p.times.size(); ++i)
        skipped += std::max(0, int(std::lround((p.times[i] - p.times[i - 1]) * fps)) - 1);
    return skipped;
}

Played play(const QString& path)
{
    Played p;
    av_log_set_level(AV_LOG_FATAL);
    AVFormatContext* ctx = nullptr;
    if (avformat_open_input(&ctx, QFile::encodeName(path).constData(), nullptr, nullptr) != 0) return p;
    if (avformat_find_stream_info(ctx, nullptr) >= 0 && ctx->nb_streams == 1) {
        p.opened = true;
        const AVStream* s = ctx->streams[0];
        if (s->duration > 0) p.seconds = double(s->duration) * av_q2d(s->time_base);
        std::vector<int64_t> pts;
        AVPacket* pkt = av_packet_alloc();
        while (av_read_frame(ctx, pkt) == 0) {
            ++p.packets;
            pts.push_back(pkt->pts);
            av_packet_unref(pkt);
        }
        av_packet_free(&pkt);
        std::sort(pts.begin(), pts.end());
        const double period = s->avg_frame_rate.num > 0 ? 1.0 / av_q2d(s->avg_frame_rate) : 0;
        for (size_t i = 1; i < pts.size() && period > 0; ++i)
            p.holes += double(pts[i] - pts[i - 1]) * av_q2d(s->time_base) > period * 1.5;
        for (const int64_t t : pts) p.times.push_back(double(t) * av_q2d(s->time_base));
    }
    avformat_close_input(&ctx);
    return p;
}

// What ffmpeg says while it decodes the whole file: empty when it plays.
QString ffmpegComplaints(const QString& path)
{
    static const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (ffmpeg.isEmpty()) return QString();
    QProcess process;
    process.start(ffmpeg, {"-nostdin", "-v", "error", "-i", path, "-f", "null", "-"});
    if (!process.waitForFinished(60000)) return "ffmpeg did not finish";
    const QString said = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitCode() == 0 ? said : QStringLiteral("exit %1: %2").arg(process.exitCode()).arg(said);
}

class RecordingFaults : public ::testing::Test {
public:
    static constexpr int kWidth = 160, kHeight = 128;

    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        ASSERT_EQ(SIMCAM_SetFrameSize(0, kWidth, kHeight), 1);
        USBSDK_DeviceInfo list[8] = {};
        ASSERT_GT(USBSDK_GetDevInfoList(list, 8), 0);
        ASSERT_EQ(USBSDK_Open(&list[0]), 1);
        QVideoPlay::setTickSource(&simulatedTick);
        QVideoPlay::setRecordDateSource(&simulatedDate);
        FreeSpaceProbe::setSource(&plenty);
        // Room for every frame however slowly the writer runs beside the test.
        VideoRecorder::setQueueLimit(400);
        ConfigManager::getInstance().setValue("GeneralConfig", "ManualRecordPath", root_.path());
        surface_.resize(200, 160);
        surface_.show();
        play_.startPlay(&surface_, true);
        step(2);
    }
    void TearDown() override
    {
        IoFaults::stop();
        play_.run([this] { play_.player()->setStopRecordSlots(); });
        play_.stopPlay();
        VideoRecorder::setQueueLimit(0);
        FreeSpaceProbe::setSource(nullptr);
        QVideoPlay::setTickSource(nullptr);
        QVideoPlay::setRecordDateSource(nullptr);
        DeviceSdkWrapper::getInstance().SetSleepMode(4);
        SIMCAM_Reset();
    }
    void step(int n) { play_.stepFrames(n); }
    int start() { return play_.startRecording(); }
    void stop()
    {
        play_.run([this] { play_.player()->setStopRecordSlots(); });
        play_.flush();
    }
    // The worker answers and records no more.
    void expectAnswers()
    {
        bool recording = true;
        play_.run([&] { recording = play_.player()->isRecording(); });
        EXPECT_FALSE(recording);
    }
    // Every file left plays to its end; their frames.
    int expectEveryFilePlays()
    {
        int frames = 0;
        for (const QString& file : mp4Files(root_.path())) {
            SCOPED_TRACE(file.toStdString());
            const Played p = play(file);
            EXPECT_TRUE(p.opened);
            EXPECT_GT(p.packets, 0);
            EXPECT_EQ(ffmpegComplaints(file), QString());
            frames += p.packets;
        }
        return frames;
    }

    QTemporaryDir root_;
    VideoSurface surface_;
    VideoPlayHarness play_;
};

// ---- The camera's faults ---------------------------------------------------------

// A fault that comes while recording, between 10 frames before and 10 after.
struct StreamCase {
    const char* name;
    std::function<void(RecordingFaults&)> before;  // before the start; may be empty
    std::function<void(RecordingFaults&)> during;
    int damaged;      // frames the camera sent damaged: not in the file, told
    int stalls;       // times the camera sent no frame for a second or more: told
    int files;        // files the recording left
    int sizeChanges;  // new frame sizes told
    bool after;       // frames come after the fault
};

std::ostream& operator<<(std::ostream& os, const StreamCase& c)
{
    return os << c.name;
}

// Damaged frames of one kind for 40 frames: every frame, or one in ten.
StreamCase damagedFrames(const char* name, int fault, bool oneInTen, int damaged)
{
    return StreamCase{name, {},
                      [fault, oneInTen](RecordingFaults& t) {
                          for (int i = 0; i < (oneInTen ? 4 : 1); ++i) {
                              ASSERT_EQ(SIMCAM_SetStreamFault(0, fault), 1);
                              t.step(oneInTen ? 1 : 40);
                              ASSERT_EQ(SIMCAM_SetStreamFault(0, SIMCAM_FAULT_NONE), 1);
                              if (oneInTen) t.step(9);
                          }
                      },
                      damaged, 0, 1, 0, true};
}

class RecordingStreamFault : public RecordingFaults, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(RecordingStreamFault, CompletesWholeOrTellsTheFramesThatAreNotInIt)
{
    const StreamCase& c = GetParam();
    if (c.before) c.before(*this);
    ASSERT_EQ(start(), 0);
    step(10);
    c.during(*this);
    if (c.after) step(10);
    stop();

    ASSERT_EQ(play_.endings.size(), 1u) << "how the recording ended is told";
    const RecordingOutcome& o = play_.endings[0];
    EXPECT_EQ(o.cause, RecordingOutcome::kCompleted);
    EXPECT_EQ(o.damagedFrames, c.damaged) << "the camera's damaged frames are counted while it records";
    EXPECT_EQ(o.droppedFrames, 0);
    EXPECT_EQ(o.stalls, c.stalls) << "a stall of the camera is counted";
    if (c.stalls > 0) {
        EXPECT_GE(o.stalledMs, 3000);
    }
    EXPECT_EQ(o.whole(), c.damaged == 0 && c.stalls == 0) << "a recording with holes is not told as whole";
    EXPECT_EQ(int(play_.sizeChanges.size()), c.sizeChanges);
    EXPECT_EQ(mp4Files(root_.path()).size(), size_t(c.files));
    EXPECT_EQ(expectEveryFilePlays(), o.frames) << "every frame the outcome counts is in a file";
    expectAnswers();
}

void stall(RecordingFaults&)
{
    ASSERT_EQ(SIMCAM_SetStreaming(0, 0), 1);
    ASSERT_EQ(SIMCAM_AdvanceTime(3000), 1);
    ASSERT_EQ(SIMCAM_SetStreaming(0, 1), 1);
}

const StreamCase kStreamCases[] = {
    {"StreamStallsAndComesBack", {}, &stall, 0, 1, 1, 0, true},
    damagedFrames("RawMissingAll", SIMCAM_FAULT_RAW_MISSING, false, 0),
    damagedFrames("RawMissingOneInTen", SIMCAM_FAULT_RAW_MISSING, true, 0),
    damagedFrames("YuvShortAll", SIMCAM_FAULT_YUV_LEN_SHORT, false, 40),
    damagedFrames("YuvShortOneInTen", SIMCAM_FAULT_YUV_LEN_SHORT, true, 4),
    damagedFrames("RawLengthShortAll", SIMCAM_FAULT_RAW_LEN_NO_BLOCK, false, 0),
    damagedFrames("RawLengthShortOneInTen", SIMCAM_FAULT_RAW_LEN_NO_BLOCK, true, 0),
    damagedFrames("RedunWindowWrongAll", SIMCAM_FAULT_BLOCK_WIDTH, false, 0),
    damagedFrames("RedunWindowWrongOneInTen", SIMCAM_FAULT_BLOCK_WIDTH, true, 0),
    damagedFrames("EveryTenthSizeZero", SIMCAM_FAULT_ZERO_SIZE_EVERY10, false, 4),
    damagedFrames("EveryTenthYuvNull", SIMCAM_FAULT_NULL_YUV_EVERY10, false, 4),
    {"FrameSizeChanges", {},
     [](RecordingFaults&) { ASSERT_EQ(SIMCAM_SetFrameSize(0, 192, 160), 1); }, 0, 0, 2, 1, true},
    {"Unplug", {}, [](RecordingFaults&) { ASSERT_EQ(SIMCAM_Unplug(0), 1); }, 0, 0, 1, 0, false},
    {"Sleep", {},
     [](RecordingFaults& t) {
         ASSERT_TRUE(DeviceSdkWrapper::getInstance().SetSleepMode(5));
         t.step(75);
         ASSERT_TRUE(DeviceSdkWrapper::getInstance().SetSleepMode(4));
     },
     0, 0, 1, 0, true},
    {"CameraCallsFail",
     [](RecordingFaults&) {
         ASSERT_EQ(SIMCAM_FailNext("GetFps", -1, 0), 1);
         ASSERT_EQ(SIMCAM_FailNext("GetSerialNumber", -1, 0), 1);
     },
     [](RecordingFaults& t) { t.step(5); }, 0, 0, 1, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Camera, RecordingStreamFault, ::testing::ValuesIn(kStreamCases),
                         [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

// ---- From the start to the stop ---------------------------------------------------

// A recording's time runs from its start to its stop, whatever the camera
// sends: a stall at the start, before the stop or through the whole time,
// and an unplug, are each told with what the file holds (the frames, how
// long it plays) and where the time without frames was. A recording without
// a frame leaves no file. Times in ms of the camera's clock (25 fps).
struct EndCase {
    const char* name;
    std::function<void(RecordingFaults&)> before;  // before the start; may be empty
    std::function<void(RecordingFaults&)> during;
    bool cameraLost;  // the page stops it for the camera's loss
    int cause;
    int frames;         // in the file, and told
    qint64 recordedMs;  // from the start to the stop
    qint64 leadMs, tailMs;
    int stalls;
};

std::ostream& operator<<(std::ostream& os, const EndCase& c)
{
    return os << c.name;
}

class RecordingEnds : public RecordingFaults, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RecordingEnds, TellWhatTheFileHoldsOfTheTimeFromTheStartToTheStop)
{
    const EndCase& c = GetParam();
    if (c.before) c.before(*this);
    ASSERT_EQ(start(), 0);
    const long long started = SIMCAM_Now();
    c.during(*this);
    const long long stopped = SIMCAM_Now();
    if (c.cameraLost)
        play_.run([this] { play_.player()->setCameraLostRecordSlot(); });
    else
        stop();
    play_.flush();

    ASSERT_EQ(play_.endings.size(), 1u);
    const RecordingOutcome& o = play_.endings[0];
    EXPECT_EQ(o.cause, c.cause);
    EXPECT_EQ(o.frames, c.frames);
    EXPECT_EQ(stopped - started, c.recordedMs) << "the case's own times";
    EXPECT_EQ(o.recordedMs, c.recordedMs);
    EXPECT_NEAR(double(o.leadMs), double(c.leadMs), 40.0);
    EXPECT_NEAR(double(o.tailMs), double(c.tailMs), 40.0);
    EXPECT_EQ(o.stalls, c.stalls);
    EXPECT_EQ(o.missedFrames, 0) << "a stall at an end, or the camera's absence, is told by its time";
    EXPECT_FALSE(o.whole()) << "only a recording with frames from its start to its stop is whole";
    const QStringList files = mp4Files(root_.path());
    if (c.frames == 0) {
        EXPECT_TRUE(files.isEmpty()) << "no frame, no file";
        EXPECT_TRUE(o.file.isEmpty());
        EXPECT_EQ(o.videoMs, 0);
    } else {
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(o.file, files[0]) << "the file kept is named";
        const Played p = play(files[0]);
        EXPECT_EQ(p.packets, c.frames);
        EXPECT_NEAR(p.seconds, o.videoMs / 1000.0, 0.041) << "what the file plays is what is told";
        // A stall between frames is in the file (its last picture stands
        // there); one at the start or before the stop is not.
        EXPECT_NEAR(double(o.videoMs + o.leadMs + o.tailMs), double(c.recordedMs), 81.0)
            << "every part of the time is told: in the file, or as a stall outside it";
    }
    expectAnswers();
}

void streaming(bool on)
{
    ASSERT_EQ(SIMCAM_SetStreaming(0, on ? 1 : 0), 1);
}
void advance(int ms)
{
    ASSERT_EQ(SIMCAM_AdvanceTime(ms), 1);
}

const EndCase kEndCases[] = {
    // Stalled 0.4 s before the start, and on till the stop 4.6 s later: no file.
    {"StalledThroughTheWholeRecording",
     [](RecordingFaults&) {
         streaming(false);
         advance(400);
     },
     [](RecordingFaults&) { advance(4600); }, false, RecordingOutcome::kCompleted, 0, 4600, 4600, 0, 0},
    // Started 0.3 s into a 3.4 s stall, stopped 3 s after the frames came back.
    {"StallAtTheStart",
     [](RecordingFaults&) {
         streaming(false);
         advance(300);
     },
     [](RecordingFaults& t) {
         advance(3100);
         streaming(true);
         t.step(75);
     },
     false, RecordingOutcome::kCompleted, 75, 6100, 3140, 0, 0},
    // Two seconds of frames, then a stall until the stop 3.5 s later.
    {"StallBeforeTheStop", {},
     [](RecordingFaults& t) {
         t.step(50);
         streaming(false);
         advance(3500);
     },
     false, RecordingOutcome::kCompleted, 50, 5500, 0, 3500, 0},
    // A stall between frames: the file holds the last picture over it.
    {"StallInTheMiddle", {},
     [](RecordingFaults& t) {
         t.step(25);
         streaming(false);
         advance(2000);
         streaming(true);
         t.step(25);
     },
     false, RecordingOutcome::kCompleted, 50, 4000, 0, 0, 1},
    // Unplugged after three seconds; the page finds it gone three seconds later.
    {"Unplug", {},
     [](RecordingFaults& t) {
         t.step(75);
         ASSERT_EQ(SIMCAM_Unplug(0), 1);
         advance(3000);
     },
     true, RecordingOutcome::kCameraLost, 75, 6000, 0, 3000, 0},
    // Found gone within a second: the time since its last frame is the
    // camera's absence, no frame missing.
    {"UnplugFoundSoon", {},
     [](RecordingFaults& t) {
         t.step(75);
         ASSERT_EQ(SIMCAM_Unplug(0), 1);
         advance(600);
     },
     true, RecordingOutcome::kCameraLost, 75, 3600, 0, 600, 0},
};

INSTANTIATE_TEST_SUITE_P(Stalls, RecordingEnds, ::testing::ValuesIn(kEndCases),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// The camera's thread woken late for a while (a loaded machine): what it
// owed beyond its queue of four it dropped, and the end tells those frames
// with the others that are not in the file; a late wake-up within the queue
// loses nothing and leaves the file without a hole.
struct LateCameraCase {
    const char* name;
    int wakeDelayMs;  // for lateSteps wake-ups of the camera's thread
    int lateSteps;
    bool drops;  // the camera drops frames
    // The file has no hole (a thread late for long without a loss looks
    // like one that lost frames while it lasts: its file may have one).
    bool noHole;
};

std::ostream& operator<<(std::ostream& os, const LateCameraCase& c)
{
    return os << c.name;
}

class RecordingLateCamera : public RecordingFaults, public ::testing::WithParamInterface<LateCameraCase> {};

TEST_P(RecordingLateCamera, FramesTheCameraDroppedAreTold)
{
    const LateCameraCase& c = GetParam();
    const auto sim = [](const char* key) {
        double v = -1;
        EXPECT_EQ(SIMCAM_GetValue(0, key, &v), 1) << key;
        return qint64(v);
    };
    ASSERT_EQ(start(), 0);
    const qint64 madeBefore = sim("frameSeq"), droppedBefore = sim("framesDropped");
    step(50);
    // Each step moves the clock to the thread's late wake-up, where it
    // delivers what it still holds of the frames it owes.
    ASSERT_EQ(SIMCAM_SetValue(0, "frameWakeDelayMs", c.wakeDelayMs), 1);
    step(c.lateSteps);
    ASSERT_EQ(SIMCAM_SetValue(0, "frameWakeDelayMs", 0), 1);
    step(75);
    const qint64 made = sim("frameSeq") - madeBefore, dropped = sim("framesDropped") - droppedBefore;
    stop();

    ASSERT_EQ(play_.endings.size(), 1u);
    const RecordingOutcome& o = play_.endings[0];
    EXPECT_EQ(dropped > 0, c.drops) << "the case makes the camera drop frames, or not";
    EXPECT_EQ(o.missedFrames, dropped) << "every frame the camera dropped is told";
    EXPECT_EQ(o.droppedFrames, 0);
    EXPECT_EQ(o.whole(), !c.drops);
    const QStringList files = mp4Files(root_.path());
    ASSERT_EQ(files.size(), 1);
    const Played p = play(files[0]);
    EXPECT_EQ(p.packets, o.frames);
    EXPECT_EQ(o.frames + o.missedFrames, made) << "every frame the camera made is in the file or told";
    if (c.noHole) {
        EXPECT_EQ(p.holes, 0) << "a late wake-up that lost nothing leaves no hole in the file";
    }
    // The frames of a catch-up come together: their times in the file are
    // guessed, a few periods off at most.
    EXPECT_NEAR(p.seconds, made / 25.0, 4.5 / 25) << "the file lasts the time of the frames the camera made";
}

INSTANTIATE_TEST_SUITE_P(Camera, RecordingLateCamera,
                         ::testing::Values(LateCameraCase{"OnTime", 0, 50, false, true},
                                           LateCameraCase{"LateOnceWithinItsQueue", 100, 1, false, true},
                                           LateCameraCase{"LateOnceBy70ms", 70, 1, false, true},
                                           LateCameraCase{"LateForAWhileWithinItsQueue", 100, 20, false, false},
                                           LateCameraCase{"LateBeyondItsQueue", 200, 10, true, false},
                                           LateCameraCase{"FarBehind", 400, 5, true, false}),
                         [](const ::testing::TestParamInfo<LateCameraCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Frames missing from the file -------------------------------------------------

// Times without a frame, short or long, anywhere up to the stop: the end
// tells every frame the file skips, each once, by its cause (damaged, a
// stall of a second or more, or missing), and the frames in the file and
// those told make up every period of the camera's from the first frame to
// the last. Only a file without a hole is whole.
struct HoleCase {
    const char* name;
    std::function<void(RecordingFaults&)> during;
    qint64 missed;   // told as missing: no frame came for their time
    int stalls;      // of a second or more
    int damaged;     // sent damaged
};

std::ostream& operator<<(std::ostream& os, const HoleCase& c)
{
    return os << c.name;
}

class RecordingHoles : public RecordingFaults, public ::testing::WithParamInterface<HoleCase> {};

// The stream off for ms of the camera's clock: the frames of that time never come.
void pause(int ms)
{
    streaming(false);
    advance(ms);
    streaming(true);
}

TEST_P(RecordingHoles, EveryFrameTheFileSkipsIsTold)
{
    const HoleCase& c = GetParam();
    ASSERT_EQ(start(), 0);
    c.during(*this);
    stop();

    ASSERT_EQ(play_.endings.size(), 1u);
    const RecordingOutcome& o = play_.endings[0];
    EXPECT_EQ(o.cause, RecordingOutcome::kCompleted);
    EXPECT_EQ(o.missedFrames, c.missed);
    EXPECT_EQ(o.stalls, c.stalls);
    EXPECT_EQ(o.damagedFrames, c.damaged);
    EXPECT_EQ(o.droppedFrames, 0);
    EXPECT_EQ(o.whole(), c.missed == 0 && c.stalls == 0 && c.damaged == 0) << "green only without a hole";
    const QStringList files = mp4Files(root_.path());
    ASSERT_EQ(files.size(), 1);
    const Played p = play(files[0]);
    EXPECT_EQ(p.packets, o.frames);
    EXPECT_EQ(o.missedFrames + o.stalledFrames + o.damagedFrames, skippedPeriods(p, 25))
        << "every frame the file skips is told, once";
    EXPECT_EQ(o.frames + o.missedFrames + o.stalledFrames + o.damagedFrames, std::lround(o.videoMs / 40.0))
        << "the frames in the file and those told make up the video's time";
    EXPECT_LE(o.videoMs, o.recordedMs + 40) << "the video lasts no longer than the time recorded and a period";
}

const HoleCase kHoleCases[] = {
    {"None", [](RecordingFaults& t) { t.step(100); }, 0, 0, 0},
    // The tester's case: 2 s of frames, 50 ms without, and the stop 1.5 s later.
    {"ShortStallOneAndAHalfSecondsBeforeTheStop",
     [](RecordingFaults& t) {
         t.step(50);
         pause(50);
         t.step(37);
     },
     1, 0, 0},
    {"ShortStallThreeSecondsBeforeTheStop",
     [](RecordingFaults& t) {
         t.step(50);
         pause(50);
         t.step(75);
     },
     1, 0, 0},
    {"TwoFramesRightBeforeTheStop",
     [](RecordingFaults& t) {
         t.step(50);
         pause(90);
         t.step(2);
     },
     2, 0, 0},
    {"ManyFrames",
     [](RecordingFaults& t) {
         t.step(25);
         pause(600);
         t.step(25);
     },
     15, 0, 0},
    // A short stall, a long one and damaged frames: each told by its cause.
    {"EachByItsCause",
     [](RecordingFaults& t) {
         t.step(25);
         pause(130);
         t.step(25);
         pause(2000);
         t.step(25);
         ASSERT_EQ(SIMCAM_SetStreamFault(0, SIMCAM_FAULT_YUV_LEN_SHORT), 1);
         t.step(5);
         ASSERT_EQ(SIMCAM_SetStreamFault(0, SIMCAM_FAULT_NONE), 1);
         t.step(25);
     },
     3, 1, 5},
    // The last frames before the stop come late, none lost: nothing is
    // missing (a frame late by most of a period is no hole).
    {"LastFramesLate",
     [](RecordingFaults& t) {
         t.step(50);
         ASSERT_EQ(SIMCAM_SetValue(0, "frameWakeDelayMs", 30), 1);
         t.step(1);
         ASSERT_EQ(SIMCAM_SetValue(0, "frameWakeDelayMs", 0), 1);
     },
     0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Camera, RecordingHoles, ::testing::ValuesIn(kHoleCases),
                         [](const ::testing::TestParamInfo<HoleCase>& info) { return std::string(info.param.name); });

// A short stall right after the start or right before the stop: the frames
// of its time are missing from the file as those of a stall between frames
// are, counted by the camera's period; only a gap of a few periods (a frame
// still on its way) is none. The frames in the file and those told missing
// make up the time from the start to the stop.
struct EdgeCase {
    const char* name;
    std::function<void(RecordingFaults&)> during;
    qint64 missed;    // told as missing
    bool lead, tail;  // the time without a frame at the start, before the stop, told
};

std::ostream& operator<<(std::ostream& os, const EdgeCase& c)
{
    return os << c.name;
}

class RecordingEdges : public RecordingFaults, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(RecordingEdges, AShortStallAtTheStartOrBeforeTheStopIsToldAsMissingFrames)
{
    const EdgeCase& c = GetParam();
    ASSERT_EQ(start(), 0);
    const long long started = SIMCAM_Now();
    c.during(*this);
    const long long stopped = SIMCAM_Now();
    stop();

    ASSERT_EQ(play_.endings.size(), 1u);
    const RecordingOutcome& o = play_.endings[0];
    EXPECT_EQ(o.cause, RecordingOutcome::kCompleted);
    EXPECT_EQ(o.recordedMs, stopped - started);
    EXPECT_EQ(o.missedFrames, c.missed);
    EXPECT_EQ(o.stalls, 0);
    EXPECT_EQ(o.leadMs > 0, c.lead);
    EXPECT_EQ(o.tailMs > 0, c.tail);
    EXPECT_EQ(o.whole(), c.missed == 0) << "green only without a frame missing";
    const QStringList files = mp4Files(root_.path());
    ASSERT_EQ(files.size(), 1);
    const Played p = play(files[0]);
    EXPECT_EQ(p.packets, o.frames) << "the frames told are those in the file";
    EXPECT_NEAR(double(o.frames + o.missedFrames), double(o.recordedMs) / 40.0, 3.0)
        << "the frames in the file and those missing make up the time recorded, a frame on its way aside";
}

const EdgeCase kEdgeCases[] = {
    {"None", [](RecordingFaults& t) { t.step(75); }, 0, false, false},
    // Frames still on their way at the stop: none is missing.
    {"AFewPeriodsBeforeTheStop",
     [](RecordingFaults& t) {
         t.step(75);
         streaming(false);
         advance(100);
     },
     0, false, false},
    {"StallOf600msJustAfterTheStart",
     [](RecordingFaults& t) {
         pause(600);
         t.step(75);
     },
     15, true, false},
    {"StallOf900msJustAfterTheStart",
     [](RecordingFaults& t) {
         pause(900);
         t.step(75);
     },
     22, true, false},
    {"StallOf600msJustBeforeTheStop",
     [](RecordingFaults& t) {
         t.step(75);
         streaming(false);
         advance(600);
     },
     14, false, true},
    {"StallOf900msJustBeforeTheStop",
     [](RecordingFaults& t) {
         t.step(75);
         streaming(false);
         advance(900);
     },
     22, false, true},
    {"AtBothEnds",
     [](RecordingFaults& t) {
         pause(700);
         t.step(75);
         streaming(false);
         advance(800);
     },
     17 + 19, true, true},
};

INSTANTIATE_TEST_SUITE_P(Camera, RecordingEdges, ::testing::ValuesIn(kEdgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// ---- The file system's faults ----------------------------------------------------

class RecordingFileFaults : public RecordingFaults {
protected:
    // Four seconds and a half: two whole fragments and the start of a third.
    static constexpr int kFrames = 112;

    void record()
    {
        play_.endings.clear();
        code_ = start();
        if (code_ != VideoRecorder::kStarted) return;
        step(kFrames);
        stop();
    }
    // After a run: whole, or told why it stopped and what was kept, and only
    // files that play; then the folder is emptied for the next run.
    void check(int n, bool fired, bool diskFull)
    {
        SCOPED_TRACE(n);
        expectAnswers();
        if (code_ != VideoRecorder::kStarted) {
            // Refused before a file was opened: told by its code, nothing left.
            EXPECT_TRUE(fired);
            EXPECT_TRUE(play_.endings.empty());
            EXPECT_TRUE(mp4Files(root_.path()).isEmpty());
        } else {
            ASSERT_EQ(play_.endings.size(), 1u);
            const RecordingOutcome& o = play_.endings[0];
            if (!fired) {
                EXPECT_TRUE(o.whole());
                EXPECT_EQ(o.frames, kFrames);
            }
            if (o.cause == RecordingOutcome::kCompleted) {
                EXPECT_EQ(expectEveryFilePlays(), kFrames) << "told as complete: every frame is in the file";
            } else {
                EXPECT_TRUE(fired);
                // The outcome is what the page's message is made from.
                writerrow::expectTold(o.cause, diskFull ? RecordingOutcome::kDiskFull : RecordingOutcome::kWriteFailed,
                                      "the cause is named");
                EXPECT_EQ(o.osError, diskFull ? ENOSPC : EIO) << "with the error the write left, for its words";
                ASSERT_FALSE(o.file.isEmpty());
                EXPECT_EQ(QFileInfo::exists(o.file), o.kept) << "what is not kept is not left";
                const int frames = expectEveryFilePlays();
                if (o.kept) {
                    const Played p = play(o.file);
                    EXPECT_NEAR(p.seconds, o.keptMs / 1000.0, 0.05) << "plays as long as told";
                    EXPECT_EQ(p.packets, o.keptFrames) << "holds the frames told";
                    // A close that failed after the last frame was written
                    // leaves them all, told all the same.
                    EXPECT_GT(frames, 0);
                    EXPECT_LE(frames, kFrames);
                }
            }
        }
        IoFaults::Unwatched cleaning;
        QDir(root_.path()).removeRecursively();
        QDir().mkpath(root_.path());
    }

    int code_ = -1;
};
WRITER_ROW_FIXTURE(RecordingFileRow, RecordingFileFaults);

TEST_P(RecordingFileRow, FailingAtTheNthCallOfEachKind)
{
    for (IoFaults::Op op : {IoFaults::Write, IoFaults::Flush, IoFaults::Close, IoFaults::Rename}) {
        SCOPED_TRACE(op);
        IoFaults::watch(root_.path());
        const int runs = IoFaults::forEachFailure(
            op, [&] { record(); }, [&](int n, bool fired) { check(n, fired, false); });
        EXPECT_LT(runs, 400);
        if (op == IoFaults::Write || op == IoFaults::Close) {
            EXPECT_GT(runs, 1) << "the recording makes such calls";
        }
    }
}

TEST_P(RecordingFileRow, TheDiskFillsPartWay)
{
    IoFaults::watch(root_.path());
    record();
    const long long whole = IoFaults::bytesWritten();
    check(0, false, true);
    ASSERT_GT(whole, 10000);
    for (const long long room : {0LL, 100LL, whole / 10, whole / 2, whole * 3 / 4, whole - 200}) {
        SCOPED_TRACE(room);
        IoFaults::watch(root_.path());
        IoFaults::diskFullAfter(room);
        record();
        const bool fired = IoFaults::fired();
        EXPECT_TRUE(fired);
        IoFaults::stop();
        if (room >= whole / 2 && code_ == VideoRecorder::kStarted) {
            ASSERT_EQ(play_.endings.size(), 1u);
            EXPECT_TRUE(play_.endings[0].kept) << "what was recorded before the disk filled is kept";
        }
        check(int(room), fired, true);
    }
}

WRITER_ROWS(RecordingFileRow, {"open__Mp4StreamWriter__open"}, {"open__Mp4StreamWriter__openIndex"},
            {"open__Mp4StreamWriter__cutBackToWhole"});

// Every packet of the file as libavformat reads it, to its end without an
// error; -1 when it does not open or a read fails before the end.
int packetsReadToTheEnd(const QString& path, std::vector<double>* times)
{
    av_log_set_level(AV_LOG_FATAL);
    AVFormatContext* ctx = nullptr;
    if (avformat_open_input(&ctx, QFile::encodeName(path).constData(), nullptr, nullptr) != 0) return -1;
    int packets = -1;
    if (avformat_find_stream_info(ctx, nullptr) >= 0 && ctx->nb_streams == 1) {
        const AVStream* s = ctx->streams[0];
        AVPacket* pkt = av_packet_alloc();
        int read = 0;
        packets = 0;
        while ((read = av_read_frame(ctx, pkt)) == 0) {
            ++packets;
            times->push_back(double(pkt->pts) * av_q2d(s->time_base));
            av_packet_unref(pkt);
        }
        av_packet_free(&pkt);
        if (read != AVERROR_EOF) packets = -1;
    }
    avformat_close_input(&ctx);
    return packets;
}

// A recording whose disk fills part-way, its process killed before each of
// its file calls in turn, then the next start: the recording plays to its
// last whole fragment (libavformat reads every packet to the end, ffmpeg
// makes no complaint) or is not there, and nothing else is left. The cut
// back to the whole fragments is the last step of the close after a failed
// write; a kill before it leaves the fragment the disk cut short, which the
// next start's clean-up cuts away.
CRASH_ROW_FIXTURE(RecordingCutCrashRow, ::testing::Test);

TEST_P(RecordingCutCrashRow, KilledAtEachFileCallAfterTheDiskFilled)
{
    const int fps = 25;
    const int frames = 6 * fps;
    const std::vector<std::vector<uint8_t>> units = rectest::encodeMovingPictures(160, 128, fps, frames);
    ASSERT_EQ(int(units.size()), frames);
    const auto captureUs = [&](int i) { return int64_t(i) * 1000000 / fps; };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString day = dir.path() + "/20261213";
    ASSERT_TRUE(QDir().mkpath(day));
    const QString name = "20261213_101112_013.mp4";
    const QString file = day + "/" + name;
    const QByteArray path = QFile::encodeName(file);
    // Records the frames, as the recorder does: on the first write that
    // fails, both closing steps.
    const auto record = [&] {
        void* handle = nullptr;
        if (StreamConv_OpenFile(STREAMCONV_TYPE_MP4, path.constData(), path.size(), &handle) != 0 ||
            StreamConv_SetVideoFormat(handle, 160, 128, fps) != 0)
            return false;
        bool written = true;
        for (int i = 0; i < frames && written; ++i)
            written = StreamConv_WriteFrameAt(handle, units[i].data(), int(units[i].size()), captureUs(i)) == 0;
        const bool finished = StreamConv_FinishFile(handle) == 0;
        return StreamConv_CloseFile(handle) == 0 && finished && written;
    };
    ASSERT_TRUE(record());
    const qint64 whole = QFileInfo(file).size();
    ASSERT_GT(whole, 10000);
    const bool probe = !QStandardPaths::findExecutable("ffmpeg").isEmpty();

    for (const qint64 room : {whole / 2, whole * 3 / 4, whole - 1000}) {
        SCOPED_TRACE(testing::Message() << "the disk full after " << room << " of " << whole << " bytes");
        int cutShort = 0;
        const int runs = crashrow::killedAtEachCall(
            dir.path(), [&] { QFile::remove(file); },
            [&] {
                IoFaults::diskFullAfter(room);
                ::_exit(record() ? 0 : 1);
            },
            crashrow::cleaningFolders({day}),
            [&](int, bool) {
                const QStringList left = crashrow::filesBelow(dir.path());
                if (!left.contains("20261213/" + name)) {
                    EXPECT_EQ(left, QStringList{"20261213"}) << "nothing else is left";
                    return;
                }
                EXPECT_EQ(left, (QStringList{"20261213", "20261213/" + name})) << "nothing else is left";
                std::vector<double> times;
                const int packets = packetsReadToTheEnd(file, &times);
                EXPECT_GT(packets, 0) << "a recording left plays to its end";
                EXPECT_LE(packets, frames);
                for (size_t i = 0; i < times.size(); ++i)
                    ASSERT_NEAR(times[i], double(captureUs(int(i))) / 1e6, 1e-4) << i;
                if (probe) {
                    EXPECT_EQ(ffmpegComplaints(file), "");
                }
                ++cutShort;
            });
        EXPECT_GT(runs, 3);
        EXPECT_GT(cutShort, 0) << "the recording kept its whole fragments in some runs";
    }
}

CRASH_ROWS(RecordingCutCrashRow, {"open__Mp4StreamWriter__cutBackToWhole"});

}  // namespace
