// The reset wait of the blackbody correction dialog and the lock it puts on
// the dialog's controls. After a reset (or a new connection) the camera
// needs time to settle before a correction means anything; the wait counts
// down in seconds and shows the time left as "h:m:s" without padding
// (0:29:59, 0:0:0). The correction controls are offered only when the wait
// is over AND the last thermal balance check found the camera in
// equilibrium; the two balance controls themselves need the wait alone.
// Plain state, no timers: the dialog ticks it once a second.
#pragma once

#include <QString>

class NucResetWait {
public:
    static constexpr int kInitialSeconds = 1800;
    static constexpr int kMinMinutes = 5;
    static constexpr int kMaxMinutes = 300;

    int remainSeconds() const { return remain_; }
    // The time left as the dialog shows it.
    QString text() const { return format(remain_); }
    static QString format(int seconds);

    // A new wait of minutes (5 to 300); false and nothing changed outside.
    bool restart(int minutes);
    // The wait resumes from the time left (a new connection); the controls
    // stay locked until the next tick, even when nothing is left.
    void resume() { finished_ = false; }
    // One second passed; true when this tick ended the wait.
    bool tick();
    // The wait is given up: the controls unlock, the time left stays.
    void skip() { finished_ = true; }
    bool isFinished() const { return finished_; }

    void setGateOpen(bool open) { gateOpen_ = open; }
    bool isGateOpen() const { return gateOpen_; }

    // The thermal balance check and its "Auto" box.
    bool balanceControlsEnabled() const { return finished_; }
    // Everything else the wait locks.
    bool correctionControlsEnabled() const { return finished_ && gateOpen_; }

private:
    int remain_ = kInitialSeconds;
    bool finished_ = false;  // locked from construction until a tick or skip
    bool gateOpen_ = false;  // no equilibrium known yet
};
