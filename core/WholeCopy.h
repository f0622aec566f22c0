// A whole copy of a settings file that a writer outside the program's checked
// store rewrites (Qt's file dialogs, QtProject.conf), or that an earlier
// version or another program may have left cut short (Config.ini).
//
// Qt's writer does not hear of a write lost in its buffer on a full disk and
// puts the file it cut short (often empty) in place of the whole one. At
// start, a whole file refreshes its copy, ".<name>.whole" beside it; a file
// found empty or cut short gets the copy back, and is itself kept under
// "<name>.cut" unless it is empty.
//
// Threads: the GUI thread at start, before the file is read.
#pragma once

#include <QByteArray>
#include <QString>

class WholeCopy {
public:
    enum Outcome {
        kNoFile,   // no file there: nothing to do
        kWhole,    // the file is whole; its copy is up to date, or could not be written (error())
        kPutBack,  // the file was empty or cut short, and the copy took its place
        kDamaged,  // the file is empty or cut short, and no copy could be put back
    };
    explicit WholeCopy(const QString& path);
    // Checks the file as described above.
    Outcome check();
    // The name of the copy, and the one a cut file was kept under (empty when
    // none was: the file was empty, or kept in place).
    QString copyPath() const;
    QString cutKeptAs() const { return cutKeptAs_; }
    // Why the last write or rename failed (WriteFailure::cause), 0 when none did.
    int error() const { return error_; }

    // Whether the bytes are a whole settings file: not empty, ending in a
    // newline as Qt ends every file it writes, and not in a group's header
    // (Qt writes no group without a key). One that is not was cut short, or
    // edited by hand: either way it is kept, under "<name>.cut". A file cut
    // right after one of its lines is not seen.
    static bool isWhole(const QByteArray& bytes);

private:
    const QString path_;
    QString cutKeptAs_;
    int error_ = 0;
};
