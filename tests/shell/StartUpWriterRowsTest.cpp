// The fault rows of the small writers of the start and of the folder checks:
// the probes that find whether a folder takes files, the move of a
// Config.ini left one folder too deep, and the setting aside of an
// unreadable Config.ini. Each run with its 1st, 2nd ... write, flush, close
// and rename failing in turn, and on a disk that is full: the answer follows
// what the disk did, the user's file is whole under one of its names, and
// nothing of the probes is left behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "CrashRow.h"
#include "IoFaults.h"
#include "WriterRow.h"
#include "core/AppPaths.h"
#include "core/ConfigManager.h"
#include "core/DataFolderUsers.h"
#include "core/FolderCheck.h"
#include "core/UnfinishedFiles.h"
#include "core/WholeCopy.h"

namespace {

const IoFaults::Op kOps[] = {IoFaults::Write, IoFaults::Flush, IoFaults::Close, IoFaults::Rename};

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs `run` under each fault of the matrix in `folder`: every kind of call
// failing in turn, then a disk full from the first byte.
void eachFault(const QString& folder, const std::function<void()>& run, const std::function<void(bool fired)>& check)
{
    for (const IoFaults::Op op : kOps) {
        SCOPED_TRACE(op);
        IoFaults::watch(folder);
        IoFaults::forEachFailure(op, run, [&](int n, bool fired) {
            SCOPED_TRACE(n);
            check(fired);
        });
    }
    SCOPED_TRACE("disk full");
    IoFaults::watch(folder);
    IoFaults::diskFullAfter(0);
    run();
    const bool fired = IoFaults::fired();
    IoFaults::stop();
    check(fired);
}

class StartUpWriters : public ::testing::Test {
protected:
    void TearDown() override { IoFaults::stop(); }
    QTemporaryDir dir_;
};

// The data folder's probe at start (CALIDRA_HOME): the folder is taken when
// the probe could be made and removed, and no probe is left in it.
WRITER_ROW_FIXTURE(HomeProbeRow, StartUpWriters);

TEST_P(HomeProbeRow, TheFolderIsTakenOrRefusedAndNoProbeIsLeft)
{
    const QString home = dir_.filePath("home");
    ASSERT_TRUE(QDir().mkpath(home));
    const QByteArray saved = qgetenv("CALIDRA_HOME");
    qputenv("CALIDRA_HOME", home.toUtf8());
    AppPaths::HomeState state = AppPaths::kHomeUnset;
    eachFault(
        home,
        [&] {
            AppPaths::reset();
            state = AppPaths::get().homeState();
        },
        [&](bool fired) {
            IoFaults::Unwatched quiet;
            if (!fired) {
                EXPECT_EQ(state, AppPaths::kHomeUsed);
            }
            EXPECT_TRUE(state == AppPaths::kHomeUsed || state == AppPaths::kHomeTakesNoFiles) << int(state);
            EXPECT_EQ(filesIn(home), QStringList()) << "no probe left";
        });
    // A home that takes no file is refused, and the start tells it by that
    // state.
    IoFaults::watch(home);
    IoFaults::readOnly(home);
    AppPaths::reset();
    state = AppPaths::get().homeState();
    IoFaults::stop();
    writerrow::expectErrorReturned(state == AppPaths::kHomeTakesNoFiles || state == AppPaths::kHomeCannotBeMade,
                                   "the home state says it is refused: " + std::to_string(int(state)));
    EXPECT_EQ(filesIn(home), QStringList());
    qputenv("CALIDRA_HOME", saved);
    AppPaths::reset();
}

WRITER_ROWS(HomeProbeRow, {"QFile__AppPaths__acceptsProbe"});

// The dialogs' history an earlier version kept beside Config.ini, moved to
// Qt's own folder at start: under every fault it is read whole, from the
// new folder or, when it could not move, from where it was.
WRITER_ROW_FIXTURE(QtHistoryMoveRow, StartUpWriters);

TEST_P(QtHistoryMoveRow, TheHistoryIsReadWholeWhereverItIs)
{
    const QString settings = QFileInfo(AppPaths::get().configFile()).absolutePath();
    const QString qt = AppPaths::get().qtSettingsFolder();
    const QByteArray history = "[FileDialog]\nhistory=file:///srv/kept/" + QByteArray(300, 'k') + "\n";
    eachFault(
        settings,
        [&] {
            {
                IoFaults::Unwatched quiet;
                QDir(qt).removeRecursively();
                ASSERT_TRUE(writeFile(settings + "/QtProject.conf", history));
            }
            AppPaths::get().prepareQtSettings();
        },
        [&](bool) {
            IoFaults::Unwatched quiet;
            // Nothing is told of a move that failed: Qt is pointed at the
            // history where it stayed, and that is what reaches the caller.
            const QString file = QSettings(QSettings::UserScope, "QtProject").fileName();
            writerrow::expectErrorReturned(readFile(file) == history, "Qt reads the history where it is: " +
                                                                          file.toStdString());
            EXPECT_NE(QFile::exists(settings + "/QtProject.conf"), QFile::exists(qt + "/QtProject.conf"))
                << "one history";
            QFile::remove(settings + "/QtProject.conf");
        });
    QDir(qt).removeRecursively();
    AppPaths::get().prepareQtSettings();
}

WRITER_ROWS(QtHistoryMoveRow, {"rename__AppPaths__prepareQtSettings"});

// The capture folder's probe: true only when the folder took a file, which
// is gone again. A fault after the probe went in (its close) leaves the
// answer true; a folder that takes no file answers false, is told as taking
// no files, and its cause is the disk's.
WRITER_ROW_FIXTURE(FolderProbeRow, StartUpWriters);

TEST_P(FolderProbeRow, TheAnswerFollowsTheDiskAndNoProbeIsLeft)
{
    const QString folder = dir_.path();
    bool took = false;
    eachFault(
        folder, [&] { took = FolderCheck::canCreateFileIn(folder); },
        [&](bool fired) {
            IoFaults::Unwatched quiet;
            // The probe makes no write: what a fault strikes is its close,
            // after it went in.
            if (fired) {
                EXPECT_EQ(IoFaults::count(IoFaults::Write), 0);
            }
            EXPECT_TRUE(took) << "the probe went in";
            EXPECT_EQ(filesIn(folder), QStringList()) << "no probe left";
        });

    IoFaults::watch(folder);
    IoFaults::readOnly(folder);
    took = FolderCheck::canCreateFileIn(folder);
    const FolderCheck::State state = FolderCheck::prepare(folder, folder);
    const int cause = FolderCheck::refusalCause(folder);
    IoFaults::stop();
    EXPECT_FALSE(took);
    EXPECT_EQ(state, FolderCheck::kNotWritable);
    writerrow::expectErrorReturned(!took && state == FolderCheck::kNotWritable && cause == EROFS,
                                   "refused, and the cause told is the disk's (" + std::to_string(cause) + ")");
    EXPECT_EQ(filesIn(folder), QStringList());
}

WRITER_ROWS(FolderProbeRow, {"QTemporaryFile__FolderCheck__createProbeFile"});

// Whether Config.ini can be stored, tried at start with a copy's worth of
// room beside it: the answer follows the disk, and nothing of the try is
// left, even by a crash in the middle of it.
WRITER_ROW_FIXTURE(ConfigStorableRow, StartUpWriters);

TEST_P(ConfigStorableRow, TheAnswerFollowsTheDiskAndNothingIsLeft)
{
    const QString folder = dir_.filePath("config");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString ini = folder + "/Config.ini";
    const QByteArray settings = "[GeneralConfig]\nLanguage=1\n";
    ASSERT_TRUE(writeFile(ini, settings));
    bool storable = false;
    int why = 0;
    eachFault(
        folder,
        [&] {
            why = 0;
            storable = ConfigManager(ini).fileStorable(&why);
        },
        [&](bool fired) {
            IoFaults::Unwatched quiet;
            if (!fired) {
                EXPECT_TRUE(storable);
            }
            if (!storable) {
                writerrow::expectErrorReturned(why == EIO || why == ENOSPC,
                                               "the start is told the disk's reason: " + std::to_string(why));
            }
            EXPECT_EQ(filesIn(folder), QStringList{"Config.ini"});
            EXPECT_EQ(readFile(ini), settings);
        });
}

WRITER_ROWS(ConfigStorableRow, {"QFile__ConfigManager__fileStorable"}, {"QTemporaryFile__ConfigManager__fileStorable"});

// A Config.ini left one folder too deep moves up whole, or stays where it
// was and the user's settings are read from there next time.
WRITER_ROW_FIXTURE(ConfigMoveRow, StartUpWriters);

TEST_P(ConfigMoveRow, TheSettingsAreWholeUnderOneOfTheirNames)
{
    const char* vars[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
    QByteArray saved[4];
    for (int i = 0; i < 4; ++i) {
        saved[i] = qgetenv(vars[i]);
        qputenv(vars[i], dir_.filePath(vars[i]).toUtf8());
    }
    const QString config = dir_.filePath("XDG_CONFIG_HOME/Calidra");
    const QString doubled = config + "/Calidra/Config.ini";
    const QByteArray settings = "[GeneralConfig]\nLanguage=1\n";
    QString moved;
    eachFault(
        config,
        [&] {
            {
                IoFaults::Unwatched setUp;
                QFile::remove(config + "/Config.ini");
                ASSERT_TRUE(QDir().mkpath(config + "/Calidra"));
                ASSERT_TRUE(writeFile(doubled, settings));
            }
            moved = AppPaths::decide(QString(), "/usr/bin", [](const QString&) { return false; }).movedConfigFrom();
        },
        [&](bool fired) {
            IoFaults::Unwatched quiet;
            if (!fired) {
                EXPECT_EQ(moved, doubled);
            }
            writerrow::expectErrorReturned(moved.isEmpty() != QFile::exists(config + "/Config.ini"),
                                           "movedConfigFrom() is empty exactly when the file did not move");
            if (moved.isEmpty()) {
                EXPECT_EQ(readFile(doubled), settings) << "left where it was, whole";
                EXPECT_FALSE(QFile::exists(config + "/Config.ini"));
            } else {
                EXPECT_EQ(readFile(config + "/Config.ini"), settings) << "moved whole";
                EXPECT_FALSE(QFile::exists(doubled));
            }
        });
    for (int i = 0; i < 4; ++i) qputenv(vars[i], saved[i]);
}

WRITER_ROWS(ConfigMoveRow, {"rename__AppPaths__useInstalled"});

// An unreadable Config.ini is put aside whole, or stays under its name and
// is still told as unreadable; it is never merged into nor cut.
WRITER_ROW_FIXTURE(UnreadableConfigRow, StartUpWriters);

TEST_P(UnreadableConfigRow, TheUnreadableFileIsKeptWholeAndTold)
{
    const QString ini = dir_.filePath("Config.ini");
    const QByteArray unreadable = QByteArray("[GeneralConfig]\nReportPath=/srv/\xe7\x83", 33);
    bool told = false;
    QString aside;
    eachFault(
        dir_.path(),
        [&] {
            {
                IoFaults::Unwatched setUp;
                for (const QString& name : filesIn(dir_.path())) QFile::remove(dir_.filePath(name));
                ASSERT_TRUE(writeFile(ini, unreadable));
            }
            ConfigManager config(ini);
            told = config.foundUnreadable();
            aside = config.setAsideAs();
        },
        [&](bool fired) {
            IoFaults::Unwatched quiet;
            writerrow::expectToldThat(told, "the unreadable file is told, moved aside or not");
            if (!fired) {
                EXPECT_EQ(aside, ini + ".unreadable");
            }
            EXPECT_EQ(readFile(aside.isEmpty() ? ini : aside), unreadable) << "kept whole";
        });
}

WRITER_ROWS(UnreadableConfigRow, {"rename__ConfigManager__setAsideUnreadable"});

// This program's record among the programs on a data folder: it stands
// whole under its process id, or entering says why and leaves nothing,
// not even its unfinished name; leaving takes it away.
WRITER_ROW_FIXTURE(DataFolderRecordRow, StartUpWriters);

TEST_P(DataFolderRecordRow, TheRecordStandsWholeOrEnteringSaysWhyAndLeavesNothing)
{
    const QString records = dir_.filePath(DataFolderUsers::kFolderName);
    const QString pid = QString::number(QCoreApplication::applicationPid());
    std::unique_ptr<DataFolderUsers> users;
    bool entered = false;
    eachFault(
        dir_.path(),
        [&] {
            users.reset();
            users.reset(new DataFolderUsers(dir_.path()));
            entered = users->enter();
        },
        [&](bool fired) {
            IoFaults::Unwatched quiet;
            if (!fired) {
                EXPECT_TRUE(entered);
            }
            if (entered) {
                EXPECT_EQ(filesIn(records), QStringList{pid});
                EXPECT_EQ(readFile(records + "/" + pid),
                          pid.toUtf8() + "\n" + QFile::encodeName(QCoreApplication::applicationFilePath()) + "\n")
                    << "whole";
            } else {
                writerrow::expectErrorReturned(users->error() == EIO || users->error() == ENOSPC,
                                               "told why: " + std::to_string(users->error()));
                EXPECT_EQ(filesIn(records), QStringList{}) << "nothing left";
            }
            users.reset();
            EXPECT_EQ(filesIn(records), QStringList{}) << "taken away on leaving";
        });
}

WRITER_ROWS(DataFolderRecordRow, {"open__DataFolderUsers__enter"}, {"rename__DataFolderUsers__enter"});

}  // namespace

// The whole copy of a settings file kept at start, and put back over one
// found empty: under every fault the file is its old self or the copy's
// content, the copy is whole or absent, and a cut file kept aside is whole.
WRITER_ROW_FIXTURE(WholeCopyRow, StartUpWriters);

TEST_P(WholeCopyRow, TheFileAndItsCopyStayWhole)
{
    const QString folder = dir_.filePath("settings");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "/QtProject.conf";
    const QString copy = folder + "/.QtProject.conf.whole";
    const QByteArray older = "[FileDialog]\nhistory=file:///a\n";
    const QByteArray newer = "[FileDialog]\nhistory=file:///a, file:///b\n";
    const QByteArray cut = newer.left(20);
    struct Case {
        const char* name;
        QByteArray file;  // before the check
        QByteArray copy;  // empty: none
    };
    const Case cases[] = {
        {"a whole file is copied", newer, QByteArray()},
        {"a whole file refreshes its copy", newer, older},
        {"an empty file gets its copy back", QByteArray(), older},
        {"a cut file gets its copy back and is kept", cut, older},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WholeCopy::Outcome outcome = WholeCopy::kNoFile;
        int error = 0;
        const auto prepare = [&] {
            IoFaults::Unwatched quiet;
            for (const QString& name : filesIn(folder)) QFile::remove(folder + "/" + name);
            ASSERT_TRUE(writeFile(file, c.file));
            if (!c.copy.isEmpty()) {
                ASSERT_TRUE(writeFile(copy, c.copy));
            }
        };
        eachFault(
            folder,
            [&] {
                prepare();
                WholeCopy whole(file);
                outcome = whole.check();
                error = whole.error();
            },
            [&](bool fired) {
                IoFaults::Unwatched quiet;
                const QByteArray now = readFile(file);
                // A copy that could not be written, or put back, says why.
                const bool missed = outcome == WholeCopy::kDamaged ||
                                    (outcome == WholeCopy::kWhole && readFile(copy) != c.file);
                if (fired && missed) {
                    writerrow::expectErrorReturned(error == EIO || error == ENOSPC,
                                                   "error() gives the disk's reason: " + std::to_string(error));
                }
                if (WholeCopy::isWhole(c.file)) {
                    EXPECT_EQ(outcome, WholeCopy::kWhole);
                    EXPECT_EQ(now, c.file);
                    const QByteArray kept = readFile(copy);
                    EXPECT_TRUE(kept == c.file || (fired && kept == c.copy)) << kept.toStdString();
                } else {
                    EXPECT_EQ(outcome, fired ? outcome : WholeCopy::kPutBack);
                    EXPECT_EQ(now, outcome == WholeCopy::kPutBack ? c.copy : c.file);
                    EXPECT_EQ(readFile(copy), c.copy);
                    if (QFile::exists(file + ".cut")) {
                        EXPECT_EQ(readFile(file + ".cut"), c.file);
                    }
                    // Kept only beside a copy put back; a fault may cost it.
                    if (outcome != WholeCopy::kPutBack || c.file.isEmpty()) {
                        EXPECT_FALSE(QFile::exists(file + ".cut"));
                    } else if (!fired) {
                        EXPECT_TRUE(QFile::exists(file + ".cut"));
                    }
                }
                for (const QString& name : filesIn(folder))
                    EXPECT_TRUE(name == "QtProject.conf" || name == ".QtProject.conf.whole" ||
                                name == "QtProject.conf.cut")
                        << name.toStdString();
            });
    }
}

WRITER_ROWS(WholeCopyRow, {"AtomicFileWriter__WholeCopy__check"});

// ---- The crash rows ---------------------------------------------------------
//
// Each start writer's own function in a child killed just before each of its
// file calls in turn, then the next start's clean-up: the probes leave
// nothing, a file moved or set aside is whole under one of its names, and a
// record of a program gone does not refuse the next start.

namespace {

const char* const kStartVars[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "CALIDRA_HOME"};

class StartUpCrash : public StartUpWriters {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 5; ++i) saved_[i] = qgetenv(kStartVars[i]);
    }
    void TearDown() override
    {
        for (int i = 0; i < 5; ++i) {
            if (saved_[i].isNull())
                qunsetenv(kStartVars[i]);
            else
                qputenv(kStartVars[i], saved_[i]);
        }
        AppPaths::reset();
        StartUpWriters::TearDown();
    }
    QByteArray saved_[5];
};

