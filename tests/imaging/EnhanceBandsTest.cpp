// The frame shared out over worker threads in bands of rows: every piece of
// a job run once, work beside a job kept on the caller's thread, a busy pool
// leaving a second caller to run its own; the
// banded enhancement byte for byte the plain reference's on frames that
// test the bands' edges (flat, two levels, the full 16-bit range, odd
// widths, heights off the band size, one-row bands), its curve and every
// row handed on once, and a context moved between pools and sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>

#include "EnhanceReference.h"
#include "EnhanceContext.h"
#include "EnhanceRawTo8Bit.h"
#include "ToneCurve.h"
#include "WorkerPool.h"

using enhance::EnhanceContext;
using enhance::WorkerPool;

namespace {

enum class Scene { Flat, TwoLevels, FullRange, Slope, Noise };

std::vector<uint16_t> scene(Scene kind, int width, int height, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<uint16_t> frame(size_t(width) * height);
    for (size_t i = 0; i < frame.size(); ++i) {
        const size_t x = i % size_t(width), y = i / size_t(width);
        switch (kind) {
            case Scene::Flat:
                frame[i] = 7000;
                break;
            case Scene::TwoLevels:  // left half cold, right half hot
                frame[i] = x * 2 < size_t(width) ? 5000 : 9000;
                break;
            case Scene::FullRange:  // words above 14 bits clamp first
                frame[i] = uint16_t(rng());
                break;
            case Scene::Slope:
                frame[i] = uint16_t(4000 + 3 * x + 5 * y + rng() % 8);
                break;
            case Scene::Noise:
                frame[i] = uint16_t(rng() % 16384);
                break;
        }
    }
    return frame;
}

TEST(WorkerPool, RunsEveryPieceOnceWhateverItsThreads)
{
    for (const unsigned threads : {1u, 2u, 5u}) {
        WorkerPool pool(threads);
        EXPECT_EQ(pool.threads(), threads);
        for (const size_t count : {size_t(0), size_t(1), size_t(2), size_t(7), size_t(100)}) {
            std::vector<std::atomic<int>> runs(count);
            for (int job = 0; job < 3; ++job) pool.run(count, [&](size_t i) { ++runs[i]; });
            for (size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 3) << threads << " threads, piece " << i;
        }
    }
}

// Work beside a job stays on the caller's thread, and the job's pieces run
// once each, a single piece too.
TEST(WorkerPool, WorkBesideAJobRunsOnTheCallersThread)
{
    for (const unsigned threads : {1u, 4u}) {
        WorkerPool pool(threads);
        for (const size_t count : {size_t(0), size_t(1), size_t(9)}) {
            std::vector<std::atomic<int>> runs(count);
            std::thread::id beside;
            int besideRuns = 0;
            pool.run(
                count, [&](size_t i) { ++runs[i]; },
                [&] {
                    beside = std::this_thread::get_id();
                    ++besideRuns;
                });
            EXPECT_EQ(beside, std::this_thread::get_id());
            EXPECT_EQ(besideRuns, 1);
            for (size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << threads << " threads, piece " << i;
        }
    }
}

TEST(WorkerPool, ACallerFindingThePoolBusyRunsItsOwnPieces)
{
    WorkerPool pool(3);
    std::mutex mutex;
    std::condition_variable changed;
    bool firstStarted = false, secondDone = false;
    std::vector<int> second(6, 0);
    std::thread other;
    // The first job holds the pool until the second caller has finished
    // its job beside it: had the second waited for the pool, it never would.
    pool.run(2, [&](size_t i) {
        if (i != 0) return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            firstStarted = true;
        }
        other = std::thread([&] {
            pool.run(second.size(), [&](size_t j) { ++second[j]; });
            std::lock_guard<std::mutex> lock(mutex);
            secondDone = true;
            changed.notify_all();
        });
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return secondDone; });
    });
    other.join();
    EXPECT_TRUE(firstStarted);
    EXPECT_EQ(second, std::vector<int>(6, 1));
}

