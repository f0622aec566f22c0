/*
 * Writes the bytes to a hidden temporary file in the target's own folder, reads them back, syncs
 * them, then renames the file over the target; keeping the temporary file in that folder keeps the
 * rename within one filesystem.
 */
#include "AtomicFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The rename is made durable by syncing the folder that holds the name.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

int AtomicFileWriter::replace(const QString& path, const QByteArray& bytes, const std::function<bool()>& beforeRename)
{
    const QFileInfo given(path);
    // A symbolic link is resolved, so the link stays and the file it points to is replaced.
    const QFileInfo target(given.isSymLink() ? given.symLinkTarget() : given.absoluteFilePath());
    const QString folder = target.absolutePath();

    QTemporaryFile temp(folder + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!temp.open()) return kNotCreated;
    // The fsync comes before the rename, so the name never points at data not yet on the disk.
    if (temp.write(bytes) != bytes.size() || !temp.flush() || ::fsync(temp.handle()) != 0) return kNotWritten;
    // What the disk gives back is what is kept.
    if (!temp.seek(0) || temp.readAll() != bytes) return kNotWritten;
    if (target.exists() && !temp.setPermissions(QFile::permissions(target.absoluteFilePath()))) return kNotWritten;
    if (beforeRename && !beforeRename()) return kNotWritten;
    if (std::rename(QFile::encodeName(temp.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return kNotWritten;
    // The renamed file must stay; on every earlier return QTemporaryFile deletes the temporary
    // file itself.
    temp.setAutoRemove(false);
    syncFolder(folder);
    return 0;
}
