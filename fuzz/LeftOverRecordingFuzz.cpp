// The start's cut back of a recording a killed run left: it reads the box
// headers of any file named like a recording in a capture folder, so the
// bytes are whoever wrote them. The input is the file; it is cut back,
// removed or left, and never read out of its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "streamconv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = [] {
        char folder[] = "/tmp/leftover-fuzz-XXXXXX";
        const char* made = mkdtemp(folder);
        return std::string(made ? made : "/tmp") + "/20261214_101010_123.mp4";
    }();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    std::fclose(file);
    if (written) StreamConv_CutBackLeftOver(path.c_str(), int(path.size()));
    ::unlink(path.c_str());
    return 0;
}
