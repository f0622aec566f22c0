#include "DataFolderUsers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const DataFolderUsers::kFolderName = ".calidra-users";

namespace {

// The name a record is written under before it is renamed to its process id.
QString freshName(qint64 pid)
{
    return QStringLiteral(".%1.new").arg(pid);
}

// Whether the record at `path` belongs to a running program: its lock is
// held. One found unlocked is removed, unless another file took its name
// meanwhile (a new program of the same process id).
bool recordHeld(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!held) {
        struct stat opened, named;
        if (::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_ino == named.st_ino &&
            opened.st_dev == named.st_dev)
            ::unlink(path.constData());
    }
    ::close(fd);
    return held;
}

bool processRuns(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

}  // namespace

DataFolderUsers::DataFolderUsers(const QString& folder) : path_(folder + QLatin1Char('/') + QLatin1String(kFolderName))
{
}

DataFolderUsers::~DataFolderUsers()
{
    leave();
}

bool DataFolderUsers::enter()
{
    if (fd_ >= 0) return true;
    error_ = 0;
    const qint64 pid = QCoreApplication::applicationPid();
    const QByteArray folder = QFile::encodeName(path_);
    const QByteArray fresh = QFile::encodeName(path_ + QLatin1Char('/') + freshName(pid));
    const QByteArray record = QFile::encodeName(path_ + QLatin1Char('/') + QString::number(pid));
    if (::mkdir(folder.constData(), 0777) != 0 && errno != EEXIST) {
        error_ = errno;
        return false;
    }
    const int fd = ::open(fresh.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = errno;
        return false;
    }
    const QByteArray text =
        QByteArray::number(pid) + '\n' + QFile::encodeName(QCoreApplication::applicationFilePath()) + '\n';
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !writeAll(fd, text) || ::fsync(fd) != 0 ||
        ::rename(fresh.constData(), record.constData()) != 0) {
        error_ = errno;
        ::unlink(fresh.constData());
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void DataFolderUsers::leave()
{
    if (fd_ < 0) return;
    // Removed while still locked: no one takes it for a program gone.
    ::unlink(QFile::encodeName(path_ + QLatin1Char('/') + QString::number(QCoreApplication::applicationPid())));
    ::close(fd_);
    fd_ = -1;
}

QList<qint64> DataFolderUsers::others() const
{
    const qint64 self = QCoreApplication::applicationPid();
    QList<qint64> found;
    const QDir dir(path_);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QByteArray file = QFile::encodeName(dir.filePath(name));
        bool number = false;
        const qint64 pid = name.toLongLong(&number);
        if (number && pid > 0) {
            // This program's own record, or one an earlier program of the
            // same id left (then unlocked, and removed).
            if (pid == self && fd_ >= 0) continue;
            if (recordHeld(file)) found << pid;
            continue;
        }
        // A record its program never finished: removed once that program is
        // gone.
        if (name.startsWith(QLatin1Char('.')) && name.endsWith(QLatin1String(".new"))) {
            const qint64 writer = name.mid(1, name.size() - 5).toLongLong(&number);
            if (number && writer != self && !processRuns(writer)) ::unlink(file.constData());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}
