/*
 * Reads the fake KVLog's record of the library's log lines for the tests. A static initializer
 * sets UVCCAM_KVLOG before main, because the library looks the logger up only once. Lines are
 * fetched from the already loaded fake through its FakeKVLogTake export and split into
 * "<function>/<level>|<text>" strings.
 */
#include "KvLogCapture.h"

#include <dlfcn.h>

#include <cstdlib>

namespace uvccamtest {

namespace {

// Before main: the library loads KVLog once, at its first OpenUSBCam.
const bool g_pointed = setenv("UVCCAM_KVLOG", FAKE_KVLOG_PATH, 1) == 0;

}  // namespace

std::vector<std::string> takeLogLines()
{
    std::vector<std::string> lines = takeLogLinesWithFunction();
    // Drops everything up to the first '/': "OpenUSBCam/1|x" becomes "1|x", and a line without '/'
    // stays whole because npos + 1 wraps to 0.
    for (std::string& line : lines) line.erase(0, line.find('/') + 1);
    return lines;
}

std::vector<std::string> takeLogLinesWithFunction()
{
    (void)g_pointed;
    std::vector<std::string> lines;
    // RTLD_NOLOAD only finds the fake if the library under test already loaded it; it is never
    // loaded from here.
    void* handle = dlopen(FAKE_KVLOG_PATH, RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return lines;  // not loaded yet: nothing was logged
    auto take = reinterpret_cast<const char* (*)()>(dlsym(handle, "FakeKVLogTake"));
    const std::string all = take ? take() : "";
    dlclose(handle);
    size_t start = 0;
    // Each record ends with '\x1e'; text after the last one is not returned.
    for (size_t end; (end = all.find('\x1e', start)) != std::string::npos; start = end + 1) {
        std::string line = all.substr(start, end - start);
        // The first '\x1f' separates the function name from "<level>|<text>" and becomes '/'.
        line[line.find('\x1f')] = '/';
        lines.push_back(std::move(line));
    }
    return lines;
}

bool logged(const std::vector<std::string>& lines, int level, const std::string& text)
{
    const std::string wanted = std::to_string(level) + "|" + text;
    for (const std::string& line : lines)
        if (line == wanted) return true;
    return false;
}

bool loggedInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted)
{
    size_t next = 0;
    for (const std::string& line : lines)
        if (next < wanted.size() && line == wanted[next]) ++next;
    return next == wanted.size();
}

}  // namespace uvccamtest
