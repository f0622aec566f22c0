#include "DataFolderLock.h"

#include <QLockFile>

const char* const DataFolderLock::kFileName = ".calidra.lock";

DataFolderLock::DataFolderLock(const QString& folder)
    : folder_(folder), lock_(new QLockFile(folder + QLatin1Char('/') + QLatin1String(kFileName)))
{
    // Held for the whole run: its age says nothing about its holder.
    lock_->setStaleLockTime(0);
}

DataFolderLock::~DataFolderLock() = default;

bool DataFolderLock::take()
{
    if (lock_->isLocked()) return true;
    heldElsewhere_ = false;
    holder_ = 0;
    if (lock_->tryLock(0)) return true;
    if (lock_->error() != QLockFile::LockFailedError) return false;
    heldElsewhere_ = true;
    qint64 pid = 0;
    QString host, application;
    if (lock_->getLockInfo(&pid, &host, &application)) holder_ = pid;
    return false;
}
