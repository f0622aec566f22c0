/*
 * Checks a settings file at start against its hidden whole copy: a whole file refreshes the copy
 * atomically, and a cut or empty one is set aside as "<name>.cut" and replaced by the copy. Each
 * check() resets error() and cutKeptAs().
 */
#include "WholeCopy.h"

#include <QFile>
#include <QFileInfo>

#include "AtomicFileWriter.h"

namespace {

bool readAll(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    *bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

}  // namespace

WholeCopy::WholeCopy(const QString& path) : path_(path) {}

QString WholeCopy::copyPath() const
{
    const QFileInfo info(path_);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".whole");
}

bool WholeCopy::isWhole(const QByteArray& bytes)
{
    if (!bytes.endsWith('\n') && !bytes.endsWith('\r')) return false;
    // Trailing blanks are dropped first, so for "a=1\n[G]\n" the last line is "[G]", a group
    // header with no key, and the bytes are not whole.
    const QByteArray last = bytes.trimmed().split('\n').last().trimmed();
    return !(last.startsWith('[') && last.endsWith(']'));
}

WholeCopy::Outcome WholeCopy::check()
{
    error_ = 0;
    cutKeptAs_.clear();
    QByteArray bytes;
    if (!QFileInfo(path_).isFile() || !readAll(path_, &bytes)) return kNoFile;
    const QString copy = copyPath();
    QByteArray kept;
    // A copy that is itself not whole counts as none, so it is never put back.
    const bool haveCopy = QFileInfo(copy).isFile() && readAll(copy, &kept) && isWhole(kept);
    if (isWhole(bytes)) {
        if (!haveCopy || kept != bytes) AtomicFileWriter::replace(copy, bytes, {}, &error_);
        return kWhole;
    }
    if (!haveCopy) return kDamaged;
    // What was cut short is kept for the user, under a name of its own.
    if (!bytes.isEmpty()) {
        // An earlier one kept is not written over; one try.
        for (int n = 1; n <= 9; ++n) {
            const QString aside = path_ + QStringLiteral(".cut") + (n > 1 ? QString::number(n) : QString());
            if (QFileInfo::exists(aside)) continue;
            if (AtomicFileWriter::replace(aside, bytes) == 0) cutKeptAs_ = aside;
            break;
        }
    }
    // If the copy cannot be put back, the aside is removed, so the cut file stays only in place.
    if (AtomicFileWriter::replace(path_, kept, {}, &error_) != 0) {
        if (!cutKeptAs_.isEmpty()) QFile::remove(cutKeptAs_);
        cutKeptAs_.clear();
        return kDamaged;
    }
    return kPutBack;
}
