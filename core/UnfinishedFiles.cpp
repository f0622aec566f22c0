#include "UnfinishedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "streamconv.h"

namespace {

const QString kMark = QStringLiteral("~calidra-");
const QString kNew = QStringLiteral("new");
const QString kOld = QStringLiteral("old");
const QString kPair = QStringLiteral("pair");
const QLatin1String kJournalHead("calidra-pair 1\n");
const QLatin1String kJournalEnd("end\n");

// ".name.~calidra-kind" or ".name.~calidra-kind.tag": the name, the kind.
const QRegularExpression& unfinishedPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\.(.+)\\.~calidra-(new|old)(?:\\.[A-Za-z0-9]{1,16})?$|^\\.(.+)\\.~calidra-pair$"));
    return pattern;
}

// A recording's name, "yyyyMMdd_HHmmss_zzz.mp4" (CaptureFolder).
bool isRecording(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{8}_[0-9]{6}_[0-9]{3}\\.mp4$"));
    return fileName.endsWith(QLatin1String(".mp4")) && pattern.match(fileName).hasMatch();
}

// Qt's six letters behind a file it saves itself ("MPtHXy").
bool isSystemTag(const QString& tag)
{
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z0-9]{6}$"));
    return letters.match(tag).hasMatch();
}

QByteArray local(const QString& path)
{
    return QFile::encodeName(path);
}

QString randomLetters()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString letters;
    for (int i = 0; i < 6; ++i) letters += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
    return letters;
}

QString marked(const QString& target, const QString& kind, const QString& tag)
{
    const QFileInfo info(target);
    QString name = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') + kMark + kind;
    if (!tag.isEmpty()) name += QLatin1Char('.') + tag;
    return name;
}

// Files changed before this instant are a finished run's. The file
// system's timestamps lag the clock by up to one coarse tick, so a file made
// in the first few milliseconds of a run may count as an earlier run's: no
// writer works that early.
std::atomic<qint64> runStart{0};

qint64 now()
{
    timespec clock{};
    ::clock_gettime(CLOCK_REALTIME, &clock);
    return qint64(clock.tv_sec) * 1000000000 + clock.tv_nsec;
}

qint64 startOfRun()
{
    qint64 start = runStart.load();
    if (start == 0) {
        qint64 expected = 0;
        runStart.compare_exchange_strong(expected, now());
        start = runStart.load();
    }
    return start;
}

