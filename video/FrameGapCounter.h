// Counts the frames a camera made but never delivered, from the times its
// frames arrive and its rate: a camera that falls behind its own queue drops
// the oldest frames, and nothing in a frame says so. Frame i arrives at
// start + i periods plus a delay that is never negative; the smallest delay
// of a run of frames is steady, however late single frames come (a host that
// woke the frame thread late, frames that then come in a bunch). When that
// smallest delay has moved on by whole periods for two runs in a row, that
// many frames never came; when it comes back as early as before, the thread
// was only late for a while, and the count is taken back. A gap of a stall
// or more is no loss (the camera sent nothing), and starts the count's
// reckoning again. The count lags by two runs: frames lost in the last
// second or so of a count are not in it.
//
// Threads: arrived() on the frame thread; start() and missed() anywhere.
#pragma once

#include <QtGlobal>

#include <atomic>

class FrameGapCounter {
public:
    // Frames of one run: the smallest delay is taken over each.
    static constexpr int kRun = 25;
    // Frames this far apart (ms) are a stall, not a loss.
    static constexpr qint64 kStallMs = 1000;

    // Counts from the next frame on, for a camera of fps frames a second
    // (0: counts nothing).
    void start(int fps);
    // A frame (whole or damaged) arrived at ms.
    void arrived(qint64 ms);
    // Frames found missing since the counter was made; the difference of
    // two readings is what went missing between them.
    qint64 missed() const { return missed_.load(std::memory_order_relaxed); }

private:
    // Starts the reckoning afresh at the frame arriving at ms.
    void anchor(qint64 ms);

    std::atomic<int> fps_{0};
    std::atomic<int> generation_{0};
    std::atomic<qint64> missed_{0};
    // Frame thread only.
    int seenGeneration_ = -1;
    int rate_ = 0;
    qint64 lastMs_ = 0;
    qint64 anchorUs_ = 0;       // arrival of the frame the reckoning starts from
    qint64 index_ = 0;          // frames since it, the missing ones included
    qint64 counted_ = 0;        // frames counted missing since it
    int inRun_ = 0;             // frames of the current run so far
    qint64 runMinUs_ = 0;       // smallest delay of the current run
    qint64 previousMinUs_ = 0;  // of the run before; valid when havePrevious_
    bool havePrevious_ = false;
    qint64 baselineUs_ = 0;  // the smallest delay the camera keeps; valid when haveBaseline_
    bool haveBaseline_ = false;
};
