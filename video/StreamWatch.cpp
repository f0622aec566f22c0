#include "StreamWatch.h"

#include <algorithm>

void StreamWatch::start(qint64 now, bool expectTemperatures)
{
    lastWholeMs_.store(0);
    lastThermalMs_.store(0);
    expectTemperatures_.store(expectTemperatures);
    lastDamagedMs_.store(0);
    damaged_.store(0);
    startMs_.store(now);
    playing_.store(true);
}

void StreamWatch::stop()
{
    playing_.store(false);
}

void StreamWatch::frameTaken(qint64 now, bool withTemperatures)
{
    if (withTemperatures) {
        lastThermalMs_.store(now);
        // A camera that sent them once is one that sends them.
        expectTemperatures_.store(true);
    }
    lastWholeMs_.store(now);
    // A whole frame ends an outage: the next one counts its own.
    damaged_.store(0, std::memory_order_relaxed);
}

void StreamWatch::frameDamaged(qint64 now)
{
    lastDamagedMs_.store(now);
    damaged_.fetch_add(1, std::memory_order_relaxed);
}

StreamWatch::State StreamWatch::state(qint64 now) const
{
    if (!playing_.load()) return kFlowing;
    // Until the first frame, the silence counts from the start of play.
    const qint64 start = startMs_.load();
    const qint64 whole = std::max(start, lastWholeMs_.load());
    const qint64 any = std::max(whole, lastDamagedMs_.load());
    if (now - any >= kSilenceMs) return kNoFrames;
    if (now - whole >= kSilenceMs) return kDamaged;
    if (expectTemperatures_.load() && now - std::max(start, lastThermalMs_.load()) >= kSilenceMs)
        return kNoTemperatures;
    return kFlowing;
}

bool StreamWatch::hasRecentFrame(qint64 now) const
{
    const qint64 whole = lastWholeMs_.load();
    return playing_.load() && whole != 0 && now - whole < kSilenceMs;
}
