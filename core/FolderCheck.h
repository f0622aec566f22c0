// Whether new files can go into a destination folder, asked before a
// snapshot, a heat-map capture, a recording or a report is written, so that
// the user is told what is wrong with the folder they chose: it does not
// exist (and cannot be made), it is not a folder, or it exists but no file
// can be created in it.
//
// Writability is found out by creating (and removing) a file in the folder:
// permission bits, access(2) and QFileInfo::isWritable can say yes where a
// write fails (read-only mounts, ACLs, network shares) or no where it
// succeeds (a privileged user).
//
// Threads: any. Tests replace the probe with setWriteProbe before the
// checks run.
#pragma once

#include <QString>
#include <QStringList>

class FolderCheck {
public:
    enum State {
        kReady = 0,        // the folder exists (made if needed) and takes new files
        kMissing = 1,      // the folder does not exist and cannot be made (a missing root, a file in the way)
        kNotFolder = 2,    // the root is a file
        kNotWritable = 3,  // an existing folder at or below the root takes no new entries
    };

    // Whether a new file can be created in an existing folder.
    using WriteProbe = bool (*)(const QString& folder);

    // Makes folder (root itself, or a folder below root) with its missing
    // parents and checks that it takes new files. root is the folder the
    // user chose: it is made when missing, and what stops a capture is told
    // as seen from it. The folders it made are added to `made`, when given,
    // the outermost first.
    static State prepare(const QString& folder, const QString& root, QStringList* made = nullptr);
    // Removes the given folders that are empty, the last first: what an
    // abandoned piece of work made is taken back, what it filled stays.
    static void removeEmpty(const QStringList& folders);
    // The file-creating probe, or the injected one.
    static bool canCreateFileIn(const QString& folder);
    // Replaces the probe (tests); null restores the file-creating one.
    static void setWriteProbe(WriteProbe probe);
    // Why a file could not be written into an existing folder, for a writer
    // that tells no error number (the camera layer): a hidden file of our
    // own is written there, synced and removed. 0 when it went in, the cause
    // being the writer's own.
    static int writeCause(const QString& folder);
    // Why prepare refused folder (below root), as the error number for
    // WriteFailure::cause: ENOTDIR where a file stands in its way, else
    // what writing into its nearest existing folder gives (EROFS, EACCES,
    // ENOSPC...), EACCES when that write went in after all.
    static int refusalCause(const QString& folder);
    // Replaces writeCause's file write (tests: a read-only disk); null
    // restores it.
    using CauseProbe = int (*)(const QString& folder);
    static void setCauseProbe(CauseProbe probe);

private:
    static bool createProbeFile(const QString& folder);
};
