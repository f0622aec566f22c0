#include "ConfigManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextCodec>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "AppPaths.h"
#include "AtomicFileWriter.h"
#include "FolderCheck.h"
#include "UnfinishedFiles.h"

namespace {

QString keyPath(const QString& group, const QString& key)
{
    return QString("/%1/%2").arg(group, key);
}

// The integer keys with the values they take.
struct IntKey {
    const char* key;
    int min, max, fallback;
};
constexpr IntKey kIntKeys[] = {
    {"Language", 0, 1, 0},      // 0 Chinese, 1 English
    {"TemperUnit", 0, 2, 0},    // Celsius, Fahrenheit, Kelvin
    {"DistanceUnit", 0, 1, 0},  // metres, feet
    {"SaveRules", 0, 1, 0},     // off, on
};
const char* const kFolderKeys[] = {"ManualRecordPath", "ManualSnapshotPath", "ReportPath"};

const IntKey* intKey(const QString& key)
{
    for (const IntKey& k : kIntKeys)
        if (key == QLatin1String(k.key)) return &k;
    return nullptr;
}

bool isFolderKey(const QString& key)
{
    for (const char* k : kFolderKeys)
        if (key == QLatin1String(k)) return true;
    return false;
}

// A value as the file holds it. An unquoted comma makes QSettings read a
// list, which would otherwise read as empty.
QString storedText(const QVariant& raw)
{
    return raw.type() == QVariant::StringList ? raw.toStringList().join(QLatin1Char(',')) : raw.toString();
}

enum class IntState { Missing, Valid, NotANumber, OutOfRange };

IntState parseInt(const IntKey& k, const QVariant& raw, int* value)
{
    const QString text = storedText(raw).trimmed();
    if (text.isEmpty()) return IntState::Missing;
    bool ok = false;
    *value = text.toInt(&ok, 10);
    if (!ok) return IntState::NotANumber;
    return *value < k.min || *value > k.max ? IntState::OutOfRange : IntState::Valid;
}

// The path itself or its closest existing ancestor.
QString nearestExisting(const QString& path)
{
    QString existing = path;
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).absolutePath();
        if (parent == existing) break;
        existing = parent;
    }
    return existing;
}

// Why a stored full path cannot take the program's files; false when it can.
bool folderUnusable(const QString& stored, ConfigManager::Replaced::Reason* reason)
{
    const QString path = QDir::cleanPath(stored);
    const QFileInfo info(path);
    if (info.exists()) {
        if (!info.isDir()) {
            *reason = ConfigManager::Replaced::kPathIsFile;
            return true;
        }
        if (!FolderCheck::canCreateFileIn(path)) {
            *reason = ConfigManager::Replaced::kTakesNoFiles;
            return true;
        }
        return false;
    }
    // Not there yet: the captures make it when its closest existing
    // ancestor is a folder that takes new entries.
    const QString existing = nearestExisting(path);
    if (!QFileInfo(existing).isDir() || !FolderCheck::canCreateFileIn(existing)) {
        *reason = ConfigManager::Replaced::kCannotBeMade;
        return true;
    }
    return false;
}

}  // namespace

ConfigManager& ConfigManager::getInstance()
{
    static ConfigManager instance(AppPaths::get().configFile());
    return instance;
}

ConfigManager::ConfigManager(const QString& path) : path_(path)
{
    setAsideUnreadable();
    reopen();
}

namespace {

// Whether the bytes can be a settings file: UTF-8 text without the control
// bytes no text holds. Unknown keys or a line QSettings cannot parse still
// count as text: the user's edit is left alone.
bool isSettingsText(const QByteArray& bytes)
{
    for (const char c : bytes) {
        const uchar u = static_cast<uchar>(c);
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f' && u != '\v') || u == 0x7f) return false;
    }
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

}  // namespace

void ConfigManager::setAsideUnreadable()
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    file.close();
    if (isSettingsText(bytes)) return;
    unreadable_ = true;
    // An earlier one put aside is kept too.
    for (int n = 1; n <= 9; ++n) {
        const QString aside = path_ + QStringLiteral(".unreadable") + (n > 1 ? QString::number(n) : QString());
        if (QFileInfo::exists(aside)) continue;
        if (QFile::rename(path_, aside)) setAside_ = aside;
        return;
    }
}

