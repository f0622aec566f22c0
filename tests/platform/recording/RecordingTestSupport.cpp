/*
 * Support code for the recording tests, which makes pictures and encoded data and then reads back
 * what was recorded. movingPicture builds a synthetic I420 frame, and encodeMovingPictures runs it
 * through the MAV_P264 encoder (open, one start per frame, close) via workerParam and inputFor.
 * decodeAccessUnits and readRecordedFile turn encoded data or a recorded file back into pictures
 * with libavcodec and libavformat. readRecordedFile also fills the file's own key-frame and length
 * fields with FileIndexReader, which walks the MP4 box tree in the raw bytes before libavformat
 * opens the file. meanAbsoluteErrors scores decoded pictures against the originals, and TempFolder
 * and runCommand let tests write files and call external tools.
 */
#include "RecordingTestSupport.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
}

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/wait.h>

namespace rectest {

I420Picture movingPicture(int width, int height, int index)
{
    I420Picture p;
    p.width = width;
    p.height = height;
    p.bytes.resize(size_t(width) * height * 3 / 2);
    uint8_t* y = p.bytes.data();
    // The square's side is height / 4, and its corner wraps by modulo, so width must exceed height
    // / 4. For example, 64 x 48 at index 10 gives square 12, sx = 70 % 52 = 18 and sy = 30 % 36 =
    // 30.
    const int square = height / 4;
    const int sx = (index * 7) % (width - square), sy = (index * 3) % (height - square);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const bool inSquare = c >= sx && c < sx + square && r >= sy && r < sy + square;
            // The background stays in 40..199, so the square at 235 is always brighter than
            // anything around it.
            y[size_t(r) * width + c] = inSquare ? 235 : uint8_t(40 + ((c + r / 2 + 2 * index) % 160));
        }
    }
    const int cw = width / 2, ch = height / 2;
    uint8_t* u = y + size_t(width) * height;
    uint8_t* v = u + size_t(cw) * ch;
    for (int r = 0; r < ch; ++r) {
        for (int c = 0; c < cw; ++c) {
            // U rises from 48 across the columns and V falls from 208 down the rows, so each
            // chroma plane has a distinct gradient.
            u[size_t(r) * cw + c] = uint8_t(48 + c * 160 / cw);
            v[size_t(r) * cw + c] = uint8_t(208 - r * 160 / ch);
        }
    }
    return p;
}

MAV_P264_EncParam workerParam(int width, int height, int fps)
{
    MAV_P264_EncParam param{};
    // Only width, height and fps come from the arguments. The other set words are fixed, and every
    // unset word stays zero from the value-initialisation.
    param.word[0] = uint32_t(width);
    param.word[1] = uint32_t(height);
    param.word[3] = 16384;
    param.word[4] = uint32_t(fps);
    param.word[7] = 50;
    param.word[9] = 2;
    param.word[10] = 4;
    param.word[11] = 2;
    param.word[13] = 66;
    return param;
}

MAV_P264_EncInput inputFor(const I420Picture& picture)
{
    MAV_P264_EncInput in{};
    in.y = picture.y();
    in.u = picture.u();
    in.v = picture.v();
    in.width = picture.width;
    // Line strides equal the plane widths because I420Picture packs its planes without padding.
    in.lineY = picture.width;
    in.lineU = picture.width / 2;
    in.lineV = picture.width / 2;
    return in;
}

std::set<int> nalTypes(const std::vector<uint8_t>& au)
{
    std::set<int> types;
    // Every byte offset is tried. A four-byte start code 00 00 00 01 matches at its second byte,
    // and the low five bits of the next byte are the NAL type (0x67 gives 7). Repeated types
    // collapse in the set.
    for (size_t i = 0; i + 3 < au.size(); ++i) {
        if (au[i] == 0 && au[i + 1] == 0 && au[i + 2] == 1) types.insert(au[i + 3] & 0x1F);
    }
    return types;
}