// A probe killed at each of its file calls: after the clean-up of its folder
// only the files that were there before.
void probeLeavesNothing(const QString& folder, const std::function<void()>& probe, const QStringList& kept)
{
    const int runs = crashrow::killedAtEachCall(
        folder, [] {},
        [&] {
            probe();
            ::_exit(0);
        },
        crashrow::cleaningFolders({folder}),
        [&](int, bool) { EXPECT_EQ(filesIn(folder), kept) << "nothing of the probe is left"; });
    EXPECT_GT(runs, 1) << "the probe makes file calls";
}

void homeProbe(const QString& root)
{
    const QString home = root + "/home";
    ASSERT_TRUE(QDir().mkpath(home));
    qputenv("CALIDRA_HOME", home.toUtf8());
    probeLeavesNothing(home,
                       [] {
                           AppPaths::reset();
                           AppPaths::get();
                       },
                       {});
}

void configStorable(const QString& root)
{
    const QString folder = root + "/config", ini = folder + "/Config.ini";
    const QByteArray settings = "[GeneralConfig]\nLanguage=1\n";
    ASSERT_TRUE(crashrow::put(ini, settings));
    probeLeavesNothing(folder, [&] { ConfigManager(ini).fileStorable(); }, {"Config.ini"});
    EXPECT_EQ(readFile(ini), settings);
}