void ConfigManager::reopen()
{
    settings_.reset(new QSettings(path_, QSettings::IniFormat));
    settings_->setIniCodec("utf-8");
}

ConfigManager::~ConfigManager() = default;

WholeCopy::Outcome ConfigManager::putBackWholeCopy(QString* cutKeptAs)
{
    std::lock_guard<std::mutex> lock(mutex_);
    WholeCopy copy(path_);
    const WholeCopy::Outcome outcome = copy.check();
    if (outcome == WholeCopy::kPutBack) reopen();
    if (cutKeptAs) *cutKeptAs = copy.cutKeptAs();
    return outcome;
}

QString ConfigManager::filePath() const
{
    return path_;
}

QVariant ConfigManager::getValue(const QString& group, const QString& key)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return value(keyPath(group, key));
}

QVariant ConfigManager::value(const QString& path)
{
    const auto owed = unsaved_.constFind(path);
    return owed != unsaved_.cend() ? *owed : settings_->value(path);
}

QVariant ConfigManager::rawValue(const QString& key)
{
    return value(keyPath(kGroup, key));
}

bool ConfigManager::setValue(const QString& group, const QString& key, const QVariant& value)
{
    return keep(group, key, value, Refused::kUseThisRun).stored;
}

bool ConfigManager::setValueOrKeepStored(const QString& group, const QString& key, const QVariant& value)
{
    return keep(group, key, value, Refused::kDrop).stored;
}

ConfigManager::Kept ConfigManager::keep(const QString& group, const QString& key, const QVariant& value,
                                        Refused refused)
{
    Kept kept;
    if (group.isEmpty() || key.isEmpty()) return kept;
    std::lock_guard<std::mutex> lock(mutex_);
    if (group == QLatin1String(kGroup)) folderFallbacks_.remove(key);
    const QString path = keyPath(group, key);
    // A value the file holds already is no change: a value refused earlier
    // for the key is no longer used, and unless the file still owes others
    // nothing is written. A control chosen back to what was stored (a
    // second click on the language, a unit put back) then has nothing to
    // tell. The file is looked at as it is now: one gone or a folder in its
    // place holds nothing, and an edit meanwhile counts.
    const bool onDisk = QFileInfo(path_).isFile();
    if (onDisk) settings_->sync();
    if (onDisk && settings_->contains(path) && storedText(settings_->value(path)) == storedText(value)) {
        unsaved_.remove(path);
        if (unsaved_.isEmpty()) {
            kept.stored = true;
            kept.nextStart = value;
            return kept;
        }
    }
    unsaved_.insert(path, value);
    kept.stored = store();
    if (kept.stored) {
        kept.nextStart = value;
        return kept;
    }
    kept.error = error_;
    kept.nextStart = nextStartValue(group, key);
    if (refused == Refused::kDrop) unsaved_.remove(path);
    return kept;
}

namespace {

std::optional<QByteArray> fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

// Whether `bytes`, read as the file, give every value `settings` holds. The
// bytes are read under a name of their own: QSettings shares what it read of
// a file between its objects, and would answer from that.
bool holdsEverything(const QByteArray& bytes, QSettings& settings, const QTemporaryDir& scratch)
{
    const QString copy = scratch.filePath(QStringLiteral("check.ini"));
    QFile file(copy);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) return false;
    file.close();
    if (file.error() != QFileDevice::NoError) return false;
    QSettings written(copy, QSettings::IniFormat);
    written.setIniCodec("utf-8");
    if (written.status() != QSettings::NoError) return false;
    const QStringList keys = settings.allKeys();
    if (written.allKeys().size() != keys.size()) return false;
    for (const QString& key : keys)
        if (written.value(key).toString() != settings.value(key).toString()) return false;
    return true;
}

}  // namespace

