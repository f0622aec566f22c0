// The combined firmware package: a zip archive whose first two bytes carry
// "KV" in place of "PK". It holds a JSON install file whose "Commands" name
// the files to burn, and those files.
//
// The archive comes from outside, so it is never unpacked blindly: every entry
// name is checked before anything is written (no absolute names, drive
// letters, empty names, ".." components or symlinks, and the same name in
// both of an entry's headers), and the number of entries and the bytes
// unpacked are capped, counted while the bytes are read.
// The caps follow what the camera takes: the package file is measured before
// it is copied, the sizes the headers claim before anything is unpacked.
// Entry paths are kept relative to the extraction root and matched there; a
// package is whole only when both burn entries name one file each, so that
// nothing is burnt from a package that would stop halfway.
//
// Qt Core and QuaZip only, so the fuzz target links it without the GUI.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>

class QuaZip;

class FirmwarePackage {
public:
    // Why a package was refused. Every refusal comes before anything is
    // burnt: the flow resolves both burn files first.
    enum class Refusal {
        None,
        NotAPackage,       // unreadable, unmarked, not a zip, a refused entry, a damaged entry
        TooLarge,          // the package, its unpacked bytes or a burn file over what the camera takes
        NoInstallFile,     // no entry with "Install" in its path
        MalformedInstall,  // over its cap, not JSON, or fewer than two burn commands
        MissingBurnFile,   // a burn entry naming no file, several, or the install file itself
        CannotUnpack,      // the unpacked files could not be written
        EmptyBurnFile,     // a burn file of no bytes, which the camera refuses
    };

    // The camera refuses a firmware file over 64 MiB.
    static constexpr qint64 kCameraFileBytes = qint64(64) << 20;

    struct Limits {
        int maxEntries = 10000;
        qint64 maxBurnFileBytes = kCameraFileBytes;
        qint64 maxInstallBytes = qint64(1) << 20;  // 1 MiB
        // Two burn files and the install file, over all entries.
        qint64 maxUnpackedBytes = 2 * kCameraFileBytes + (qint64(1) << 20);
        // The package file itself: what it unpacks to and room for the
        // archive's headers. Checked before the package is copied.
        qint64 maxPackageBytes = 2 * kCameraFileBytes + (qint64(2) << 20);
    };

    FirmwarePackage();
    explicit FirmwarePackage(const Limits& limits);
    ~FirmwarePackage();
    FirmwarePackage(const FirmwarePackage&) = delete;
    FirmwarePackage& operator=(const FirmwarePackage&) = delete;

    // The camera's own rule for a firmware file: not empty, and no larger
    // than maxBytes. None when it takes a file of this many bytes.
    static Refusal burnFileRefusal(qint64 bytes, qint64 maxBytes = kCameraFileBytes);

    // True when the first bytes are "KVSP" or "KV" 03 04.
    static bool HasPackageMark(const QByteArray& head);
    // Copies the package to the archive path in pieces of 8192 bytes with
    // "PK" written over the mark; false when the package is unreadable,
    // empty or unmarked, or the copy cannot be written whole.
    static bool CopyPackageAsZip(const QString& packagePath, const QString& archivePath);
    // After CopyPackageAsZip or extractTo on this thread: the error number
    // of the write, flush or close that failed (its cause in words), 0 when
    // none did.
    static int writeError();
    // The second words of the install file's "burn" commands (three words or
    // more, split at each single space), in order; empty for invalid JSON.
    static QStringList ParseBurnList(const QByteArray& installFile);
    // Index of the one entry a burn entry names: the relative path equal to
    // it, else the one whose file name equals it, else the one relative path
    // that contains it. The first of these that matches anything decides: two
    // matches there are ambiguous. -1 for an ambiguous, empty or unmatched
    // entry, or one with a ".." component. Backslashes count as "/" on both
    // sides.
    static int FindFileIndex(const QStringList& relativePaths, const QString& text);
    // Index of the install file: the first relative path containing
    // "Install"; -1 when there is none.
    static int FindInstallIndex(const QStringList& relativePaths);
    // The entry name as a path relative to the extraction root, "/"
    // separated; empty when the name is refused.
    static QString SafeRelativePath(const QString& entryName);

    // The package file before it is copied: readable, marked, and no larger
    // than the limit. False with the refusal set otherwise.
    bool checkPackageFile(const QString& packagePath);

    // Opens the zip archive on the device (opened for reading when it is not
    // yet) and checks every entry: count, names, symlinks and the sizes the
    // headers claim; an entry whose local header names another file than its
    // central directory entry is refused. False refuses the whole package.
    // The device must outlive this object.
    bool open(QIODevice* zip);
    // Relative paths of the entries, in archive order (after open()).
    const QStringList& entries() const { return entries_; }
    // Unpacks every entry below root, which must exist; false (possibly with
    // some files written) when an entry fails to read or write, or the caps
    // are passed.
    bool extractTo(const QString& root);
    // Reads every entry through the caps without writing anything.
    bool checkContents();
    // Reads the install file below root (after extractTo); false when there
    // is none, it cannot be read, or it is larger than the cap.
    bool readInstallFile(const QString& root, QByteArray* content);
    // After extractTo: the paths below root of the install file's first two
    // burn entries, main program first, each one entry that is not the
    // install file and that the camera takes (burnFileRefusal), so that the
    // camera refuses neither burn once the first is made.
    bool resolveBurnFiles(const QString& root, QStringList* paths);

    // Why the last step returned false; None after one that succeeded.
    Refusal refusal() const { return refusal_; }

private:
    // Reads every entry; writes each below root unless root is null.
    bool readEntries(const QString* root);
    bool refuse(Refusal why)
    {
        refusal_ = why;
        return false;
    }

    Limits limits_;
    std::unique_ptr<QuaZip> zip_;  // owned; reads from the device passed to open()
    QStringList entries_;
    Refusal refusal_ = Refusal::None;
};
