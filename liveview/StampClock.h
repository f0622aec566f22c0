// The presentation times of a recording's frames, from their capture times.
// A frame keeps the nominal period (anchor + n periods) while its capture
// time stays within half a period of it, so a steady camera gives a file of
// one constant rate whatever the jitter of the capture clock; further off the
// clock re-anchors: a late frame (a dropped one, a camera that runs slow) on
// the period nearest its capture time, an early one (a camera that runs fast)
// on its capture time, so the file still lasts the time recorded. Stamps
// strictly increase, at least minStepUs apart. Microseconds on any steady
// clock.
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
    int64_t anchorUs_ = 0;  // where the current run of nominal periods began
    int64_t frames_ = 0;    // frames since the anchor
    int64_t lastUs_ = 0;    // the previous stamp
};
