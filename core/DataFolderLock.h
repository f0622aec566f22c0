// One program per data folder: a lock file beside Config.ini, held for the
// whole run, tells a program started on the same folder that another one
// uses it (their settings and captures would mix), and every program on the
// folder is registered there (DataFolderUsers), so that the ones already
// running learn of a newcomer too (look()).
//
// The lock is a QLockFile on the hidden file kFileName. It is taken only by
// a program that finds no other live one on the folder: the one that holds
// it uses the folder alone, and only it cleans up what a crash left at start.
// When its holder ends or dies while others still run, nobody takes it over
// until one of them is left alone there (look()); a program started
// meanwhile is told of the ones that run. A lock a dead program left is
// taken over: Qt finds its process gone; so is a lock file that names no
// program and is older than a few seconds (cut short by a crash). A lock of
// a live program is never taken, however old. Its holder is named only while
// its process runs the program that wrote the lock. A lock that cannot be
// taken although no one holds it (a read-only folder, a full disk) leaves
// its cause in refusal(). The names carry no "~calidra-" mark: the clean-up
// at start (UnfinishedFiles) leaves them alone.
//
// GUI thread (start-up and its watch); destroyed at exit, which removes the
// lock file and this program's record.
#pragma once

#include <QList>
#include <QString>

#include <memory>

class DataFolderUsers;
class QLockFile;

class DataFolderLock {
public:
    static const char* const kFileName;

    explicit DataFolderLock(const QString& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    QString folder() const { return folder_; }
    // The folder whose entries change as programs come and go.
    QString usersFolder() const;
    // Registers this program and takes the lock when no other live program
    // is on the folder, over one a dead program left, making the folder when
    // it is not there yet (the first start of an installed program); true
    // when this object holds it (again, on a second call). False when
    // another live program uses the folder (heldElsewhere()) or when no lock
    // file can be made in it (refusal()).
    bool take();
    // After a take() or look() that left the lock untaken: whether another
    // live program uses the folder, and its process id (0 when its lock
    // file could not be read).
    bool heldElsewhere() const { return heldElsewhere_; }
    qint64 holder() const { return holder_; }
    // Why the lock could not be taken when no live program held it, as an
    // errno for WriteFailure::cause; 0 otherwise.
    int refusal() const { return refusal_; }
    // Whether this object holds the lock.
    bool held() const;
    // Looks again at the folder, as programs come and go: takes the lock
    // over once this program is alone there, and returns the other live
    // programs that came since take() or the last look(), which this
    // program has not been told of.
    QList<qint64> look();

private:
    // The live programs on the folder but this one.
    QList<qint64> others();
    bool takeLock();
    int cause() const;

    QString folder_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<DataFolderUsers> users_;
    QList<qint64> known_;
    bool heldElsewhere_ = false;
    qint64 holder_ = 0;
    int refusal_ = 0;
};