bool beginsWithStartCode(const std::vector<uint8_t>& au)
{
    static const uint8_t three[3] = {0, 0, 1}, four[4] = {0, 0, 0, 1};
    return (au.size() >= 3 && std::memcmp(au.data(), three, 3) == 0) ||
           (au.size() >= 4 && std::memcmp(au.data(), four, 4) == 0);
}

std::vector<std::vector<uint8_t>> encodeMovingPictures(int width, int height, int fps, int count)
{
    std::vector<std::vector<uint8_t>> units;
    const MAV_P264_EncParam param = workerParam(width, height, fps);
    void* encoder = nullptr;
    // EXPECT rather than ASSERT, because a helper returning a value cannot use ASSERT. A refused
    // open fails the test and yields an empty vector.
    EXPECT_EQ(MAV_P264_Enc_Open(&param, &encoder), 0);
    if (!encoder) return units;
    for (int i = 0; i < count; ++i) {
        const I420Picture picture = movingPicture(width, height, i);
        const MAV_P264_EncInput in = inputFor(picture);
        MAV_P264_EncOutput out{};
        EXPECT_EQ(MAV_P264_Enc_Start(encoder, &in, &out), 0) << "frame " << i;
        // Each unit owns a copy of the encoder's output bytes, so the vector stays usable after
        // Close.
        units.emplace_back(out.data, out.data + out.length);
    }
    MAV_P264_Enc_Close(encoder);
    return units;
}

PlaneErrors meanAbsoluteErrors(const I420Picture& a, const I420Picture& b)
{
    PlaneErrors errors;
    if (a.width != b.width || a.height != b.height) {
        // A size mismatch reports 255, the largest possible mean, so any tolerance check on the
        // result fails.
        for (double& e : errors.plane) e = 255;
        return errors;
    }
    const size_t sizes[3] = {size_t(a.width) * a.height, size_t(a.width / 2) * (a.height / 2),
                             size_t(a.width / 2) * (a.height / 2)};
    const uint8_t* pa[3] = {a.y(), a.u(), a.v()};
    const uint8_t* pb[3] = {b.y(), b.u(), b.v()};
    for (int k = 0; k < 3; ++k) {
        double sum = 0;
        for (size_t i = 0; i < sizes[k]; ++i) sum += std::abs(int(pa[k][i]) - int(pb[k][i]));
        // For example, Y bytes 100 and 100 against 103 and 97 give (3 + 3) / 2 = 3.
        errors.plane[k] = sum / double(sizes[k]);
    }
    return errors;
}

namespace {

I420Picture pictureOf(const AVFrame* frame)
{
    I420Picture p;
    // Full-range streams decode as the "J" (JPEG range) variant of I420.
    if (frame->format != AV_PIX_FMT_YUV420P && frame->format != AV_PIX_FMT_YUVJ420P) return p;
    p.colorRange = frame->color_range;
    p.colorSpace = frame->colorspace;
    p.width = frame->width;
    p.height = frame->height;
    p.bytes.resize(size_t(p.width) * p.height * 3 / 2);
    uint8_t* dst = p.bytes.data();
    for (int k = 0; k < 3; ++k) {
        const int w = k == 0 ? p.width : p.width / 2, h = k == 0 ? p.height : p.height / 2;
        // Rows are copied one at a time because linesize may exceed the visible width. dst
        // advances by w alone, so the output has no padding.
        for (int r = 0; r < h; ++r, dst += w) std::memcpy(dst, frame->data[k] + size_t(r) * frame->linesize[k], w);
    }
    return p;
}

// Feeds one packet (null = drain) and collects every picture that comes out.
void decodePacket(AVCodecContext* decoder, const AVPacket* packet, AVFrame* frame, std::vector<I420Picture>* out)
{
    // A refused packet adds no pictures. Receiving then runs until the decoder has nothing more,
    // and the unref frees the frame for the next round.
    if (avcodec_send_packet(decoder, packet) < 0) return;
    while (avcodec_receive_frame(decoder, frame) == 0) {
        out->push_back(pictureOf(frame));
        av_frame_unref(frame);
    }
}

AVCodecContext* openDecoder(const AVCodecParameters* par)
{
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext* decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!decoder) return nullptr;
    // par is null for bare Annex-B data, where the decoder learns the stream from its in-band
    // parameter sets. On failure avcodec_free_context nulls decoder, so null is returned.
    if ((par && avcodec_parameters_to_context(decoder, par) < 0) || avcodec_open2(decoder, codec, nullptr) < 0) {
        avcodec_free_context(&decoder);
    }
    return decoder;
}

