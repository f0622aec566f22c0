// The streamconv entry points: argument checks, then the work of
// Mp4StreamWriter.

#include "streamconv.h"

#include "Mp4StreamWriter.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstring>
#include <new>
#include <string>

namespace {

// The handle is the Mp4StreamWriter that StreamConv_OpenFile stored; nothing here checks that it
// is one.
Mp4StreamWriter* writerOf(void* handle)
{
    return static_cast<Mp4StreamWriter*>(handle);
}

}  // namespace

extern "C" int StreamConv_IsReady(void)
{
    // Ready means the linked libavformat has an mp4 muxer.
    return av_guess_format("mp4", nullptr, nullptr) != nullptr ? 1 : 0;
}

extern "C" int StreamConv_OpenFile(int type, const char* path, int pathLen, void** handle)
{
    // *handle is cleared first, so every failure below leaves it null.
    if (!handle) return STREAMCONV_ERR_ARGUMENT;
    *handle = nullptr;
    // The path is pathLen bytes with no terminator needed; an embedded NUL is refused.
    if (!path || pathLen <= 0 || std::memchr(path, 0, size_t(pathLen))) return STREAMCONV_ERR_ARGUMENT;
    if (type != STREAMCONV_TYPE_MP4) return STREAMCONV_ERR_UNSUPPORTED;
    // open() sets result on success or failure; a bad_alloc, such as from building the path
    // string, is reported as no memory.
    int result = STREAMCONV_ERR_NO_MEMORY;
    try {
        *handle = Mp4StreamWriter::open(std::string(path, size_t(pathLen)), &result);
    } catch (const std::bad_alloc&) {
        result = STREAMCONV_ERR_NO_MEMORY;
    }
    return result;
}

extern "C" int StreamConv_SetVideoFormat(void* handle, int width, int height, int fps)
{
    if (!handle) return STREAMCONV_ERR_ARGUMENT;
    return writerOf(handle)->setVideoFormat(width, height, fps);
}

extern "C" int StreamConv_WriteFrame(void* handle, const uint8_t* data, int length)
{
    if (!handle) return STREAMCONV_ERR_ARGUMENT;
    // bad_alloc is turned into a result, so no C++ exception crosses the C interface.
    try {
        return writerOf(handle)->writeFrame(data, length);
    } catch (const std::bad_alloc&) {
        return STREAMCONV_ERR_NO_MEMORY;
    }
}

extern "C" int StreamConv_WriteFrameAt(void* handle, const uint8_t* data, int length, int64_t captureUs)
{
    if (!handle) return STREAMCONV_ERR_ARGUMENT;
    try {
        return writerOf(handle)->writeFrameAt(data, length, captureUs);
    } catch (const std::bad_alloc&) {
        return STREAMCONV_ERR_NO_MEMORY;
    }
}

extern "C" int StreamConv_FinishFile(void* handle)
{
    if (!handle) return STREAMCONV_ERR_ARGUMENT;
    return writerOf(handle)->finish();
}

extern "C" int StreamConv_GetFileState(void* handle, StreamConv_FileState* state)
{
    if (!handle || !state) return STREAMCONV_ERR_ARGUMENT;
    *state = writerOf(handle)->state();
    return STREAMCONV_OK;
}

extern "C" int StreamConv_CloseFile(void* handle)
{
    if (!handle) return STREAMCONV_ERR_ARGUMENT;
    Mp4StreamWriter* writer = writerOf(handle);
    // The writer is deleted whatever close() returns, so the handle must not be used after this
    // call.
    const int result = writer->close();
    delete writer;
    return result;
}

extern "C" int StreamConv_CutBackLeftOver(const char* path, int pathLen)
{
    // Bad arguments and lack of memory both give 0, the same as a file that was left as it is.
    if (!path || pathLen <= 0 || std::memchr(path, 0, size_t(pathLen))) return 0;
    try {
        return Mp4StreamWriter::cutBackLeftOver(std::string(path, size_t(pathLen))) ? 1 : 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// No process-wide state is held, so there is nothing to release.
extern "C" void StreamConv_Release(void) {}