// A job wakes the pool's threads only from its size on, and never when
// the pool has none.
TEST(WorkerPool, SharesAJobFromItsSizeOn)
{
    WorkerPool one(1), four(4);
    struct Case {
        size_t rows, width, minPixels;
        bool shared;
    };
    const Case cases[] = {{192, 256, 96 * 1024, false}, {256, 383, 96 * 1024, false}, {256, 384, 96 * 1024, true},
                          {512, 640, 96 * 1024, true},  {1, 1, 0, true},            {0, 640, 1, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(four.shares(c.rows, c.width, c.minPixels), c.shared) << c.rows << "x" << c.width;
        EXPECT_FALSE(one.shares(c.rows, c.width, c.minPixels)) << c.rows << "x" << c.width;
    }
}

// A process held to one core gets a pool of the caller alone; one that may
// run on two gets a thread beside it.
TEST(WorkerPool, TheSharedPoolCountsTheCoresTheProcessMayRunOn)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    std::vector<int> cores;
    for (int cpu = 0; cpu < CPU_SETSIZE && cores.size() < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) cores.push_back(cpu);
    for (size_t count = 1; count <= cores.size(); ++count) {
        const auto heldTo = [&] {
            cpu_set_t set;
            CPU_ZERO(&set);
            for (size_t i = 0; i < count; ++i) CPU_SET(cores[i], &set);
            if (sched_setaffinity(0, sizeof set, &set) != 0) std::_Exit(2);
            std::_Exit(WorkerPool::shared().threads() == count ? 0 : 1);
        };
        EXPECT_EXIT(heldTo(), ::testing::ExitedWithCode(0), "") << count << " cores";
    }
}

// Frames under the pool's threshold are enhanced on the caller alone, every
// row read in on its thread; at and above it they are shared out. Either
// way the bytes are the reference's, and those of the frame shared out
// whatever its size.
TEST(EnhanceBands, FramesUnderTheThresholdStayOnTheCaller)
{
    WorkerPool pool(4);
    struct Case {
        uint16_t width, height;
        bool alone;
    };
    const size_t from = EnhanceContext::kSharedFromPixels;
    const Case cases[] = {{256, 192, 256 * 192 < from}, {uint16_t(from / 256 - 1), 256, true},
                          {uint16_t(from / 256), 256, false}, {640, 512, false}};
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
        const std::vector<uint16_t> frame = scene(Scene::Slope, c.width, c.height, c.width);
        EnhanceContext byDefault, alwaysShared;
        byDefault.useWorkers(&pool);
        alwaysShared.useWorkers(&pool, EnhanceContext::kBandRows, 0);
        std::mutex mutex;
        bool offCaller = false;
        const std::thread::id caller = std::this_thread::get_id();
        std::vector<uint8_t> out(frame.size(), 0xA5), shared(frame.size(), 0x5A);
        ASSERT_EQ(EnhanceRawTo8Bit(byDefault, frame.data(), c.width, c.height, 0, out.data(), nullptr,
                                   [&](size_t, const uint16_t*) {
                                       std::lock_guard<std::mutex> lock(mutex);
                                       offCaller = offCaller || std::this_thread::get_id() != caller;
                                   }),
                  0)
            << name;
        if (c.alone) {
            EXPECT_FALSE(offCaller) << name;
        }
        ASSERT_EQ(EnhanceRawTo8Bit(alwaysShared, frame.data(), c.width, c.height, 0, shared.data(), nullptr), 0)
            << name;
        EXPECT_EQ(out, shared) << name;
        EXPECT_EQ(out, reference::Enhance<uint64_t>(frame, c.width, c.height)) << name;
    }
}

