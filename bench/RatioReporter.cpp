/*
 * Gathers, for each benchmark instance keyed by function name and arguments, the summed wall
 * seconds per iteration and how many runs added to it, while passing every batch on to the console
 * output. secondsPerIteration averages that sum, and printRatios divides two instances' averages
 * size by size. measurePaired stands apart: it calibrates a repetition count for each callable,
 * then times both in alternating order over several rounds and keeps medians. runRegistered runs
 * the registered benchmarks through one reporter and hands it to the callback only after Shutdown.
 */
#include "RatioReporter.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        // Aggregate rows are skipped, and so are failed or zero-iteration runs, so the division
        // below never divides by zero.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
        auto& slot = seconds_[{run.run_name.function_name, run.run_name.args}];
        slot.first += run.real_accumulated_time / static_cast<double>(run.iterations);
        slot.second += 1;
    }
    ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::secondsPerIteration(const std::string& function, const std::string& args) const
{
    const auto it = seconds_.find({function, args});
    // The count is at least 1 for any stored key. An unknown key gives -1, which printRatios
    // reports as not measured.
    return it == seconds_.end() ? -1.0 : it->second.first / it->second.second;
}

void RatioReporter::printRatios(const char* label, const char* numerator, const char* denominator,
                                std::initializer_list<const char*> sizes) const
{
    for (const char* size : sizes) {
        const double top = secondsPerIteration(numerator, size);
        const double bottom = secondsPerIteration(denominator, size);
        std::string name = size;
        const size_t slash = name.find('/');
        // Only the first slash is replaced: "640/512" prints as "640x512", and "1/2/3" as "1x2/3".
        if (slash != std::string::npos) name[slash] = 'x';
        if (top > 0.0 && bottom > 0.0)
            std::printf("%s %s: %.2f\n", label, name.c_str(), top / bottom);
        else
            std::printf("%s %s: not measured\n", label, name.c_str());
    }
}

namespace {

double median(std::vector<double> values)
{
    // With no values, for example when rounds is 0, every median is 0.
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // For {3,1,2} the result is 2. For {1,2,3,4} it is (2+3)/2 = 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double now(RatioReporter::Clock clock)
{
    if (clock == RatioReporter::Clock::Cpu) {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Seconds per call of work over `repetitions` calls.
double timeCalls(const std::function<void()>& work, int repetitions, RatioReporter::Clock clock)
{
    const double start = now(clock);
    for (int i = 0; i < repetitions; ++i) work();
    return (now(clock) - start) / repetitions;
}

// Enough calls of work to last about minSeconds (one call at the least).
int repetitionsFor(const std::function<void()>& work, double minSeconds, RatioReporter::Clock clock)
{
    work();  // warm the caches and the allocator
    // The 1 ns floor keeps a call below the clock's resolution from dividing by zero. With 0.05 s
    // and 2 ms per call, this gives 25 repetitions.
    const double once = std::max(timeCalls(work, 1, clock), 1e-9);
    return std::max(1, int(minSeconds / once));
}

}  // namespace

RatioReporter::Paired RatioReporter::measurePaired(const std::function<void()>& ours,
                                                   const std::function<void()>& reference, int rounds,
                                                   double minSeconds, Clock clock)
{
    const int oursReps = repetitionsFor(ours, minSeconds, clock);
    const int refReps = repetitionsFor(reference, minSeconds, clock);
    std::vector<double> ratios, oursTimes, refTimes;
    for (int r = 0; r < rounds; ++r) {
        double a, b;
        // Swapping which runs first each round spreads any first-or-second effect evenly. Taking
        // one ratio per round from adjacent timings means slow drift mostly cancels out.
        if (r % 2 == 0) {
            a = timeCalls(ours, oursReps, clock);
            b = timeCalls(reference, refReps, clock);
        } else {
            b = timeCalls(reference, refReps, clock);
            a = timeCalls(ours, oursReps, clock);
        }
        oursTimes.push_back(a);
        refTimes.push_back(b);
        ratios.push_back(a / b);
    }
    Paired result;
    // Each median is taken separately, so medianRatio need not equal oursSeconds /
    // referenceSeconds.
    result.medianRatio = median(ratios);
    result.oursSeconds = median(oursTimes);
    result.referenceSeconds = median(refTimes);
    result.rounds = rounds;
    return result;
}

void RatioReporter::printPaired(const char* label, const Paired& result)
{
    std::printf("%s: %.2f (ours %.3f ms, reference %.3f ms, %d rounds)\n", label, result.medianRatio,
                result.oursSeconds * 1e3, result.referenceSeconds * 1e3, result.rounds);
}

int RatioReporter::runRegistered(int argc, char** argv, const std::function<void(const RatioReporter&)>& after)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The callback sees the reporter's collected times only after every benchmark has finished.
    if (after) after(reporter);
    return 0;
}
