// A stand-in for the outside KVLog library: records every line it is given,
// for the tests to read back through FakeKVLogLines.
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace {

std::mutex g_mutex;
std::string g_lines;  // "<level>|<text>\n" per call
std::string g_taken;

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void SLogA(const char* func, int line, int level, const char* format, ...)
{
    (void)line;
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::lock_guard<std::mutex> hold(g_mutex);
    g_lines += std::string(func) + "\x1f" + std::to_string(level) + "|" + text + "\x1e";
}

// The lines logged since the last call, each "<function>" 0x1f
// "<level>|<text>" followed by the record separator 0x1e. Valid until the
// next call.
__attribute__((visibility("default"))) const char* FakeKVLogTake()
{
    std::lock_guard<std::mutex> hold(g_mutex);
    g_taken.swap(g_lines);
    g_lines.clear();
    return g_taken.c_str();
}

}  // extern "C"
