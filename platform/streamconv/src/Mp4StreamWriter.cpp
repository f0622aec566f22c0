#include "Mp4StreamWriter.h"

#include "AnnexBScan.h"
#include "MoovDuration.h"
#include "streamconv.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/mem.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const int kMaxSide = 8192;
const int kMaxFps = 120;
// The file's time base: 90 kHz, the customary video clock, exact for
// millisecond capture times and for the nominal rates 25, 30 and 50.
const AVRational kTimeBase{1, 90000};
// The muxer's output buffer, as libavformat's own files have it.
const int kIoBufferBytes = 32768;

constexpr uint32_t fourcc(const char (&name)[5])
{
    return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 | uint32_t(uint8_t(name[2])) << 8 |
           uint32_t(uint8_t(name[3]));
}

uint64_t bigEndian(const uint8_t* bytes, int count)
{
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

// A box of a file: its type, where it begins and how long it is.
struct Box {
    uint32_t type = 0;
    int64_t at = 0;
    int64_t size = 0;
    int64_t end() const { return at + size; }
};

// The box at `at`, whole before `end`; false when its head or its body is
// cut off there.
bool boxAt(int fd, int64_t at, int64_t end, Box* box)
{
    uint8_t head[16];
    if (end - at < 8 || ::pread(fd, head, 8, off_t(at)) != 8) return false;
    int64_t size = int64_t(bigEndian(head, 4));
    if (size == 1) {
        // A 64-bit size after the type.
        if (end - at < 16 || ::pread(fd, head + 8, 8, off_t(at + 8)) != 8) return false;
        const uint64_t large = bigEndian(head + 8, 8);
        if (large < 16 || large > uint64_t(end - at)) return false;
        size = int64_t(large);
    } else if (size == 0) {
        size = end - at;  // to the end of the file
    }
    if (size < 8 || size > end - at) return false;
    box->type = uint32_t(bigEndian(head + 4, 4));
    box->at = at;
    box->size = size;
    return true;
}

// A closed file ends with its fragment index, whose last box (mfro) says
// how long the index is: such a file is whole without a walk over it.
bool endsWithIndex(int fd, int64_t size)
{
    uint8_t tail[16];
    if (size < 16 || ::pread(fd, tail, 16, off_t(size - 16)) != 16) return false;
    if (bigEndian(tail, 4) != 16 || bigEndian(tail + 4, 4) != fourcc("mfro")) return false;
    const int64_t indexSize = int64_t(bigEndian(tail + 12, 4));
    Box index;
    return indexSize >= 16 && indexSize <= size && boxAt(fd, size - indexSize, size, &index) &&
           index.type == fourcc("mfra") && index.end() == size;
}

}  // namespace

Mp4StreamWriter* Mp4StreamWriter::open(const std::string& path, int* result)
{
    std::unique_ptr<Mp4StreamWriter> writer(new Mp4StreamWriter);
    writer->path_ = path;
    if (avformat_alloc_output_context2(&writer->format_, nullptr, "mp4", nullptr) < 0 || !writer->format_) {
        *result = STREAMCONV_ERR_UNSUPPORTED;
        return nullptr;
    }
    AVFormatContext* format = writer->format_;
    writer->packet_ = av_packet_alloc();
    writer->stream_ = avformat_new_stream(format, nullptr);
    av_freep(&format->url);
    format->url = av_strdup(path.c_str());  // names the file in libavformat's log lines
    if (!writer->packet_ || !writer->stream_ || !format->url) {
        *result = STREAMCONV_ERR_NO_MEMORY;
        return nullptr;
    }
    writer->fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (writer->fd_ < 0) {
        *result = STREAMCONV_ERR_OPEN;
        return nullptr;
    }
    uint8_t* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    if (buffer)
        format->pb = avio_alloc_context(buffer, kIoBufferBytes, 1, writer.get(), nullptr, &Mp4StreamWriter::writeOut,
                                        &Mp4StreamWriter::seekOut);
    if (!format->pb) {
        av_free(buffer);
        ::close(writer->fd_);
        writer->fd_ = -1;
        ::unlink(path.c_str());
        *result = STREAMCONV_ERR_NO_MEMORY;
        return nullptr;
    }
    *result = STREAMCONV_OK;
    return writer.release();
}

int Mp4StreamWriter::writeOut(void* opaque, uint8_t* data, int size)
{
    Mp4StreamWriter* self = static_cast<Mp4StreamWriter*>(opaque);
    int done = 0;
    while (done < size) {
        const ssize_t n = ::write(self->fd_, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            if (self->osError_ == 0) self->osError_ = error;
            return AVERROR(error);
        }
        done += int(n);
        self->position_ += n;
        if (self->position_ > self->fileEnd_) self->fileEnd_ = self->position_;
    }
    return size;
}

