#include "FolderCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <atomic>

namespace {

std::atomic<FolderCheck::WriteProbe> writeProbe{nullptr};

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

}  // namespace

FolderCheck::State FolderCheck::prepare(const QString& folder, const QString& root)
{
    if (folder.isEmpty() || root.isEmpty()) return kMissing;
    const QString target = absoluteClean(folder);
    const QString top = absoluteClean(root);
    const QString existing = nearestExisting(target);
    if (existing.isEmpty() || !isAtOrBelow(existing, top)) {
        // The user's folder is not there: made as the captures always did,
        // or missing when it cannot be.
        return QDir().mkpath(target) && QFileInfo(target).isDir() ? kReady : kMissing;
    }
    if (!QFileInfo(existing).isDir()) return existing == top ? kNotFolder : kMissing;
    if (!canCreateFileIn(existing)) return kNotWritable;
    if (existing != target && !QDir().mkpath(target)) return kMissing;
    return kReady;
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
    // A hidden name that no capture uses; removed when the object goes.
    QTemporaryFile probe(folder + QStringLiteral("/.calidra-write-XXXXXX"));
    return probe.open();
}
