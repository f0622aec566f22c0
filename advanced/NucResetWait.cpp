/*
 * Formats and counts down the reset wait.
 */
#include "NucResetWait.h"

QString NucResetWait::format(int seconds)
{
    return QStringLiteral("%1:%2:%3").arg(seconds / 3600).arg((seconds / 60) % 60).arg(seconds % 60);
}

bool NucResetWait::restart(int minutes)
{
    if (minutes < kMinMinutes || minutes > kMaxMinutes) return false;
    remain_ = minutes * 60;
    finished_ = false;
    return true;
}

bool NucResetWait::tick()
{
    if (finished_) return false;
    remain_ -= 1;
    // The wait ends once remain_ reaches 0 or below, clamped to 0, so a resumed wait with 0 left
    // ends on its next tick.
    if (remain_ > 0) return false;
    remain_ = 0;
    finished_ = true;
    return true;
}
