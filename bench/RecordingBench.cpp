// Recording throughput: one camera frame (UYVY) converted to I420, encoded
// by h264enc and written by streamconv into an MP4 file, in frames per
// second, beside the `ffmpeg` program encoding the same frames with libx264
// and the same settings. Both run the way each is used: ours frame by frame as
// the frame worker calls it, ffmpeg over a raw file of the frames. The
// conversion alone is measured too, and the writing alone: streamconv's
// fragmented file (a fragment at each key frame, each flushed as it is cut)
// beside libavformat's mp4 muxer writing the same frames with the index at
// the end, interleaved in one process.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "RatioReporter.h"
#include "SimDisplay.h"
#include "SimRadiometry.h"
#include "SimScene.h"
#include "h264enc.h"
#include "streamconv.h"

namespace {

// The scene repeats after this many frames, so frames can be cycled (and
// looped by ffmpeg) without a jump.
const int kCycle = 16;
// Frames per ffmpeg run: the raw file looped.
const int kFfmpegLoops = 10;

// A thermal-looking moving scene in UYVY: a smooth background, a warm blob
// travelling across and sensor noise.
std::vector<uint8_t> uyvyFrame(int w, int h, int index)
{
    std::vector<uint8_t> frame(size_t(w) * h * 2);
    uint32_t noise = 2463534242u + uint32_t(index);
    const int bx = (index * w / kCycle) % w, by = h / 2, radius = h / 6;
    for (int r = 0; r < h; ++r) {
        uint8_t* row = frame.data() + size_t(r) * w * 2;
        for (int c = 0; c < w; ++c) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            int dx = c - bx;
            if (dx > w / 2) dx -= w;
            if (dx < -w / 2) dx += w;
            const int d2 = dx * dx + (r - by) * (r - by);
            const int blob = d2 < radius * radius ? 90 - 90 * d2 / (radius * radius) : 0;
            const int luma = 60 + (r * 40 / h) + blob + int(noise & 3);
            row[2 * c + 1] = uint8_t(luma > 255 ? 255 : luma);
            row[4 * (c / 2) + 2 * (c & 1)] = uint8_t(128 - blob / 4);  // U with even pixels, V with odd
        }
    }
    return frame;
}

const std::vector<std::vector<uint8_t>>& frames(int w, int h)
{
    static std::map<std::pair<int, int>, std::vector<std::vector<uint8_t>>> cache;
    auto& list = cache[{w, h}];
    if (list.empty()) {
        for (int i = 0; i < kCycle; ++i) list.push_back(uyvyFrame(w, h, i));
    }
    return list;
}

std::string tempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("calidra-bench-" + std::to_string(getpid()) + "-" + name))
        .string();
}

void setFps(benchmark::State& state, int64_t framesDone)
{
    state.SetItemsProcessed(framesDone);
    state.counters["fps"] = benchmark::Counter(double(framesDone), benchmark::Counter::kIsRate);
}

void BM_CameraToI420(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    const auto& source = frames(w, h);
    std::vector<uint8_t> i420(size_t(w) * h * 3 / 2);
    uint8_t* y = i420.data();
    uint8_t* u = y + size_t(w) * h;
    uint8_t* v = u + size_t(w) * h / 4;
    int64_t n = 0;
    for (auto _ : state) {
        MAV_P264_CameraToI420(source[size_t(n++ % kCycle)].data(), w, h, y, u, v);
        benchmark::DoNotOptimize(i420.data());
        benchmark::ClobberMemory();
    }
    setFps(state, n);
}

// The encoder's input over the planes of a tightly packed I420 picture w
// pixels wide.
MAV_P264_EncInput encoderInput(const uint8_t* y, const uint8_t* u, const uint8_t* v, int w)
{
    MAV_P264_EncInput in{};
    in.y = y;
    in.u = u;
    in.v = v;
    in.width = w;
    in.lineY = w;
    in.lineU = w / 2;
    in.lineV = w / 2;
    return in;
}

