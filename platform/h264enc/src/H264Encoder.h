// One libavcodec H.264 encoder behind an h264enc handle: opens the first
// encoder that works (libx264, libopenh264, any other H.264 encoder) and
// turns one I420 picture into one Annex-B access unit per call.
#pragma once

#include <cstdint>

struct AVCodec;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;

class H264Encoder {
public:
    // A planar picture of the size given at open; lines in bytes.
    struct Picture {
        const uint8_t* planes[3];
        int lines[3];
    };

    ~H264Encoder();
    H264Encoder(const H264Encoder&) = delete;
    H264Encoder& operator=(const H264Encoder&) = delete;

    // Null when no H.264 encoder opens (or on allocation failure); *result
    // then holds the MAV_P264_Result.
    static H264Encoder* open(int width, int height, int fps, int* result);

    // MAV_P264_OK with the access unit in *data / *length (valid until the next
    // call), MAV_P264_NO_OUTPUT, or MAV_P264_ERR_ENCODE.
    int encode(const Picture& picture, const uint8_t** data, int* length);
    // The same for a picture captured at captureUs: a key frame when the next
    // picture would lie more than MAV_P264_KEY_INTERVAL_US after the last.
    int encodeAt(const Picture& picture, int64_t captureUs, const uint8_t** data, int* length);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    H264Encoder() = default;
    bool openCodec(const AVCodec* codec, int width, int height, int fps);
    int encodeFrame(const Picture& picture, bool key, const uint8_t** data, int* length);
    // Hands the picture's planes to frame_ as counted buffers that free
    // nothing: false (frame_ untouched) when a buffer cannot be had.
    bool lendPlanes(const Picture& picture);
    static void planeReturned(void* encoder, uint8_t* data);

    AVCodecContext* context_ = nullptr;  // owned
    AVFrame* frame_ = nullptr;           // owned; its planes point into the caller's picture during encode() only
    AVPacket* packet_ = nullptr;         // owned; holds the last access unit handed out
    int64_t nextPts_ = 0;
    // libx264 reads its input within the call and lets it go: the caller's
    // planes are lent to it as they are. Any other encoder, or one that kept
    // a plane past the call (lentOut_ above 0 after it), gets a copy, which
    // libavcodec makes of a frame that is not counted.
    bool lendsPlanes_ = false;
    int lentOut_ = 0;  // planes lent and not yet let go
    // Capture times (µs) of encodeAt's pictures: the last key frame's and the
    // previous picture's, once there are such.
    int64_t keyUs_ = 0;
    int64_t previousUs_ = 0;
    bool keyed_ = false;
    bool timed_ = false;
    int width_ = 0;
    int height_ = 0;
};