// A Config.ini one folder too deep, moved up: whole under one of its names.
void configMove(const QString& root)
{
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(var, (root + "/" + var).toUtf8());
    qunsetenv("CALIDRA_HOME");
    const QString config = root + "/XDG_CONFIG_HOME/Calidra", doubled = config + "/Calidra/Config.ini";
    const QByteArray settings = "[GeneralConfig]\nLanguage=1\n";
    const int runs = crashrow::killedAtEachCall(
        config,
        [&] {
            QFile::remove(config + "/Config.ini");
            ASSERT_TRUE(crashrow::put(doubled, settings));
        },
        [&] {
            AppPaths::decide(QString(), "/usr/bin", [](const QString&) { return false; });
            ::_exit(0);
        },
        crashrow::cleaningFolders({config, config + "/Calidra"}),
        [&](int, bool killed) {
            const bool up = QFile::exists(config + "/Config.ini"), down = QFile::exists(doubled);
            EXPECT_NE(up, down) << "one Config.ini";
            EXPECT_EQ(readFile(up ? config + "/Config.ini" : doubled), settings) << "whole";
            if (!killed) {
                EXPECT_TRUE(up);
            }
            EXPECT_TRUE(filesIn(config + "/Calidra").isEmpty() || filesIn(config + "/Calidra") == QStringList{"Config.ini"})
                << "nothing else beside it";
        });
    EXPECT_GT(runs, 1);
}