uint32_t bigEndian32(const uint8_t* p)
{
    // MP4 box sizes and fields are big-endian.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The file's own index, straight from its bytes, so the file is seen as it
// is (libavformat would also mark key frames from the H.264 data it parses,
// and add up the fragments' lengths): its key frames from the first track's
// stss when the file is indexed as a whole, or from the sample flags of its
// fragments (trex defaults, tfhd, trun); the lengths its movie header and
// movie-extends header say.
class FileIndexReader {
public:
    // Holds a reference, so the byte vector must outlive the reader.
    explicit FileIndexReader(const std::vector<uint8_t>& file) : file_(file) {}

    void read(FileReport* report)
    {
        report_ = report;
        walk(0, file_.size());
    }

private:
    static constexpr uint32_t kNonSync = 0x00010000;  // sample_is_non_sync_sample

    void walk(size_t begin, size_t end)
    {
        static const char* const kContainers[] = {"moov", "trak", "mdia", "minf", "stbl", "mvex", "moof", "traf"};
        for (size_t pos = begin; pos + 8 <= end;) {
            const uint32_t size = bigEndian32(&file_[pos]);
            // A size below 8 (including 0 and 1) or a box running past its parent ends the walk at
            // this level.
            if (size < 8 || pos + size > end) return;
            const std::string type(reinterpret_cast<const char*>(&file_[pos + 4]), 4);
            for (const char* container : kContainers) {
                if (type == container) walk(pos + 8, pos + size);
            }
            // Once hasSyncTable is set, no later stss is read, so the first stss met in file order
            // is the one used.
            if (type == "stss" && !report_->hasSyncTable && size >= 16) readStss(pos, size);
            if (type == "mvhd" && size >= 32) readMvhd(pos);
            // Needs the movie time scale, which mvhd (earlier in moov than mvex) sets. Offset 12
            // skips the header and version/flags.
            if (type == "mehd" && size >= 16 && timescale_ > 0) report_->fragmentsHeaderSeconds = duration(pos, 12);
            // Offset 28 = 8 header + 4 version/flags + 4 each for track id, description index,
            // duration and size, giving default_sample_flags.
            if (type == "trex" && size >= 32) trexFlags_ = bigEndian32(&file_[pos + 28]);
            if (type == "tfhd" && size >= 16) readTfhd(pos, size);
            if (type == "trun" && size >= 16) readTrun(pos, size);
            pos += size;
        }
    }

    void readStss(size_t pos, uint32_t size)
    {
        report_->hasSyncTable = true;
        const uint32_t count = bigEndian32(&file_[pos + 12]);
        for (uint32_t i = 0; i < count && pos + 16 + 4 * (i + 1) <= pos + size; ++i) {
            // stss numbers samples from 1, so entries 1 and 31 become frames 0 and 30. The loop
            // bound keeps reads inside the box even if count claims more entries.
            report_->syncSamples.push_back(int(bigEndian32(&file_[pos + 16 + 4 * i])) - 1);
        }
        samples_ = -1;  // the sample table is the index; fragments would follow it
    }

    // A full box's duration field at `offset` from its start in version 0,
    // in movie time scale units: 32 bits, or 64 in version 1.
    double duration(size_t pos, size_t offset) const
    {
        const uint64_t value = file_[pos + 8] == 1 ? uint64_t(bigEndian32(&file_[pos + offset])) << 32 |
                                                         bigEndian32(&file_[pos + offset + 4])
                                                   : bigEndian32(&file_[pos + offset]);
        return double(value) / timescale_;
    }

    void readMvhd(size_t pos)
    {
        // Version 0 puts the time scale after two 32-bit times (offset 20), and version 1 after
        // two 64-bit times (offset 28). The duration follows it at 24 or 32.
        timescale_ = bigEndian32(&file_[pos + (file_[pos + 8] == 1 ? 28 : 20)]);
        if (timescale_ > 0) report_->movieHeaderSeconds = duration(pos, file_[pos + 8] == 1 ? 32 : 24);
    }

    void readTfhd(size_t pos, uint32_t size)
    {
        const uint32_t flags = bigEndian32(&file_[pos + 8]) & 0xFFFFFF;
        size_t at = pos + 16;  // behind version, flags and track id
        // Optional fields follow in order: base data offset (8 bytes), description index, default
        // duration and default size (4 each).
        if (flags & 0x01) at += 8;
        if (flags & 0x02) at += 4;
        if (flags & 0x08) at += 4;
        if (flags & 0x10) at += 4;
        // Without its own default flags a fragment falls back to the trex default, so each tfhd
        // resets fragmentFlags_.
        fragmentFlags_ = (flags & 0x20) && at + 4 <= pos + size ? bigEndian32(&file_[at]) : trexFlags_;
    }

    void readTrun(size_t pos, uint32_t size)
    {
        if (samples_ < 0) return;
        // Set even for a run with no samples, since the presence of fragments counts as an index.
        report_->hasSyncTable = true;
        const uint32_t flags = bigEndian32(&file_[pos + 8]) & 0xFFFFFF;
        const uint32_t count = bigEndian32(&file_[pos + 12]);
        size_t at = pos + 16;
        // 0x01 adds a data offset and 0x04 a first-sample flags word before the per-sample
        // records.
        if (flags & 0x01) at += 4;
        uint32_t firstFlags = fragmentFlags_;
        if (flags & 0x04) {
            if (at + 4 > pos + size) return;
            firstFlags = bigEndian32(&file_[at]);
            at += 4;
        }
        // Each of 0x100 duration, 0x200 size, 0x400 flags and 0x800 composition offset adds 4
        // bytes per sample. For example, flags 0x701 give perSample 12 with the flags word at 8.
        const size_t perSample = 4 * size_t(((flags >> 8) & 1) + ((flags >> 9) & 1) + ((flags >> 10) & 1) +
                                            ((flags >> 11) & 1));
        const size_t flagsAt = (flags & 0x100 ? 4 : 0) + (flags & 0x200 ? 4 : 0);
        for (uint32_t i = 0; i < count && at + perSample <= pos + size; ++i, at += perSample) {
            uint32_t sampleFlags = i == 0 ? firstFlags : fragmentFlags_;
            // Per-sample flags take precedence over first_sample_flags, even for sample 0.
            if (flags & 0x400) sampleFlags = bigEndian32(&file_[at + flagsAt]);
            if (!(sampleFlags & kNonSync)) report_->syncSamples.push_back(int(samples_));
            // samples_ runs across all fragments, so sync indices are file-wide.
            ++samples_;
        }
    }

    const std::vector<uint8_t>& file_;
    FileReport* report_ = nullptr;
    uint32_t timescale_ = 0;  // the movie's
    uint32_t trexFlags_ = 0;
    uint32_t fragmentFlags_ = 0;
    int64_t samples_ = 0;  // samples of the fragments so far; -1 once an stss was read
};

}  // namespace

