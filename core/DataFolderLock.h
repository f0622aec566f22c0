// One program per data folder: a lock file beside Config.ini, held for the
// whole run, tells a program started on the same folder that another one
// uses it (their settings and captures would mix).
//
// The lock is a QLockFile on the hidden file kFileName. A lock a program
// left when it died (a crash, a kill) is taken over: Qt finds its process
// gone; so is a lock file that names no program and is older than a few
// seconds (cut short by a crash). A lock of a live program is never taken,
// however old. The name carries no "~calidra-" mark: the clean-up at start
// (UnfinishedFiles) leaves it alone.
//
// GUI thread (start-up); destroyed at exit, which removes the file.
#pragma once

#include <QString>

#include <memory>

class QLockFile;

class DataFolderLock {
public:
    static const char* const kFileName;

    explicit DataFolderLock(const QString& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    QString folder() const { return folder_; }
    // Takes the lock, over one a dead program left, making the folder when
    // it is not there yet (the first start of an installed program); true
    // when this object holds it (again, on a second call). False when another live program
    // holds it (heldElsewhere()) or when no lock file can be made in the
    // folder.
    bool take();
    // After a take() that failed: whether another live program holds the
    // lock, and its process id (0 when its lock file could not be read).
    bool heldElsewhere() const { return heldElsewhere_; }
    qint64 holder() const { return holder_; }

private:
    QString folder_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    bool heldElsewhere_ = false;
    qint64 holder_ = 0;
};
