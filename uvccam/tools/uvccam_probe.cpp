// uvccam_probe: lists the attached cameras through libuvccam and, with
// "--stream W H [frames]", opens the first one and reports the frames that
// arrive. For checks on real hardware; prints only.
#include "uvccam.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

struct Tally {
    std::atomic<int> frames{0};
    std::atomic<int> wrongLength{0};
    std::atomic<int> width{0};
    std::atomic<int> height{0};
};

void onFrame(int width, int height, unsigned char*, int length, void* user, int)
{
    auto* tally = static_cast<Tally*>(user);
    tally->width = width;
    tally->height = height;
    if (length != width * height * 2) ++tally->wrongLength;
    ++tally->frames;
}

}  // namespace

int main(int argc, char** argv)
{
    USBCamDeviceInfo cameras[8];
    std::memset(cameras, 0, sizeof cameras);
    int count = 0;
    GetUsbDeviceNumEx(&count, cameras, 8);
    std::printf("%d camera(s)\n", count);
    for (int i = 0; i < count; ++i) {
        const USBCamDeviceInfo& c = cameras[i];
        std::printf("  id %d kind %d port %d unique %08x tty %s location %s\n", c.nCamID, c.nDeviceKind, c.nComPort,
                    c.nUniqueId, c.szName, c.szLocation);
    }
    if (argc < 4 || std::strcmp(argv[1], "--stream") != 0 || count == 0) return count > 0 ? 0 : 1;

    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    const int wanted = argc > 4 ? std::atoi(argv[4]) : 25;
    if (!OpenUSBCam(&cameras[0])) {
        std::printf("OpenUSBCam failed\n");
        return 1;
    }
    Tally tally;
    if (InitUSBCam(cameras[0], width, height, 0, 0) != 0) {
        std::printf("InitUSBCam %dx%d failed\n", width, height);
        UinitUSBCam();
        return 1;
    }
    RegisterUSBStreamCallBack(cameras[0].nCamID, onFrame, &tally, 0);
    // A person watches this program; ten seconds is the most it waits.
    for (int waited = 0; waited < 100 && tally.frames < wanted; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    CloseUSBStreaming(cameras[0].nCamID);
    CloseUSBCam(cameras[0].nCamID);
    UinitUSBCam();
    std::printf("%d frame(s) of %dx%d, %d with a wrong length\n", tally.frames.load(), tally.width.load(),
                tally.height.load(), tally.wrongLength.load());
    return tally.frames >= wanted && tally.wrongLength == 0 ? 0 : 1;
}
