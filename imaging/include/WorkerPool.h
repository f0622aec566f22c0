// Threads kept for the life of the pool that share one job's pieces with the
// thread that asks for it: a frame cut into bands of rows, each band a piece.
// The pieces of a job run on any of the threads in any order, so each must
// write only its own part of the result; what a job gives never depends on
// how many threads there are.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace enhance {

class WorkerPool {
public:
    // piece(i) of a job, referring to the caller's callable without copying
    // it (so without allocating): valid while the call of run lasts.
    class Piece {
    public:
        template <class F>
        Piece(const F& f)  // NOLINT: made from any callable on purpose
            : object_(&f), call_([](const void* object, size_t i) { (*static_cast<const F*>(object))(i); })
        {
        }
        void operator()(size_t i) const { call_(object_, i); }

    private:
        const void* object_;
        void (*call_)(const void*, size_t);
    };

    // threads counts the caller's own: 1 starts no thread, and every job
    // runs on its caller alone.
    explicit WorkerPool(unsigned threads);
    // Waits for the pool's threads to finish (no job is running then).
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned threads() const { return unsigned(workers_.size()) + 1; }

    // Whether a job over rows x width pixels is worth waking the pool's
    // threads for: below minPixels (measured for the kind of work on the
    // benches) the caller alone finishes first, and the wake-ups and their
    // context switches are CPU spent for nothing.
    bool shares(size_t rows, size_t width, size_t minPixels) const
    {
        return !workers_.empty() && rows * width >= minPixels;
    }

    // Calls piece(i) once for every i in 0 ... count - 1, on the caller's
    // thread and the pool's, and returns when every call has returned. With
    // meanwhile, the caller runs it first, on its own thread, while the pool
    // starts on the pieces, and then takes pieces too: work that must stay
    // on the caller's thread (the GUI's) goes beside the job. One job at a
    // time: a caller that finds the pool busy with another's job runs its
    // own pieces alone, in order, after meanwhile.
    void run(size_t count, Piece piece, const std::function<void()>& meanwhile = nullptr);

    // The process's pool, started on first use: a thread per core the
    // process may run on, at most eight in all (a process held to one core
    // starts none).
    static WorkerPool& shared();

private:
    void work();
    // Takes pieces of the running job until none is left: how many it ran.
    size_t take(const Piece& piece, size_t count);

    std::mutex job_;  // held by the caller for the whole of its job
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    // The running job, or null; read and set under mutex_.
    const Piece* piece_ = nullptr;
    size_t count_ = 0;
    size_t next_ = 0;      // the first piece nobody has taken
    unsigned busy_ = 0;    // pool threads inside the job
    unsigned long generation_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace enhance
