/*
 * Runs a thread that sleeps 2 ms in a loop and records how late each wake-up lands: the worst
 * lateness, a count for each limit reached, and the total time in stalls of at least the smallest
 * limit. The constructor starts the thread, stop() sets the flag and joins it, and the destructor
 * calls stop(). summary() reads plain counters, so it belongs after stop().
 */
#include "StallProbe.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>

StallProbe::StallProbe() : thread_([this] { run(); }) {}

StallProbe::~StallProbe()
{
    stop();
}

void StallProbe::run()
{
    pthread_setname_np(pthread_self(), kName);
    using Clock = std::chrono::steady_clock;
    constexpr auto kSleep = std::chrono::milliseconds(2);
    while (!stop_.load()) {
        const Clock::time_point asleep = Clock::now();
        std::this_thread::sleep_for(kSleep);
        // Lateness is the time past the 2 ms asked for: waking 14 ms after falling asleep gives 12
        // ms, which counts under the 10 ms limit only.
        const double lateMs = std::chrono::duration<double, std::milli>(Clock::now() - asleep - kSleep).count();
        worstMs_ = std::max(worstMs_, lateMs);
        for (size_t i = 0; i < std::size(kLimitsMs); ++i)
            if (lateMs >= kLimitsMs[i]) ++late_[i];
        if (lateMs >= kLimitsMs[0]) stalledMs_ += lateMs;
    }
}

void StallProbe::stop()
{
    stop_.store(true);
    // The joinable check lets stop() be called explicitly and then again by the destructor.
    if (thread_.joinable()) thread_.join();
}

std::string StallProbe::summary(double seconds) const
{
    char line[400];
    int n = std::snprintf(line, sizeof line, "stalls (a thread sleeping 2 ms at a time woke late): ");
    for (size_t i = 0; i < std::size(kLimitsMs); ++i)
        n += std::snprintf(line + n, sizeof line - size_t(n), "%s%d times by %.0f ms or more", i ? ", " : "", late_[i],
                           kLimitsMs[i]);
    std::snprintf(line + n, sizeof line - size_t(n),
                  "; worst %.1f ms; %.0f ms in stalls of %.0f ms or more (%.1f %% of %.0f s)", worstMs_, stalledMs_,
                  kLimitsMs[0], seconds > 0 ? stalledMs_ / seconds / 10 : 0.0, seconds);
    return line;
}
