/*
 * Moves a NUC backup in through a temporary file. begin() creates it beside the target, then
 * commit() or discard() ends it. refusalCause() probes a failed write. The destructor discards
 * what is still pending.
 */
#include "NucBackupFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/UnfinishedFiles.h"

namespace {

// The mode of a file the camera layer would have made itself, less what
// others could change.
constexpr mode_t kFileMode = 0644;

}  // namespace

NucBackupFile::~NucBackupFile()
{
    discard();
}

bool NucBackupFile::begin(const QString& finalPath)
{
    discard();
    error_ = 0;
    const QFileInfo target(finalPath);
    // Named as the program's unfinished files are: one that a crash left is
    // removed by the clean-up of the folder.
    QByteArray name = QFile::encodeName(UnfinishedFiles::temporaryTemplate(target.absoluteFilePath()));
    // mkstemp fills in the template and creates the file exclusively, so an existing file is never
    // reused.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error_ = errno;
        return false;
    }
    ::fchmod(fd, kFileMode);
    ::close(fd);
    temporary_ = QFile::decodeName(name);
    final_ = finalPath;
    return true;
}

bool NucBackupFile::commit()
{
    if (!isPending()) return false;
    error_ = UnfinishedFiles::moveInWhole(temporary_, final_);
    if (error_ != 0) {
        discard();
        return false;
    }
    // Cleared so that a later discard() or the destructor cannot unlink the committed file.
    temporary_.clear();
    return true;
}

int NucBackupFile::refusalCause()
{
    if (!isPending()) return 0;
    const int fd = ::open(QFile::encodeName(temporary_).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    // The probe writes what the file lacks toward kWholeSize, at least 4096 bytes. A 600000-byte
    // file gets 55456; a file already that large gets 4096.
    long long missing = ::fstat(fd, &st) == 0 ? kWholeSize - st.st_size : kWholeSize;
    if (missing < 4096) missing = 4096;
    static const char zeros[16384] = {};
    int cause = 0;
    while (missing > 0 && cause == 0) {
        const ssize_t n = ::write(fd, zeros, size_t(std::min<long long>(missing, sizeof zeros)));
        if (n < 0) {
            // EINTR retries the write; any other error stops the loop.
            if (errno != EINTR) cause = errno;
            continue;
        }
        missing -= n;
    }
    // fsync and close are checked too, because a deferred write can report its error there.
    if (cause == 0 && ::fsync(fd) != 0) cause = errno;
    if (::close(fd) != 0 && cause == 0) cause = errno;
    return cause;
}

void NucBackupFile::discard()
{
    if (!isPending()) return;
    ::unlink(QFile::encodeName(temporary_).constData());
    temporary_.clear();
}
