/*
 * Reports the bytes available at a path for the capture check, asking about the nearest existing
 * ancestor when the path does not exist yet. Tests can swap in a whole-query function or only the
 * mount-table step. Each is held in an atomic pointer that is read once per query.
 */
#include "FreeSpaceProbe.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <sys/statvfs.h>

#include <atomic>

namespace {

std::atomic<FreeSpaceProbe::Source> source{nullptr};
std::atomic<FreeSpaceProbe::MountLookup> mountLookup{nullptr};

}  // namespace

qint64 FreeSpaceProbe::bytesAvailable(const QString& path)
{
    const Source injected = source.load();
    return injected ? injected(path) : queryStorage(path);
}

bool FreeSpaceProbe::tooLittle(const QString& path)
{
    const qint64 available = bytesAvailable(path);
    // For example, 4 GiB available gives true, while a failed query returning -1 gives false.
    return available >= 0 && available < kMinFreeBytes;
}

void FreeSpaceProbe::setSource(Source replacement)
{
    source.store(replacement);
}

void FreeSpaceProbe::setMountLookup(MountLookup replacement)
{
    mountLookup.store(replacement);
}

qint64 FreeSpaceProbe::queryStorage(const QString& path)
{
    if (path.isEmpty()) return -1;
    // The day folder may not exist yet: ask the closest folder that does.
    QString existing = QFileInfo(path).absoluteFilePath();
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).absolutePath();
        // At the root the parent equals the path itself, so a path with no existing ancestor ends
        // here with -1 instead of looping.
        if (parent == existing) return -1;
        existing = parent;
    }
    const MountLookup injected = mountLookup.load();
    const qint64 mounted = injected ? injected(existing) : mountTableAvailable(existing);
    // Only a negative mount-table answer falls through to statvfs; an answer of 0 bytes is a real
    // answer and is returned as is.
    return mounted >= 0 ? mounted : fileSystemAvailable(existing);
}

qint64 FreeSpaceProbe::mountTableAvailable(const QString& folder)
{
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady()) return -1;
    return storage.bytesAvailable();
}

qint64 FreeSpaceProbe::fileSystemAvailable(const QString& folder)
{
    struct statvfs fs;
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0) return -1;
    // Free blocks for unprivileged users times the fragment size, both widened to 64 bits before
    // multiplying; for example, 1000 blocks of 4096 bytes give 4096000.
    return qint64(fs.f_bavail) * qint64(fs.f_frsize);
}
