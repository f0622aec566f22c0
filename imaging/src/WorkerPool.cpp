#include "WorkerPool.h"

#include <algorithm>

#include <sched.h>

namespace enhance {

namespace {

// Cores this process may run on: threads beyond them only take turns.
unsigned usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
}

}  // namespace

WorkerPool::WorkerPool(unsigned threads)
{
    for (unsigned i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

WorkerPool& WorkerPool::shared()
{
    static WorkerPool pool(std::clamp(usableCores(), 1u, 8u));
    return pool;
}

size_t WorkerPool::take(const Piece& piece, size_t count)
{
    // Pieces are whole bands of a frame, a few dozen a job: handing them out
    // under the lock costs nothing beside them.
    size_t ran = 0;
    for (;;) {
        size_t i;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (next_ >= count) return ran;
            i = next_++;
        }
        piece(i);
        ++ran;
    }
}

void WorkerPool::run(size_t count, Piece piece, const std::function<void()>& meanwhile)
{
    std::unique_lock<std::mutex> job(job_, std::try_to_lock);
    // A single piece goes to the pool only when the caller has other work.
    if (!job.owns_lock() || workers_.empty() || count == 0 || (count == 1 && !meanwhile)) {
        if (meanwhile) meanwhile();
        for (size_t i = 0; i < count; ++i) piece(i);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        piece_ = &piece;
        count_ = count;
        next_ = 0;
        ++generation_;
    }
    // As many threads as there are pieces for them: the file written beside
    // the window's scaling wakes one, not every thread to find nothing.
    const size_t helpers = std::min(meanwhile ? count : count - 1, workers_.size());
    for (size_t i = 0; i < helpers; ++i) wake_.notify_one();
    if (meanwhile) meanwhile();
    take(piece, count);
    // Every piece is taken; the job ends when the threads that took some
    // have finished them. A thread that wakes after that finds no job.
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return busy_ == 0; });
    piece_ = nullptr;
    count_ = 0;
}

void WorkerPool::work()
{
    unsigned long seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        if (!piece_ || next_ >= count_) continue;
        const Piece& piece = *piece_;
        const size_t count = count_;
        ++busy_;
        lock.unlock();
        take(piece, count);
        lock.lock();
        if (--busy_ == 0) idle_.notify_all();
    }
}

}  // namespace enhance
