#include "StampClock.h"

#include <algorithm>

namespace {

constexpr int64_t kUsPerSecond = 1000000;

}  // namespace

StampClock::StampClock(int fps, int64_t minStepUs) : fps_(std::max(fps, 1)), minStepUs_(std::max<int64_t>(minStepUs, 1))
{
}

void StampClock::restart()
{
    started_ = false;
}

int64_t StampClock::nominal(int64_t frames) const
{
    // From the anchor each time, rounded once: no drift over long runs.
    return anchorUs_ + (frames * kUsPerSecond + fps_ / 2) / fps_;
}

int64_t StampClock::stamp(int64_t captureUs)
{
    if (!started_) {
        started_ = true;
        anchorUs_ = lastUs_ = captureUs;
        frames_ = 0;
        return captureUs;
    }
    const int64_t expected = nominal(frames_ + 1);
    const int64_t off = captureUs > expected ? captureUs - expected : expected - captureUs;
    int64_t next = expected;
    if (2 * off * fps_ > kUsPerSecond) next = captureUs;
    // A capture clock that stood still or went back still moves the file on.
    next = std::max(next, lastUs_ + minStepUs_);
    if (next == expected) {
        ++frames_;
    } else {
        anchorUs_ = next;
        frames_ = 0;
    }
    lastUs_ = next;
    return next;
}