// Made by an earlier run, and held by no writer (one that keeps its file
// open holds a lock on it).
bool leftOver(const QString& path)
{
    const QByteArray name = local(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // The change time: a kept copy is a second name of an old file, whose
    // content is older than the run that linked it.
    const qint64 made = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    if (made > startOfRun()) return false;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

void syncFolder(const QString& folder)
{
    const int fd = ::open(local(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool exists(const QString& path)
{
    struct stat info {};
    return ::lstat(local(path).constData(), &info) == 0;
}

bool sameFile(const QString& a, const QString& b)
{
    struct stat first {};
    struct stat second {};
    return ::lstat(local(a).constData(), &first) == 0 && ::lstat(local(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Written at or after `since` (ns since the epoch).
bool changedSince(const QString& path, qint64 since)
{
    struct stat info {};
    return ::lstat(local(path).constData(), &info) == 0 &&
           qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec >= since;
}

// When a save of `file` through QSettings was cut short: the time its lock
// "<file>.lock" was taken (ns since the epoch), when the process that lock
// names is gone from this machine; 0 when no save was cut short. QSettings
// holds the lock from before it writes the new content to after the content
// has the name, so every copy it left was written since.
qint64 cutShortSave(const QString& file)
{
    const QString lock = file + QStringLiteral(".lock");
    qint64 pid = 0;
    QString host, application;
    if (!QLockFile(lock).getLockInfo(&pid, &host, &application) || pid <= 0) return 0;
    if (host != QSysInfo::machineHostName() || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH) return 0;
    struct stat info {};
    if (::lstat(local(lock).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    return std::max<qint64>(1, qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec);
}

bool writeWhole(const QString& path, const QByteArray& bytes)
{
    const int fd = ::open(local(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const char* at = bytes.constData();
    bool whole = true;
    for (qint64 left = bytes.size(); left > 0 && whole;) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        whole = n > 0;
        at += n;
        left -= n;
    }
    whole = whole && ::fsync(fd) == 0;
    whole = ::close(fd) == 0 && whole;
    return whole;
}

// The files a journal names, with absolute paths; false when it is not a
// whole journal.
bool readJournal(const QString& journal, QVector<UnfinishedFiles::Replaced>* files)
{
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QString text = QString::fromUtf8(file.readAll());
    if (!text.startsWith(kJournalHead) || !text.endsWith(QLatin1Char('\n') + kJournalEnd)) return false;
    const QDir base = QFileInfo(journal).absoluteDir();
    const QStringList lines = text.mid(kJournalHead.size()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        if (fields.size() != 2 || fields[0].isEmpty()) return false;
        files->append({QDir::cleanPath(base.absoluteFilePath(fields[0])),
                       fields[1].isEmpty() ? QString() : QDir::cleanPath(base.absoluteFilePath(fields[1]))});
    }
    return !files->isEmpty();
}

}  // namespace

QString UnfinishedFiles::temporaryName(const QString& target)
{
    return marked(target, kNew, randomLetters());
}

QString UnfinishedFiles::temporaryTemplate(const QString& target)
{
    return marked(target, kNew, QStringLiteral("XXXXXX"));
}

QString UnfinishedFiles::partName(const QString& target)
{
    return marked(target, kNew, QStringLiteral("part"));
}

QString UnfinishedFiles::keptName(const QString& target)
{
    return marked(target, kOld, randomLetters());
}

QString UnfinishedFiles::journalName(const QString& target)
{
    return marked(target, kPair, QString());
}

bool UnfinishedFiles::isUnfinished(const QString& fileName)
{
    return unfinishedPattern().match(fileName).hasMatch();
}

bool UnfinishedFiles::writeJournal(const QString& journal, const QVector<Replaced>& files)
{
    const QDir base = QFileInfo(journal).absoluteDir();
    QByteArray text = QByteArray(kJournalHead.data(), kJournalHead.size());
    for (const Replaced& file : files)
        text += (base.relativeFilePath(file.target) + QLatin1Char('\t') +
                 (file.kept.isEmpty() ? QString() : base.relativeFilePath(file.kept)) + QLatin1Char('\n'))
                    .toUtf8();
    text += QByteArray(kJournalEnd.data(), kJournalEnd.size());
    // Whole under its name or not there: a journal cut short would undo
    // nothing it should.
    const QString temporary = temporaryName(journal);
    if (!writeWhole(temporary, text) || std::rename(local(temporary).constData(), local(journal).constData()) != 0) {
        ::unlink(local(temporary).constData());
        return false;
    }
    syncFolder(base.absolutePath());
    return true;
}

bool UnfinishedFiles::rollBack(const QString& journal)
{
    QVector<Replaced> files;
    if (!readJournal(journal, &files)) {
        // Not a journal this program wrote whole: it undoes nothing.
        return ::unlink(local(journal).constData()) == 0;
    }
    bool back = true;
    for (const Replaced& file : files) {
        if (!file.kept.isEmpty()) {
            // Gone already when an earlier roll-back put it back; still the
            // same file as the name when the new one never took it, where a
            // rename would leave both names.
            if (sameFile(file.kept, file.target))
                ::unlink(local(file.kept).constData());
            else if (exists(file.kept) &&
                     std::rename(local(file.kept).constData(), local(file.target).constData()) != 0)
                back = false;
        } else if (::unlink(local(file.target).constData()) != 0 && errno != ENOENT) {
            back = false;
        }
        syncFolder(QFileInfo(file.target).absolutePath());
    }
    if (!back) return false;
    // Every copy of the journal goes, the one read last.
    for (const Replaced& file : files) {
        const QString copy = journalName(file.target);
        if (copy != journal) ::unlink(local(copy).constData());
    }
    ::unlink(local(journal).constData());
    syncFolder(QFileInfo(journal).absolutePath());
    return true;
}

namespace {

// A scratch folder a writer made beside its target ("new" under the mark)
// before this run: a killed save's, whose content is the writer's alone.
bool leftOverFolder(const QString& path)
{
    struct stat info {};
    if (::lstat(local(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    return qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec <= startOfRun();
}

}  // namespace

namespace {

std::atomic<bool> sharedWithOthers{false};

}  // namespace

void UnfinishedFiles::setSharedFolder(bool shared)
{
    sharedWithOthers.store(shared);
}

bool UnfinishedFiles::sharedFolder()
{
    return sharedWithOthers.load();
}

int UnfinishedFiles::cleanFolder(const QString& folder, const QStringList& savedBySystem)
{
    if (sharedFolder()) return 0;
    const QDir dir(folder);
    QVector<qint64> cutShort;
    for (const QString& own : savedBySystem) cutShort.append(cutShortSave(dir.filePath(own)));
    const QStringList names =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    int repaired = 0;
    QStringList rest;
    for (const QString& name : names) {
        // Most names are the user's: the pattern only for those with the mark.
        const QRegularExpressionMatch match =
            name.contains(kMark) ? unfinishedPattern().match(name) : QRegularExpressionMatch();
        if (!match.hasMatch()) {
            for (int i = 0; i < savedBySystem.size(); ++i) {
                const QString& own = savedBySystem[i];
                if (cutShort[i] > 0 && name.size() == own.size() + 7 && name.startsWith(own + QLatin1Char('.')) &&
                    isSystemTag(name.right(6)) && changedSince(dir.filePath(name), cutShort[i]) &&
                    !sameFile(dir.filePath(name), dir.filePath(own)) && leftOver(dir.filePath(name)) &&
                    QFile::remove(dir.filePath(name)))
                    ++repaired;
            }
            // A recording killed while its disk filled keeps the fragment
            // cut short at its end: back to its whole fragments, with the
            // recorder's own cut.
            if (isRecording(name) && leftOver(dir.filePath(name))) {
                const QByteArray path = local(dir.filePath(name));
                if (StreamConv_CutBackLeftOver(path.constData(), path.size()) != 0) ++repaired;
            }
            continue;
        }
        if (!match.captured(3).isEmpty()) {
            if (leftOver(dir.filePath(name)) && rollBack(dir.filePath(name))) ++repaired;
        } else {
            rest.append(name);
        }
    }
    for (const QString& name : rest) {
        const QString path = dir.filePath(name);
        if (!leftOver(path)) continue;
        const QRegularExpressionMatch match = unfinishedPattern().match(name);
        const QString target = dir.filePath(match.captured(1));
        // An old copy whose name is empty is the only whole copy left.
        const bool putBack = match.captured(2) == kOld && !exists(target);
        if (putBack ? std::rename(local(path).constData(), local(target).constData()) == 0
                    : ::unlink(local(path).constData()) == 0)
            ++repaired;
    }
    // The save's lock last: a run killed again before this line still finds
    // what it marks.
    for (int i = 0; i < savedBySystem.size(); ++i) {
        const QString lock = dir.filePath(savedBySystem[i]) + QStringLiteral(".lock");
        if (cutShort[i] > 0 && leftOver(lock) && ::unlink(local(lock).constData()) == 0) ++repaired;
    }
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (!name.contains(kMark)) continue;
        const QRegularExpressionMatch match = unfinishedPattern().match(name);
        const QString path = dir.filePath(name);
        if (match.hasMatch() && match.captured(2) == kNew && leftOverFolder(path) && QDir(path).removeRecursively())
            ++repaired;
    }
    if (repaired > 0) syncFolder(dir.absolutePath());
    return repaired;
}

void UnfinishedFiles::startNewRun()
{
    runStart.store(now());
}

int UnfinishedFiles::moveInWhole(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const int fd = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int synced = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (synced != 0) return synced;
    if (std::rename(source.constData(), QFile::encodeName(to).constData()) != 0) return errno;
    // The folder's entry too; a failure here leaves a whole file.
    const int dir = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}
