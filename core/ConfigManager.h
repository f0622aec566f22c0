// Owner of Config.ini: one group "GeneralConfig" of a few keys, read and
// written as "/group/key" through QSettings (INI, UTF-8).
//
// Used from the GUI thread and from the workers (the frame worker reads the
// folders when it records or takes a snapshot): every access takes the
// manager's mutex.
//
// Every write goes through keep(), to the file at once, read back, and says
// what the file took. The file is replaced whole (AtomicFileWriter): a write
// that fails leaves it as it was, never empty or cut short. The QSettings
// object on the file only reads it; a refused value used this run is held
// beside it. A value the file refused (a folder in place of
// Config.ini, a full disk) is either still what the program reads for the
// rest of the run, written with the next write that succeeds, or dropped.
//
// What the file holds is never trusted: the typed getters give a key's
// default for a value that is garbage or out of its range, and for a folder
// that is not a full path (a stored path is never taken relative to the
// working directory). checkStored, run once at start, also tries the folders
// on the disk and reports what it replaced; the file is left as it is.
//
// A file that is no settings text at all (binary bytes, not UTF-8) is put
// aside when the manager opens it, as Config.ini.unreadable, so that its
// junk is neither read nor written back with the next setting.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <mutex>

#include "WholeCopy.h"

class QSettings;

class ConfigManager {
public:
    static constexpr const char* kGroup = "GeneralConfig";

    // The process-wide instance on AppPaths' Config.ini, created on first
    // use and destroyed at exit.
    static ConfigManager& getInstance();

    // A manager of its own on the given file (tests).
    explicit ConfigManager(const QString& path);
    ~ConfigManager();
    ConfigManager(const ConfigManager&) = delete;
    ConfigManager& operator=(const ConfigManager&) = delete;

    QString filePath() const;
    // Whether the file was found to be no settings text when the manager
    // opened it, and the name it was put aside under (empty when it could
    // not be moved: it was then read as it is).
    bool foundUnreadable() const { return unreadable_; }
    QString setAsideAs() const { return setAside_; }
    // At start: a file found empty or cut short gets the whole copy the last
    // start kept back and is read again; a whole one is copied (WholeCopy).
    // Returns what became of it; `cutKeptAs` gets the name a cut file was
    // kept under.
    WholeCopy::Outcome putBackWholeCopy(QString* cutKeptAs = nullptr);

    // The stored value, or an invalid QVariant when absent.
    QVariant getValue(const QString& group, const QString& key);
    // What a value the file refused becomes: used for the rest of the run
    // (and written with the next write that succeeds), or dropped, so that
    // the program goes on reading what the file holds for the key.
    enum class Refused { kUseThisRun, kDrop };
    // What became of a value given to keep().
    struct Kept {
        bool stored = false;  // in the file: the next start reads it
        QVariant nextStart;   // what the next start reads for the key (its default when the file holds none)
        int error = 0;        // why it was not stored: the system's error number (WriteFailure::cause), 0 unknown
    };
    // The one checked store every writer goes through: writes the value, reads
    // the file back, and says what was kept. Writes only when both group and
    // key are non-empty, and not when the file holds the value already and
    // owes no other (that counts as stored; a refused value of the key kept
    // for this run is dropped). A page that calls it tells the user a value
    // that was not stored, through StoreRefusal
    // (tests/core/census/store_census.py finds a call that does not look at
    // the answer).
    [[nodiscard]] Kept keep(const QString& group, const QString& key, const QVariant& value, Refused refused);
    // keep(…, kUseThisRun).stored.
    bool setValue(const QString& group, const QString& key, const QVariant& value);
    // keep(…, kDrop).stored.
    bool setValueOrKeepStored(const QString& group, const QString& key, const QVariant& value);
    // Picks up edits made to the file meanwhile (the file is written only by
    // keep()).
    void sync();

    // "Language": 0 Chinese, 1 English; read from the file at every call.
    int getLanguage();
    bool setLanguage(int language);

    // An integer key (Language, TemperUnit, DistanceUnit, SaveRules): its
    // value, or its default when missing, empty, not a whole number or out of
    // its range.
    int getInt(const QString& key);
    // A folder key (ManualRecordPath, ManualSnapshotPath, ReportPath): the
    // stored folder, or its default under the data folder when missing,
    // empty, not a full path, or found unusable at start.
    QString getFolder(const QString& key);
    // The folder keys, each naming a folder the program writes into.
    static QStringList folderKeys();
    // A key's default; for a folder key the folder of AppPaths' layout.
    static QVariant defaultValue(const QString& key);

    // One value of the file the program does not use, and what it uses.
    struct Replaced {
        enum Reason {
            kNotANumber,    // an integer key holds no whole number
            kOutOfRange,    // an integer key beyond its range
            kRelativePath,  // a folder that is not a full path
            kPathIsFile,    // a folder that names a file
            kCannotBeMade,  // a folder that does not exist and cannot be made
            kTakesNoFiles,  // an existing folder in which no file can be created
        };
        QString key;
        QString stored;
        QVariant used;
        Reason reason;
    };
    // Whether the file can take writes: false for a folder in its place, a
    // file the program may not write, a folder with no room for a copy of it
    // (a full disk), or a missing file whose folder takes no new file. With
    // `error`, why (the system's error number for WriteFailure::cause).
    bool fileStorable(int* error = nullptr) const;
    // Checks every key the program reads; folders that name a file, cannot
    // be made or take no files are replaced by their default for the rest
    // of the run (until the key is written). Writes nothing.
    QList<Replaced> checkStored();

    // The unit the picture analysis window shows; the helpers without the
    // suffix Ex convert with it.
    void setTemperUnitCache(int unit);
    int getTemperUnitCache();
    // Never set: -1, so the distance unit is read from the file.
    int getDistanceUnitCache();

private:
    // Writes the values the file still owes; true when it took them.
    bool store();
    // A fresh QSettings on the file, which re-reads it.
    void reopen();
    // Moves a file that holds no settings text out of the way.
    void setAsideUnreadable();
    // A "/group/key": the value refused but used this run, else the file's.
    QVariant value(const QString& path);
    QVariant rawValue(const QString& key);
    // What the file on the disk holds for the key, as the next start reads it.
    QVariant nextStartValue(const QString& group, const QString& key);

    const QString path_;
    std::mutex mutex_;
    std::unique_ptr<QSettings> settings_;
    QMap<QString, QVariant> unsaved_;         // "/group/key" -> value the file refused
    QMap<QString, QString> folderFallbacks_;  // folder key -> folder used this run instead
    int error_ = 0;                           // the last store's failure, as Kept::error
    bool unreadable_ = false;
    QString setAside_;
    int temperUnitCache_ = 0;
    int distanceUnitCache_ = -1;
};
