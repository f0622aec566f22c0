// Cost of one simulated frame: scene, raw frame, radiometric block and UYVY
// display frame. The frame periods at 25, 30 and 50 fps are reported beside
// it as the budget the frame thread has. And the cost of one temperature
// refresh tick of the live page with a full rule set.
//
// After the benchmarks, a frame made and delivered by the layer as the live
// page receives it (thermal function open) is timed interleaved with a
// reference in one process: copying one display and one raw frame of the
// same size, the least any camera driver does with a frame. The share of a
// core the frame thread takes at 60 fps is printed beside it. Last, the
// camera streams 1280 x 1024 at 60 fps on the real clock for a few seconds:
// its frame thread's share of a core (from /proc), the frames delivered and
// dropped, and the load.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <thread>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "RatioReporter.h"

#include "SimDisplay.h"
#include "SimRadiometry.h"
#include "SimScene.h"
#include "camsdk.h"
#include "simcam.h"

namespace {

void addFramePeriods(benchmark::State& state)
{
    state.counters["period_25fps_ms"] = 1000.0 / 25;
    state.counters["period_30fps_ms"] = 1000.0 / 30;
    state.counters["period_50fps_ms"] = 1000.0 / 50;
}

void BM_SimFrame(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    camsdk::SimScene scene(w, h);
    camsdk::SimRadiometry radiometry;
    camsdk::SimDisplay display;
    std::vector<uint16_t> raw(size_t(w) * h);
    std::vector<uint8_t> uyvy(size_t(w) * h * 2);
    RedunData block;
    uint64_t n = 0;
    for (auto _ : state) {
        scene.setFrame(n, 25);
        radiometry.render(scene, raw.data(), &block);
        display.render(raw.data(), w, h, n, uyvy.data());
        benchmark::DoNotOptimize(uyvy.data());
        ++n;
    }
    addFramePeriods(state);
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_SimFrame)->Args({640, 512})->Args({1280, 1024})->Unit(benchmark::kMillisecond);

// The parts separately, at the factory size.
void BM_SimRawOnly(benchmark::State& state)
{
    camsdk::SimScene scene(640, 512);
    camsdk::SimRadiometry radiometry;
    std::vector<uint16_t> raw(640 * 512);
    uint64_t n = 0;
    for (auto _ : state) {
        scene.setFrame(n++, 25);
        radiometry.render(scene, raw.data());
        benchmark::DoNotOptimize(raw.data());
    }
}
BENCHMARK(BM_SimRawOnly)->Unit(benchmark::kMicrosecond);

void BM_SimDisplayOnly(benchmark::State& state)
{
    camsdk::SimScene scene(640, 512);
    camsdk::SimRadiometry radiometry;
    camsdk::SimDisplay display;
    std::vector<uint16_t> raw(640 * 512);
    std::vector<uint8_t> uyvy(640 * 512 * 2);
    radiometry.render(scene, raw.data());
    uint64_t n = 0;
    for (auto _ : state) {
        display.render(raw.data(), 640, 512, n++, uyvy.data());
        benchmark::DoNotOptimize(uyvy.data());
    }
}
BENCHMARK(BM_SimDisplayOnly)->Unit(benchmark::kMicrosecond);

// A change of scene or size: the static part rebuilt from the model.
void BM_SimStaticRebuild(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    camsdk::SimScene scene(w, h);
    camsdk::SimRadiometry radiometry;
    std::vector<uint16_t> raw(size_t(w) * h);
    camsdk::SimScene::Params p;
    for (auto _ : state) {
        p.rectTemp = p.rectTemp == 37.0 ? 38.0 : 37.0;
        scene.setParams(p);
        radiometry.render(scene, raw.data());
        benchmark::DoNotOptimize(raw.data());
    }
}
BENCHMARK(BM_SimStaticRebuild)->Args({640, 512})->Args({1280, 1024})->Unit(benchmark::kMillisecond);

// The same frame through the layer: the device's settings copied under the
// state mutex, raw words and block copied into the frame, handed to one sink
// on the frame thread, one manual-clock step each.
void BM_LayerFrame(benchmark::State& state)
{
    SIMCAM_Reset();
    SIMCAM_SetClockMode(1);
    SIMCAM_SetFrameSize(0, int(state.range(0)), int(state.range(1)));
    USBSDK_DeviceInfo info{};
    if (USBSDK_GetDevInfoList(&info, 1) != 1 || USBSDK_Open(&info) != 1) {
        state.SkipWithError("no simulated camera");
        return;
    }
    static int delivered = 0;
    auto sink = [](const unsigned char*, int, const unsigned char*, int, int, int, void*) { ++delivered; };
    USBSDK_StartRealPlay(sink, &delivered);
    for (auto _ : state) SIMCAM_StepFrames(1);
    USBSDK_Close();
    addFramePeriods(state);
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_LayerFrame)->Args({640, 512})->Args({1280, 1024})->Unit(benchmark::kMillisecond)->UseRealTime();

// One temperature refresh tick of the live page with a full rule set: the
// hot and cold spots and the 12 rules' readings, on a newer frame each time
// (the engine feeds the frame to the library on the first query after it).
// This runs on the GUI thread every 500 or 1000 ms.
void BM_LiveRefreshTick(benchmark::State& state)
{
    SIMCAM_Reset();
    SIMCAM_SetClockMode(1);
    SIMCAM_SetFrameSize(0, int(state.range(0)), int(state.range(1)));
    USBSDK_DeviceInfo info{};
    if (USBSDK_GetDevInfoList(&info, 1) != 1 || USBSDK_Open(&info) != 1) {
        state.SkipWithError("no simulated camera");
        return;
    }
    static int delivered = 0;
    auto sink = [](const unsigned char*, int, const unsigned char*, int, int, int, void*) { ++delivered; };
    USBSDK_StartRealPlay(sink, &delivered);
    USBSDK_OpenThermalFunction();
    SIMCAM_StepFrames(1);

    // Four points, four lines, four quarter-frame-wide areas.
    USBSDK_Rules rules{};
    rules.count = USBSDK_MAX_RULES;
    for (int i = 0; i < USBSDK_MAX_RULES; ++i) {
        USBSDK_Rule& r = rules.rule[i];
        r.ruleId = uint32_t(i + 1);
        r.flag = 1;
        const int o = 500 + 600 * (i % 4);
        if (i < 4) {
            r.type = 0;
            r.geom.point = {o, o};
        } else if (i < 8) {
            r.type = 1;
            r.geom.line = {o, 1000, o + 2000, 7000};
        } else {
            r.type = 2;
            r.areaShape = uint32_t(1 + i % 2);
            r.geom.area.pointCount = 4;
            const int xy[4][2] = {{o, 1000}, {o + 2048, 1000}, {o + 2048, 3048}, {o, 3048}};
            std::memcpy(r.geom.area.xy, xy, sizeof xy);
        }
    }
    if (!USBSDK_SetThermalRules(rules)) {
        state.SkipWithError("rules refused");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        SIMCAM_StepFrames(1);
        state.ResumeTiming();
        USBSDK_HotColdPoint spot;
        benchmark::DoNotOptimize(USBSDK_GetThermalHotColdPoint(&spot));
        for (int id = 1; id <= USBSDK_MAX_RULES; ++id) {
            USBSDK_ThermalRuleResult result;
            benchmark::DoNotOptimize(USBSDK_GetThermalRules(id, &result));
        }
    }
    USBSDK_Close();
}
BENCHMARK(BM_LiveRefreshTick)->Args({640, 512})->Args({1280, 1024})->Unit(benchmark::kMillisecond);

// The layer's frame against two frame copies, interleaved in rounds.
void pairedWithFrameCopy(int width, int height)
{
    SIMCAM_Reset();
    SIMCAM_SetClockMode(1);
    SIMCAM_SetFrameSize(0, width, height);
    USBSDK_DeviceInfo info{};
    if (USBSDK_GetDevInfoList(&info, 1) != 1 || USBSDK_Open(&info) != 1) {
        std::printf("paired layer frame %dx%d: no simulated camera\n", width, height);
        return;
    }
    static int delivered = 0;
    auto sink = [](const unsigned char*, int, const unsigned char*, int, int, int, void*) { ++delivered; };
    USBSDK_StartRealPlay(sink, &delivered);
    USBSDK_OpenThermalFunction();
    const size_t bytes = size_t(width) * size_t(height) * 2;
    std::vector<uint8_t> yuvIn(bytes, 1), rawIn(bytes + USBSDK_REDUNDATA_SIZE, 2), yuvOut(bytes), rawOut(rawIn.size());
    const auto reference = [&] {
        std::memcpy(yuvOut.data(), yuvIn.data(), bytes);
        std::memcpy(rawOut.data(), rawIn.data(), rawIn.size());
        benchmark::DoNotOptimize(yuvOut.data());
        benchmark::DoNotOptimize(rawOut.data());
    };
    const auto ours = [] { SIMCAM_StepFrames(1); };
    const RatioReporter::Paired result = RatioReporter::measurePaired(ours, reference);
    const std::string label = "paired layer frame vs two frame copies " + std::to_string(width) + "x" +
                              std::to_string(height);
    RatioReporter::printPaired(label.c_str(), result);
    std::printf("  frame thread at 60 fps: %.1f %% of a core\n", result.oursSeconds * 60.0 * 100.0);
    USBSDK_Close();
}

// Nanoseconds on a CPU of this process' threads named `name`.
long long threadCpuNs(const std::string& name)
{
    long long sum = 0;
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return -1;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        const std::string task = std::string("/proc/self/task/") + entry->d_name;
        std::string comm;
        std::getline(std::ifstream(task + "/comm"), comm);
        long long ns = 0;
        if (comm == name && (std::ifstream(task + "/schedstat") >> ns)) sum += ns;
    }
    closedir(dir);
    return sum;
}