int64_t Mp4StreamWriter::seekOut(void* opaque, int64_t offset, int whence)
{
    Mp4StreamWriter* self = static_cast<Mp4StreamWriter*>(opaque);
    if (whence & AVSEEK_SIZE) return self->fileEnd_;
    const off_t to = ::lseek(self->fd_, off_t(offset), whence & ~AVSEEK_FORCE);
    if (to < 0) return AVERROR(errno);
    self->position_ = to;
    return to;
}

Mp4StreamWriter::~Mp4StreamWriter()
{
    if (format_ && format_->pb) {
        av_freep(&format_->pb->buffer);
        avio_context_free(&format_->pb);
    }
    if (fd_ >= 0) ::close(fd_);
    if (indexFd_ >= 0) ::close(indexFd_);
    avformat_free_context(format_);
    av_packet_free(&packet_);
}

int Mp4StreamWriter::setVideoFormat(int width, int height, int fps)
{
    if (width < 2 || width > kMaxSide || width % 2 != 0 || height < 2 || height > kMaxSide || height % 2 != 0 ||
        fps < 1 || fps > kMaxFps) {
        return STREAMCONV_ERR_ARGUMENT;
    }
    if (headerWritten_ || finished_ || failed_) return STREAMCONV_ERR_STATE;
    AVCodecParameters* par = stream_->codecpar;
    par->codec_type = AVMEDIA_TYPE_VIDEO;
    par->codec_id = AV_CODEC_ID_H264;
    par->format = AV_PIX_FMT_YUV420P;
    par->width = width;
    par->height = height;
    // h264enc's pictures are full-range BT.601; without saying so, players
    // take them for limited range and stretch the colours.
    par->color_range = AVCOL_RANGE_JPEG;
    par->color_space = AVCOL_SPC_SMPTE170M;
    par->color_primaries = AVCOL_PRI_SMPTE170M;
    par->color_trc = AVCOL_TRC_SMPTE170M;
    stream_->time_base = kTimeBase;
    stream_->avg_frame_rate = AVRational{fps, 1};
    fps_ = fps;
    return STREAMCONV_OK;
}

int Mp4StreamWriter::writeFrame(const uint8_t* data, int length)
{
    return write(data, length, false, 0);
}

int Mp4StreamWriter::writeFrameAt(const uint8_t* data, int length, int64_t captureUs)
{
    return write(data, length, true, captureUs);
}

int Mp4StreamWriter::write(const uint8_t* data, int length, bool timed, int64_t captureUs)
{
    if (!data || length <= 0) return STREAMCONV_ERR_ARGUMENT;
    if (failed_) return STREAMCONV_ERR_WRITE;
    if (finished_ || fps_ == 0) return STREAMCONV_ERR_STATE;
    const AnnexBScan scan = scanAnnexB(data, size_t(length), !headerWritten_);
    if (!scan.startCode) return STREAMCONV_ERR_ARGUMENT;
    if (!headerWritten_) {
        // A file can only begin where a decoder can: at a key frame with its
        // parameter sets.
        if (!scan.idr || !scan.sps || !scan.pps) return STREAMCONV_OK;
        const int header = writeHeader(scan);
        if (header != STREAMCONV_OK) return header;
        originUs_ = captureUs;
    }
    int64_t ts = timed ? av_rescale_q(captureUs - originUs_, AVRational{1, 1000000}, kTimeBase)
                       : av_rescale_q(frames_, AVRational{1, fps_}, kTimeBase);
    // The muxer needs rising time stamps: a clock that stood still or went
    // back puts the frame just after the previous one.
    if (ts <= lastTs_) ts = lastTs_ + 1;

    buffer_.resize(size_t(length) + AV_INPUT_BUFFER_PADDING_SIZE);
    std::memcpy(buffer_.data(), data, size_t(length));
    std::memset(buffer_.data() + length, 0, AV_INPUT_BUFFER_PADDING_SIZE);

    av_packet_unref(packet_);
    packet_->data = buffer_.data();
    packet_->size = length;
    packet_->stream_index = stream_->index;
    packet_->pts = ts;
    packet_->dts = ts;
    // The muxer takes each frame's length from the next frame's time; this
    // one counts for the last frame only.
    packet_->duration = av_rescale_q(1, AVRational{1, fps_}, kTimeBase);
    packet_->flags = scan.idr ? AV_PKT_FLAG_KEY : 0;
    av_packet_rescale_ts(packet_, kTimeBase, stream_->time_base);
    // One stream: nothing to interleave, and the packet is written straight
    // from our buffer.
    const int written = av_write_frame(format_, packet_);
    av_packet_unref(packet_);
    if (written < 0 || ioFailed()) return fail();
    // A key frame after the first has cut a fragment and the ones before it
    // are in the file: the index up front says how long they last, which is
    // what a recording cut short from here on plays.
    if (scan.idr && frames_ > 0) {
        if (!writeDuration(ts)) return fail(errno);
        markWhole(ts);
        if (ioFailed()) return fail();
    }
    ++frames_;
    lastTs_ = ts;
    return STREAMCONV_OK;
}

