// The firmware page's tests: waits for the update worker's final answer.
#pragma once

#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include "settings/UpdateExec.h"

// Made before a request leaves; wait() returns once the worker's final
// answer has reached the page (the page's queued call was posted before
// the watch's own).
class AnswerWatch {
public:
    explicit AnswerWatch(UpdateExec* worker)
    {
        QObject::connect(worker, &UpdateExec::Send_MainProgram_Update_Ret, &loop_, &QEventLoop::quit);
        QObject::connect(worker, &UpdateExec::Send_USB_Update_Ret, &loop_, &QEventLoop::quit);
        QObject::connect(worker, &UpdateExec::Send_Combined_Update_Ret, &loop_, [this](bool ok, int steps) {
            if (!ok || steps != 0) loop_.quit();
        });
    }
    // False when no answer came: a guard against a hang, not a pace.
    bool wait()
    {
        bool answered = true;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop_, [&] {
            answered = false;
            loop_.quit();
        });
        guard.start(60000);
        loop_.exec();
        return answered;
    }

private:
    QEventLoop loop_;
};
