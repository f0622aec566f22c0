// The names of the files the program's writers leave unfinished while they
// work, and their clean-up after a crash.
//
// Every file a writer makes before it is whole, every old copy it keeps until
// a replacement is done, and every journal of a replacement of several files
// is hidden and carries the mark "~calidra-" after its target's name:
//
//     .photo.png.~calidra-new.Xa91Qz   new content, not yet under its name
//     .photo.png.~calidra-new.part     the same, under a fixed name
//     .IR.bmp.~calidra-old.K1VbrJ      the file a replacement took the name of
//     .A1.doc.~calidra-pair            the journal of a replacement of several
//
// A user's file never carries the mark, so the clean-up can remove these
// without asking: a new file is removed, an old copy is put back when its
// name is empty (it is then the only whole copy) and removed otherwise, and a
// journal found means its replacement did not finish: each file it names is
// put back as it was, so that files that belong together stay together.
// The journal lies beside the last file of its replacement; that folder is
// cleaned before the folders of the others.
//
// A recording is written under its own name and plays to its last whole
// fragment at any moment; a process killed while the disk filled part-way
// through a fragment leaves that fragment cut at the file's end, where a
// player stops with an error. The clean-up cuts such a recording back to its
// whole fragments (or removes one with none), as the recorder itself does
// when a write fails.
//
// A file made since this run of the program started is never taken for a
// leftover: it may be a writer's at work. The next run cleans it.
//
// Threads: any; the clean-up of one folder runs in one thread at a time.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class UnfinishedFiles {
public:
    // New content for `target`, under a free random name beside it.
    static QString temporaryName(const QString& target);
    // As temporaryName(), with "XXXXXX" where QTemporaryFile puts its letters.
    static QString temporaryTemplate(const QString& target);
    // New content for `target` under a fixed name, for a writer that opens
    // its file by name more than once.
    static QString partName(const QString& target);
    // A name for the old copy of `target` kept while it is replaced.
    static QString keptName(const QString& target);
    // The journal of a replacement of several files, named after the first.
    static QString journalName(const QString& target);

    // Whether `fileName` (without its folder) is one of the names above.
    static bool isUnfinished(const QString& fileName);

    // One file a replacement of several puts under its name: the old copy it
    // kept, empty when there was no old file.
    struct Replaced {
        QString target;
        QString kept;
    };
    // Writes the journal whole and durably before any file takes its name;
    // false when it could not.
    static bool writeJournal(const QString& journal, const QVector<Replaced>& files);
    // Puts every file the journal names back as it was before the
    // replacement, then removes the journal; false when one could not be put
    // back (the journal stays for the next try).
    static bool rollBack(const QString& journal);

    // Repairs what a crash left in `folder`: journals rolled back first, then
    // the new files removed and the old copies put back or removed, and a
    // writer's scratch folder (temporaryTemplate as a folder) removed. One
    // listing of the folder; of the files without the mark only recordings
    // ("yyyyMMdd_HHmmss_zzz.mp4", CaptureFolder) are looked at, and only one
    // left with a fragment cut short is changed.
    // `savedBySystem`: files of the program in this folder that Qt saves
    // itself (Config.ini through QSettings, QtProject.conf). A save of one
    // cut short leaves QSettings' lock "<name>.lock", naming a process that
    // is gone, and may leave its copy "<name>.XXXXXX" (six letters or
    // digits): the copies written since that lock was taken are removed,
    // then the lock. Without such a lock no copy is touched: one under that
    // name is then the user's ("Config.ini.backup"). Returns how many files
    // it removed or put back; nothing while the folder is shared
    // (setSharedFolder).
    static int cleanFolder(const QString& folder, const QStringList& savedBySystem = {});
    // A file written whole under a hidden name (by the camera layer, which
    // writes where it is told) takes its own name: synced to the disk first,
    // so a crash leaves the old state or the whole file, then renamed, then
    // the folder's entry synced. 0, or the error number of the step that
    // failed; the hidden file stays for its caller to remove.
    static int moveInWhole(const QString& from, const QString& to);
    // From now on every unfinished file made before counts as a crash's
    // leftover: at the program's start, and in tests standing in for a
    // restart.
    static void startNewRun();
    // Another live program uses the data folder (DataFolderLock): what looks
    // unfinished and older than this run may be its save under way, so
    // cleanFolder() touches nothing until this program is alone again.
    static void setSharedFolder(bool shared);
    static bool sharedFolder();
};
