#include "ConfigManager.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <optional>

#include "AppPaths.h"
#include "AtomicFileWriter.h"

namespace {

QString keyPath(const QString& group, const QString& key)
{
    return QString("/%1/%2").arg(group, key);
}

}  // namespace

ConfigManager& ConfigManager::getInstance()
{
    static ConfigManager instance(AppPaths::get().configFile());
    return instance;
}

ConfigManager::ConfigManager(const QString& path) : path_(path)
{
    reopen();
}

void ConfigManager::reopen()
{
    settings_.reset(new QSettings(path_, QSettings::IniFormat));
    settings_->setIniCodec("utf-8");
}

ConfigManager::~ConfigManager() = default;

QString ConfigManager::filePath() const
{
    return path_;
}

QVariant ConfigManager::getValue(const QString& group, const QString& key)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_->value(keyPath(group, key));
}

bool ConfigManager::setValue(const QString& group, const QString& key, const QVariant& value)
{
    if (group.isEmpty() || key.isEmpty()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    unsaved_.insert(keyPath(group, key), value);
    return store();
}

bool ConfigManager::setValueOrKeepStored(const QString& group, const QString& key, const QVariant& value)
{
    if (group.isEmpty() || key.isEmpty()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    const QString path = keyPath(group, key);
    // What the program read until now, which the file holds. (QSettings
    // shares one cache per file between its objects, so re-reading the file
    // would still give the refused value.)
    const QVariant previous = settings_->value(path);
    unsaved_.insert(path, value);
    if (store()) return true;
    unsaved_.remove(path);
    if (previous.isValid()) {
        settings_->setValue(path, previous);
    } else {
        settings_->remove(path);
    }
    return false;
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
bool holdsEverything(const QByteArray& bytes, QSettings& settings)
{
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("check.ini"));
    QFile file(copy);
    if (!scratch.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return false;
    file.close();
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

bool ConfigManager::store()
{
    // QSettings keeps the first error it met for good, so after one the
    // write is judged on a fresh object, given the values still owed.
    if (settings_->status() != QSettings::NoError) reopen();
    const std::optional<QByteArray> before = fileBytes(path_);
    for (auto it = unsaved_.cbegin(); it != unsaved_.cend(); ++it) settings_->setValue(it.key(), it.value());
    settings_->sync();  // a crash must not lose the user's choice
    // A FormatError is a line of the file it could not read; the write
    // itself went through. Qt's writer does not hear of every write that
    // fails (one lost in its buffer on a full disk), and then puts a file cut
    // short in place of the whole one: what reached the disk is read back.
    std::optional<QByteArray> after;
    if (settings_->status() != QSettings::AccessError && (after = fileBytes(path_)) &&
        holdsEverything(*after, *settings_)) {
        unsaved_.clear();
        return true;
    }
    // The file as it was, whole, when the write left anything else.
    if (after != before) {
        if (before)
            AtomicFileWriter::replace(path_, *before);
        else
            QFile::remove(path_);
    }
    return false;
}

void ConfigManager::sync()
{
    std::lock_guard<std::mutex> lock(mutex_);
    settings_->sync();
}

int ConfigManager::getLanguage()
{
    std::lock_guard<std::mutex> lock(mutex_);
    settings_->sync();  // an edit of the file between two clicks counts
    return settings_->value(keyPath(kGroup, "Language")).toInt();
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