QVariant ConfigManager::nextStartValue(const QString& group, const QString& key)
{
    // Read from a copy of the bytes: QSettings would answer from its cache.
    QVariant raw;
    // A read: beside the file, where a killed run's scratch is cleaned at the
    // next start, or in the system's temporary folder when the file's disk
    // takes nothing (it may be the full one).
    const std::optional<QByteArray> bytes = fileBytes(path_);
    for (const QString& where :
         {UnfinishedFiles::temporaryTemplate(path_), QDir::temp().filePath(QStringLiteral("Calidra-XXXXXX"))}) {
        if (!bytes) break;
        QTemporaryDir scratch(where);
        QFile copy(scratch.filePath(QStringLiteral("next.ini")));
        if (scratch.isValid() && copy.open(QIODevice::WriteOnly) && copy.write(*bytes) == bytes->size() &&
            copy.flush()) {
            copy.close();
            QSettings file(copy.fileName(), QSettings::IniFormat);
            file.setIniCodec("utf-8");
            raw = file.value(keyPath(group, key));
            break;
        }
    }
    if (group != QLatin1String(kGroup)) return raw;
    if (const IntKey* k = intKey(key)) {
        int value = 0;
        return parseInt(*k, raw, &value) == IntState::Valid ? value : k->fallback;
    }
    if (isFolderKey(key)) {
        const QString stored = storedText(raw);
        return !stored.isEmpty() && QDir::isAbsolutePath(stored) ? stored : defaultValue(key).toString();
    }
    return raw;
}

bool ConfigManager::store()
{
    error_ = 0;
    // Qt's writer does not hear of every write that fails (one lost in its
    // buffer on a full disk) and puts a file cut short in place of the whole
    // one, which then leaves no room to put the old one back. So QSettings
    // writes a scratch copy away from the file, and the file takes that copy
    // whole through AtomicFileWriter, or stays as it was.
    const std::optional<QByteArray> before = fileBytes(path_);
    if (!before && QFileInfo::exists(path_)) {
        error_ = QFileInfo(path_).isDir() ? EISDIR : EACCES;
        return false;
    }
    // The scratch lies beside the file, on its disk: a disk that takes the
    // file takes the scratch, and a save killed in the middle leaves it
    // marked as unfinished for the next start's clean-up.
    QTemporaryDir scratch(UnfinishedFiles::temporaryTemplate(path_));
    if (!scratch.isValid()) {
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    const QString copy = scratch.filePath(QStringLiteral("Config.ini"));
    QFile seed(copy);
    // The causes of what fails in the scratch are the disk's: errno as the
    // failed call left it.
    errno = 0;
    if (!seed.open(QIODevice::WriteOnly) || (before && seed.write(*before) != before->size()) || !seed.flush()) {
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    seed.close();
    if (seed.error() != QFileDevice::NoError) {
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    std::optional<QByteArray> bytes;
    {
        QSettings written(copy, QSettings::IniFormat);
        written.setIniCodec("utf-8");
        // A file gone from under the program is made again with what the
        // program read from it.
        if (!before)
            for (const QString& key : settings_->allKeys()) written.setValue(key, settings_->value(key));
        for (auto it = unsaved_.cbegin(); it != unsaved_.cend(); ++it) written.setValue(it.key(), it.value());
        errno = 0;
        written.sync();
        // A FormatError is a line of the file it could not read; the write
        // itself went through.
        if (written.status() == QSettings::AccessError || !(bytes = fileBytes(copy)) ||
            !holdsEverything(*bytes, written, scratch)) {
            error_ = errno != 0 ? errno : EIO;
            return false;
        }
    }
    int error = 0;
    if (AtomicFileWriter::replace(path_, *bytes, {}, &error) != 0) {
        error_ = error;
        return false;
    }
    unsaved_.clear();
    settings_->sync();  // reads what the file now holds
    return true;
}

void ConfigManager::sync()
{
    std::lock_guard<std::mutex> lock(mutex_);
    settings_->sync();
}

int ConfigManager::getLanguage()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        settings_->sync();  // an edit of the file meanwhile counts
    }
    return getInt(QStringLiteral("Language"));
}

int ConfigManager::getInt(const QString& key)
{
    const IntKey* k = intKey(key);
    if (!k) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    int value = 0;
    return parseInt(*k, rawValue(key), &value) == IntState::Valid ? value : k->fallback;
}

QString ConfigManager::getFolder(const QString& key)
{
    if (!isFolderKey(key)) return QString();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto fallback = folderFallbacks_.constFind(key);
        if (fallback != folderFallbacks_.cend()) return *fallback;
        const QString stored = storedText(rawValue(key));
        if (!stored.isEmpty() && QDir::isAbsolutePath(stored)) return stored;
    }
    return defaultValue(key).toString();
}

