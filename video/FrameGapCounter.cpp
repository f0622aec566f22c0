#include "FrameGapCounter.h"

#include <algorithm>

void FrameGapCounter::start(int fps)
{
    fps_.store(std::max(fps, 0), std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
}

void FrameGapCounter::anchor(qint64 ms)
{
    anchorUs_ = ms * 1000;
    index_ = 0;
    counted_ = 0;
    inRun_ = 0;
    havePrevious_ = false;
    haveBaseline_ = false;
}

void FrameGapCounter::arrived(qint64 ms)
{
    const int generation = generation_.load(std::memory_order_acquire);
    if (generation != seenGeneration_) {
        seenGeneration_ = generation;
        rate_ = fps_.load(std::memory_order_relaxed);
        lastMs_ = ms;
        anchor(ms);
        return;
    }
    if (rate_ <= 0) return;
    const qint64 gap = ms - lastMs_;
    lastMs_ = ms;
    if (gap >= kStallMs) {
        anchor(ms);
        return;
    }
    ++index_;
    // How late this frame is against the grid of the camera's periods.
    const qint64 delayUs = ms * 1000 - (anchorUs_ + index_ * 1000000 / rate_);
    runMinUs_ = inRun_ == 0 ? delayUs : std::min(runMinUs_, delayUs);
    if (++inRun_ < kRun) return;
    inRun_ = 0;
    if (!haveBaseline_) {
        baselineUs_ = runMinUs_;
        haveBaseline_ = true;
    } else if (havePrevious_) {
        // Two runs that both came whole periods later than the camera
        // keeps: frames were made and dropped before they reached us.
        const qint64 periodUs = 1000000 / rate_;
        const qint64 shiftUs = std::min(previousMinUs_, runMinUs_) - baselineUs_;
        // Three quarters of a period either way: a thread late by about
        // half a period for a while neither counts nor takes back.
        const qint64 marginUs = periodUs * 3 / 4;
        qint64 frames = 0;
        if (shiftUs >= marginUs) {
            frames = (shiftUs + periodUs / 2) / periodUs;
        } else if (shiftUs <= -marginUs && counted_ > 0) {
            // Back as early as before: no frame comes before its tick, so
            // what was counted was a thread late for a while, not a loss.
            frames = -std::min(counted_, (periodUs / 2 - shiftUs) / periodUs);
        }
        if (frames != 0) {
            missed_.fetch_add(frames, std::memory_order_relaxed);
            counted_ += frames;
            // The grid moves with them: the frames after them are on time.
            index_ += frames;
            runMinUs_ -= frames * 1000000 / rate_;
        }
    }
    // A camera a little faster than it says comes earlier and earlier.
    baselineUs_ = std::min(baselineUs_, runMinUs_);
    previousMinUs_ = runMinUs_;
    havePrevious_ = true;
}
