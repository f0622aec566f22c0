// A recording whose file cannot grow any further part-way (a disk that
// fills while it is written): the file left behind holds its whole fragments
// and plays to the last of them without a complaint, or, with no whole
// fragment, is not left at all; the converter tells why it stopped and what
// stays. The file is stopped from growing in a child process by a file-size
// limit at a chosen byte: in the head, inside a fragment, right at the end of
// one, in the last fragment (written by the first closing step) and in the
// fragment index behind it.
//
// A recording killed before its close, after the disk filled part-way, keeps
// the bytes that reached the file, the last fragment cut short among them:
// the next start cuts it back as the close would have, and leaves a whole
// recording as it is.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "RecordingTestSupport.h"
#include "streamconv.h"

using namespace rectest;

namespace {

using Units = std::vector<std::vector<uint8_t>>;

// 160 x 128 at 10 frames a second, a key frame every 20: three fragments of
// two seconds and a last one of six frames.
constexpr int kFps = 10;
constexpr int kFramesPerFragment = 20;
const Units& clip()
{
    static const Units units = encodeMovingPictures(160, 128, kFps, 66);
    return units;
}

struct Box {
    std::string type;
    long long at = 0;
    long long size = 0;
    long long end() const { return at + size; }
};

// The file's top-level boxes.
std::vector<Box> topLevelBoxes(const std::string& path)
{
    std::vector<Box> boxes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return boxes;
    long long at = 0;
    unsigned char header[8];
    while (std::fseek(f, long(at), SEEK_SET) == 0 && std::fread(header, 1, 8, f) == 8) {
        const long long size = (long long)header[0] << 24 | header[1] << 16 | header[2] << 8 | header[3];
        if (size < 8) break;
        boxes.push_back(Box{std::string(reinterpret_cast<char*>(header + 4), 4), at, size});
        at += size;
    }
    std::fclose(f);
    return boxes;
}

long long fileSize(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? (long long)st.st_size : -1;
}

// Records the clip into path in a child whose files may not grow past
// `limit` bytes, writing until a write fails and then closing the file as
// the recorder does; the file's state before the close, from the child.
bool recordLimited(const std::string& path, long long limit, StreamConv_FileState* state, int* finish)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    const Units& units = clip();
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit cap{rlim_t(limit), rlim_t(limit)};
        if (setrlimit(RLIMIT_FSIZE, &cap) != 0) _exit(90);
        void* handle = nullptr;
        if (StreamConv_OpenFile(STREAMCONV_TYPE_MP4, path.c_str(), int(path.size()), &handle) != 0) _exit(91);
        if (StreamConv_SetVideoFormat(handle, 160, 128, kFps) != 0) _exit(92);
        for (const auto& unit : units)
            if (StreamConv_WriteFrame(handle, unit.data(), int(unit.size())) != 0) break;
        struct {
            StreamConv_FileState state;
            int finish;
        } said{};
        said.finish = StreamConv_FinishFile(handle);
        if (StreamConv_GetFileState(handle, &said.state) != 0) _exit(93);
        StreamConv_CloseFile(handle);
        if (write(pipeFds[1], &said, sizeof said) != ssize_t(sizeof said)) _exit(94);
        _exit(0);
    }
    close(pipeFds[1]);
    struct {
        StreamConv_FileState state;
        int finish;
    } said{};
    const bool read = pid > 0 && ::read(pipeFds[0], &said, sizeof said) == ssize_t(sizeof said);
    close(pipeFds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    *state = said.state;
    *finish = said.finish;
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string ffmpegComplaints(const std::string& path)
{
    std::string output;
    const int status = runCommand("ffmpeg -nostdin -v error -i '" + path + "' -f null -", &output);
    return status == 0 ? output : "exit " + std::to_string(status) + ": " + output;
}

// Where the file stops growing, from the boxes of the whole recording.
struct CutCase {
    const char* name;
    // The limit in bytes, given the whole file's boxes (ftyp, moov, then
    // moof + mdat per fragment, then mfra).
    long long (*limit)(const std::vector<Box>& boxes);
    int fragmentsKept;  // whole fragments left; 0: no file
};

void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

// The end of the n-th fragment's data (0-based).
long long mdatEnd(const std::vector<Box>& boxes, int n)
{
    for (const Box& b : boxes)
        if (b.type == "mdat" && n-- == 0) return b.end();
    return -1;
}

const CutCase kCuts[] = {
    {"InTheHead", [](const std::vector<Box>& b) { return b[1].at + 40; }, 0},
    {"InTheFirstFragment", [](const std::vector<Box>& b) { return mdatEnd(b, 0) - 100; }, 0},
    {"InTheSecondFragment", [](const std::vector<Box>& b) { return mdatEnd(b, 1) - 100; }, 1},
    {"RightAfterTheSecondFragment", [](const std::vector<Box>& b) { return mdatEnd(b, 1); }, 2},
    {"InTheLastFragment", [](const std::vector<Box>& b) { return mdatEnd(b, 3) - 10; }, 3},
    {"InTheFragmentIndex", [](const std::vector<Box>& b) { return b.back().end() - 16; }, 3},
};

class CutShortRecording : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutShortRecording, LeavesItsWholeFragmentsOrNothingAndSaysWhy)
{
    const CutCase& c = GetParam();
    TempFolder dir;
    const std::string whole = dir.file("whole.mp4");
    {
        void* handle = nullptr;
        ASSERT_EQ(StreamConv_OpenFile(STREAMCONV_TYPE_MP4, whole.c_str(), int(whole.size()), &handle), 0);
        ASSERT_EQ(StreamConv_SetVideoFormat(handle, 160, 128, kFps), 0);
        for (const auto& unit : clip()) ASSERT_EQ(StreamConv_WriteFrame(handle, unit.data(), int(unit.size())), 0);
        ASSERT_EQ(StreamConv_FinishFile(handle), 0);
        ASSERT_EQ(StreamConv_CloseFile(handle), 0);
    }
    const std::vector<Box> boxes = topLevelBoxes(whole);
    ASSERT_GE(boxes.size(), 11u);
    ASSERT_EQ(boxes[1].type, "moov");
    ASSERT_EQ(boxes.back().type, "mfra");