std::string loadAverage()
{
    std::string line;
    std::getline(std::ifstream("/proc/loadavg"), line);
    return line;
}

// The camera at 1280 x 1024 and 60 fps on the real clock, the live page's
// way (thermal function open), for `seconds`.
void liveStream(int seconds)
{
    SIMCAM_Reset();
    SIMCAM_DeviceProfile profile;
    SIMCAM_GetDeviceProfile(0, &profile);
    profile.width = 1280;
    profile.height = 1024;
    profile.fps = 60;
    SIMCAM_SetDeviceProfile(0, &profile);
    USBSDK_DeviceInfo info{};
    if (USBSDK_GetDevInfoList(&info, 1) != 1 || USBSDK_Open(&info) != 1) {
        std::printf("live stream: no simulated camera\n");
        return;
    }
    const std::string loadBefore = loadAverage();
    static int delivered = 0;
    auto sink = [](const unsigned char*, int, const unsigned char*, int, int, int, void*) { ++delivered; };
    USBSDK_StartRealPlay(sink, &delivered);
    USBSDK_OpenThermalFunction();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the still part made once
    double delivered0 = 0, dropped0 = 0;
    SIMCAM_GetValue(0, "framesDelivered", &delivered0);
    SIMCAM_GetValue(0, "framesDropped", &dropped0);
    const long long cpu0 = threadCpuNs("camsdk frames");
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long long cpu1 = threadCpuNs("camsdk frames");
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    double delivered1 = 0, dropped1 = 0;
    SIMCAM_GetValue(0, "framesDelivered", &delivered1);
    SIMCAM_GetValue(0, "framesDropped", &dropped1);
    USBSDK_Close();
    std::printf("live stream 1280x1024@60, %d s: frame thread %.1f %% of a core, %.0f frames delivered (%.1f fps), "
                "%.0f dropped; load %s -> %s\n",
                seconds, 100.0 * double(cpu1 - cpu0) / 1e9 / wall, delivered1 - delivered0,
                (delivered1 - delivered0) / wall, dropped1 - dropped0, loadBefore.c_str(), loadAverage().c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    return RatioReporter::runRegistered(argc, argv, [](const RatioReporter&) {
        for (const auto& size : {std::pair{640, 512}, std::pair{1280, 1024}}) pairedWithFrameCopy(size.first, size.second);
        liveStream(10);
    });
}
