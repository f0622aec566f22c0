// What the correction page tests share: the simulated camera's profile,
// a device-command worker on a thread of its own as the live page runs it,
// a wait for the worker's queued answers that moves the camera's manual
// clock along, so camera calls that take time finish without real waits,
// and what a refusal must leave the user reading.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <functional>

#include "FakeUiPrompts.h"
#include "RefusalNotice.h"
#include "simcam.h"
#include "core/CameraRefusal.h"
#include "core/QDevCommExec.h"

namespace correctiontest {

inline void setProfile(const std::function<void(SIMCAM_DeviceProfile&)>& change)
{
    SIMCAM_DeviceProfile profile;
    SIMCAM_GetDeviceProfile(0, &profile);
    change(profile);
    SIMCAM_SetDeviceProfile(0, &profile);
}

// The camera CALIDRA_SIMCAM "type=1;extreme=1;twogear=1;twosffc=1;deltab=1"
// describes: every correction capability.
inline void setFullProfile()
{
    setProfile([](SIMCAM_DeviceProfile& p) {
        p.deviceType = 1;
        p.supportExtreme = 1;
        p.supportLowTempTwoGear = 1;
        p.supportTwoSFFC = 1;
        p.supportDeltaB = 1;
    });
}

// A state key of the first simulated device; -1 when it has none.
inline double simValue(const char* key)
{
    double v = -1;
    SIMCAM_GetValue(0, key, &v);
    return v;
}

// The device-command worker on its own thread; stopped and deleted with
// this object.
class WorkerThread {
public:
    WorkerThread() : worker_(new QDevCommExec)
    {
        worker_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
        thread_.start();
    }
    ~WorkerThread()
    {
        thread_.quit();
        thread_.wait();
    }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    QDevCommExec* worker() const { return worker_; }

private:
    QThread thread_;
    QDevCommExec* worker_;  // deleted on thread_'s finished
};

// Delivers queued answers, the camera's clock standing, until done() holds.
inline bool waitFor(const std::function<bool()>& done)
{
    return QTest::qWaitFor(done, 30000);
}

// Delivers queued answers and moves the manual clock on in steps of stepMs
// until done() holds; false after maxSteps.
inline bool driveUntil(const std::function<bool()>& done, int stepMs = 50, int maxSteps = 400)
{
    for (int i = 0; i < maxSteps; ++i) {
        QCoreApplication::processEvents();
        if (done()) return true;
        // The worker may still be on its way to the camera: give it the
        // thread before the clock moves.
        QTest::qWait(1);
        SIMCAM_AdvanceTime(stepMs);
    }
    QCoreApplication::processEvents();
    return done();
}

// The one notice a refusal leaves, and no success toast beside it: what
// failed, ",Error Code:" with the code, the reason in words and, for a
// camera that is gone, the line that says so and what to do.
inline void expectToldOnce(const FakeUiPrompts& prompts, const QString& failure, int code)
{
    EXPECT_TRUE(refusalnotice::toldOnce(prompts, failure, code));
}

}  // namespace correctiontest