// The frame worker's recording path, one frame per iteration.
void BM_RecordFrame(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1)), fps = 25;
    const auto& source = frames(w, h);
    std::vector<uint8_t> i420(size_t(w) * h * 3 / 2);
    uint8_t* y = i420.data();
    uint8_t* u = y + size_t(w) * h;
    uint8_t* v = u + size_t(w) * h / 4;

    MAV_P264_EncParam param{};
    param.word[0] = uint32_t(w);
    param.word[1] = uint32_t(h);
    param.word[4] = uint32_t(fps);
    void* encoder = nullptr;
    const std::string path = tempPath("ours.mp4");
    void* file = nullptr;
    if (MAV_P264_Enc_Open(&param, &encoder) != 0 ||
        StreamConv_OpenFile(STREAMCONV_TYPE_MP4, path.c_str(), int(path.size()), &file) != 0 ||
        StreamConv_SetVideoFormat(file, w, h, fps) != 0) {
        MAV_P264_Enc_Close(encoder);
        if (file) StreamConv_CloseFile(file);
        state.SkipWithError("encoder or file did not open");
        return;
    }
    const MAV_P264_EncInput in = encoderInput(y, u, v, w);
    int64_t n = 0;
    bool failed = false;
    for (auto _ : state) {
        const int64_t captureUs = n * 1000000 / fps;
        MAV_P264_CameraToI420(source[size_t(n++ % kCycle)].data(), w, h, y, u, v);
        MAV_P264_EncOutput out{};
        if (MAV_P264_Enc_Start(encoder, &in, &out) == 0) {
            failed |= StreamConv_WriteFrameAt(file, out.data, int(out.length), captureUs) != 0;
        }
    }
    MAV_P264_Enc_Close(encoder);
    failed |= StreamConv_FinishFile(file) != 0;
    StreamConv_CloseFile(file);
    std::filesystem::remove(path);
    if (failed) state.SkipWithError("writing the file failed");
    setFps(state, n);
}

