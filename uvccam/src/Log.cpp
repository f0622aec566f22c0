#include "Log.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace uvccam::log {

namespace {

// SLogA, stored as the address dlsym gave.
std::atomic<void*> g_sink{nullptr};

}  // namespace

void loadKvLog()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const char* path = std::getenv("UVCCAM_KVLOG");
        if (!path || !*path) path = "libKVLog.so";
        void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;  // no KVLog: logging stays off, silently
        void* entry = dlsym(handle, "SLogA");
        if (!entry) {
            std::fprintf(stderr, "uvccam: %s has no SLogA; logging is off\n", path);
            dlclose(handle);
            return;
        }
        // The handle is kept until the process ends: a line may be logged
        // from any thread at any time.
        g_sink.store(entry);
    });
}

SLogAFunction sink() { return reinterpret_cast<SLogAFunction>(g_sink.load(std::memory_order_acquire)); }

void trace(const char* format, ...)
{
    static const bool on = [] {
        const char* value = std::getenv("UVCCAM_TRACE");
        return value && std::strcmp(value, "1") == 0;
    }();
    if (!on) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

}  // namespace uvccam::log
