// The programs that run on one data folder, each known by a record in the
// hidden folder kFolderName beside Config.ini: a file named after its
// process id, holding that id and the program's executable, which the
// program keeps locked (flock) for its whole run. The kernel drops the lock
// with its process, however it ends (a crash, a kill): a record whose lock
// anyone can take is a program gone, and is removed by whoever finds it.
// So a live record is a running Calidra, whatever became of the process id.
//
// A record comes into being under a hidden name and is renamed once locked
// and written: no one ever finds a record of a live program unlocked.
//
// GUI thread; one object per program and folder. Destroyed at exit, which
// removes the record.
#pragma once

#include <QList>
#include <QString>

class DataFolderUsers {
public:
    static const char* const kFolderName;

    explicit DataFolderUsers(const QString& folder);
    ~DataFolderUsers();
    DataFolderUsers(const DataFolderUsers&) = delete;
    DataFolderUsers& operator=(const DataFolderUsers&) = delete;

    // The folder of the records (watched for programs coming and going).
    QString path() const { return path_; }
    // Writes and locks this program's record; true when it stands (again,
    // on a second call). False when it could not be written: error() says
    // why (an errno: EROFS, ENOSPC, EACCES...).
    bool enter();
    int error() const { return error_; }
    // The process ids of the other programs running on the folder now, in
    // ascending order; the records of programs gone are removed on the way.
    QList<qint64> others() const;

private:
    void leave();

    QString path_;
    int fd_ = -1;
    int error_ = 0;
};