TEST(EnhanceBands, EveryBandingGivesTheReferencePicture)
{
    struct Case {
        Scene kind;
        uint16_t width, height;
    };
    const Case cases[] = {
        {Scene::Flat, 64, 40},       {Scene::TwoLevels, 33, 70},  {Scene::FullRange, 97, 65},
        {Scene::Slope, 131, 129},    {Scene::Noise, 37, 3},       {Scene::Slope, 5, 200},
        {Scene::TwoLevels, 40, 1},   {Scene::Noise, 1, 33},       {Scene::FullRange, 640, 130},
    };
    WorkerPool one(1), three(3), eight(8);
    for (const Case& c : cases) {
        const std::vector<uint16_t> frame = scene(c.kind, c.width, c.height, c.width + 7u * c.height);
        const std::vector<uint8_t> expected = reference::Enhance<uint64_t>(frame, c.width, c.height);
        for (WorkerPool* pool : {&one, &three, &eight})
            for (const size_t rows : {size_t(1), size_t(2), size_t(3), size_t(16), EnhanceContext::kBandRows}) {
                const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + ", " +
                                         std::to_string(pool->threads()) + " threads, bands of " +
                                         std::to_string(rows);
                EnhanceContext context;
                context.useWorkers(pool, rows, 0);
                std::vector<uint8_t> out(frame.size(), 0xA5);
                ASSERT_EQ(EnhanceRawTo8Bit(context, frame.data(), c.width, c.height, 0, out.data(), nullptr), 0)
                    << name;
                EXPECT_EQ(out, expected) << name;
            }
    }
}

// The histogram of the bands adds up to the frame's: the same curve, the
// same clamped plane, and every row handed on once, as it came.
TEST(EnhanceBands, BandsCountTheWholeFrameAndHandOnEveryRowOnce)
{
    const uint16_t width = 77, height = 101;
    const std::vector<uint16_t> frame = scene(Scene::FullRange, width, height, 3);
    WorkerPool pool(4);
    EnhanceContext plain, banded;
    banded.useWorkers(&pool, 7, 0);
    ASSERT_TRUE(plain.allocate(width, height));
    ASSERT_TRUE(banded.allocate(width, height));
    enhance::HistogramCounter plainCount, bandedCount;
    plain.loadFrame(frame.data(), &plainCount);
    std::mutex mutex;
    std::vector<int> visits(height, 0);
    std::vector<uint16_t> seen(frame.size(), 0);
    banded.loadFrame(frame.data(), &bandedCount, EnhanceContext::Border::Mirror, [&](size_t y, const uint16_t* row) {
        std::lock_guard<std::mutex> lock(mutex);
        ++visits[y];
        std::copy(row, row + width, seen.begin() + long(y * width));
    });
    EXPECT_EQ(visits, std::vector<int>(height, 1));
    EXPECT_EQ(seen, frame);
    const enhance::FrameHistogram a = plainCount.total(), b = bandedCount.total();
    EXPECT_EQ(a.bins, b.bins);
    EXPECT_EQ(a.sum, b.sum);
    const size_t padded = banded.paddedStride() * (height + 4u);
    EXPECT_TRUE(std::equal(plain.padded(), plain.padded() + padded, banded.padded()));
}

TEST(EnhanceBands, AContextKeepsItsBytesAcrossSizesAndPools)
{
    // A context sized for few bands, then given a pool and a taller frame,
    // then a shorter one, then no pool again: each picture the reference's.
    WorkerPool pool(6);
    EnhanceContext context;
    struct Step {
        WorkerPool* pool;
        uint16_t width, height;
    };
    const Step steps[] = {{nullptr, 50, 30}, {&pool, 50, 300}, {&pool, 333, 65}, {&pool, 9, 9}, {nullptr, 120, 90}};
    unsigned seed = 11;
    for (const Step& s : steps) {
        context.useWorkers(s.pool, 8, 0);
        const std::vector<uint16_t> frame = scene(Scene::Slope, s.width, s.height, seed++);
        std::vector<uint8_t> out(frame.size());
        ASSERT_EQ(EnhanceRawTo8Bit(context, frame.data(), s.width, s.height, 0, out.data(), nullptr), 0);
        EXPECT_EQ(out, reference::Enhance<uint64_t>(frame, s.width, s.height)) << s.width << "x" << s.height;
    }
}

}  // namespace
