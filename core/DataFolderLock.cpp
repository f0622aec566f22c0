#include "DataFolderLock.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

const char* const DataFolderLock::kFileName = ".calidra.lock";

namespace {

// How long a program may take to write its process id into its lock file.
constexpr qint64 kUnnamedLockSeconds = 10;

}  // namespace

DataFolderLock::DataFolderLock(const QString& folder)
    : folder_(folder), path_(folder + QLatin1Char('/') + QLatin1String(kFileName)), lock_(new QLockFile(path_))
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
    QDir().mkpath(folder_);
    if (lock_->tryLock(0)) return true;
    if (lock_->error() != QLockFile::LockFailedError) return false;
    qint64 pid = 0;
    QString host, application;
    if (lock_->getLockInfo(&pid, &host, &application) && pid > 0) {
        heldElsewhere_ = true;
        holder_ = pid;
        return false;
    }
    // A lock file that names no program: one cut short by a crash or a
    // power loss (Qt would keep it for ever), or one being written by a
    // program starting this very moment. Taken over once it is old.
    const QFileInfo file(path_);
    const bool gone = !file.exists();
    if ((gone || (file.lastModified().secsTo(QDateTime::currentDateTime()) > kUnnamedLockSeconds &&
                  lock_->removeStaleLockFile())) &&
        lock_->tryLock(0))
        return true;
    heldElsewhere_ = lock_->error() == QLockFile::LockFailedError;
    return false;
}