// An unreadable Config.ini set aside: whole under its name or the one
// aside, nothing else beside it.
void unreadableConfig(const QString& root)
{
    const QString folder = root + "/config", ini = folder + "/Config.ini";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray unreadable = QByteArray("[GeneralConfig]\nReportPath=/srv/\xe7\x83", 33);
    const int runs = crashrow::killedAtEachCall(
        folder,
        [&] {
            for (const QString& name : filesIn(folder)) QFile::remove(folder + "/" + name);
            ASSERT_TRUE(crashrow::put(ini, unreadable));
        },
        [&] {
            ConfigManager config(ini);
            ::_exit(config.setAsideAs().isEmpty() ? 1 : 0);
        },
        crashrow::cleaningFolders({folder}, {"Config.ini"}),
        [&](int, bool killed) {
            const QString aside = ini + ".unreadable";
            const bool setAside = QFile::exists(aside);
            EXPECT_EQ(readFile(setAside ? aside : ini), unreadable) << "kept whole";
            if (!killed) {
                EXPECT_TRUE(setAside);
            }
            for (const QString& name : filesIn(folder))
                EXPECT_TRUE(name == "Config.ini" || name == "Config.ini.unreadable") << name.toStdString();
        });
    EXPECT_GT(runs, 1);
}

