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
    ++frames_;
    const int64_t expected = nominal(frames_);
    if (2 * (captureUs - expected) * fps_ > kUsPerSecond) {
        // Late (a dropped frame, a slow camera): the slot of the grid nearest
        // the capture time. Steps stay whole periods, which is what players
        // and transcoders guess a rate from.
        frames_ = ((captureUs - anchorUs_) * fps_ + kUsPerSecond / 2) / kUsPerSecond;
    } else if (2 * (expected - captureUs) * fps_ > kUsPerSecond) {
        // Early (a fast camera, a clock set back): a new grid from the
        // capture time; one that stood still or went back still moves the
        // file on.
        anchorUs_ = std::max(captureUs, lastUs_ + minStepUs_);
        frames_ = 0;
    }
    lastUs_ = nominal(frames_);
    return lastUs_;
}
