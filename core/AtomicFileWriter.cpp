#include "AtomicFileWriter.h"

#include "UnfinishedFiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<AtomicFileWriter::StepProbe> stepProbe{nullptr};

bool stepAllowed(AtomicFileWriter::Step step, const QString& temporaryPath)
{
    const AtomicFileWriter::StepProbe probe = stepProbe.load();
    return !probe || probe(step, temporaryPath);
}

QByteArray local(const QString& path)
{
    return QFile::encodeName(path);
}

// The spare of a scratch file beside `target`: ".name.spare".
QString spareName(const QString& target)
{
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".spare");
}

// The error number a producer or a read-back left, where it can only come
// from a failed write; another one is from some unrelated call the producer
// made (a printer looking for a font), and says nothing of the file.
int writeError(int error)
{
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
        case EIO:
        case EROFS:
            return error;
        default:
            return 0;
    }
}

// Tries names from `name` until `make` takes one that was free; empty when
// none.
template <typename Name, typename Make>
QString takeHiddenName(const QString& target, Name hiddenName, Make make)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = hiddenName(target);
        if (make(name)) return name;
        if (errno != EEXIST) break;
    }
    return QString();
}

// The rename is made durable by syncing the folder that holds the name.
void syncFolder(const QString& file)
{
    const int fd = ::open(local(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file behind fd from its start, whole or its first `limit` bytes when
// limit >= 0; false when a read fails.
bool readBack(int fd, QByteArray* out, qint64 limit = -1)
{
    out->clear();
    char chunk[65536];
    for (off_t at = 0;;) {
        const size_t want = limit < 0 ? sizeof chunk : size_t(std::min<qint64>(qint64(sizeof chunk), limit - at));
        if (want == 0) return true;
        const ssize_t n = ::pread(fd, chunk, want, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out->append(chunk, int(n));
        at += n;
    }
}

}  // namespace

void AtomicFileWriter::setStepProbe(StepProbe probe)
{
    stepProbe.store(probe);
}

AtomicFileWriter::AtomicFileWriter(const QString& path)
{
    const QFileInfo given(path);
    target_ = QFileInfo(given.isSymLink() ? given.symLinkTarget() : given.absoluteFilePath()).absoluteFilePath();
}

AtomicFileWriter::~AtomicFileWriter()
{
    discard();
    if (!kept_.isEmpty()) ::unlink(local(kept_).constData());
}

void AtomicFileWriter::discard()
{
    // A spare stays for the next write, emptied: what it held is of no use,
    // and its room is given back to a disk that may be full.
    if (spare_ && fd_ >= 0) {
        if (::ftruncate(fd_, 0) != 0) {
            // Kept as it is: it is never read, only written over.
        }
    } else if (!temporary_.isEmpty()) {
        ::unlink(local(temporary_).constData());
    }
    temporary_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    written_ = false;
    spare_ = false;
}

int AtomicFileWriter::create()
{
    error_ = 0;
    if (!temporary_.isEmpty() || committed_) return kNotCreated;
    // Made with the usual mode of a new file, the umask applied by the system.
    // What an earlier run left unfinished here goes first: one listing.
    if (durable_) UnfinishedFiles::cleanFolder(QFileInfo(target_).absolutePath());
    if (durable_ || !takeSpare())
        temporary_ = takeHiddenName(target_, &UnfinishedFiles::temporaryName, [this](const QString& name) {
            fd_ = ::open(local(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            // Held while it is written: the clean-up of another writer in
            // this folder leaves it alone.
            if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
                // Without a lock it is still young enough to be left alone.
            }
            return fd_ >= 0;
        });
    if (temporary_.isEmpty()) {
        failed(errno);
        return kNotCreated;
    }
    struct stat old {};
    if (::stat(local(target_).constData(), &old) == 0 && ::fchmod(fd_, old.st_mode & 07777) != 0) {
        failed(errno);
        discard();
        return kNotWritten;
    }
    return 0;
}

bool AtomicFileWriter::takeSpare()
{
    const QString name = spareName(target_);
    const QByteArray path = local(name);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return false;
    // Held from here to the commit. A spare that another writer exchanged
    // while this one waited for it is now the file itself, and one with a
    // second name (a kept file a revert put back) may be too: neither is
    // written over.
    struct stat held {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 || ::lstat(path.constData(), &named) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino || !S_ISREG(held.st_mode) || held.st_nlink != 1) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    temporary_ = name;
    spare_ = true;
    return true;
}

int AtomicFileWriter::finish(const Check& check, qint64 size, int headBytes)
{
    // What the disk gives back is what is kept.
    QByteArray back;
    errno = 0;
    struct stat written {};
    bool whole = stepAllowed(kWritten, temporary_);
    if (durable_)
        whole = whole && ::fsync(fd_) == 0 && readBack(fd_, &back);
    else
        whole = whole && ::fstat(fd_, &written) == 0 && written.st_size == size && readBack(fd_, &back, headBytes);
    whole = whole && check(back);
    // A file that came back short or other than meant has no error number.
    if (!whole) failed(writeError(errno));
    // The spare stays held until the commit has exchanged it.
    if (spare_) {
        if (!whole) {
            discard();
            return kNotWritten;
        }
        written_ = true;
        return 0;
    }
    const bool closed = ::close(fd_) == 0;
    if (whole && !closed) failed(errno);
    fd_ = -1;
    if (!whole || !closed) {
        discard();
        return kNotWritten;
    }
    written_ = true;
    return 0;
}

int AtomicFileWriter::write(const QByteArray& bytes)
{
    if (const int made = create()) return made;
    const char* at = bytes.constData();
    for (qint64 left = bytes.size(); left > 0;) {
        const ssize_t n = ::write(fd_, at, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed(n < 0 ? errno : ENOSPC);
            discard();
            return kNotWritten;
        }
        at += n;
        left -= n;
    }
    return finish([&bytes](const QByteArray& back) { return back == bytes; });
}

int AtomicFileWriter::produce(const Producer& produce, const Check& check)
{
    return make(produce, check, -1, -1);
}

int AtomicFileWriter::produceScratch(const Producer& produce, qint64 size, int headBytes, const Check& checkHead)
{
    durable_ = false;
    return make(produce, checkHead, size, std::max(headBytes, 0));
}

int AtomicFileWriter::make(const Producer& produce, const Check& check, qint64 size, int headBytes)
{
    if (const int made = create()) return made;
    errno = 0;
    if (!produce(temporary_)) {
        failed(writeError(errno));
        discard();
        return kNotWritten;
    }
    return finish(check, size, headBytes);
}

int AtomicFileWriter::commit(const std::function<bool()>& beforeRename, bool revertible)
{
    if (!written_ || committed_) return kNotWritten;
    if ((beforeRename && !beforeRename()) || !stepAllowed(kRename, temporary_)) {
        failed(0);
        discard();
        return kNotWritten;
    }
    const QByteArray target = local(target_);
    struct stat old {};
    replaced_ = ::lstat(target.constData(), &old) == 0;
    // A second name for the old file, so that it is never missing; where the
    // file system has no links it cannot be kept.
    if (revertible && replaced_)
        kept_ = takeHiddenName(target_, &UnfinishedFiles::keptName, [&target](const QString& name) {
            return ::link(target.constData(), local(name).constData()) == 0;
        });
    if (!moveIntoPlace(local(temporary_), target)) {
        failed(errno);
        discard();
        if (!kept_.isEmpty()) ::unlink(local(kept_).constData());
        kept_.clear();
        return kNotWritten;
    }
    // A spare was exchanged (it holds the content replaced) or renamed.
    temporary_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    spare_ = false;
    written_ = false;
    committed_ = true;
    if (durable_) syncFolder(target_);
    return 0;
}

bool AtomicFileWriter::moveIntoPlace(const QByteArray& from, const QByteArray& to) const
{
    if (!spare_) return std::rename(from.constData(), to.constData()) == 0;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) return true;
    // No file to exchange with yet, or a file system that cannot exchange:
    // the spare takes the name, and the next write makes a new one.
    if (errno != ENOENT && errno != EINVAL && errno != ENOSYS) return false;
    return std::rename(from.constData(), to.constData()) == 0;
}

bool AtomicFileWriter::revert()
{
    if (!committed_) return true;
    const QByteArray target = local(target_);
    bool undone = false;
    if (!kept_.isEmpty())
        undone = std::rename(local(kept_).constData(), target.constData()) == 0;
    else if (!replaced_)
        undone = ::unlink(target.constData()) == 0;
    if (!undone) return false;
    kept_.clear();
    committed_ = false;
    syncFolder(target_);
    return true;
}

int AtomicFileWriter::commitTogether(const QVector<AtomicFileWriter*>& files, int* error, int* failedFile)
{
    if (error) *error = 0;
    if (failedFile) *failedFile = -1;
    if (files.isEmpty()) return 0;
    for (const AtomicFileWriter* file : files)
        if (!file->written_ || file->committed_ || file->spare_) return kNotWritten;
    AtomicFileWriter* failing = files.last();
    const auto fail = [&](AtomicFileWriter* file, int number) {
        failing = file;
        file->failed(number);
    };
    // Every old file gets a second name first; where the file system has no
    // links it is moved aside at its turn instead.
    QVector<UnfinishedFiles::Replaced> replaced;
    QVector<bool> moveAside(files.size(), false);
    bool going = true;
    for (int i = 0; i < files.size() && going; ++i) {
        AtomicFileWriter* file = files[i];
        const QByteArray target = local(file->target_);
        struct stat old {};
        file->replaced_ = ::lstat(target.constData(), &old) == 0;
        if (file->replaced_ && !S_ISREG(old.st_mode)) {
            // A folder or another kind of file stands at the name: a file
            // does not take its place.
            errno = S_ISDIR(old.st_mode) ? EISDIR : EEXIST;
            failing = file;
            going = false;
        } else if (file->replaced_) {
            going = stepAllowed(kTogether, file->target_);
            if (!going) failing = file;
            if (going)
                file->kept_ = takeHiddenName(file->target_, &UnfinishedFiles::keptName, [&target](const QString& name) {
                    return ::link(target.constData(), local(name).constData()) == 0;
                });
            if (going && file->kept_.isEmpty()) {
                moveAside[i] = true;
                file->kept_ = UnfinishedFiles::keptName(file->target_);
            }
        }
        replaced.append({file->target_, file->kept_});
    }
    const QString journal = UnfinishedFiles::journalName(files.last()->target_);
    errno = 0;
    going = going && stepAllowed(kTogether, journal) && UnfinishedFiles::writeJournal(journal, replaced);
    if (!going) {
        fail(failing, errno);
        for (int i = 0; i < files.size(); ++i)
            if (!files[i]->kept_.isEmpty() && !moveAside[i]) ::unlink(local(files[i]->kept_).constData());
    }
    for (int i = 0; i < files.size() && going; ++i) {
        AtomicFileWriter* file = files[i];
        const QByteArray target = local(file->target_);
        if (moveAside[i] && (!stepAllowed(kTogether, file->target_) ||
                             std::rename(target.constData(), local(file->kept_).constData()) != 0)) {
            fail(file, errno);
            going = false;
        } else if (!stepAllowed(kTogether, file->temporary_) || !stepAllowed(kRename, file->temporary_) ||
                   std::rename(local(file->temporary_).constData(), target.constData()) != 0) {
            fail(file, errno);
            going = false;
        } else {
            file->temporary_.clear();
            file->written_ = false;
            file->committed_ = true;
        }
    }
    if (going) {
        for (AtomicFileWriter* file : files) syncFolder(file->target_);
        // The replacement is done when its journal is gone.
        going = stepAllowed(kTogether, journal) && ::unlink(local(journal).constData()) == 0;
        if (!going) fail(files.last(), errno);
    }
    if (!going) {
        // Each file back as it was; a journal that could not undo everything
        // stays for the clean-up of the next run.
        if (QFileInfo::exists(journal)) UnfinishedFiles::rollBack(journal);
        for (AtomicFileWriter* file : files) {
            file->discard();
            file->kept_.clear();
            file->committed_ = false;
        }
        if (error) *error = failing->error();
        if (failedFile) *failedFile = int(files.indexOf(failing));
        return kNotWritten;
    }
    syncFolder(journal);
    for (AtomicFileWriter* file : files) {
        if (!file->kept_.isEmpty() && stepAllowed(kTogether, file->kept_)) ::unlink(local(file->kept_).constData());
        file->kept_.clear();
    }
    return 0;
}

int AtomicFileWriter::replace(const QString& path, const QByteArray& bytes, const std::function<bool()>& beforeRename,
                              int* error)
{
    AtomicFileWriter file(path);
    int written = file.write(bytes);
    if (written == 0) written = file.commit(beforeRename);
    if (error) *error = file.error();
    return written;
}
