/*
 * Keeps pending frames in a fixed ring of kMaxDepth slots under one mutex. put appends after the
 * newest and evicts from first_ while the box is full; take and takeAll remove from first_. Frames
 * evicted at a depth above 1 are counted in lost_ until takeAll hands the count out.
 */
#include "FrameMailbox.h"

#include <algorithm>
#include <utility>

void FrameMailbox::setDepth(int depth)
{
    std::lock_guard<std::mutex> lock(mutex_);
    depth_ = std::clamp(depth, 1, kMaxDepth);
}

void FrameMailbox::dropOldestLocked()
{
    ring_[size_t(first_)].reset();
    first_ = (first_ + 1) % kMaxDepth;
    --count_;
}

bool FrameMailbox::put(FramePtr frame)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const bool wasEmpty = count_ == 0;
    // A loop, not a single drop: after setDepth lowered the depth, several older frames may have
    // to go first. With 5 pending at depth 2, four are dropped before the new one fits.
    while (count_ >= depth_) {
        // Replacing the one pending frame is what a depth of 1 is for; a
        // deeper box was asked to keep every frame.
        if (depth_ > 1) ++lost_;
        dropOldestLocked();
    }
    ring_[size_t((first_ + count_) % kMaxDepth)] = std::move(frame);
    ++count_;
    return wasEmpty;
}

FramePtr FrameMailbox::take()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (count_ == 0) return nullptr;
    FramePtr frame = std::move(ring_[size_t(first_)]);
    dropOldestLocked();
    return frame;
}

int FrameMailbox::takeAll(Batch& out, int* lost)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const int n = count_;
    for (int i = 0; i < n; ++i) out[size_t(i)] = std::move(ring_[size_t((first_ + i) % kMaxDepth)]);
    // first_ can restart at 0 because no frame is pending after the moves.
    first_ = 0;
    count_ = 0;
    *lost += std::exchange(lost_, 0);
    return n;
}

void FrameMailbox::clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    while (count_ > 0) dropOldestLocked();
    first_ = 0;
    lost_ = 0;
}
