// A NUC backup on its way into its folder. The camera layer writes the file
// at whatever path it is given and leaves a short file where a write fails,
// so it is given a hidden temporary name beside the backup's own: the file
// takes the backup's name only once the camera said it wrote it whole, and
// a refused backup leaves nothing behind. One backup at a time; GUI thread.
#pragma once

#include <QString>

class NucBackupFile {
public:
    NucBackupFile() = default;
    // Removes a temporary file still waiting.
    ~NucBackupFile();
    NucBackupFile(const NucBackupFile&) = delete;
    NucBackupFile& operator=(const NucBackupFile&) = delete;

    // Makes an empty temporary file in the folder of finalPath, for the
    // camera to write; false with error() set when the folder takes none.
    bool begin(const QString& finalPath);
    bool isPending() const { return !temporary_.isEmpty(); }
    QString temporaryPath() const { return temporary_; }
    QString finalPath() const { return final_; }
    // The camera wrote the file: it goes to the disk and takes its name.
    // False with error() set when that fails; the temporary file is then
    // removed and nothing stands under the name.
    bool commit();
    // The camera refused: the temporary file is removed.
    void discard();
    // After a refusal, before discard(): why the file could not be written,
    // found by writing what a whole backup still lacks into the temporary
    // file ourselves (the camera tells no error number). ENOSPC only when
    // the disk refused those bytes; 0 when they went in and the cause is
    // the camera's own.
    int refusalCause();
    // The size of a whole backup, near enough for the probe above.
    static constexpr long long kWholeSize = 655456;
    // The error number of the step that failed last.
    int error() const { return error_; }

private:
    QString temporary_;  // empty while no backup waits
    QString final_;
    int error_ = 0;
};
