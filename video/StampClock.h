// The presentation times of a recording's frames, from their capture times.
// Frames keep the nominal period (anchor + n periods) while their capture
// times stay within half a period of it, so a steady camera gives a file of
// one constant rate whatever the jitter of the capture clock. Frames that stay
// late (after a dropped one, from a camera that runs slow) move to the period
// nearest their capture time from the second one that comes on its own, so
// the file still lasts the time recorded; a late frame and the bunch behind
// it (a host that woke the camera's thread late) keep their periods; an early one
// (frames that came in a bunch) takes the next period, so no step is shorter
// than the period, until the grid runs half a second ahead of the capture
// times (a camera that runs fast): then the clock re-anchors on the capture
// time. Stamps strictly increase, at least minStepUs apart. Microseconds on
// any steady clock.
#pragma once

#include <cstdint>

class StampClock {
public:
    // fps: the camera's nominal rate (1 or more); minStepUs: the smallest
    // step the file tells apart (one tick of its time base, rounded up).
    StampClock(int fps, int64_t minStepUs);

    // Forgets the frames before: the next one opens the clock.
    void restart();
    // The stamp of the next frame, captured at captureUs.
    int64_t stamp(int64_t captureUs);

private:
    int64_t nominal(int64_t frames) const;

    int fps_;
    int64_t minStepUs_;
    bool started_ = false;
    int64_t anchorUs_ = 0;         // where the current run of nominal periods began
    int64_t frames_ = 0;           // frames since the anchor
    int64_t lastUs_ = 0;           // the previous stamp
    int64_t captureBeforeUs_ = 0;  // the previous frame's capture time
    bool lateBefore_ = false;      // late frames came, and no on-time one on its own since
};