// The record of a program killed while it entered: the next start enters,
// is not refused, counts no other program, and leaves nothing on leaving.
void dataFolderRecord(const QString& root)
{
    const QString data = root + "/data", records = data + "/" + DataFolderUsers::kFolderName;
    ASSERT_TRUE(QDir().mkpath(data));
    const int runs = crashrow::killedAtEachCall(
        data, [] {},
        [&] {
            DataFolderUsers users(data);
            // Ends without leaving: the record stays, unlocked, as after a crash.
            ::_exit(users.enter() ? 0 : 1);
        },
        crashrow::cleaningFolders({data, records}),
        [&](int, bool) {
            {
                DataFolderUsers next(data);
                EXPECT_TRUE(next.enter()) << "the next start is not refused: " << next.error();
                EXPECT_TRUE(next.others().isEmpty()) << "a program gone is not counted";
            }
            EXPECT_EQ(filesIn(records), QStringList{}) << "nothing left";
        });
    EXPECT_GT(runs, 2);
}

// The dialogs' history moved to Qt's own folder: whole in one of them.
void qtHistoryMove(const QString&)
{
    const QString settings = QFileInfo(AppPaths::get().configFile()).absolutePath();
    const QString qt = AppPaths::get().qtSettingsFolder();
    const QByteArray history = "[FileDialog]\nhistory=file:///srv/kept/" + QByteArray(300, 'k') + "\n";
    const int runs = crashrow::killedAtEachCall(
        settings,
        [&] {
            QDir(qt).removeRecursively();
            ASSERT_TRUE(writeFile(settings + "/QtProject.conf", history));
        },
        [&] {
            AppPaths::get().prepareQtSettings();
            ::_exit(0);
        },
        crashrow::cleaningFolders({settings, qt}),
        [&](int, bool killed) {
            const bool moved = QFile::exists(qt + "/QtProject.conf");
            EXPECT_NE(QFile::exists(settings + "/QtProject.conf"), moved) << "one history";
            EXPECT_EQ(readFile(moved ? qt + "/QtProject.conf" : settings + "/QtProject.conf"), history) << "whole";
            if (!killed) {
                EXPECT_TRUE(moved);
            }
            for (const QString& name : filesIn(qt))
                EXPECT_TRUE(name == "QtProject.conf" || name == ".QtProject.conf.whole") << name.toStdString();
            QFile::remove(settings + "/QtProject.conf");
        });
    EXPECT_GT(runs, 1);
    QDir(qt).removeRecursively();
    AppPaths::get().prepareQtSettings();
}

