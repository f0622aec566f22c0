#pragma once
// What a test of the clean-up after a crash looks at and lays out.
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <sys/wait.h>
#include <unistd.h>

namespace leftovers {

// Every file and folder below `folder`, hidden ones too, relative, each
// folder's entries by name, a folder before what it holds.
inline QStringList filesBelow(const QString& folder, const QString& prefix = QString())
{
    QStringList names;
    for (const QFileInfo& info :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        names << prefix + info.fileName();
        if (info.isDir()) names << filesBelow(info.filePath(), prefix + info.fileName() + "/");
    }
    return names;
}

// A program killed while QSettings saved `file`: it left the save's lock,
// naming a process that is gone.
inline bool killedWhileSaving(const QString& file)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        QLockFile lock(file + ".lock");
        ::_exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace leftovers
