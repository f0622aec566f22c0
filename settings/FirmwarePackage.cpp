#include "FirmwarePackage.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cerrno>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/unzip.h>

namespace {

constexpr qint64 kCopyPiece = 8192;
constexpr int kMarkLength = 4;

// Unix file type bits of a zip entry's external attributes (high 16 bits).
constexpr quint32 kTypeMask = 0170000;
constexpr quint32 kTypeSymlink = 0120000;

// A local file header: its signature, the name's length at offset 26, the
// name from offset 30.
constexpr char kLocalHeaderMark[] = "PK\x03\x04";
constexpr int kLocalHeaderBytes = 30;
constexpr int kLocalNameLengthAt = 26;

bool isSymlink(const QuaZipFileInfo64& info)
{
    return ((info.externalAttr >> 16) & kTypeMask) == kTypeSymlink;
}

// The name of the current entry as its central directory entry holds it,
// undecoded.
QByteArray centralName(unzFile zip)
{
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return QByteArray();
    QByteArray name(int(info.size_filename), '\0');
    if (unzGetCurrentFileInfo64(zip, &info, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
        return QByteArray();
    return name;
}

// Whether the current entry's local header, the one its bytes are read
// behind, names the file its central directory entry names, byte for byte.
// The header is found from where the entry's data starts (opened raw, so
// nothing is inflated): the name and the local extra field lie just before.
bool localHeaderNamesTheSameFile(unzFile zip, QIODevice* device)
{
    const QByteArray central = centralName(zip);
    if (central.isEmpty()) return false;
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK) return false;
    const int extra = unzGetLocalExtrafield(zip, nullptr, 0);
    const qint64 data = qint64(unzGetCurrentFileZStreamPos64(zip));
    unzCloseCurrentFile(zip);
    const qint64 header = data - extra - central.size() - kLocalHeaderBytes;
    if (extra < 0 || header < 0) return false;

    const qint64 was = device->pos();
    QByteArray local;
    if (device->seek(header)) local = device->read(kLocalHeaderBytes + central.size());
    device->seek(was);
    if (local.size() != kLocalHeaderBytes + central.size() || !local.startsWith(kLocalHeaderMark)) return false;
    const int nameLength = quint8(local.at(kLocalNameLengthAt)) | (quint8(local.at(kLocalNameLengthAt + 1)) << 8);
    return nameLength == central.size() && local.mid(kLocalHeaderBytes) == central;
}

// The error number of this thread's first failed write, flush or close of
// an unpacked file or of the package's copy; 0 when none failed.
thread_local int writeFailedWith = 0;

// Keeps errno as the cause when ok is false; returns ok.
bool noted(bool ok)
{
    if (!ok && writeFailedWith == 0) writeFailedWith = errno != 0 ? errno : EIO;
    return ok;
}

// Flushes and closes a file written; false when either failed.
bool closeWhole(QFile* file)
{
    errno = 0;
    const bool flushed = noted(file->flush());
    file->close();
    return noted(flushed && file->error() == QFileDevice::NoError);
}

QString withSlashes(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString fileNameOf(const QString& relativePath)
{
    return relativePath.mid(relativePath.lastIndexOf(QLatin1Char('/')) + 1);
}

template <typename Match>
int firstIndex(const QStringList& paths, Match match)
{
    for (int i = 0; i < paths.size(); ++i) {
        if (match(withSlashes(paths.at(i)))) return i;
    }
    return -1;
}

// The index of the one path that matches; -1 for none, -2 for several.
template <typename Match>
int onlyIndex(const QStringList& paths, Match match)
{
    const int first = firstIndex(paths, match);
    if (first < 0) return -1;
    for (int i = first + 1; i < paths.size(); ++i) {
        if (match(withSlashes(paths.at(i)))) return -2;
    }
    return first;
}

}  // namespace

FirmwarePackage::FirmwarePackage() = default;

FirmwarePackage::FirmwarePackage(const Limits& limits) : limits_(limits) {}

FirmwarePackage::~FirmwarePackage()
{
    if (zip_) zip_->close();
}

FirmwarePackage::Refusal FirmwarePackage::burnFileRefusal(qint64 bytes, qint64 maxBytes)
{
    if (bytes <= 0) return Refusal::EmptyBurnFile;
    return bytes > maxBytes ? Refusal::TooLarge : Refusal::None;
}

bool FirmwarePackage::HasPackageMark(const QByteArray& head)
{
    return head.startsWith("KVSP") || head.startsWith(QByteArray("KV\x03\x04", kMarkLength));
}

int FirmwarePackage::writeError()
{
    return writeFailedWith;
}

bool FirmwarePackage::CopyPackageAsZip(const QString& packagePath, const QString& archivePath)
{
    QFile package(packagePath);
    if (!package.open(QIODevice::ReadOnly) || package.size() == 0) return false;
    QByteArray head = package.read(kMarkLength);
    if (!HasPackageMark(head)) return false;

    writeFailedWith = 0;
    QFile archive(archivePath);
    errno = 0;
    if (!noted(archive.open(QIODevice::WriteOnly | QIODevice::Truncate))) return false;
    if (!package.seek(0)) return false;
    while (!package.atEnd()) {
        const QByteArray piece = package.read(kCopyPiece);
        if (piece.isEmpty()) return false;  // a read error before the end
        errno = 0;
        if (!noted(archive.write(piece) == piece.size())) return false;
    }
    head.replace(0, 2, "PK");
    errno = 0;
    return noted(archive.seek(0) && archive.write(head) == head.size()) && closeWhole(&archive);
}

QStringList FirmwarePackage::ParseBurnList(const QByteArray& installFile)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(installFile, &error);
    QStringList list;
    if (error.error != QJsonParseError::NoError) return list;
    const QJsonArray commands = document.object().value(QStringLiteral("Commands")).toArray();
    for (const QJsonValue& command : commands) {
        const QStringList words = command.toString().split(QLatin1Char(' '), Qt::KeepEmptyParts);
        if (words.size() >= 3 && words.at(0) == QLatin1String("burn")) list << words.at(1);
    }
    qDebug() << "Extracted qstrFilenamesList:" << list;
    return list;
}

int FirmwarePackage::FindFileIndex(const QStringList& relativePaths, const QString& text)
{
    const QString wanted = withSlashes(text);
    if (wanted.isEmpty() || wanted.split(QLatin1Char('/')).contains(QStringLiteral(".."))) return -1;
    // A looser rule is asked only when the stricter ones match nothing; a
    // partial name that fits several entries names none of them.
    int index = onlyIndex(relativePaths, [&](const QString& path) { return path == wanted; });
    if (index == -1) index = onlyIndex(relativePaths, [&](const QString& path) { return fileNameOf(path) == wanted; });
    if (index == -1) index = onlyIndex(relativePaths, [&](const QString& path) { return path.contains(wanted); });
    return index < 0 ? -1 : index;
}

int FirmwarePackage::FindInstallIndex(const QStringList& relativePaths)
{
    return firstIndex(relativePaths, [](const QString& path) { return path.contains(QLatin1String("Install")); });
}

QString FirmwarePackage::SafeRelativePath(const QString& entryName)
{
    const QString name = withSlashes(entryName);
    if (name.isEmpty() || name.startsWith(QLatin1Char('/'))) return QString();
    if (name.split(QLatin1Char('/')).contains(QStringLiteral(".."))) return QString();
    // Judged as it will be written: "./c:x" is written "c:x", a drive on
    // the systems that have drives. What is returned is therefore taken
    // again as it stands.
    const QString cleaned = QDir::cleanPath(name);
    if (cleaned.isEmpty() || cleaned == QLatin1String(".") || cleaned == QLatin1String("..") ||
        cleaned.startsWith(QLatin1String("../")) || cleaned.startsWith(QLatin1Char('/'))) {
        return QString();
    }
    if (cleaned.size() >= 2 && cleaned.at(1) == QLatin1Char(':') && cleaned.at(0).isLetter()) return QString();
    return cleaned;
}

bool FirmwarePackage::checkPackageFile(const QString& packagePath)
{
    refusal_ = Refusal::None;
    QFile package(packagePath);
    if (!package.open(QIODevice::ReadOnly) || package.size() == 0) return refuse(Refusal::NotAPackage);
    if (package.size() > limits_.maxPackageBytes) return refuse(Refusal::TooLarge);
    if (!HasPackageMark(package.read(kMarkLength))) return refuse(Refusal::NotAPackage);
    return true;
}

bool FirmwarePackage::open(QIODevice* zip)
{
    refusal_ = Refusal::NotAPackage;
    entries_.clear();
    if (zip_) zip_->close();
    zip_ = std::make_unique<QuaZip>(zip);
    if (!zip_->open(QuaZip::mdUnzip)) return false;
    if (zip_->getEntriesCount() > limits_.maxEntries) return refuse(Refusal::TooLarge);

    int count = 0;
    qint64 claimed = 0;
    for (bool more = zip_->goToFirstFile(); more; more = zip_->goToNextFile()) {
        QuaZipFileInfo64 info;
        if (++count > limits_.maxEntries) return refuse(Refusal::TooLarge);
        if (!zip_->getCurrentFileInfo(&info)) return false;
        const QString path = SafeRelativePath(info.name);
        if (path.isEmpty() || isSymlink(info)) return false;
        // Readers that go by the local headers would write another file
        // than the one judged here.
        if (!localHeaderNamesTheSameFile(zip_->getUnzFile(), zip_->getIoDevice())) return false;
        claimed += qint64(qMin(info.uncompressedSize, quint64(limits_.maxUnpackedBytes) + 1));
        if (claimed > limits_.maxUnpackedBytes) return refuse(Refusal::TooLarge);
        if (!withSlashes(info.name).endsWith(QLatin1Char('/'))) entries_ << path;
    }
    if (zip_->getZipError() != UNZ_OK) {
        entries_.clear();
        return false;
    }
    refusal_ = Refusal::None;
    return true;
}

bool FirmwarePackage::extractTo(const QString& root)
{
    return readEntries(&root);
}

bool FirmwarePackage::checkContents()
{
    return readEntries(nullptr);
}

bool FirmwarePackage::readEntries(const QString* root)
{
    refusal_ = Refusal::NotAPackage;
    writeFailedWith = 0;
    if (!zip_ || !zip_->isOpen()) return false;
    const QDir rootDir(root ? *root : QString());
    qint64 total = 0;
    char buffer[64 * 1024];
    for (bool more = zip_->goToFirstFile(); more; more = zip_->goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip_->getCurrentFileInfo(&info)) return false;
        const QString path = SafeRelativePath(info.name);
        if (path.isEmpty()) return false;
        if (withSlashes(info.name).endsWith(QLatin1Char('/'))) {
            errno = 0;
            if (root && !noted(rootDir.mkpath(path))) return refuse(Refusal::CannotUnpack);
            continue;
        }
        QFile out;
        if (root) {
            out.setFileName(rootDir.filePath(path));
            errno = 0;
            if (!noted(rootDir.mkpath(QFileInfo(path).path()) &&
                       out.open(QIODevice::WriteOnly | QIODevice::Truncate))) {
                return refuse(Refusal::CannotUnpack);
            }
        }
        QuaZipFile entry(zip_.get());
        if (!entry.open(QIODevice::ReadOnly)) return false;
        for (;;) {
            const qint64 n = entry.read(buffer, qint64(sizeof buffer));
            if (n < 0) return false;
            if (n == 0) break;
            total += n;
            if (total > limits_.maxUnpackedBytes) return refuse(Refusal::TooLarge);
            errno = 0;
            if (root && !noted(out.write(buffer, n) == n)) return refuse(Refusal::CannotUnpack);
        }
        entry.close();
        if (entry.getZipError() != UNZ_OK) return false;  // a CRC or stream error shows at the close
        // The last bytes go out at the flush and a deferred write error
        // shows at the close: a file cut short there would be burnt short.
        if (root && !closeWhole(&out)) return refuse(Refusal::CannotUnpack);
    }
    if (zip_->getZipError() != UNZ_OK) return false;
    refusal_ = Refusal::None;
    return true;
}

