// The h264enc entry points: record checks, then the work of H264Encoder.

#include "h264enc.h"

#include "H264Encoder.h"

#include <new>

namespace {

bool evenSide(uint32_t side)
{
    return side >= 2 && side <= MAV_P264_MAX_SIDE && side % 2 == 0;
}

void clearOutput(MAV_P264_EncOutput* out)
{
    out->data = nullptr;
    out->length = 0;
}

// MAV_P264_Enc_Start and _StartAt: the records checked, then one picture
// encoded, timed when `timed`.
int start(void* handle, const MAV_P264_EncInput* in, MAV_P264_EncOutput* out, bool timed, int64_t captureUs)
{
    if (!out) return MAV_P264_ERR_ARGUMENT;
    // The output is emptied before any other check, so every rejected call leaves data null and
    // length 0.
    clearOutput(out);
    if (!handle || !in || !in->y || !in->u || !in->v) return MAV_P264_ERR_ARGUMENT;
    H264Encoder* encoder = static_cast<H264Encoder*>(handle);
    const int width = encoder->width();
    // Chroma lines are half the luma width, so a 640-wide picture needs lineY of at least 640 and
    // lineU and lineV of at least 320; only the width must match the encoder.
    if (in->width != width || in->lineY < width || in->lineU < width / 2 || in->lineV < width / 2) {
        return MAV_P264_ERR_ARGUMENT;
    }
    const H264Encoder::Picture picture{{in->y, in->u, in->v}, {in->lineY, in->lineU, in->lineV}};
    const uint8_t* data = nullptr;
    int length = 0;
    const int result =
        timed ? encoder->encodeAt(picture, captureUs, &data, &length) : encoder->encode(picture, &data, &length);
    // The output is filled only on success, so a failed encode keeps the cleared values.
    if (result == MAV_P264_OK) {
        out->data = data;
        out->length = uint32_t(length);
    }
    return result;
}


}  // namespace

extern "C" int MAV_P264_Enc_Open(const MAV_P264_EncParam* param, void** handle)
{
    if (!handle) return MAV_P264_ERR_ARGUMENT;
    *handle = nullptr;
    // A missing record or any out-of-range size or rate returns before open, leaving *handle null.
    if (!param) return MAV_P264_ERR_ARGUMENT;
    const uint32_t width = param->word[MAV_P264_PARAM_WIDTH];
    const uint32_t height = param->word[MAV_P264_PARAM_HEIGHT];
    const uint32_t fps = param->word[MAV_P264_PARAM_FPS];
    // Sides must be even, from 2 up to MAV_P264_MAX_SIDE, e.g. 1920 passes while 1921 and 0 fail;
    // fps runs 1 to MAV_P264_MAX_FPS.
    if (!evenSide(width) || !evenSide(height) || fps < 1 || fps > MAV_P264_MAX_FPS) return MAV_P264_ERR_ARGUMENT;
    int result = MAV_P264_ERR_NO_MEMORY;
    try {
        *handle = H264Encoder::open(int(width), int(height), int(fps), &result);
    } catch (const std::bad_alloc&) {
        result = MAV_P264_ERR_NO_MEMORY;
    }
    return result;
}

extern "C" int MAV_P264_Enc_Start(void* handle, const MAV_P264_EncInput* in, MAV_P264_EncOutput* out)
{
    // With timed false, start calls encode and ignores the 0 capture time.
    return start(handle, in, out, false, 0);
}

extern "C" int MAV_P264_Enc_StartAt(void* handle, const MAV_P264_EncInput* in, MAV_P264_EncOutput* out,
                                    int64_t captureUs)
{
    return start(handle, in, out, true, captureUs);
}

extern "C" void MAV_P264_Enc_Close(void* handle)
{
    // Deleting a null handle does nothing, so closing after a failed open is allowed.
    delete static_cast<H264Encoder*>(handle);
}