// The whole copy of a settings file, refreshed from a whole file and put
// back over a cut one: the file and its copy each their old or new self.
void wholeCopy(const QString& root)
{
    const QString folder = root + "/settings", file = folder + "/QtProject.conf",
                  copy = folder + "/.QtProject.conf.whole";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray older = "[FileDialog]\nhistory=file:///a\n";
    const QByteArray newer = "[FileDialog]\nhistory=file:///a, file:///b\n";
    const QByteArray cut = newer.left(20);
    for (const QByteArray& before : {newer, cut}) {
        SCOPED_TRACE(before == newer ? "a whole file refreshes its copy" : "a cut file gets its copy back");
        const int runs = crashrow::killedAtEachCall(
            folder,
            [&] {
                for (const QString& name : filesIn(folder)) QFile::remove(folder + "/" + name);
                ASSERT_TRUE(writeFile(file, before));
                ASSERT_TRUE(writeFile(copy, older));
            },
            [&] { ::_exit(WholeCopy(file).check() == WholeCopy::kDamaged ? 1 : 0); },
            crashrow::cleaningFolders({folder}),
            [&](int, bool killed) {
                const QByteArray now = readFile(file), kept = readFile(copy);
                if (before == newer) {
                    EXPECT_EQ(now, newer);
                    EXPECT_TRUE(kept == older || kept == newer) << kept.toStdString();
                    if (!killed) {
                        EXPECT_EQ(kept, newer);
                    }
                } else {
                    EXPECT_TRUE(now == cut || now == older) << now.toStdString();
                    EXPECT_EQ(kept, older);
                    if (QFile::exists(file + ".cut")) {
                        EXPECT_EQ(readFile(file + ".cut"), cut);
                    }
                    if (!killed) {
                        EXPECT_EQ(now, older);
                    }
                }
                for (const QString& name : filesIn(folder))
                    EXPECT_TRUE(name == "QtProject.conf" || name == ".QtProject.conf.whole" ||
                                name == "QtProject.conf.cut")
                        << name.toStdString();
            });
        EXPECT_GT(runs, 1);
    }
}