QStringList ConfigManager::folderKeys()
{
    QStringList keys;
    for (const char* key : kFolderKeys) keys << QLatin1String(key);
    return keys;
}

QVariant ConfigManager::defaultValue(const QString& key)
{
    if (const IntKey* k = intKey(key)) return k->fallback;
    if (key == QLatin1String("ReportPath")) return AppPaths::get().reportDir();
    if (isFolderKey(key)) return AppPaths::get().userDataDir();
    return QVariant();
}

bool ConfigManager::fileStorable(int* error) const
{
    int why = 0;
    const bool storable = [&] {
        const QFileInfo info(path_);
        if (info.exists()) {
            if (info.isDir()) {
                why = EISDIR;
                return false;
            }
            QFile file(path_);
            if (!file.open(QIODevice::ReadWrite)) {  // opening writes nothing
                why = info.isWritable() ? EROFS : EACCES;
                return false;
            }
            // A full disk opens the file all the same: the file is written whole
            // beside the old one, so room for a copy of it (and some) is tried.
            QTemporaryFile room(info.absolutePath() + QStringLiteral("/.calidra-room-XXXXXX"));
            const QByteArray bytes(int(std::min<qint64>(info.size(), 1 << 20)) + 4096, '\0');
            if (!room.open()) {
                why = EACCES;
                return false;
            }
            errno = 0;
            if (room.write(bytes) != bytes.size() || !room.flush()) {
                why = errno ? errno : ENOSPC;
                return false;
            }
            return true;
        }
        const QString folder = nearestExisting(info.absolutePath());
        if (!QFileInfo(folder).isDir() || !FolderCheck::canCreateFileIn(folder)) {
            why = QFileInfo(folder).isDir() ? EACCES : ENOTDIR;
            return false;
        }
        return true;
    }();
    if (error) *error = why;
    return storable;
}

QList<ConfigManager::Replaced> ConfigManager::checkStored()
{
    QList<Replaced> out;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const IntKey& k : kIntKeys) {
        const QVariant raw = rawValue(k.key);
        int value = 0;
        const IntState state = parseInt(k, raw, &value);
        if (state == IntState::NotANumber || state == IntState::OutOfRange)
            out.append({k.key, storedText(raw), k.fallback,
                        state == IntState::NotANumber ? Replaced::kNotANumber : Replaced::kOutOfRange});
    }
    for (const char* key : kFolderKeys) {
        const QString stored = storedText(rawValue(key));
        if (stored.isEmpty()) continue;
        Replaced::Reason reason = Replaced::kRelativePath;
        if (QDir::isAbsolutePath(stored) && !folderUnusable(stored, &reason)) continue;
        const QString used = defaultValue(key).toString();
        if (reason != Replaced::kRelativePath) folderFallbacks_.insert(key, used);
        out.append({key, stored, used, reason});
    }
    return out;
}

bool ConfigManager::setLanguage(int language)
{
    return setValue(kGroup, "Language", language);
}

void ConfigManager::setTemperUnitCache(int unit)
{
    std::lock_guard<std::mutex> lock(mutex_);
    temperUnitCache_ = unit;
}

int ConfigManager::getTemperUnitCache()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return temperUnitCache_;
}

int ConfigManager::getDistanceUnitCache()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return distanceUnitCache_;
}
