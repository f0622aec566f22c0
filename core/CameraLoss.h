// The news that the camera of the session is gone, for the work that waits
// on it. A page that runs a camera procedure behind a wait dialog (a
// calibration's run, a collect, a detection) would otherwise wait for
// answers that never come, or come as refusals one after the other: when the
// live page finds the camera gone it announces the loss here, every wait
// dialog of camera work closes, and every procedure under way ends at once,
// its page ready for the next run. The removal notice then names what
// ended, so the loss is one message. GUI thread only.
#pragma once

#include <QObject>
#include <QStringList>

class CameraLoss : public QObject {
    Q_OBJECT
public:
    static CameraLoss& instance();

    // The camera is gone: lost() goes to every receiver, and the names of
    // the procedures that ended with it (ended(), called from the
    // receivers) come back in the order they ended.
    QStringList announce();
    // From a receiver of lost(): what (translated, "The second
    // calibration") was under way and has ended.
    void ended(const QString& what);

signals:
    void lost();

private:
    CameraLoss() = default;
    QStringList ended_;
    bool announcing_ = false;
};