struct StartSite {
    const char* site;
    void (*body)(const QString& root);
};

const StartSite kStartSites[] = {
    {"QFile__AppPaths__acceptsProbe", homeProbe},
    {"QFile__ConfigManager__fileStorable", configStorable},
    {"QTemporaryFile__ConfigManager__fileStorable", configStorable},
    {"rename__AppPaths__useInstalled", configMove},
    {"rename__ConfigManager__setAsideUnreadable", unreadableConfig},
    {"open__DataFolderUsers__enter", dataFolderRecord},
    {"rename__DataFolderUsers__enter", dataFolderRecord},
    {"rename__AppPaths__prepareQtSettings", qtHistoryMove},
    {"AtomicFileWriter__WholeCopy__check", wholeCopy},
};

}  // namespace

CRASH_ROW_FIXTURE(StartUpCrashRow, StartUpCrash);

TEST_P(StartUpCrashRow, KilledAtEachFileCallTheNextStartFindsItWholeOrGone)
{
    const StartSite* site = crashrow::caseOf(kStartSites, GetParam().site);
    ASSERT_NE(site, nullptr);
    site->body(dir_.path());
}

CRASH_ROWS(StartUpCrashRow, {"QFile__AppPaths__acceptsProbe"}, {"QFile__ConfigManager__fileStorable"},
           {"QTemporaryFile__ConfigManager__fileStorable"}, {"rename__AppPaths__useInstalled"},
           {"rename__ConfigManager__setAsideUnreadable"}, {"open__DataFolderUsers__enter"},
           {"rename__DataFolderUsers__enter"}, {"rename__AppPaths__prepareQtSettings"},
           {"AtomicFileWriter__WholeCopy__check"});
