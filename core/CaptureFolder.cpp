#include "CaptureFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLatin1Char>

#include <cstring>

#include "DeviceSdkWrapper.h"
#include "FolderCheck.h"

namespace {

bool keptInFolderName(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

// A file stands at day or at one of its folders below root: the folder
// cannot be made because of it, which the user can mend.
bool fileInTheWay(const QString& day, const QString& root)
{
    const QString top = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    for (QString f = QDir::cleanPath(QFileInfo(day).absoluteFilePath()); f.startsWith(top + QLatin1Char('/'));
         f = QFileInfo(f).absolutePath()) {
        const QFileInfo info(f);
        if (info.exists() && !info.isDir()) return true;
    }
    return false;
}

}  // namespace

QString CaptureFolder::sanitiseSerial(const QByteArray& raw)
{
    const int nul = raw.indexOf('\0');
    QByteArray name = nul >= 0 ? raw.left(nul) : raw;
    // Byte by byte: a multi-byte character becomes several '_', never a
    // path separator or a control character.
    for (char& c : name)
        if (!keptInFolderName(c)) c = '_';
    if (name.isEmpty() || name == "." || name == "..") return QString();
    return QString::fromLatin1(name);
}

QString CaptureFolder::readSerial()
{
    // The serial number read when the camera was connected: a read that
    // fails later must not send the captures to another folder.
    DeviceSdkWrapper& sdk = DeviceSdkWrapper::getInstance();
    const QString known = sanitiseSerial(sdk.connectedSerial());
    if (!known.isEmpty()) return known;
    // The camera writes at most 32 bytes; the zeroed rest ends the text.
    char buffer[256];
    std::memset(buffer, 0, sizeof buffer);
    if (!sdk.GetSerialNumber(buffer)) return QString();
    return sanitiseSerial(QByteArray(buffer, int(strnlen(buffer, sizeof buffer))));
}

QString CaptureFolder::dayFolder(const QString& root, const QString& serial, const QString& kind, const QDate& date)
{
    const QString day = date.toString(QStringLiteral("yyyyMMdd"));
    if (serial.isEmpty()) return root + QLatin1Char('/') + day;
    return root + QLatin1Char('/') + serial + QLatin1Char('/') + kind + QLatin1Char('/') + day;
}

QString CaptureFolder::fileName(const QDateTime& t, const QString& suffix)
{
    return t.toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")) + suffix;
}

CaptureFolder::Prepared CaptureFolder::prepareDayFolder(const QString& day, const QString& root, QStringList* made)
{
    switch (FolderCheck::prepare(day, root, made)) {
        case FolderCheck::kReady:
            return kReady;
        case FolderCheck::kMissing:
            return fileInTheWay(day, root) ? kFileInTheWay : kNoFolder;
        case FolderCheck::kNotFolder:
            return kNotFolder;
        case FolderCheck::kNotWritable:
            return kNotWritable;
    }
    return kNoFolder;
}
