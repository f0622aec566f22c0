// The library's log: KVLog, an outside library loaded at run time, and the
// debug traces on standard error. Without KVLog nothing is logged.
#pragma once

namespace uvccam::log {

enum Level { kInfo = 1, kError = 3 };

// KVLog's entry: function name, source line, level, printf format and its
// arguments.
typedef void (*SLogAFunction)(const char* func, int line, int level, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Loads KVLog once per process ("libKVLog.so", or the path in UVCCAM_KVLOG);
// called by the first OpenUSBCam or InitUSBCam. The library stays loaded
// until the process ends.
void loadKvLog();
// KVLog's SLogA, or null while logging is off.
SLogAFunction sink();

// The function name a log line carries, from the function's
// __PRETTY_FUNCTION__: the class and function of a camera's step
// ("CCameraDS::OpenCamera"), the export's own name for the library's table
// ("InitUSBCam"). Written into name, cut to fit; returns name.
const char* functionName(const char* prettyFunction, char (&name)[96]);

// A debug trace: standard error, only when UVCCAM_TRACE=1.
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace uvccam::log

// One log line through KVLog, with the calling function and line.
#define UVCCAM_LOG(level, ...)                                                                       \
    do {                                                                                             \
        if (const ::uvccam::log::SLogAFunction uvccamSink = ::uvccam::log::sink()) {                 \
            char uvccamName[96];                                                                     \
            uvccamSink(::uvccam::log::functionName(__PRETTY_FUNCTION__, uvccamName), __LINE__, level, \
                       __VA_ARGS__);                                                                 \
        }                                                                                            \
    } while (0)