bool FirmwarePackage::readInstallFile(const QString& root, QByteArray* content)
{
    const int index = FindInstallIndex(entries_);
    if (index < 0) return refuse(Refusal::NoInstallFile);
    QFile file(QDir(root).filePath(entries_.at(index)));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() > limits_.maxInstallBytes) {
        return refuse(Refusal::MalformedInstall);
    }
    *content = file.read(limits_.maxInstallBytes + 1);
    if (content->size() > limits_.maxInstallBytes) return refuse(Refusal::MalformedInstall);
    refusal_ = Refusal::None;
    return true;
}

bool FirmwarePackage::resolveBurnFiles(const QString& root, QStringList* paths)
{
    QByteArray install;
    if (!readInstallFile(root, &install)) return false;
    const QStringList burns = ParseBurnList(install);
    if (burns.size() < 2) return refuse(Refusal::MalformedInstall);
    const int installIndex = FindInstallIndex(entries_);
    const QDir rootDir(root);
    QStringList found;
    for (int i = 0; i < 2; ++i) {
        const int index = FindFileIndex(entries_, burns.at(i));
        if (index < 0 || index == installIndex) return refuse(Refusal::MissingBurnFile);
        const QFileInfo file(rootDir.filePath(entries_.at(index)));
        if (!file.isFile()) return refuse(Refusal::MissingBurnFile);
        found << file.filePath();
    }
    // Both checked before either is burnt: an empty second file found after
    // the first burn would leave the camera half updated.
    for (const QString& path : found) {
        const Refusal camera = burnFileRefusal(QFileInfo(path).size(), limits_.maxBurnFileBytes);
        if (camera != Refusal::None) return refuse(camera);
    }
    *paths = found;
    return true;
}
