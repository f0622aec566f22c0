// A thread that sleeps 2 ms at a time and counts how late it wakes: the
// stalls the machine puts every thread of its process through. A virtual
// machine whose host takes its CPUs away for tens of milliseconds makes the
// simulated camera skip frame ticks and charges the time to whatever thread
// was running, whatever the program does; the benches print this beside
// their figures.
#pragma once

#include <atomic>
#include <string>
#include <thread>

class StallProbe {
public:
    // The probe's thread name, for leaving it out of a process's CPU figures.
    static constexpr const char* kName = "stall probe";

    // Starts probing.
    StallProbe();
    ~StallProbe();
    StallProbe(const StallProbe&) = delete;
    StallProbe& operator=(const StallProbe&) = delete;

    void stop();
    // One line: the late wake-ups by size, the worst, and the time in stalls
    // of 10 ms or more against the seconds probed. After stop().
    std::string summary(double seconds) const;

private:
    static constexpr double kLimitsMs[3] = {10, 20, 50};

    void run();

    std::atomic<bool> stop_{false};
    int late_[3] = {};  // written by the probe's thread, read after stop()
    double worstMs_ = 0;
    double stalledMs_ = 0;
    std::thread thread_;  // last: starts after the counts exist
};
