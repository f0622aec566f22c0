// A recording that ends without its closing steps (the program killed, the
// power gone) keeps what was written up to its last key frame, at most two
// seconds before the end: a child process records through h264enc and
// streamconv, each picture with its capture time, says when it has written
// everything and is killed; the file is then read back as a player would. A
// closed recording of the same frames holds every one of them for the whole
// time, says so up front and seeks.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "IoFaults.h"
#include "RecordingTestSupport.h"
#include "WriterRow.h"
#include "h264enc.h"
#include "streamconv.h"

using namespace rectest;

namespace {

// A camera recorded for 15 s, with the file rate the frame worker gives its
// rate (50 above 30 frames a second, 25 up to 25).
struct Camera {
    int fps, fileFps;
    int frames() const { return 15 * fps; }
    // Capture time of frame i on the camera's clock, from its index.
    int64_t captureUs(int i) const { return int64_t(i) * 1000000 / fps; }
};
const double kRecordedSeconds = 15;
const int kWidth = 160, kHeight = 128;

void PrintTo(const Camera& c, std::ostream* os)
{
    *os << c.fps << " fps into " << c.fileFps;
}

// What the recording child says on its pipe.
enum ChildSays : char { kAllWritten = 'w', kFailed = 'f' };

// Records the camera's frames into `path` as the recorder does, each
// picture with its capture time; with `close`, ends the file with both
// closing steps. Returns what the child says to the test.
ChildSays recordFrames(const Camera& camera, const std::string& path, bool close)
{
    const MAV_P264_EncParam param = workerParam(kWidth, kHeight, camera.fileFps);
    void* encoder = nullptr;
    void* file = nullptr;
    if (MAV_P264_Enc_Open(&param, &encoder) != 0 ||
        StreamConv_OpenFile(STREAMCONV_TYPE_MP4, path.c_str(), int(path.size()), &file) != 0 ||
        StreamConv_SetVideoFormat(file, kWidth, kHeight, camera.fileFps) != 0)
        return kFailed;
    for (int i = 0; i < camera.frames(); ++i) {
        const I420Picture picture = movingPicture(kWidth, kHeight, i);
        const MAV_P264_EncInput in = inputFor(picture);
        MAV_P264_EncOutput out{};
        if (MAV_P264_Enc_StartAt(encoder, &in, &out, camera.captureUs(i)) != 0 ||
            StreamConv_WriteFrameAt(file, out.data, int(out.length), camera.captureUs(i)) != 0)
            return kFailed;
    }
    if (!close) return kAllWritten;
    MAV_P264_Enc_Close(encoder);
    const bool finished = StreamConv_FinishFile(file) == STREAMCONV_OK;
    return StreamConv_CloseFile(file) == STREAMCONV_OK && finished ? kAllWritten : kFailed;
}

// Runs the recording in a child process that, once everything is written,
// says so on a pipe and waits without closing anything; the child is then
// killed as the program would be by `kill -9`. Returns what it said.
char recordAndKill(const Camera& camera, const std::string& path)
{
    int toParent[2];
    if (pipe(toParent) != 0) return 0;
    const pid_t pid = fork();
    if (pid == 0) {
        close(toParent[0]);
        const char says = recordFrames(camera, path, false);
        if (write(toParent[1], &says, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(toParent[1]);
    char said = 0;
    if (pid > 0 && read(toParent[0], &said, 1) != 1) said = 0;
    close(toParent[0]);
    if (pid > 0) {
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    return said;
}

// The file's size in bytes; -1 when there is none.
long long fileSize(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? (long long)st.st_size : -1;
}

// The duration ffprobe gives the file, in seconds; negative when it gives none.
double ffprobeDuration(const std::string& path)
{
    std::string output;
    if (runCommand("ffprobe -v error -show_entries format=duration -of csv=p=0 '" + path + "'", &output) != 0)
        return -1;
    char* end = nullptr;
    const double seconds = std::strtod(output.c_str(), &end);
    return end == output.c_str() ? -1 : seconds;
}

// Everything ffmpeg says while it decodes the whole file; empty when all is well.
std::string ffmpegComplaints(const std::string& path)
{
    std::string output;
    const int status = runCommand("ffmpeg -nostdin -v error -i '" + path + "' -f null -", &output);
    return status == 0 ? output : "exit " + std::to_string(status) + ": " + output;
}

class CrashSafeRecording : public ::testing::TestWithParam<Camera> {};

TEST_P(CrashSafeRecording, AKilledRecordingPlaysUpToItsLastKeyFrames)
{
    const Camera camera = GetParam();
    TempFolder dir;
    const std::string path = dir.file("20240102_101112_013.mp4");
    ASSERT_EQ(recordAndKill(camera, path), kAllWritten);

    const FileReport report = readRecordedFile(path, true);
    ASSERT_TRUE(report.opened) << "the killed recording (" << fileSize(path) << " bytes) does not open";
    ASSERT_FALSE(report.packetSeconds.empty());
    // Lost at most the frames since the last key frame or two.
    EXPECT_GE(report.durationSeconds, kRecordedSeconds - 2);
    EXPECT_LE(report.durationSeconds, kRecordedSeconds);
    EXPECT_GE(report.packets, (kRecordedSeconds - 2) * camera.fps);
    // The index up front says how long the fragments in the file last, for
    // players that read no further.
    EXPECT_NEAR(report.movieHeaderSeconds, report.durationSeconds, 1e-3);
    EXPECT_NEAR(report.fragmentsHeaderSeconds, report.durationSeconds, 1e-3);
    EXPECT_EQ(int(report.decoded.size()), report.packets);
    for (size_t i = 0; i < report.packetSeconds.size(); ++i) {
        ASSERT_NEAR(report.packetSeconds[i], double(camera.captureUs(int(i))) / 1e6, 1e-4) << i;
    }
    const PlaneErrors e = meanAbsoluteErrors(report.decoded.back(),
                                             movingPicture(kWidth, kHeight, int(report.decoded.size()) - 1));
    for (int k = 0; k < 3; ++k) EXPECT_LT(e.plane[k], 4.0) << "plane " << k;

    if (!haveProgram("ffprobe") || !haveProgram("ffmpeg")) GTEST_SKIP() << "ffprobe or ffmpeg is not installed";
    const double probed = ffprobeDuration(path);
    EXPECT_GE(probed, kRecordedSeconds - 2);
    EXPECT_LE(probed, kRecordedSeconds);
    EXPECT_EQ(ffmpegComplaints(path), "");
}

TEST_P(CrashSafeRecording, AClosedRecordingHoldsEveryFrameAndSeeks)
{
    const Camera camera = GetParam();
    TempFolder dir;
    const std::string path = dir.file("closed.mp4");
    ASSERT_EQ(recordFrames(camera, path, true), kAllWritten);

    const FileReport report = readRecordedFile(path, true);
    ASSERT_TRUE(report.opened);
    EXPECT_EQ(report.packets, camera.frames());
    EXPECT_EQ(int(report.decoded.size()), camera.frames());
    // The last frame lasts one period of the file's nominal rate.
    const double seconds = double(camera.captureUs(camera.frames() - 1)) / 1e6 + 1.0 / camera.fileFps;
    EXPECT_NEAR(report.durationSeconds, seconds, 1e-3);
    // The index up front says so too, for players that read no further:
    // the movie header and the fragments' header, in whole milliseconds.
    EXPECT_NEAR(report.movieHeaderSeconds, seconds, 1e-3);
    EXPECT_NEAR(report.fragmentsHeaderSeconds, seconds, 1e-3);

    // A seek lands on the key frame at or before the time asked for, at
    // most two seconds before it, and decoding goes on from there.
    AVFormatContext* format = nullptr;
    ASSERT_GE(avformat_open_input(&format, path.c_str(), nullptr, nullptr), 0);
    ASSERT_GE(avformat_find_stream_info(format, nullptr), 0);
    const AVStream* stream = format->streams[0];
    for (double target : {7.5, 14.0, 2.0}) {
        SCOPED_TRACE(target);
        const int64_t ts = int64_t(target / av_q2d(stream->time_base));
        ASSERT_GE(av_seek_frame(format, 0, ts, AVSEEK_FLAG_BACKWARD), 0);
        AVPacket* packet = av_packet_alloc();
        ASSERT_GE(av_read_frame(format, packet), 0);
        const double landed = double(packet->pts) * av_q2d(stream->time_base);
        EXPECT_TRUE(packet->flags & AV_PKT_FLAG_KEY);
        EXPECT_LE(landed, target + 1e-6);
        EXPECT_GE(landed, target - 2);
        av_packet_free(&packet);
    }
    avformat_close_input(&format);

    if (!haveProgram("ffprobe") || !haveProgram("ffmpeg")) GTEST_SKIP() << "ffprobe or ffmpeg is not installed";
    EXPECT_NEAR(ffprobeDuration(path), seconds, 1e-3);
    std::string output;
    EXPECT_EQ(runCommand("ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames "
                         "-of csv=p=0 '" +
                             path + "'",
                         &output),
              0);
    EXPECT_EQ(output, std::to_string(camera.frames()) + "\n");
    EXPECT_EQ(ffmpegComplaints(path), "");
}

std::string nameOf(const ::testing::TestParamInfo<Camera>& info)
{
    return std::to_string(info.param.fps) + "fpsInto" + std::to_string(info.param.fileFps);
}

// A camera above the file's rate, one just above the step to 50, and a slow
// one far below 25.
INSTANTIATE_TEST_SUITE_P(CameraRates, CrashSafeRecording,
                         ::testing::Values(Camera{60, 50}, Camera{31, 50}, Camera{9, 25}), nameOf);

// The recording stays at its own name while it is written: killed just
// before each of its file calls in turn (each write of a fragment and of the
// index, the closing steps), the file plays as a player reads it, as far as
// its last whole fragment, once it holds one: every frame it gives is the
// frame recorded at that place and time, and ffmpeg decodes it without a
// complaint. A kill before the first fragment is whole leaves a file that
// does not open, never one that opens wrong. The file is opened, then its
// index opened on it: both sites' rows run the recording.
CRASH_ROW_FIXTURE(KilledRecording, ::testing::Test);

TEST_P(KilledRecording, AtEachFileCallPlaysToItsLastWholeFragment)
{
    const Camera camera{25, 25};
    const int frames = 6 * camera.fps;
    const std::vector<std::vector<uint8_t>> units = encodeMovingPictures(kWidth, kHeight, camera.fileFps, frames);
    ASSERT_EQ(int(units.size()), frames);
    TempFolder dir;
    const std::string path = dir.file("20240102_101112_013.mp4");
    const bool probe = haveProgram("ffprobe") && haveProgram("ffmpeg");
    int firstPlaying = 0;
    IoFaults::watch(QString::fromStdString(dir.path()));
    const int runs = IoFaults::forEachKill(
        IoFaults::Any, [&] { std::remove(path.c_str()); },
        [&] {
            void* file = nullptr;
            if (StreamConv_OpenFile(STREAMCONV_TYPE_MP4, path.c_str(), int(path.size()), &file) != 0 ||
                StreamConv_SetVideoFormat(file, kWidth, kHeight, camera.fileFps) != 0)
                _exit(1);
            for (int i = 0; i < frames; ++i)
                if (StreamConv_WriteFrameAt(file, units[i].data(), int(units[i].size()), camera.captureUs(i)) != 0)
                    _exit(1);
            const bool finished = StreamConv_FinishFile(file) == STREAMCONV_OK;
            _exit(StreamConv_CloseFile(file) == STREAMCONV_OK && finished ? 0 : 1);
        },
        [&](int n, bool killed) {
            SCOPED_TRACE(testing::Message() << "killed before file call " << n);
            const FileReport report = readRecordedFile(path, false);
            if (!report.opened || report.packets == 0) {
                EXPECT_TRUE(killed) << "a finished recording opens";
                EXPECT_EQ(firstPlaying, 0) << "once a fragment is whole, every later kill leaves it playing";
                return;
            }
            if (firstPlaying == 0) firstPlaying = n;
            EXPECT_LE(report.packets, frames);
            if (!killed) {
                EXPECT_EQ(report.packets, frames) << "finished: every frame";
            }
            for (size_t i = 0; i < report.packetSeconds.size(); ++i) {
                ASSERT_NEAR(report.packetSeconds[i], double(camera.captureUs(int(i))) / 1e6, 1e-4) << i;
            }
            if (probe) {
                EXPECT_EQ(ffmpegComplaints(path), "");
            }
        });
    EXPECT_GT(firstPlaying, 0);
    EXPECT_GT(runs, 3);
}

CRASH_ROWS(KilledRecording, {"open__Mp4StreamWriter__open"}, {"open__Mp4StreamWriter__openIndex"});

}  // namespace
