// One MP4 file being recorded: libavformat's mp4 muxer over a file of our
// own, one H.264 stream whose header waits for the first key frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "streamconv.h"

struct AVFormatContext;
struct AVPacket;
struct AVStream;
struct AnnexBScan;

class Mp4StreamWriter {
public:
    // Creates the file; null on failure (nothing created), *result then
    // holds the StreamConv_Result.
    static Mp4StreamWriter* open(const std::string& path, int* result);
    // Closes what is still open (an unfinished file stays incomplete).
    ~Mp4StreamWriter();
    Mp4StreamWriter(const Mp4StreamWriter&) = delete;
    Mp4StreamWriter& operator=(const Mp4StreamWriter&) = delete;

    // The operations of streamconv.h, with its results.
    int setVideoFormat(int width, int height, int fps);
    int writeFrame(const uint8_t* data, int length);
    int writeFrameAt(const uint8_t* data, int length, int64_t captureUs);
    int finish();
    int close();
    // What close() will leave of the file.
    StreamConv_FileState state() const;

    // A file a writer left unclosed (its process killed while a fragment
    // was being written): cut back to its last whole fragment as close()
    // cuts a file that failed, or removed when it holds none. A file that
    // is whole already, or is no fragmented MP4 as this writer makes them,
    // is left as it is. True when the file was cut or removed.
    static bool cutBackLeftOver(const std::string& path);

private:
    Mp4StreamWriter() = default;
    // One frame, stamped with its capture time when timed, else with its
    // number at the nominal rate.
    int write(const uint8_t* data, int length, bool timed, int64_t captureUs);
    int writeHeader(const AnnexBScan& keyFrame);
    // Opens the file a second time to rewrite the length its index up front
    // says (MoovDuration.h), and gives the index its movie-extends header.
    bool openIndex();
    // The index says the file lasts until endTs (1/90000 s).
    bool writeDuration(int64_t endTs);
    // Marks the file failed; osError (an errno) is kept when it is the first.
    int fail(int osError = 0);
    // The muxer's output: every byte it gives reaches the file or the write
    // fails with its errno (a short write, as on a disk that fills, is
    // taken up again rather than lost), and the bytes the file holds are
    // counted.
    static int writeOut(void* opaque, uint8_t* data, int size);
    static int64_t seekOut(void* opaque, int64_t offset, int whence);
    bool ioFailed() const;
    // The file's writes reached it whole up to here: a fragment ends here.
    void markWhole(int64_t endTs);
    // After a failure: the file back to its last whole fragment, or gone.
    void cutBackToWhole();
    // The file at `path` back to `wholeEnd` bytes, the end of its last whole
    // fragment, or removed when that lies not past its head (`headerEnd`
    // bytes). `fd`: the file open for writing, or -1. True when it stays.
    static bool cutBackToWhole(const std::string& path, int64_t headerEnd, int64_t wholeEnd, int fd);

    AVFormatContext* format_ = nullptr;  // owned, with its output (format_->pb, owned, over fd_)
    int fd_ = -1;                        // owned: the file the muxer writes
    int64_t position_ = 0;               // fd_'s offset
    int64_t fileEnd_ = 0;                // bytes the file holds
    AVStream* stream_ = nullptr;         // not owned: belongs to format_
    AVPacket* packet_ = nullptr;         // owned; borrows buffer_ while a frame is written
    std::vector<uint8_t> buffer_;        // the frame being written, with libavformat's zeroed padding
    std::string path_;
    int fps_ = 0;         // 0 until the video format is set
    int64_t frames_ = 0;      // frames written
    int64_t originUs_ = 0;    // capture time of the first frame written: the file's 0
    int64_t lastTs_ = -1;     // time stamp of the last frame written (1/90000 s); -1 = none
    int64_t headerEnd_ = 0;   // bytes of the file's head (ftyp, moov), written before the first frame
    int64_t wholeEnd_ = 0;    // bytes of the file up to the end of its last whole fragment; 0 = none yet
    int64_t wholeEndTs_ = 0;  // the time (1/90000 s) those fragments last
    int64_t wholeFrames_ = 0;  // the frames in them
    int osError_ = 0;         // errno of the first failed write
    int indexFd_ = -1;           // owned: the file again, for its index; -1 = none (not a regular file)
    std::vector<uint8_t> head_;  // the file's head as written, its index rewritten in place
    size_t moovAt_ = 0;          // offset of moov in head_; 0 = none found
    bool headerWritten_ = false;
    bool finished_ = false;
    bool failed_ = false;
};
