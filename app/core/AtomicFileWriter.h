// Replacing a file's content as one step. The new bytes go to a temporary
// file beside the old one, are read back and compared, synced to the disk and
// renamed over the old name: until the rename the old file is untouched, after
// it the new one is complete. A crash or a full disk leaves one or the other,
// never a mix.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class AtomicFileWriter {
public:
    static constexpr int kNotCreated = -1;  // no temporary file could be made beside the old one
    static constexpr int kNotWritten = -2;  // writing, reading back, syncing or renaming failed, or abandoned

    // 0 when `path` holds exactly `bytes`; otherwise one of the codes above
    // and `path` is as it was, with no temporary file left. The new file takes
    // the old one's permissions; a symbolic link is followed, not replaced.
    // `beforeRename`, when given, has the last say: false abandons the write.
    static int replace(const QString& path, const QByteArray& bytes, const std::function<bool()>& beforeRename = {});
};
