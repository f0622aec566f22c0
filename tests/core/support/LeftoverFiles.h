#pragma once
// What a test of the clean-up after a crash looks at and lays out.
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <sys/wait.h>
#include <unistd.h>

#include "core/AtomicFileWriter.h"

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

// The exit status of a child that died at the step it was to die at.
constexpr int kKilledAtStep = 42;

// Runs `work` (returning true when it did its part) in a child process that
// dies at the n-th step of a replacement of several files, before the step
// is taken. Returns kKilledAtStep when it died there; otherwise 0 when work
// returned true and 1 when it returned false.
template <typename Work>
int runKilledAtStep(int n, Work work)
{
    static int crashAt = 0, steps = 0;
    const pid_t pid = ::fork();
    if (pid == 0) {
        crashAt = n;
        steps = 0;
        AtomicFileWriter::setStepProbe([](AtomicFileWriter::Step step, const QString&) {
            if (step == AtomicFileWriter::kTogether && ++steps == crashAt) ::_exit(kKilledAtStep);
            return true;
        });
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace leftovers