    const std::string path = dir.file("20261213_101112_013.mp4");
    const long long limit = c.limit(boxes);
    StreamConv_FileState state{};
    int finish = 0;
    ASSERT_TRUE(recordLimited(path, limit, &state, &finish));
    EXPECT_EQ(finish, STREAMCONV_ERR_WRITE);
    EXPECT_EQ(state.failed, 1);
    EXPECT_EQ(state.osError, EFBIG) << "the cause of the first failed write";

    const int packets = c.fragmentsKept * kFramesPerFragment;
    EXPECT_EQ(state.kept != 0, c.fragmentsKept > 0);
    EXPECT_EQ(state.keptUs, int64_t(packets) * 1000000 / kFps) << "the time of the whole fragments";
    if (c.fragmentsKept == 0) {
        EXPECT_EQ(fileSize(path), -1) << "a file that plays nothing is not left";
        return;
    }
    EXPECT_EQ(fileSize(path), mdatEnd(boxes, c.fragmentsKept - 1)) << "cut at its last whole fragment";
    const FileReport report = readRecordedFile(path, true);
    ASSERT_TRUE(report.opened);
    EXPECT_EQ(report.packets, packets);
    EXPECT_EQ(int(report.decoded.size()), packets);
    EXPECT_NEAR(report.durationSeconds, double(packets) / kFps, 1e-3);
    EXPECT_NEAR(report.fragmentsHeaderSeconds, double(packets) / kFps, 1e-3) << "the index up front says so";
    if (!haveProgram("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
    EXPECT_EQ(ffmpegComplaints(path), "");
}

INSTANTIATE_TEST_SUITE_P(DiskFillsPartWay, CutShortRecording, ::testing::ValuesIn(kCuts),
                         [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool put(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

// The closed recording of the clip, as the file's bytes.
std::string closedClip(const TempFolder& dir)
{
    const std::string whole = dir.file("whole.mp4");
    void* handle = nullptr;
    if (StreamConv_OpenFile(STREAMCONV_TYPE_MP4, whole.c_str(), int(whole.size()), &handle) != 0) return {};
    StreamConv_SetVideoFormat(handle, 160, 128, kFps);
    for (const auto& unit : clip()) StreamConv_WriteFrame(handle, unit.data(), int(unit.size()));
    const bool closed = StreamConv_FinishFile(handle) == 0;
    return StreamConv_CloseFile(handle) == 0 && closed ? contents(whole) : std::string();
}

class LeftOverRecording : public ::testing::TestWithParam<CutCase> {};

// The bytes before the limit are what a killed recording leaves when its
// disk filled there; the next start cuts it to its whole fragments, or
// removes it when none is.
TEST_P(LeftOverRecording, IsCutBackToItsWholeFragmentsAtTheNextStart)
{
    const CutCase& c = GetParam();
    TempFolder dir;
    const std::string whole = closedClip(dir);
    ASSERT_FALSE(whole.empty());
    const std::vector<Box> boxes = topLevelBoxes(dir.file("whole.mp4"));
    ASSERT_GE(boxes.size(), 11u);
    const long long limit = c.limit(boxes);
    const std::string path = dir.file("20261213_101112_013.mp4");
    ASSERT_TRUE(put(path, whole.substr(0, size_t(limit))));

    // Every fragment whose data lies before the limit is whole, the last
    // one too, which the close would write with the index behind it.
    int fragments = 0;
    long long kept = -1;
    for (const Box& b : boxes) {
        if (b.type == "mdat" && b.end() <= limit) {
            ++fragments;
            kept = b.end();
        }
    }
    EXPECT_EQ(StreamConv_CutBackLeftOver(path.c_str(), int(path.size())), kept == limit ? 0 : 1)
        << "a whole file is left as it is";
    if (kept < 0) {
        EXPECT_EQ(fileSize(path), -1) << "a file that plays nothing is not left";
        return;
    }
    EXPECT_EQ(contents(path), whole.substr(0, size_t(kept))) << "cut at its last whole fragment";
    const int packets = std::min(fragments * kFramesPerFragment, int(clip().size()));
    const FileReport report = readRecordedFile(path, true);
    ASSERT_TRUE(report.opened);
    EXPECT_EQ(report.packets, packets);
    EXPECT_EQ(int(report.decoded.size()), packets);
    if (!haveProgram("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
    EXPECT_EQ(ffmpegComplaints(path), "");
}

INSTANTIATE_TEST_SUITE_P(KilledAfterTheDiskFilled, LeftOverRecording, ::testing::ValuesIn(kCuts),
                         [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

// What plays as it is stays byte for byte: a closed recording, one killed
// right after a fragment, and a file that is no fragmented recording.
TEST(LeftOverRecording, AWholeFileIsLeftAsItIs)
{
    TempFolder dir;
    const std::string whole = closedClip(dir);
    ASSERT_FALSE(whole.empty());
    const std::vector<Box> boxes = topLevelBoxes(dir.file("whole.mp4"));
    ASSERT_GE(boxes.size(), 11u);
    const std::string path = dir.file("20261213_101112_013.mp4");
    for (const std::string& bytes : {whole, whole.substr(0, size_t(mdatEnd(boxes, 2))),
                                     std::string("\0\0\0\x10" "free" "12345678", 16), std::string("not a recording")}) {
        ASSERT_TRUE(put(path, bytes));
        EXPECT_EQ(StreamConv_CutBackLeftOver(path.c_str(), int(path.size())), 0);
        EXPECT_EQ(contents(path), bytes);
    }
}

}  // namespace
