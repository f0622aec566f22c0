#include "FolderCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "UnfinishedFiles.h"

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<FolderCheck::WriteProbe> writeProbe{nullptr};
std::atomic<FolderCheck::CauseProbe> causeProbe{nullptr};

QString absoluteClean(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The path itself or its closest ancestor that exists; empty when none does.
QString nearestExisting(const QString& path)
{
    QString existing = path;
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).absolutePath();
        if (parent == existing) return QString();
        existing = parent;
    }
    return existing;
}

// path at or below folder (both cleaned and absolute).
bool isAtOrBelow(const QString& path, const QString& folder)
{
    if (path == folder) return true;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix);
}

// Makes target with its missing parents; those made go to `made`.
bool makePath(const QString& target, QStringList* made)
{
    QStringList missing;
    for (QString f = target; !QFileInfo::exists(f); f = QFileInfo(f).absolutePath()) {
        missing.prepend(f);
        if (QFileInfo(f).absolutePath() == f) break;
    }
    const bool ok = QDir().mkpath(target);
    if (made)
        for (const QString& f : missing)
            if (QFileInfo(f).isDir()) made->append(f);
    return ok;
}

}  // namespace

FolderCheck::State FolderCheck::prepare(const QString& folder, const QString& root, QStringList* made)
{
    if (folder.isEmpty() || root.isEmpty()) return kMissing;
    const QString target = absoluteClean(folder);
    const QString top = absoluteClean(root);
    const QString existing = nearestExisting(target);
    if (existing.isEmpty() || !isAtOrBelow(existing, top)) {
        // The user's folder is not there: made as the captures always did,
        // or missing when it cannot be.
        return makePath(target, made) && QFileInfo(target).isDir() ? kReady : kMissing;
    }
    if (!QFileInfo(existing).isDir()) return existing == top ? kNotFolder : kMissing;
    if (!canCreateFileIn(existing)) return kNotWritable;
    if (existing != target && !makePath(target, made)) return kMissing;
    return kReady;
}

void FolderCheck::removeEmpty(const QStringList& folders)
{
    // rmdir takes an empty folder only.
    for (auto it = folders.crbegin(); it != folders.crend(); ++it) QDir().rmdir(*it);
}

bool FolderCheck::canCreateFileIn(const QString& folder)
{
    const WriteProbe injected = writeProbe.load();
    return injected ? injected(folder) : createProbeFile(folder);
}

void FolderCheck::setWriteProbe(WriteProbe probe)
{
    writeProbe.store(probe);
}

bool FolderCheck::createProbeFile(const QString& folder)
{
    if (!QFileInfo(folder).isDir()) return false;
    // A hidden name that no capture uses, marked as unfinished so that one a
    // crash left is cleaned; removed when the object goes.
    QTemporaryFile probe(UnfinishedFiles::temporaryTemplate(folder + QStringLiteral("/calidra-write")));
    return probe.open();
}

int FolderCheck::refusalCause(const QString& folder)
{
    const QString existing = nearestExisting(absoluteClean(folder));
    if (existing.isEmpty()) return ENOENT;
    if (!QFileInfo(existing).isDir()) return ENOTDIR;
    const int cause = writeCause(existing);
    return cause != 0 ? cause : EACCES;
}

void FolderCheck::setCauseProbe(CauseProbe probe)
{
    causeProbe.store(probe);
}

int FolderCheck::writeCause(const QString& folder)
{
    if (const CauseProbe injected = causeProbe.load()) return injected(folder);
    // Named as an unfinished file of ours: one that a crash left is removed
    // by the clean-up of the folder.
    const QByteArray name =
        QFile::encodeName(UnfinishedFiles::temporaryName(folder + QStringLiteral("/calidra-probe")));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    static const char zeros[65536] = {};
    int cause = 0;
    size_t left = sizeof zeros;
    while (left > 0 && cause == 0) {
        const ssize_t n = ::write(fd, zeros, left);
        if (n < 0) {
            if (errno != EINTR) cause = errno;
            continue;
        }
        left -= size_t(n);
    }
    if (cause == 0 && ::fsync(fd) != 0) cause = errno;
    if (::close(fd) != 0 && cause == 0) cause = errno;
    ::unlink(name.constData());
    return cause;
}
