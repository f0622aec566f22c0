#include "H264Encoder.h"

#include "h264enc.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/buffer.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
#include <libavutil/frame.h>
}

#include <cstring>

namespace {

// Encoders tried by name before any other H.264 encoder, best first.
const char* const kPreferredEncoders[] = {"libx264", "libopenh264"};

// A software encoder that takes yuv420p from memory (hardware encoders need
// devices and frame contexts the recorder does not set up).
bool usableFallback(const AVCodec* codec)
{
    if (!av_codec_is_encoder(codec) || codec->id != AV_CODEC_ID_H264) return false;
    if (codec->capabilities & AV_CODEC_CAP_HARDWARE) return false;
    if (!codec->pix_fmts) return false;
    for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f) {
        if (*f == AV_PIX_FMT_YUV420P) return true;
    }
    return false;
}

}  // namespace

H264Encoder::~H264Encoder()
{
    avcodec_free_context(&context_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
}

H264Encoder* H264Encoder::open(int width, int height, int fps, int* result)
{
    H264Encoder* encoder = new H264Encoder;
    encoder->frame_ = av_frame_alloc();
    encoder->packet_ = av_packet_alloc();
    if (!encoder->frame_ || !encoder->packet_) {
        delete encoder;
        *result = MAV_P264_ERR_NO_MEMORY;
        return nullptr;
    }
    bool opened = false;
    for (const char* name : kPreferredEncoders) {
        const AVCodec* codec = avcodec_find_encoder_by_name(name);
        if (codec && encoder->openCodec(codec, width, height, fps)) {
            opened = true;
            break;
        }
    }
    void* iter = nullptr;
    for (const AVCodec* codec = nullptr; !opened && (codec = av_codec_iterate(&iter));) {
        if (usableFallback(codec) && encoder->openCodec(codec, width, height, fps)) opened = true;
    }
    if (!opened) {
        delete encoder;
        *result = MAV_P264_ERR_NO_ENCODER;
        return nullptr;
    }
    encoder->frame_->format = AV_PIX_FMT_YUV420P;
    encoder->frame_->width = width;
    encoder->frame_->height = height;
    encoder->width_ = width;
    encoder->height_ = height;
    *result = MAV_P264_OK;
    return encoder;
}

bool H264Encoder::openCodec(const AVCodec* codec, int width, int height, int fps)
{
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context) return false;
    context->width = width;
    context->height = height;
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    // The pictures are full-range BT.601 (see MAV_P264_CameraToI420); the
    // stream's VUI says so, or decoders take them for limited range.
    context->color_range = AVCOL_RANGE_JPEG;
    context->colorspace = AVCOL_SPC_SMPTE170M;
    context->color_primaries = AVCOL_PRI_SMPTE170M;
    context->color_trc = AVCOL_TRC_SMPTE170M;
    context->time_base = AVRational{1, fps};
    context->framerate = AVRational{fps, 1};
    context->gop_size = fps * 2;  // a key frame every two seconds
    context->max_b_frames = 0;    // pictures leave in the order they came
    // One thread: x264's sliced threads cost more than they give at camera
    // sizes (measured by recording_bench) and leave the other cores to the
    // program.
    context->thread_count = 1;
    // No AV_CODEC_FLAG_GLOBAL_HEADER: SPS and PPS then travel in band, in
    // front of every key frame, as the converter and file splitting expect.

    AVDictionary* options = nullptr;
    if (std::strcmp(codec->name, "libx264") == 0) {
        av_dict_set(&options, "preset", "ultrafast", 0);
        av_dict_set(&options, "tune", "zerolatency", 0);  // no look-ahead: one frame out per frame in
        // A constant quantiser with the picture quality of CRF 23. CRF spends
        // fewer bits on a noisy scene (half to two thirds of these), but it
        // has x264 make a half-size copy of every picture to estimate its
        // cost: a fifth to a third of the encoder's time (recording_bench).
        av_dict_set(&options, "qp", "22", 0);
        av_dict_set(&options, "forced-idr", "1", 0);  // a key frame asked for is an IDR: a file may begin there
        // x264's statistics at every close are no news for the program's log; its errors still are.
        av_dict_set(&options, "x264-params", "log=0", 0);
    } else {
        // Rate-controlled encoders: about 0.15 bit per pixel.
        context->bit_rate = int64_t(width) * height * fps * 3 / 20;
    }
    const int opened = avcodec_open2(context, codec, &options);
    av_dict_free(&options);
    if (opened < 0) {
        avcodec_free_context(&context);
        return false;
    }
    context_ = context;
    lendsPlanes_ = std::strcmp(codec->name, "libx264") == 0;
    return true;
}

