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
        anchorUs_ = lastUs_ = captureBeforeUs_ = captureUs;
        frames_ = 0;
        lateBefore_ = false;
        return captureUs;
    }
    // The period of the grid nearest the capture time: frames that stay
    // late (after dropped ones, from a slow camera) move on by whole
    // periods, which is what players and transcoders guess a rate from. A
    // late frame after on-time ones (the host woke the camera's thread
    // late), and the bunch behind it, keep their periods: moving on would
    // leave a hole in the file where no frame was lost; lateness that holds
    // for the next frame that comes on its own moves the grid on. An early
    // frame keeps the next period: a step shorter than the period makes a
    // transcoder give two frames one time.
    // (Exactly half a period late still counts as on time.)
    const int64_t nearest = ((captureUs - anchorUs_) * fps_ + kUsPerSecond / 2 - 1) / kUsPerSecond;
    // Catching up, the frames come closer together than the period.
    const bool bunched = (captureUs - captureBeforeUs_) * fps_ < kUsPerSecond * 3 / 4;
    const bool late = nearest > frames_ + 1;
    frames_ = late && lateBefore_ && !bunched ? nearest : frames_ + 1;
    if (late || !bunched) lateBefore_ = late;
    captureBeforeUs_ = captureUs;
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
