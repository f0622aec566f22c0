#include "StampClock.h"

#include <algorithm>

namespace {

constexpr int64_t kUsPerSecond = 1000000;
// How far the grid may run ahead of the capture times before it starts
// again from them: the file's length is out by no more than that.
constexpr int64_t kMostAheadUs = kUsPerSecond / 2;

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
    // The period of the grid nearest the capture time: a late frame (a
    // dropped one, a slow camera) moves on by whole periods, which is what
    // players and transcoders guess a rate from. An early one (frames that
    // came in a bunch) keeps the next period: a step shorter than the
    // period makes a transcoder give two frames one time.
    // (Exactly half a period late still counts as on time.)
    const int64_t nearest = ((captureUs - anchorUs_) * fps_ + kUsPerSecond / 2 - 1) / kUsPerSecond;
    frames_ = std::max(frames_ + 1, nearest);
    if (nominal(frames_) - captureUs > kMostAheadUs) {
        // More frames than the rate says (a fast camera, a clock set back):
        // a new grid from the capture time; one that stood still or went
        // back still moves the file on.
        anchorUs_ = std::max(captureUs, lastUs_ + minStepUs_);
        frames_ = 0;
    }
    lastUs_ = nominal(frames_);
    return lastUs_;
}
