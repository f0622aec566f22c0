// Test threads and how long a test waits for them.
//
// A test waits for a worker's answer as long as a loaded machine may take:
// the wait costs nothing when the answer comes. When it does not come the
// test stops, and the thread it started must stop with it: a QThread
// destroyed while it runs aborts the whole test program.
#pragma once

#include <QThread>

namespace testthreads {

// How long a test waits for an answer from another thread.
constexpr int kAnswerMs = 60000;

// A QThread quit and waited for when it goes, however the test ends.
class StoppingThread : public QThread {
public:
    using QThread::QThread;
    ~StoppingThread() override
    {
        quit();
        wait();
    }
};

}  // namespace testthreads
