// Frames handed from the camera's thread to one consumer. Normally at most
// one waits: a newer frame replaces it, so a slow consumer skips frames
// instead of queueing them. A consumer that must see every frame (a
// recording) raises the depth: then up to that many wait, oldest first, and
// a frame that finds the box full pushes the oldest out, counted. The
// producer posts one wake-up only when the box was empty. Thread-safe.
#pragma once

#include <array>
#include <mutex>

#include "core/LiveFrame.h"

class FrameMailbox {
public:
    static constexpr int kMaxDepth = 16;
    using Batch = std::array<FramePtr, kMaxDepth>;

    // Frames that may wait, 1..kMaxDepth (clamped). Frames already waiting
    // stay; a lower depth takes effect at the next put.
    void setDepth(int depth);
    // Stores frame; true when the box was empty (post a wake-up then).
    bool put(FramePtr frame);
    // The oldest pending frame, or null.
    FramePtr take();
    // Moves every pending frame into out, oldest first: their count. Frames
    // pushed out of a full box since the last takeAll are added to *lost.
    int takeAll(Batch& out, int* lost);
    // Drops the pending frames.
    void clear();

private:
    void dropOldestLocked();

    std::mutex mutex_;
    Batch ring_;
    int first_ = 0;  // index of the oldest pending frame in ring_
    int count_ = 0;
    int depth_ = 1;
    int lost_ = 0;  // pushed out at a depth above 1, since the last takeAll
};