int Mp4StreamWriter::writeHeader(const AnnexBScan& keyFrame)
{
    AVCodecParameters* par = stream_->codecpar;
    const size_t size = keyFrame.parameterSets.size();
    av_freep(&par->extradata);  // a header that could not be written is tried again at the next key frame
    par->extradata_size = 0;
    par->extradata = static_cast<uint8_t*>(av_mallocz(size + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!par->extradata) return STREAMCONV_ERR_NO_MEMORY;
    std::memcpy(par->extradata, keyFrame.parameterSets.data(), size);
    par->extradata_size = int(size);
    // A fragment at each key frame behind an index up front (moov without
    // samples): a recording cut short by a crash or a power loss still plays
    // up to its last key frame, and a closed one has every frame. Each packet
    // is flushed, so a fragment reaches the file as soon as the muxer cuts
    // it; in between, the muxer keeps the fragment's frames to itself.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "movflags", "frag_keyframe+empty_moov+default_base_moof", 0);
    format_->flush_packets = 1;
    const int header = avformat_write_header(format_, &options);
    av_dict_free(&options);
    if (header >= 0) avio_flush(format_->pb);
    if (header < 0 || ioFailed()) return fail();
    headerEnd_ = avio_tell(format_->pb);
    headerWritten_ = true;
    if (!openIndex()) return fail(errno);
    return STREAMCONV_OK;
}

int Mp4StreamWriter::finish()
{
    if (finished_) return STREAMCONV_ERR_STATE;
    finished_ = true;
    if (!headerWritten_) return failed_ ? STREAMCONV_ERR_WRITE : STREAMCONV_ERR_NO_FRAMES;
    // The trailer also releases the muxer's state, so it is written after a
    // failure too; the file stays failed whatever it gives.
    const int trailer = av_write_trailer(format_);
    avio_flush(format_->pb);
    if (failed_ || trailer < 0 || ioFailed()) return fail();
    const int64_t endTs = lastTs_ + av_rescale_q(1, AVRational{1, fps_}, kTimeBase);
    if (!writeDuration(endTs)) return fail(errno);
    markWhole(endTs);
    return STREAMCONV_OK;
}

void Mp4StreamWriter::markWhole(int64_t endTs)
{
    // Flushed, so that the position is what the file holds, not the buffer.
    avio_flush(format_->pb);
    if (ioFailed()) return;
    wholeEnd_ = fileEnd_;
    wholeEndTs_ = endTs;
    // Called before the frame that cut the fragment is counted.
    wholeFrames_ = frames_;
}

bool Mp4StreamWriter::openIndex()
{
    // Only a file can be gone back into; what goes to a device stays as it
    // was streamed.
    struct stat st;
    if (::stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
    indexFd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    if (indexFd_ < 0) return false;
    head_.resize(size_t(headerEnd_));
    if (::pread(indexFd_, head_.data(), head_.size(), 0) != ssize_t(head_.size()) || head_.size() < 8) return false;
    // The head is ftyp, then moov.
    moovAt_ = size_t(head_[0]) << 24 | size_t(head_[1]) << 16 | size_t(head_[2]) << 8 | head_[3];
    if (moovAt_ < 8 || moovAt_ >= head_.size()) moovAt_ = 0;
    return writeDuration(0);
}

bool Mp4StreamWriter::writeDuration(int64_t endTs)
{
    if (indexFd_ < 0 || moovAt_ == 0) return true;
    uint8_t* moov = head_.data() + moovAt_;
    const size_t size = head_.size() - moovAt_;
    if (!setMoovDuration(moov, size, av_rescale_q(endTs, kTimeBase, AVRational{1, 1000000}))) return true;
    // All of it or the errno that stopped it: a write cut short is taken up
    // again, and the next attempt says why it cannot go on.
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::pwrite(indexFd_, moov + done, size - done, off_t(moovAt_ + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

int Mp4StreamWriter::close()
{
    int result = STREAMCONV_OK;
    if (format_->pb) {
        avio_flush(format_->pb);
        if (ioFailed()) result = fail();
        av_freep(&format_->pb->buffer);
        avio_context_free(&format_->pb);
    }
    if (fd_ >= 0 && ::close(fd_) != 0) result = fail(errno);
    fd_ = -1;
    if (failed_) cutBackToWhole();
    if (indexFd_ >= 0 && ::close(indexFd_) != 0) result = fail(errno);
    indexFd_ = -1;
    if (!headerWritten_ && !failed_) {
        // Nothing was recorded: an empty file is no MP4 and not kept. Only a
        // regular empty file, never a device given as the path.
        struct stat st;
        if (::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) ::unlink(path_.c_str());
    }
    return result;
}

void Mp4StreamWriter::cutBackToWhole()
{
    if (!cutBackToWhole(path_, headerEnd_, wholeEnd_, indexFd_)) wholeEnd_ = 0;
}

bool Mp4StreamWriter::cutBackToWhole(const std::string& path, int64_t headerEnd, int64_t wholeEnd, int fd)
{
    // Only a file is cut or removed, never a device given as the path.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
    // A fragment cut short (the disk filled while it was written) stops a
    // player at its first frame; what lies behind the last whole one goes.
    // A file without a whole fragment plays nothing and is not kept.
    if (wholeEnd > headerEnd && st.st_size >= wholeEnd) {
        const int out = fd >= 0 ? fd : ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        const bool cut = out >= 0 && ::ftruncate(out, off_t(wholeEnd)) == 0;
        if (out >= 0 && out != fd) ::close(out);
        if (cut) return true;
    }
    ::unlink(path.c_str());
    return false;
}

bool Mp4StreamWriter::cutBackLeftOver(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || endsWithIndex(fd, st.st_size)) {
        ::close(fd);
        return false;
    }
    const int64_t size = st.st_size;
    // -1: not a file of ours, or whole; else where its whole fragments end
    // (0: none is, the file goes).
    int64_t headerEnd = 0;
    int64_t wholeEnd = -1;
    static const uint8_t kHeadType[] = {'f', 't', 'y', 'p'};
    uint8_t head[8];
    const ssize_t read = ::pread(fd, head, 8, 0);
    if (size < 8) {
        // Killed before its head was written, or while the disk filled at
        // its first bytes.
        if (read == size && (size <= 4 || std::memcmp(head + 4, kHeadType, size_t(size - 4)) == 0)) wholeEnd = 0;
    } else if (read == 8 && std::memcmp(head + 4, kHeadType, 4) == 0) {
        // The head is ftyp, then the index without samples that says the
        // samples come in fragments (moov with mvex); one cut short is a
        // head that was never whole.
        Box ftyp, moov, child;
        if (!boxAt(fd, 0, size, &ftyp) || !boxAt(fd, ftyp.end(), size, &moov) || moov.type != fourcc("moov")) {
            wholeEnd = 0;
        } else {
            bool fragmented = false;
            for (int64_t at = moov.at + 8; !fragmented && boxAt(fd, at, moov.end(), &child); at = child.end())
                fragmented = child.type == fourcc("mvex");
            if (fragmented) {
                headerEnd = moov.end();
                wholeEnd = headerEnd;
                // A fragment is whole with its samples (moof, then mdat);
                // what a closed file adds behind them (mfra) is whole as it
                // stands. The walk stops at the first box cut off.
                bool inFragment = false;
                Box box;
                for (int64_t at = headerEnd; boxAt(fd, at, size, &box); at = box.end()) {
                    if (box.type == fourcc("moof")) {
                        inFragment = true;
                    } else if (!inFragment || box.type == fourcc("mdat")) {
                        inFragment = false;
                        wholeEnd = box.end();
                    }
                }
                if (wholeEnd == size && wholeEnd > headerEnd) wholeEnd = -1;
            }
        }
    }
    ::close(fd);
    if (wholeEnd < 0) return false;
    cutBackToWhole(path, headerEnd, wholeEnd, -1);
    return true;
}

StreamConv_FileState Mp4StreamWriter::state() const
{
    StreamConv_FileState state{};
    state.osError = osError_;
    state.failed = failed_ ? 1 : 0;
    // A file that failed keeps its whole fragments; one that did not keeps
    // what was written, and without FinishFile that too ends at its last
    // whole fragment (the muxer holds the frames after it).
    state.kept = (failed_ ? wholeEnd_ > headerEnd_ : true) && headerWritten_;
    state.keptUs = state.kept ? av_rescale_q(wholeEndTs_, kTimeBase, AVRational{1, 1000000}) : 0;
    state.keptFrames = state.kept ? wholeFrames_ : 0;
    return state;
}

int Mp4StreamWriter::fail(int osError)
{
    // The first cause counts: the file's I/O context knows it, else the caller.
    if (osError_ == 0) {
        if (format_ && format_->pb && format_->pb->error < 0)
            osError_ = AVUNERROR(format_->pb->error);
        else if (osError > 0)
            osError_ = osError;
    }
    failed_ = true;
    return STREAMCONV_ERR_WRITE;
}

bool Mp4StreamWriter::ioFailed() const
{
    return format_->pb && format_->pb->error < 0;
}
