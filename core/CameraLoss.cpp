#include "CameraLoss.h"

#include <utility>

CameraLoss& CameraLoss::instance()
{
    static CameraLoss loss;
    return loss;
}

QStringList CameraLoss::announce()
{
    // A receiver that ends the session itself announces nothing twice.
    if (announcing_) return {};
    announcing_ = true;
    ended_.clear();
    emit lost();
    announcing_ = false;
    return std::exchange(ended_, QStringList());
}

void CameraLoss::ended(const QString& what)
{
    if (announcing_ && !what.isEmpty() && !ended_.contains(what)) ended_ << what;
}