std::vector<I420Picture> decodeAccessUnits(const std::vector<std::vector<uint8_t>>& accessUnits)
{
    std::vector<I420Picture> pictures;
    AVCodecContext* decoder = openDecoder(nullptr);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    if (decoder && frame && packet) {
        for (const std::vector<uint8_t>& au : accessUnits) {
            // Each unit gets a freshly allocated packet, because the decoder expects libavcodec's
            // padded packet buffers.
            if (av_new_packet(packet, int(au.size())) < 0) break;
            std::memcpy(packet->data, au.data(), au.size());
            decodePacket(decoder, packet, frame, &pictures);
            av_packet_unref(packet);
        }
        // A null packet drains the frames the decoder still holds back.
        decodePacket(decoder, nullptr, frame, &pictures);
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&decoder);
    return pictures;
}

FileReport readRecordedFile(const std::string& path, bool decode)
{
    FileReport report;
    std::ifstream in(path, std::ios::binary);
    // An unreadable path leaves bytes empty, and the index reader then finds nothing.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The index is read first, so its fields are filled even when libavformat cannot open the
    // file.
    FileIndexReader(bytes).read(&report);
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return report;
    // A failed stream probe is recorded but does not stop the reading.
    report.opened = avformat_find_stream_info(format, nullptr) >= 0;
    int videoIndex = -1;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            ++report.videoStreams;
            // All video streams are counted, but only the first is read.
            if (videoIndex < 0) videoIndex = int(i);
        }
    }
    if (videoIndex < 0) {
        avformat_close_input(&format);
        return report;
    }
    const AVStream* stream = format->streams[videoIndex];
    report.codecId = stream->codecpar->codec_id;
    report.width = stream->codecpar->width;
    report.height = stream->codecpar->height;
    if (stream->duration != AV_NOPTS_VALUE)
        report.durationSeconds = double(stream->duration) * av_q2d(stream->time_base);
    report.colorRange = stream->codecpar->color_range;
    report.colorSpace = stream->codecpar->color_space;
    report.colorPrimaries = stream->codecpar->color_primaries;
    report.colorTransfer = stream->codecpar->color_trc;

    AVCodecContext* decoder = decode ? openDecoder(stream->codecpar) : nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    while (packet && av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == videoIndex) {
            // Recorded before the increment, so key packet indices are 0-based.
            if (packet->flags & AV_PKT_FLAG_KEY) report.keyPackets.push_back(report.packets);
            ++report.packets;
            report.packetSeconds.push_back(double(packet->pts) * av_q2d(stream->time_base));
            // decoder is null when decoding was not asked for or the decoder failed to open.
            // Packets are then only counted.
            if (decoder) decodePacket(decoder, packet, frame, &report.decoded);
        }
        av_packet_unref(packet);
    }
    if (decoder) decodePacket(decoder, nullptr, frame, &report.decoded);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return report;
}

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "calidra-rec-XXXXXX").string();
    // mkdtemp replaces XXXXXX in place, which std::string::data() allows since C++17.
    if (char* made = mkdtemp(pattern.data())) path_ = made;
    EXPECT_FALSE(path_.empty()) << "no temporary folder";
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::entries() const
{
    std::vector<std::string> names;
    std::error_code ignored;
    // Lists files and subfolders relative to the folder, in no set order. An error ends the
    // listing quietly.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
        names.push_back(entry.path().lexically_relative(path_).string());
    }
    return names;
}

int runCommand(const std::string& command, std::string* output)
{
    output->clear();
    // stderr is merged into the captured output.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output->append(chunk, got);
    const int status = pclose(pipe);
    // A failed popen or a command ended by a signal both give -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool haveProgram(const char* name)
{
    std::string ignored;
    // The shell's command -v exits 0 only when it finds the name.
    return runCommand(std::string("command -v ") + name + " >/dev/null", &ignored) == 0;
}

}  // namespace rectest
