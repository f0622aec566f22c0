#include "ConfigManager.h"

#include <QSettings>

#include "AppPaths.h"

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

bool ConfigManager::store()
{
    // QSettings keeps the first error it met for good, so after one the
    // write is judged on a fresh object, given the values still owed.
    if (settings_->status() != QSettings::NoError) reopen();
    for (auto it = unsaved_.cbegin(); it != unsaved_.cend(); ++it) settings_->setValue(it.key(), it.value());
    settings_->sync();  // a crash must not lose the user's choice
    // A FormatError is a line of the file it could not read; the write
    // itself went through.
    if (settings_->status() == QSettings::AccessError) return false;
    unsaved_.clear();
    return true;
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
