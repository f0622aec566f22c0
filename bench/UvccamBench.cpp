// One frame through uvccam on the fake V4L2 node: the node fills a buffer,
// the capture thread wakes, dequeues it, repacks rows padded to a wider
// stride, hands the frame to the host callback and queues the buffer again;
// beside a memcpy of the same frame, interleaved in one process. Prints
// "<label>: ratio (...)" = the frame's time / the memcpy's.
#include "CameraRig.h"
#include "RatioReporter.h"

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Handoff {
    std::mutex mutex;
    std::condition_variable done;
    long frames = 0;
    unsigned sum = 0;
};

void onFrame(int, int, unsigned char* frame, int length, void* user, int)
{
    auto* handoff = static_cast<Handoff*>(user);
    std::lock_guard<std::mutex> hold(handoff->mutex);
    handoff->sum += frame[0] + frame[length - 1];
    ++handoff->frames;
    handoff->done.notify_one();
}

bool measure(int width, int height)
{
    uvccamtest::CameraRig rig;
    uvccamtest::RigCamera camera = rig.addCamera("1-2", "video0", "ttyACM0");
    camera.video->setRowPadding(64);  // a driver's row alignment: the repack runs
    USBCamDeviceInfo record = rig.list().at(0);
    Handoff handoff;
    if (rig.library.OpenUSBCam(&record) != 1 || rig.library.InitUSBCam(record, width, height, 0, 0) != 0 ||
        rig.library.RegisterUSBStreamCallBack(record.nCamID, onFrame, &handoff, 0) != 2)
        return false;

    const auto noFill = [](uint8_t*, uint32_t) {};
    long expected = 0;
    const auto throughCamera = [&] {
        // The buffer of the previous frame may not be queued again yet.
        while (!camera.video->pushFrame(noFill)) std::this_thread::yield();
        ++expected;
        std::unique_lock<std::mutex> hold(handoff.mutex);
        handoff.done.wait(hold, [&] { return handoff.frames >= expected; });
    };
    const size_t bytes = size_t(width) * size_t(height) * 2;
    std::vector<unsigned char> source(bytes, 0x5A), target(bytes);
    const auto reference = [&] {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    };
    char label[96];
    std::snprintf(label, sizeof label, "frame through uvccam / memcpy %dx%d", width, height);
    RatioReporter::printPaired(label, RatioReporter::measurePaired(throughCamera, reference));
    rig.library.UinitUSBCam();
    return true;
}

}  // namespace

int main()
{
    bool ok = true;
    for (const auto& size : {std::pair<int, int>{640, 512}, std::pair<int, int>{1280, 1024}})
        ok = measure(size.first, size.second) && ok;
    return ok ? 0 : 1;
}
