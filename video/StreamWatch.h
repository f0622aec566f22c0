// What a player's frame callbacks tell of its camera's stream: whole frames
// coming, frames coming but every one of them damaged (and dropped by the
// intake), pictures coming without the temperature data a measuring camera
// sends with them, or no frame at all for a while, although the camera may
// still say it is connected. The times are the caller's milliseconds (the frame
// worker's tick), so tests drive the watch on a clock of their own.
//
// Threads: the frame thread reports frames, any thread asks; lock-free.
#pragma once

#include <QtGlobal>

#include <atomic>

class StreamWatch {
public:
    enum State {
        kFlowing,   // whole frames come (or play is too young to say)
        kNoFrames,  // no frame at all for kSilenceMs
        kDamaged,   // frames come, but none was whole for kSilenceMs
        // Whole pictures come, but none brought its temperature data for
        // kSilenceMs, from a camera that sends it (told at the start, or
        // seen since): the values cannot be measured.
        kNoTemperatures,
    };
    // A stream is judged after this long without what it should bring; the
    // same span the frame-alive rule allows (a frame < 2001 ms old is alive).
    static constexpr qint64 kSilenceMs = 2001;

    // Play started at now: the silence is counted from here, and the damaged
    // count starts again (as it does at every whole frame). expectTemperatures: the camera is one that sends
    // temperature data with its pictures.
    void start(qint64 now, bool expectTemperatures = false);
    // Play stopped: nothing to judge until the next start.
    void stop();
    // A whole picture; withTemperatures: its temperature data came whole
    // with it.
    void frameTaken(qint64 now, bool withTemperatures = true);
    // Whether the camera says it sends temperature data now (a camera
    // switched to pictures only is not told as one that lost them).
    void setExpectTemperatures(bool expect) { expectTemperatures_.store(expect); }
    void frameDamaged(qint64 now);

    State state(qint64 now) const;
    // A whole frame came within kSilenceMs: there is a picture to capture.
    bool hasRecentFrame(qint64 now) const;
    // The camera sends temperature data with its pictures (told at the
    // start, or seen since).
    bool expectsTemperatures() const { return playing_.load() && expectTemperatures_.load(); }
    // Frames dropped as damaged since the last whole frame (or the start):
    // those of the outage on show, not of the earlier ones.
    quint64 damagedFrames() const { return damaged_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> playing_{false};
    std::atomic<qint64> startMs_{0};
    std::atomic<qint64> lastWholeMs_{0};    // 0: none since the start
    std::atomic<qint64> lastDamagedMs_{0};  // 0: none since the start
    std::atomic<qint64> lastThermalMs_{0};  // 0: none since the start
    std::atomic<bool> expectTemperatures_{false};
    std::atomic<quint64> damaged_{0};
};