void H264Encoder::planeReturned(void* encoder, uint8_t*)
{
    --static_cast<H264Encoder*>(encoder)->lentOut_;
}

bool H264Encoder::lendPlanes(const Picture& picture)
{
    for (int i = 0; i < 3; ++i) {
        const int rows = i == 0 ? height_ : (height_ + 1) / 2;
        frame_->buf[i] = av_buffer_create(const_cast<uint8_t*>(picture.planes[i]), size_t(picture.lines[i]) * rows,
                                          &H264Encoder::planeReturned, this, AV_BUFFER_FLAG_READONLY);
        if (!frame_->buf[i]) {
            // Each unref hands its plane back through planeReturned.
            for (int j = 0; j < i; ++j) av_buffer_unref(&frame_->buf[j]);
            return false;
        }
        ++lentOut_;
    }
    return true;
}

int H264Encoder::encode(const Picture& picture, const uint8_t** data, int* length)
{
    return encodeFrame(picture, false, data, length);
}

int H264Encoder::encodeAt(const Picture& picture, int64_t captureUs, const uint8_t** data, int* length)
{
    // The camera's period from the last two pictures; a clock that stood
    // still or went back gives none.
    const int64_t period = timed_ && captureUs > previousUs_ ? captureUs - previousUs_ : 0;
    previousUs_ = captureUs;
    timed_ = true;
    const bool key = keyed_ && captureUs + period - keyUs_ > MAV_P264_KEY_INTERVAL_US;
    const int result = encodeFrame(picture, key, data, length);
    // The encoder's own key frames (its picture count, a scene cut) count as
    // well. No frame delay: the packet is this picture's.
    if (result == MAV_P264_OK && (packet_->flags & AV_PKT_FLAG_KEY)) {
        keyUs_ = captureUs;
        keyed_ = true;
    }
    return result;
}

int H264Encoder::encodeFrame(const Picture& picture, bool key, const uint8_t** data, int* length)
{
    av_packet_unref(packet_);  // the previous access unit is no longer handed out
    for (int i = 0; i < 3; ++i) {
        // The frame only borrows the caller's planes: lent as counted
        // buffers, or copied by libavcodec when it keeps an uncounted frame.
        frame_->data[i] = const_cast<uint8_t*>(picture.planes[i]);
        frame_->linesize[i] = picture.lines[i];
    }
    const bool lent = lendsPlanes_ && lendPlanes(picture);
    frame_->pts = nextPts_++;
    frame_->pict_type = key ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    const int sent = avcodec_send_frame(context_, frame_);
    // EAGAIN: output is waiting; it is handed out and this picture skipped.
    const int received = sent < 0 && sent != AVERROR(EAGAIN) ? sent : avcodec_receive_packet(context_, packet_);
    for (int i = 0; i < 3; ++i) {
        av_buffer_unref(&frame_->buf[i]);
        frame_->data[i] = nullptr;
    }
    if (lent && lentOut_ > 0) {
        // The encoder still holds a plane the caller is about to reuse: from
        // the next picture on it gets copies.
        av_log(context_, AV_LOG_WARNING, "h264enc: the encoder keeps its input; copying it from now on\n");
        lendsPlanes_ = false;
    }
    if (sent < 0 && sent != AVERROR(EAGAIN)) return MAV_P264_ERR_ENCODE;
    if (received == AVERROR(EAGAIN)) return MAV_P264_NO_OUTPUT;
    if (received < 0 || packet_->size <= 0) {
        av_packet_unref(packet_);
        return MAV_P264_ERR_ENCODE;
    }
    *data = packet_->data;
    *length = packet_->size;
    return MAV_P264_OK;
}
