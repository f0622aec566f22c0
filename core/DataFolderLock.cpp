#include "DataFolderLock.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>

#include <signal.h>

#include "DataFolderUsers.h"
#include "FolderCheck.h"

const char* const DataFolderLock::kFileName = ".calidra.lock";

namespace {

// How long a program may take to write its process id into its lock file.
constexpr qint64 kUnnamedLockSeconds = 10;

// Whether the program that wrote a lock file (its process id, host and
// executable's name, as QLockFile keeps them) still runs. One of another
// host cannot be asked, and is taken for running. A process id that now
// belongs to another executable is a program gone.
bool lockWriterRuns(qint64 pid, const QString& host, const QString& application)
{
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) return true;
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM) return false;
    QString running = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    if (running.isEmpty()) return true;  // not ours to read: its id is all we know
    running.remove(QStringLiteral(" (deleted)"));
    return QFileInfo(running).fileName() == QFileInfo(application).fileName();
}

}  // namespace

DataFolderLock::DataFolderLock(const QString& folder)
    : folder_(folder),
      path_(folder + QLatin1Char('/') + QLatin1String(kFileName)),
      lock_(new QLockFile(path_)),
      users_(new DataFolderUsers(folder))
{
    // Held for the whole run: its age says nothing about its holder.
    lock_->setStaleLockTime(0);
}

DataFolderLock::~DataFolderLock() = default;

QString DataFolderLock::usersFolder() const
{
    return users_->path();
}

bool DataFolderLock::held() const
{
    return lock_->isLocked();
}

bool DataFolderLock::take()
{
    if (held()) return true;
    heldElsewhere_ = false;
    holder_ = 0;
    refusal_ = 0;
    QDir().mkpath(folder_);
    // Registered before it looks: of two programs starting at once, one at
    // least sees the other.
    users_->enter();
    known_ = others();
    if (!known_.isEmpty()) {
        heldElsewhere_ = true;
        holder_ = known_.first();
        return false;
    }
    return takeLock();
}

QList<qint64> DataFolderLock::look()
{
    users_->enter();
    const QList<qint64> now = others();
    QList<qint64> came;
    for (qint64 pid : now)
        if (!known_.contains(pid)) came << pid;
    known_ = now;
    refusal_ = 0;
    heldElsewhere_ = !held() && !now.isEmpty();
    holder_ = heldElsewhere_ ? now.first() : 0;
    // Alone at last: the lock is this program's.
    if (!held() && now.isEmpty()) takeLock();
    return came;
}

QList<qint64> DataFolderLock::others()
{
    QList<qint64> found = users_->others();
    if (held()) return found;
    // A program that keeps no record (an earlier version) is known by its
    // lock alone.
    qint64 pid = 0;
    QString host, application;
    if (lock_->getLockInfo(&pid, &host, &application) && pid > 0 && !found.contains(pid) &&
        lockWriterRuns(pid, host, application))
        found.prepend(pid);
    return found;
}

bool DataFolderLock::takeLock()
{
    if (lock_->tryLock(0)) return true;
    if (lock_->error() != QLockFile::LockFailedError) {
        refusal_ = cause();
        return false;
    }
    qint64 pid = 0;
    QString host, application;
    if (lock_->getLockInfo(&pid, &host, &application) && pid > 0) {
        if (lockWriterRuns(pid, host, application)) {
            heldElsewhere_ = true;
            holder_ = pid;
            return false;
        }
        // Its program is gone, yet its file stayed: one that could not be
        // removed, or a new one that could not be written.
        if (lock_->removeStaleLockFile() && lock_->tryLock(0)) return true;
        refusal_ = cause();
        return false;
    }
    // A lock file that names no program: one cut short by a crash or a
    // power loss (Qt would keep it for ever), or one being written by a
    // program starting this very moment. Taken over once it is old.
    const QFileInfo file(path_);
    if (file.exists() && file.lastModified().secsTo(QDateTime::currentDateTime()) <= kUnnamedLockSeconds) {
        heldElsewhere_ = true;
        return false;
    }
    if (!file.exists() || lock_->removeStaleLockFile()) {
        if (lock_->tryLock(0)) return true;
        if (lock_->error() == QLockFile::LockFailedError) {
            heldElsewhere_ = true;
            return false;
        }
    }
    refusal_ = cause();
    return false;
}

// What refuses new files in the folder: what refused this program's record,
// else what a file of our own meets there.
int DataFolderLock::cause() const
{
    if (users_->error() != 0) return users_->error();
    const int found = FolderCheck::writeCause(folder_);
    return found != 0 ? found : EACCES;
}
