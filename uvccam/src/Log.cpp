#include "Log.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>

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

const char* functionName(const char* prettyFunction, char (&name)[96])
{
    // "bool uvccam::CCameraDS::OpenCamera(const USBCamDeviceInfo&, ...)":
    // the qualified name is the word before the first parenthesis.
    std::string_view text(prettyFunction);
    text = text.substr(0, text.find('('));
    const size_t space = text.rfind(' ');
    if (space != std::string_view::npos) text.remove_prefix(space + 1);
    // The namespace is not part of the name, and the table's functions are
    // the exports of the same names.
    for (const std::string_view scope : {std::string_view("uvccam::"), std::string_view("UsbCamLibrary::")})
        if (text.substr(0, scope.size()) == scope) text.remove_prefix(scope.size());
    const size_t length = std::min(text.size(), sizeof name - 1);
    std::memcpy(name, text.data(), length);
    name[length] = '\0';
    return name;
}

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
