// Replacing a file's content as one step. The new content goes to a temporary
// file beside the old one, is synced to the disk, read back and checked, and
// only then renamed over the old name: until the rename the old file is
// untouched, after it the new one is complete. A crash or a full disk leaves
// one or the other, never a mix.
//
// One file: replace(). Several files that belong together (a report and its
// picture): one writer each, every one written first, then committed; a
// commit made revertible can be undone while a later one fails.
//
// Threads: any; one writer object is used by one thread at a time. Tests can
// make a step fail or spoil a written file with setStepProbe.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>

class AtomicFileWriter {
public:
    static constexpr int kNotCreated = -1;  // no temporary file could be made beside the old one
    static constexpr int kNotWritten = -2;  // writing, syncing, reading back, checking, closing or renaming failed, or abandoned

    // The steps a probe is asked about, with the temporary file's path.
    enum Step {
        kWritten,   // the new content is in the temporary file, not yet synced and checked
        kRename,    // the temporary file is about to take the name
        kTogether,  // commitTogether() is about to change the named file (a link, a journal, a rename, a removal)
    };
    // False fails the step. At kWritten a probe may also change the file, as
    // a disk that filled up part-way under a writer that did not notice.
    using StepProbe = bool (*)(Step step, const QString& temporaryPath);
    // Replaces the probe (tests); null: every step goes ahead.
    static void setStepProbe(StepProbe probe);

    // Makes the new content in the temporary file, which it opens by name
    // itself (a printer); false when it knows it failed.
    using Producer = std::function<bool(const QString& temporaryPath)>;
    // Whether the bytes read back from the disk are a whole file of their kind.
    using Check = std::function<bool(const QByteArray& written)>;

    // A writer for `path`; a symbolic link is followed, not replaced. Nothing
    // is made before write() or produce().
    explicit AtomicFileWriter(const QString& path);
    // Removes the temporary file unless it was committed, and the file kept
    // for revert().
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // The new content into the temporary file: 0 when the disk gives back
    // exactly `bytes`, else one of the codes above. The file takes the old
    // one's permissions, or the usual ones of a new file.
    int write(const QByteArray& bytes);
    // As write(), the content made by `produce` and judged by `check`.
    int produce(const Producer& produce, const Check& check);
    // As produce(), for a file made again at every change that nothing needs
    // after a crash (a rendering of a picture kept elsewhere): it takes the
    // name whole or not at all like any other, but it is not synced, and
    // what is read back is its length, which must be `size`, and its first
    // `headBytes`, which `checkHead` judges. A large file rewritten at every
    // render spends no CPU reading itself back and no time waiting for the
    // disk.
    // It is written over its spare, the hidden ".name.spare" beside it, in
    // place: in pages the system already has, where a new file costs their
    // allocation and the old file's freeing (a 4 MB rendering: 0.35 ms
    // against 2.6 ms). The commit exchanges the two names, so the spare then
    // holds the content replaced; a failed write leaves it empty. A writer
    // holds the spare locked from opening it to its commit; one that finds
    // it held writes a new temporary file instead.
    int produceScratch(const Producer& produce, qint64 size, int headBytes, const Check& checkHead);
    // Where the new content is while it is not committed.
    QString temporaryPath() const { return temporary_; }
    // Why the last step failed: the error number the system gave the call
    // that failed (ENOSPC for a full disk), or 0 when the written file came
    // back other than it was meant to be, or when nothing failed.
    int error() const { return error_; }

    // The written content takes the name: 0, or kNotWritten and the name is
    // as it was. `beforeRename`, when given, has the last say: false abandons.
    // With `revertible` the file it replaces stays under a hidden name until
    // the writer goes, for revert().
    int commit(const std::function<bool()>& beforeRename = {}, bool revertible = false);
    // Undoes a revertible commit: the replaced file back under its name, or
    // the new one removed when there was none. True when nothing was
    // committed.
    bool revert();

    // Several written files take their names as one replacement: 0, or
    // kNotWritten with every name as it was, `error` (when given) set as
    // error() and `failedFile` to the index of the file whose step failed.
    // The files replaced are kept under a second name and a journal naming
    // them lies beside the last file until every new one has its name, so
    // that a crash at any instant leaves the old files or the new ones once
    // the clean-up (UnfinishedFiles) has run in the last file's folder. Not
    // for a scratch file.
    static int commitTogether(const QVector<AtomicFileWriter*>& files, int* error = nullptr, int* failedFile = nullptr);

    // 0 when `path` holds exactly `bytes`; otherwise one of the codes above
    // and `path` is as it was, with no temporary file left.
    // With `error`, why it failed goes there (as error()).
    static int replace(const QString& path, const QByteArray& bytes, const std::function<bool()>& beforeRename = {},
                       int* error = nullptr);

private:
    int create();
    // A scratch file's spare, when no other writer holds it (see produceScratch).
    bool takeSpare();
    // The temporary file takes the target's name; a spare is exchanged with it.
    bool moveIntoPlace(const QByteArray& from, const QByteArray& to) const;
    int make(const Producer& produce, const Check& check, qint64 size, int headBytes);
    // Reads the content back and judges it; `headBytes` < 0 reads it whole.
    int finish(const Check& check, qint64 size = -1, int headBytes = -1);
    void discard();
    // Keeps the error number of the call that just failed, before the clean-up
    // changes it.
    void failed(int error) { error_ = error; }

    QString target_;        // the name that gets the content, links resolved
    QString temporary_;     // the new content while not committed; empty before it is made
    QString kept_;          // the replaced file, for revert() and commitTogether(); empty when none is kept
    int fd_ = -1;           // open on temporary_ until finish()
    bool written_ = false;  // the temporary file is complete and checked
    bool committed_ = false;
    bool replaced_ = false;  // the commit put the content over an existing file
    bool durable_ = true;    // synced before the rename, the folder after it (not for a scratch file)
    bool spare_ = false;     // temporary_ is the scratch file's spare, held locked through fd_
    int error_ = 0;          // see error()
};