// Runs a shell command quietly; true on exit status 0.
bool run(const std::string& command)
{
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The ffmpeg program encoding the same frames (the raw file looped), with
// libx264 at the same preset, tune and quantiser, into an MP4 file.
void BM_FfmpegProgram(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    if (!run("command -v ffmpeg")) {
        state.SkipWithError("ffmpeg is not installed");
        return;
    }
    const std::string raw = tempPath("in.yuv"), mp4 = tempPath("ffmpeg.mp4");
    {
        std::ofstream out(raw, std::ios::binary);
        for (const auto& frame : frames(w, h)) out.write(reinterpret_cast<const char*>(frame.data()), frame.size());
    }
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    const std::string command = "ffmpeg -nostdin -stream_loop " + std::to_string(kFfmpegLoops - 1) +
                                " -f rawvideo -pix_fmt uyvy422 -s " + size + " -r 25 -i '" + raw +
                                "' -c:v libx264 -preset ultrafast -tune zerolatency -qp 22 -pix_fmt yuv420p -y '" + mp4 + "'";
    int64_t n = 0;
    bool failed = false;
    for (auto _ : state) {
        failed |= !run(command);
        n += int64_t(kCycle) * kFfmpegLoops;
    }
    std::filesystem::remove(raw);
    std::filesystem::remove(mp4);
    if (failed) state.SkipWithError("ffmpeg failed");
    setFps(state, n);
}

// Encoded frames of the scene: `count` access units at `fps`, key frames
// every 2 x fps as the recorder's encoder makes them.
std::vector<std::vector<uint8_t>> encodedFrames(int w, int h, int fps, int count)
{
    std::vector<std::vector<uint8_t>> units;
    MAV_P264_EncParam param{};
    param.word[0] = uint32_t(w);
    param.word[1] = uint32_t(h);
    param.word[4] = uint32_t(fps);
    void* encoder = nullptr;
    if (MAV_P264_Enc_Open(&param, &encoder) != 0) return units;
    std::vector<uint8_t> i420(size_t(w) * h * 3 / 2);
    uint8_t* y = i420.data();
    uint8_t* u = y + size_t(w) * h;
    uint8_t* v = u + size_t(w) * h / 4;
    const MAV_P264_EncInput in = encoderInput(y, u, v, w);
    const auto& source = frames(w, h);
    for (int n = 0; n < count; ++n) {
        MAV_P264_CameraToI420(source[size_t(n % kCycle)].data(), w, h, y, u, v);
        MAV_P264_EncOutput out{};
        if (MAV_P264_Enc_Start(encoder, &in, &out) == 0) units.emplace_back(out.data, out.data + out.length);
    }
    MAV_P264_Enc_Close(encoder);
    return units;
}

// One file of `units` through streamconv, each frame with its capture time.
bool writeWithStreamConv(const std::string& path, int w, int h, int fps,
                         const std::vector<std::vector<uint8_t>>& units)
{
    void* file = nullptr;
    if (StreamConv_OpenFile(STREAMCONV_TYPE_MP4, path.c_str(), int(path.size()), &file) != 0) return false;
    bool ok = StreamConv_SetVideoFormat(file, w, h, fps) == 0;
    for (size_t n = 0; ok && n < units.size(); ++n) {
        ok = StreamConv_WriteFrameAt(file, units[n].data(), int(units[n].size()), int64_t(n) * 1000000 / fps) == 0;
    }
    ok = StreamConv_FinishFile(file) == 0 && ok;
    return StreamConv_CloseFile(file) == 0 && ok;
}

// The SPS and PPS at the front of a key frame (everything before its first
// IDR slice): the decoder configuration for the reference muxer.
std::vector<uint8_t> parameterSets(const std::vector<uint8_t>& key)
{
    for (size_t i = 0; i + 3 < key.size(); ++i) {
        if (key[i] == 0 && key[i + 1] == 0 && key[i + 2] == 1 && (key[i + 3] & 0x1F) == 5)
            return std::vector<uint8_t>(key.begin(), key.begin() + long(i > 0 && key[i - 1] == 0 ? i - 1 : i));
    }
    return {};
}

// The same file through libavformat's mp4 muxer in its classic layout:
// frames as they come, the index written at the end.
bool writeClassicMp4(const std::string& path, int w, int h, int fps, const std::vector<std::vector<uint8_t>>& units)
{
    AVFormatContext* format = nullptr;
    if (units.empty() || avformat_alloc_output_context2(&format, nullptr, "mp4", nullptr) < 0) return false;
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVPacket* packet = av_packet_alloc();
    const std::vector<uint8_t> sets = parameterSets(units[0]);
    bool ok = stream && packet && !sets.empty() && avio_open(&format->pb, ("file:" + path).c_str(), AVIO_FLAG_WRITE) >= 0;
    if (ok) {
        AVCodecParameters* par = stream->codecpar;
        par->codec_type = AVMEDIA_TYPE_VIDEO;
        par->codec_id = AV_CODEC_ID_H264;
        par->width = w;
        par->height = h;
        par->extradata = static_cast<uint8_t*>(av_mallocz(sets.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        ok = par->extradata != nullptr;
        if (ok) {
            std::copy(sets.begin(), sets.end(), par->extradata);
            par->extradata_size = int(sets.size());
        }
        stream->time_base = AVRational{1, 90000};
        ok = ok && avformat_write_header(format, nullptr) >= 0;
    }
    std::vector<uint8_t> buffer;
    for (size_t n = 0; ok && n < units.size(); ++n) {
        buffer.assign(units[n].begin(), units[n].end());
        buffer.resize(units[n].size() + AV_INPUT_BUFFER_PADDING_SIZE);
        av_packet_unref(packet);
        packet->data = buffer.data();
        packet->size = int(units[n].size());
        packet->stream_index = 0;
        packet->pts = packet->dts = av_rescale_q(int64_t(n), AVRational{1, fps}, stream->time_base);
        packet->duration = av_rescale_q(1, AVRational{1, fps}, stream->time_base);
        packet->flags = parameterSets(units[n]).empty() ? 0 : AV_PKT_FLAG_KEY;
        ok = av_write_frame(format, packet) >= 0;
    }
    av_packet_unref(packet);
    if (ok) ok = av_write_trailer(format) >= 0;
    if (format->pb) avio_closep(&format->pb);
    av_packet_free(&packet);
    avformat_free_context(format);
    return ok;
}

// Writing alone, ours beside the classic layout: a file of three key-frame
// intervals of 25 fps frames (the fragments of a recording at the camera's
// size) per call.
void pairedWriting()
{
    for (const auto& size : {std::pair<int, int>{640, 512}, std::pair<int, int>{1280, 1024}}) {
        const int w = size.first, h = size.second, fps = 25;
        const auto units = encodedFrames(w, h, fps, 6 * fps);
        const std::string ours = tempPath("write-ours.mp4"), classic = tempPath("write-classic.mp4");
        bool ok = true;
        const RatioReporter::Paired result = RatioReporter::measurePaired(
            [&] { ok = writeWithStreamConv(ours, w, h, fps, units) && ok; },
            [&] { ok = writeClassicMp4(classic, w, h, fps, units) && ok; });
        std::filesystem::remove(ours);
        std::filesystem::remove(classic);
        const std::string label = "write " + std::to_string(units.size()) + " frames " + std::to_string(w) + "x" +
                                  std::to_string(h) + ", fragmented / classic mp4" + (ok ? "" : " (FAILED)");
        RatioReporter::printPaired(label.c_str(), result);
    }
}

// Pictures of a scene, as the recorder hands them to the encoder.
struct Scene {
    std::string name;
    int w, h;
    std::vector<std::vector<uint8_t>> i420;
};

Scene toI420(const std::string& name, int w, int h, const std::vector<std::vector<uint8_t>>& uyvy)
{
    Scene scene{name, w, h, {}};
    for (const auto& frame : uyvy) {
        std::vector<uint8_t> picture(size_t(w) * h * 3 / 2);
        uint8_t* y = picture.data();
        MAV_P264_CameraToI420(frame.data(), w, h, y, y + size_t(w) * h, y + size_t(w) * h * 5 / 4);
        scene.i420.push_back(std::move(picture));
    }
    return scene;
}

// Two seconds of the simulated camera at 60 fps in a colour palette.
Scene simulatedCamera(int w, int h)
{
    camsdk::SimScene scene(w, h);
    camsdk::SimRadiometry radiometry;
    camsdk::SimDisplay display;
    camsdk::SimDisplay::Settings settings;
    settings.palette = 3;
    display.setSettings(settings);
    std::vector<uint16_t> raw(size_t(w) * h);
    std::vector<std::vector<uint8_t>> uyvy;
    for (int n = 0; n < 120; ++n) {
        scene.setFrame(uint64_t(n), 60);
        radiometry.render(scene, raw.data());
        uyvy.emplace_back(size_t(w) * h * 2);
        display.render(raw.data(), w, h, uint64_t(n), uyvy.back().data());
    }
    return toI420("simulated camera", w, h, uyvy);
}

// An encoder of one of the two kinds, fed the scene's pictures in turn.
class SceneEncoder {
public:
    SceneEncoder(const Scene& scene, bool ours) : scene_(scene), ours_(ours)
    {
        const int fps = 60;
        if (ours_) {
            MAV_P264_EncParam param{};
            param.word[0] = uint32_t(scene.w);
            param.word[1] = uint32_t(scene.h);
            param.word[4] = uint32_t(fps);
            if (MAV_P264_Enc_Open(&param, &handle_) != 0) handle_ = nullptr;
            return;
        }
        const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
        context_ = codec ? avcodec_alloc_context3(codec) : nullptr;
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        if (!context_ || !frame_ || !packet_) return;
        context_->width = scene.w;
        context_->height = scene.h;
        context_->pix_fmt = AV_PIX_FMT_YUV420P;
        context_->time_base = AVRational{1, fps};
        context_->gop_size = 2 * fps;
        context_->max_b_frames = 0;
        context_->thread_count = 1;
        AVDictionary* options = nullptr;
        av_dict_set(&options, "preset", "ultrafast", 0);
        av_dict_set(&options, "tune", "zerolatency", 0);
        av_dict_set(&options, "crf", "23", 0);
        av_dict_set(&options, "x264-params", "log=0", 0);
        if (avcodec_open2(context_, codec, &options) < 0) avcodec_free_context(&context_);
        av_dict_free(&options);
        frame_->width = scene.w;
        frame_->height = scene.h;
        frame_->format = AV_PIX_FMT_YUV420P;
    }
    ~SceneEncoder()
    {
        MAV_P264_Enc_Close(handle_);
        avcodec_free_context(&context_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
    }
    SceneEncoder(const SceneEncoder&) = delete;
    SceneEncoder& operator=(const SceneEncoder&) = delete;

    bool open() const { return handle_ || context_; }

    // The next picture of the scene, encoded; `unit` gets the access unit.
    bool encodeNext(std::vector<uint8_t>* unit = nullptr)
    {
        const std::vector<uint8_t>& picture = scene_.i420[size_t(n_ % int64_t(scene_.i420.size()))];
        const int w = scene_.w, h = scene_.h;
        uint8_t* y = const_cast<uint8_t*>(picture.data());
        uint8_t* u = y + size_t(w) * h;
        uint8_t* v = u + size_t(w) * h / 4;
        if (ours_) {
            const MAV_P264_EncInput in = encoderInput(y, u, v, w);
            MAV_P264_EncOutput out{};
            ++n_;
            if (MAV_P264_Enc_Start(handle_, &in, &out) != 0) return false;
            if (unit) unit->assign(out.data, out.data + out.length);
            return true;
        }
        frame_->data[0] = y;
        frame_->data[1] = u;
        frame_->data[2] = v;
        frame_->linesize[0] = w;
        frame_->linesize[1] = frame_->linesize[2] = w / 2;
        frame_->pts = n_++;
        if (avcodec_send_frame(context_, frame_) < 0 || avcodec_receive_packet(context_, packet_) < 0) return false;
        if (unit) unit->assign(packet_->data, packet_->data + packet_->size);
        av_packet_unref(packet_);
        return true;
    }

private:
    const Scene& scene_;
    bool ours_;
    int64_t n_ = 0;
    void* handle_ = nullptr;
    AVCodecContext* context_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
};

struct StreamQuality {
    double bytesPerFrame = 0;
    double lumaPsnr = 0;  // dB, decoded against the source
};

// Every picture of the scene once, from a fresh encoder, decoded again.
StreamQuality quality(const Scene& scene, bool ours)
{
    SceneEncoder encoder(scene, ours);
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext* decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* decoded = av_frame_alloc();
    StreamQuality result;
    if (decoder) decoder->flags |= AV_CODEC_FLAG_LOW_DELAY;  // a picture out for every unit in
    if (!encoder.open() || !decoder || avcodec_open2(decoder, codec, nullptr) < 0 || !packet || !decoded) {
        avcodec_free_context(&decoder);
        av_packet_free(&packet);
        av_frame_free(&decoded);
        return result;
    }
    const size_t lumaBytes = size_t(scene.w) * scene.h;
    double bytes = 0, squares = 0, frames = 0;
    std::vector<uint8_t> unit;
    for (const auto& picture : scene.i420) {
        if (!encoder.encodeNext(&unit)) break;
        const size_t size = unit.size();
        unit.resize(size + AV_INPUT_BUFFER_PADDING_SIZE);
        packet->data = unit.data();
        packet->size = int(size);
        if (avcodec_send_packet(decoder, packet) < 0 || avcodec_receive_frame(decoder, decoded) < 0) break;
        bytes += double(size);
        for (int r = 0; r < scene.h; ++r) {
            const uint8_t* got = decoded->data[0] + size_t(r) * decoded->linesize[0];
            const uint8_t* want = picture.data() + size_t(r) * scene.w;
            for (int c = 0; c < scene.w; ++c) squares += double((got[c] - want[c]) * (got[c] - want[c]));
        }
        ++frames;
    }
    if (frames == 0) frames = 1;  // nothing came through: zeros, not a division by zero
    result.bytesPerFrame = bytes / frames;
    result.lumaPsnr = 10.0 * std::log10(255.0 * 255.0 * double(lumaBytes) * frames / std::max(squares, 1.0));
    avcodec_free_context(&decoder);
    av_packet_free(&packet);
    av_frame_free(&decoded);
    return result;
}

// Ours beside CRF 23: time per picture interleaved, then bits and quality.
void pairedRateControl()
{
    const int w = 1280, h = 1024;
    for (const Scene& scene : {toI420("bench scene", w, h, frames(w, h)), simulatedCamera(w, h)}) {
        SceneEncoder ours(scene, true), crf(scene, false);
        if (!ours.open() || !crf.open()) {
            std::printf("encode %s: libx264 did not open\n", scene.name.c_str());
            continue;
        }
        bool ok = true;
        const RatioReporter::Paired result =
            RatioReporter::measurePaired([&] { ok = ours.encodeNext() && ok; }, [&] { ok = crf.encodeNext() && ok; });
        const StreamQuality q = quality(scene, true), r = quality(scene, false);
        const std::string label = "encode 1280x1024 " + scene.name + ", constant quantiser / CRF 23" + (ok ? "" : " (FAILED)");
        RatioReporter::printPaired(label.c_str(), result);
        std::printf("  kbit per frame %.1f / %.1f, luma PSNR %.2f / %.2f dB\n", q.bytesPerFrame * 8 / 1000,
                    r.bytesPerFrame * 8 / 1000, q.lumaPsnr, r.lumaPsnr);
    }
}

#define FRAME_SIZES(b) b->Args({640, 512})->Args({1280, 1024})

FRAME_SIZES(BENCHMARK(BM_CameraToI420))->Unit(benchmark::kMicrosecond);
FRAME_SIZES(BENCHMARK(BM_RecordFrame))->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
FRAME_SIZES(BENCHMARK(BM_FfmpegProgram))->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return RatioReporter::runRegistered(argc, argv, [](const RatioReporter&) {
        pairedWriting();
        pairedRateControl();
    });
}
