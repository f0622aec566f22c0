// The program's surroundings at start: where its files go (CALIDRA_HOME,
// the installed layout by the XDG convention), every key of Config.ini with
// what the program uses for a value it cannot use, and the one message that
// tells the user at start (a Config.ini that cannot be written among it).
#include <gtest/gtest.h>

#include <cerrno>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <functional>

#include "FakeUiPrompts.h"
#include "IoFaults.h"
#include "core/AppHelpers.h"
#include "core/AppPaths.h"
#include "core/ConfigManager.h"
#include "core/DataFolderLock.h"
#include "core/FolderCheck.h"
#include "core/UnfinishedFiles.h"
#include "core/WriteFailure.h"
#include "core/dialogs/UiPrompts.h"
#include "shell/DataFolderWatch.h"
#include "shell/StartUp.h"

namespace {

using Kind = FakeUiPrompts::Kind;
using Reason = ConfigManager::Replaced::Reason;

const char* const kKeys[] = {"Language",         "TemperUnit",         "DistanceUnit", "SaveRules",
                             "ManualRecordPath", "ManualSnapshotPath", "ReportPath"};

// Folders whose probe file the test refuses (a read-only folder, as root
// cannot make one with chmod).
QSet<QString>& refused()
{
    static QSet<QString> folders;
    return folders;
}

bool probe(const QString& folder)
{
    return QFileInfo(folder).isDir() && !refused().contains(QDir::cleanPath(folder));
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

ConfigManager& config()
{
    return ConfigManager::getInstance();
}

class StartUpCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        for (const char* key : kKeys) config().setValue(ConfigManager::kGroup, key, QVariant());
        FolderCheck::setWriteProbe(probe);
    }
    void TearDown() override
    {
        for (const char* key : kKeys) config().setValue(ConfigManager::kGroup, key, QVariant());
        FolderCheck::setWriteProbe(nullptr);
        refused().clear();
    }
    QTemporaryDir dir_;
};

// Each key against the values a hand-edited or damaged file brings: what
// the program uses, and what the check at start reports.
TEST_F(StartUpCheck, EveryKeyFallsBackToItsDefault)
{
    const QString file = dir_.filePath("a-file");
    ASSERT_TRUE(writeFile(file, "x"));
    const QString shut = dir_.filePath("shut");
    ASSERT_TRUE(QDir().mkpath(shut));
    refused().insert(shut);
    const QString records = dir_.filePath("records");
    ASSERT_TRUE(QDir().mkpath(records));
    const QString userData = AppPaths::get().userDataDir();
    const QString reports = AppPaths::get().reportDir();

    struct Case {
        const char* key;
        QString stored;
        QVariant used;
        int reason;  // -1: nothing reported
    };
    const Case cases[] = {
        {"Language", "1", 1, -1},
        {"Language", "7", 0, Reason::kOutOfRange},
        {"Language", "-1", 0, Reason::kOutOfRange},
        {"Language", "english", 0, Reason::kNotANumber},
        {"Language", "", 0, -1},
        {"TemperUnit", "2", 2, -1},
        {"TemperUnit", "3", 0, Reason::kOutOfRange},
        {"TemperUnit", "1.5", 0, Reason::kNotANumber},
        {"TemperUnit", "12abc", 0, Reason::kNotANumber},
        {"DistanceUnit", "1", 1, -1},
        {"DistanceUnit", "99999999999", 0, Reason::kNotANumber},
        {"DistanceUnit", "2", 0, Reason::kOutOfRange},
        {"SaveRules", "1", 1, -1},
        {"SaveRules", "5", 0, Reason::kOutOfRange},
        {"SaveRules", "yes", 0, Reason::kNotANumber},
        {"ManualRecordPath", records, records, -1},
        {"ManualRecordPath", dir_.filePath("new/below"), dir_.filePath("new/below"), -1},
        {"ManualRecordPath", "stray-records", userData, Reason::kRelativePath},
        {"ManualRecordPath", "~/records", userData, Reason::kRelativePath},
        {"ManualRecordPath", "C:\\Data\\Records", userData, Reason::kRelativePath},
        {"ManualRecordPath", file, userData, Reason::kPathIsFile},
        {"ManualSnapshotPath", "./snaps", userData, Reason::kRelativePath},
        {"ManualSnapshotPath", file + "/below", userData, Reason::kCannotBeMade},
        {"ManualSnapshotPath", shut + "/below", userData, Reason::kCannotBeMade},
        {"ManualSnapshotPath", shut, userData, Reason::kTakesNoFiles},
        {"ReportPath", "reports", reports, Reason::kRelativePath},
        {"ReportPath", file, reports, Reason::kPathIsFile},
        {"ReportPath", records, records, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << "=" << c.stored.toStdString());
        ASSERT_TRUE(config().setValue(ConfigManager::kGroup, c.key, c.stored));
        const QList<ConfigManager::Replaced> found = config().checkStored();
        if (c.reason < 0) {
            EXPECT_TRUE(found.isEmpty());
        } else {
            ASSERT_EQ(found.size(), 1);
            EXPECT_EQ(found[0].key, c.key);
            EXPECT_EQ(found[0].stored, c.stored);
            EXPECT_EQ(found[0].used, c.used);
            EXPECT_EQ(found[0].reason, c.reason);
        }
        const bool folder = c.used.type() == QVariant::String;
        if (folder) {
            EXPECT_EQ(config().getFolder(c.key), c.used.toString());
        } else {
            EXPECT_EQ(config().getInt(c.key), c.used.toInt());
        }
        // Nothing written: the file still holds what the user put there.
        EXPECT_EQ(config().getValue(ConfigManager::kGroup, c.key).toString(), c.stored);
        config().setValue(ConfigManager::kGroup, c.key, QVariant());
    }
    // The helpers the pages use read through the same check.
    config().setValue(ConfigManager::kGroup, "ManualRecordPath", "stray-records");
    config().setValue(ConfigManager::kGroup, "ManualSnapshotPath", file);
    config().setValue(ConfigManager::kGroup, "TemperUnit", 7);
    config().setValue(ConfigManager::kGroup, "DistanceUnit", "feet");
    config().checkStored();
    EXPECT_EQ(GetManualRecordPath(), userData) << "never taken relative to the working directory";
    EXPECT_EQ(GetManualSnapshotPath(), userData);
    EXPECT_EQ(GetTemperUnitSymbolEx(), QString(QChar(0x2103)));
    EXPECT_EQ(GetDistanceUnitText(), "Meter");
    // A folder chosen in the program replaces the one the check put aside.
    config().setValue(ConfigManager::kGroup, "ManualSnapshotPath", records);
    EXPECT_EQ(GetManualSnapshotPath(), records);
}

// A hand-edited file with an unquoted comma: QSettings reads a list, which
// is the text as written, not an empty value.
TEST_F(StartUpCheck, AValueWithACommaIsReadAsWritten)
{
    const QString path = dir_.filePath("Config.ini");
    ASSERT_TRUE(writeFile(path, "[GeneralConfig]\nLanguage=1,2\nManualRecordPath=/srv/a,b\n"));
    ConfigManager file(path);
    const QList<ConfigManager::Replaced> found = file.checkStored();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].key, "Language");
    EXPECT_EQ(found[0].stored, "1,2");
    EXPECT_EQ(found[0].reason, Reason::kNotANumber);
    EXPECT_EQ(file.getFolder("ManualRecordPath"), "/srv/a,b");
}

// The check at start tells every finding in one message: which key, what it
// held, what the program uses now; a clean file says nothing.
TEST_F(StartUpCheck, OneNoticeNamesTheKeysAndWhatIsUsed)
{
    QWidget window;
    {
        FakeUiPrompts prompts;
        tellStartUpSurroundings(&window, checkStartUpSurroundings());
        QCoreApplication::processEvents();
        EXPECT_EQ(prompts.count(Kind::Notice), 0);
    }
    config().setValue(ConfigManager::kGroup, "Language", 7);
    config().setValue(ConfigManager::kGroup, "ManualRecordPath", "stray-records");
    FakeUiPrompts prompts;
    tellStartUpSurroundings(&window, checkStartUpSurroundings());
    EXPECT_EQ(prompts.count(Kind::Notice), 0) << "told once the window is up";
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.count(Kind::Notice), 1);
    EXPECT_EQ(prompts.last(Kind::Notice).parent, &window);
    const QString text = prompts.last(Kind::Notice).text;
    EXPECT_TRUE(text.contains(config().filePath())) << text.toStdString();
    EXPECT_TRUE(text.contains("Language=7")) << text.toStdString();
    EXPECT_TRUE(text.contains("ManualRecordPath=stray-records is not a full path: " + AppPaths::get().userDataDir() +
                              " is used instead."))
        << text.toStdString();
}

// A Config.ini the program cannot write is told at start: what the user
// chooses now is lost at the end of the run.
TEST_F(StartUpCheck, AConfigFileThatCannotBeWrittenIsTold)
{
    const QString path = config().filePath();
    EXPECT_TRUE(config().fileStorable());
    EXPECT_FALSE(describeStartUpFindings(checkStartUpSurroundings()).contains("cannot be written"));
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_FALSE(config().fileStorable());
    const QString text = describeStartUpFindings(checkStartUpSurroundings());
    EXPECT_TRUE(text.contains(path + " cannot be written. " + WriteFailure::cause(EISDIR))) << text.toStdString();
    ASSERT_TRUE(QDir().rmdir(path));
    ASSERT_TRUE(writeFile(path, before));
}

// A Config.ini that opens for writing but has no room beside it for the copy
// a store writes (a full disk, a write the disk refuses) is told as well.
TEST_F(StartUpCheck, AConfigFileOnAFullDiskIsTold)
{
    const QString path = config().filePath();
    ASSERT_TRUE(config().setValue(ConfigManager::kGroup, "Language", 0)) << "the file exists";
    const struct {
        const char* name;
        std::function<void()> fault;
        int error;  // the cause told
    } cases[] = {
        {"disk full", [] { IoFaults::diskFullAfter(0); }, ENOSPC},
        {"disk full within a copy of the file", [] { IoFaults::diskFullAfter(100); }, ENOSPC},
        {"write refused", [] { IoFaults::failAt(IoFaults::Write, 1, EIO, true); }, EIO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IoFaults::watch(QFileInfo(path).absolutePath());
        c.fault();
        const bool storable = config().fileStorable();
        const QString text = describeStartUpFindings(checkStartUpSurroundings());
        const bool fired = IoFaults::fired();
        IoFaults::stop();
        EXPECT_TRUE(fired);
        EXPECT_FALSE(storable);
        EXPECT_TRUE(text.contains(path + " cannot be written. " + WriteFailure::cause(c.error))) << text.toStdString();
        EXPECT_TRUE(config().fileStorable()) << "room again";
    }
    const QStringList left = QDir(QFileInfo(path).absolutePath()).entryList({".calidra-*"}, QDir::Hidden | QDir::Files);
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString() << ": the probe is removed";
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A Config.ini that is no settings text (random bytes, a binary or UTF-16
// file, another encoding) is put aside whole and told; the file the program
// writes then holds its own settings only. A text file stays as it is, keys
// the program does not know and lines it cannot parse included.
TEST(UnreadableConfig, IsKeptAsideAndToldNotMerged)
{
    QByteArray random(4096, '\0');
    QRandomGenerator generator(7);
    for (char& c : random) c = static_cast<char>(generator.bounded(256));
    const QByteArray text = "[GeneralConfig]\nLanguage=0\n";
    QByteArray utf16;
    for (const char c : text) utf16 += QByteArray(1, c) + QByteArray(1, '\0');

    struct Case {
        const char* name;
        QByteArray bytes;
        bool unreadable;
    };
    const Case cases[] = {
        {"randomBytes", random, true},
        {"aNulInText", "[GeneralConfig]\nLanguage=0\n" + QByteArray(1, '\0') + "\n", true},
        {"utf16", utf16, true},
        {"latin1",
         "[GeneralConfig]\nReportPath=/srv/Gr\xf6\xdf"
         "e\n",
         true},
        {"cutInAUtf8Letter", "[GeneralConfig]\nReportPath=/srv/\xe7\x83", true},
        {"unknownKeys", "[GeneralConfig]\nLanguage=0\nFutureKey=3\n[Other]\nx=1\n", false},
        {"anUnparsableLine", "[GeneralConfig\nLanguage=0\n", false},
        {"utf8WithBomAndCrLf", "\xef\xbb\xbf[GeneralConfig]\r\nReportPath=/srv/\xe6\x8a\xa5\xe5\x91\x8a\r\n", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("Config.ini");
        const QString aside = path + ".unreadable";
        ASSERT_TRUE(writeFile(path, c.bytes));
        ConfigManager config(path);
        const StartUpFindings findings = checkStartUpSurroundings(config);
        const QString told = describeStartUpFindings(findings);
        EXPECT_EQ(config.foundUnreadable(), c.unreadable);
        ASSERT_TRUE(config.setLanguage(1));
        if (c.unreadable) {
            EXPECT_EQ(config.setAsideAs(), aside);
            EXPECT_EQ(readFile(aside), c.bytes) << "kept whole";
            EXPECT_EQ(readFile(path), "[GeneralConfig]\nLanguage=1\n") << "nothing of it merged";
            EXPECT_TRUE(told.contains(path + " held no settings the program can read")) << told.toStdString();
            EXPECT_TRUE(told.contains("It was kept as " + aside)) << told.toStdString();
        } else if (c.bytes.isEmpty()) {
            // Settings lost, with no copy to put back: said.
            EXPECT_TRUE(config.setAsideAs().isEmpty());
            EXPECT_TRUE(told.contains(path + " was found empty or cut short, and no whole copy")) << told.toStdString();
        } else {
            EXPECT_TRUE(config.setAsideAs().isEmpty());
            EXPECT_FALSE(QFile::exists(aside));
            EXPECT_TRUE(told.isEmpty()) << told.toStdString();
        }
    }

    // A second one does not replace the first kept aside.
    QTemporaryDir dir;
    const QString path = dir.filePath("Config.ini");
    ASSERT_TRUE(writeFile(path, random));
    ConfigManager first(path);
    ASSERT_TRUE(writeFile(path, random.left(100)));
    ConfigManager second(path);
    EXPECT_EQ(first.setAsideAs(), path + ".unreadable");
    EXPECT_EQ(second.setAsideAs(), path + ".unreadable2");
    EXPECT_EQ(readFile(path + ".unreadable"), random);
    EXPECT_EQ(readFile(path + ".unreadable2"), random.left(100));
}

// The other program of these tests (LockHolder.cpp) on `folder`: what it
// says once it has looked ("held", "shared <process id>" with --stay), empty
// when it ended first.
QByteArray startProgram(QProcess& other, const QString& folder, const QStringList& options = {})
{
    other.start(QStringLiteral(CALIDRA_LOCK_HOLDER), QStringList{folder} + options);
    if (!other.waitForStarted(60000)) return QByteArray();
    while (!other.canReadLine())
        if (!other.waitForReadyRead(60000)) return QByteArray();
    return other.readLine().trimmed();
}

// The same; true once it holds the lock.
bool startHolder(QProcess& other, const QString& folder)
{
    return startProgram(other, folder) == "held";
}

// A program that stays on `folder` even when it shares it; says what it
// was told.
QByteArray startSharing(QProcess& other, const QString& folder)
{
    return startProgram(other, folder, {QStringLiteral("--stay")});
}

// Ends a program of startProgram as it ends by itself.
void endProgram(QProcess& other)
{
    other.closeWriteChannel();
    if (other.state() != QProcess::NotRunning) other.waitForFinished(60000);
}

QByteArray sharedWith(qint64 pid)
{
    return "shared " + QByteArray::number(pid);
}

// Two programs on one data folder: the second is told at start, in both
// languages, which folder, which process and what it means, and goes on. The
// lock file outlives the clean-up at start; once its holder died, the next
// program takes it over.
TEST(DataFolderShared, AnotherLiveProgramIsToldAndADeadOnesLockIsTakenOver)
{
    QTemporaryDir base;
    // Not made yet, as the settings' folder at the first start of an
    // installed program: the first program makes it.
    const QDir dir(base.filePath("config/Calidra"));
    QProcess other;
    ASSERT_TRUE(startHolder(other, dir.path()));
    const QString path = dir.filePath("Config.ini");
    ASSERT_TRUE(writeFile(path, "[GeneralConfig]\nLanguage=1\n"));

    ConfigManager config(path);
    DataFolderLock lock(dir.path());
    const StartUpFindings findings = checkStartUpSurroundings(config, &lock);
    EXPECT_EQ(findings.sharedFolder, dir.path());
    EXPECT_EQ(findings.otherProgram, other.processId());
    const QString pid = QString::number(other.processId());
    const QString english = describeStartUpFindings(findings);
    EXPECT_EQ(english, "Another Calidra (process " + pid + ") already uses the data folder " + dir.path() +
                           ". The settings and captures of the two programs may mix: a setting chosen in one can "
                           "be overwritten by the other. Close one of them, or start this one with another data "
                           "folder (CALIDRA_HOME).");
    QTranslator chinese;
    ASSERT_TRUE(chinese.load(":/Translation/Translation/vxt_zh.qm"));
    QCoreApplication::installTranslator(&chinese);
    const QString zh = describeStartUpFindings(findings);
    QCoreApplication::removeTranslator(&chinese);
    EXPECT_TRUE(zh.startsWith(QString::fromUtf8("另一个 Calidra（进程 ") + pid +
                              QString::fromUtf8("）正在使用数据文件夹 ") + dir.path()))
        << zh.toStdString();
    EXPECT_TRUE(zh.contains("CALIDRA_HOME")) << zh.toStdString();
    {
        FakeUiPrompts prompts;
        QWidget window;
        tellStartUpSurroundings(&window, findings);
        QCoreApplication::processEvents();
        EXPECT_EQ(prompts.texts(Kind::Notice), QStringList{english}) << "a message that stays until read";
    }

    const QString lockFile = dir.filePath(DataFolderLock::kFileName);
    EXPECT_TRUE(QFile::exists(lockFile));
    EXPECT_FALSE(UnfinishedFiles::isUnfinished(DataFolderLock::kFileName));
    UnfinishedFiles::startNewRun();
    UnfinishedFiles::cleanFolder(dir.path(), {"Config.ini"});
    EXPECT_TRUE(QFile::exists(lockFile)) << "the clean-up at start leaves the lock alone";

    // Killed, it leaves its lock behind: the next start takes it, tells
    // nothing, and holds it against a third program.
    other.kill();
    ASSERT_TRUE(other.waitForFinished(60000));
    ASSERT_TRUE(QFile::exists(lockFile));
    const StartUpFindings after = checkStartUpSurroundings(config, &lock);
    EXPECT_TRUE(after.sharedFolder.isEmpty());
    EXPECT_TRUE(describeStartUpFindings(after).isEmpty()) << describeStartUpFindings(after).toStdString();
    QProcess third;
    EXPECT_FALSE(startHolder(third, dir.path()));
    third.closeWriteChannel();  // ends one that took the lock after all
    if (third.state() != QProcess::NotRunning) third.waitForFinished(60000);
    EXPECT_EQ(third.state(), QProcess::NotRunning);
    EXPECT_EQ(third.exitCode(), 1) << "the third program found the lock held";
    EXPECT_TRUE(checkStartUpSurroundings(config, &lock).sharedFolder.isEmpty()) << "held by this one already";
}

// A second program started while the first replaces a report: the files of
// the save under way look unfinished, yet the first program is alive. The
// second's start touches none of them; once the first is gone, the next
// start repairs what it left.
TEST(DataFolderShared, AStartBesideALiveProgramLeavesItsSaveUnderWayAlone)
{
    QTemporaryDir base;
    const QDir dir(base.filePath("config/Calidra"));
    QProcess other;
    ASSERT_TRUE(startHolder(other, dir.path()));
    const QString reports = AppPaths::get().reportDir();
    ASSERT_TRUE(QDir().mkpath(reports));
    const QString report = reports + "/A1.doc";
    const QString fresh = UnfinishedFiles::temporaryName(report);
    ASSERT_TRUE(writeFile(report, "the report as it was"));
    ASSERT_TRUE(writeFile(fresh, "the new report, on its way"));
    UnfinishedFiles::startNewRun();  // made before this start

    ConfigManager config(dir.filePath("Config.ini"));
    DataFolderLock lock(dir.path());
    ASSERT_TRUE(prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance())));
    EXPECT_EQ(checkStartUpSurroundings(config, &lock).sharedFolder, dir.path());
    EXPECT_TRUE(QFile::exists(fresh)) << "the live program's save is left alone";
    EXPECT_EQ(readFile(report), "the report as it was");

    other.kill();
    ASSERT_TRUE(other.waitForFinished(60000));
    EXPECT_TRUE(checkStartUpSurroundings(config, &lock).sharedFolder.isEmpty());
    EXPECT_FALSE(QFile::exists(fresh)) << "what a program that is gone left is cleaned";
    EXPECT_EQ(readFile(report), "the report as it was");
}

// A second program started at any moment of the first's settings store
// (its file calls one after the other) finds the folder shared, touches
// none of the store's scratch, and the store ends whole.
TEST(DataFolderShared, AStartDuringASettingsStoreLeavesTheStoreWhole)
{
    QTemporaryDir base;
    const QDir dir(base.filePath("config/Calidra"));
    ASSERT_TRUE(QDir().mkpath(dir.path()));
    const QString path = dir.filePath("Config.ini");
    ASSERT_TRUE(writeFile(path, "[GeneralConfig]\nLanguage=1\n"));
    ConfigManager config(path);
    DataFolderLock lock(dir.path());
    ASSERT_TRUE(checkStartUpSurroundings(config, &lock).sharedFolder.isEmpty());

    struct Second {
        QString folder;
        QByteArray said;
    } second{dir.path(), {}};
    const auto start = [](void* context) {
        auto* s = static_cast<Second*>(context);
        IoFaults::Unwatched quiet;
        QProcess other;
        other.start(QStringLiteral(CALIDRA_LOCK_HOLDER), {s->folder, QStringLiteral("--start")});
        other.waitForFinished(60000);
        s->said = other.readAllStandardOutput().trimmed();
    };
    IoFaults::watch(dir.path());
    ASSERT_TRUE(config.setValue(ConfigManager::kGroup, "Language", 0));
    const int calls = IoFaults::count(IoFaults::Any);
    IoFaults::stop();
    ASSERT_GT(calls, 3);
    for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE(n);
        second.said.clear();
        IoFaults::watch(dir.path());
        IoFaults::atCall(IoFaults::Any, n, start, &second);
        const bool stored = config.setValue(ConfigManager::kGroup, "Language", n % 2);
        const int made = IoFaults::count(IoFaults::Any);
        IoFaults::stop();
        // A store may make a call fewer than the first one made.
        EXPECT_EQ(second.said, made >= n ? "shared" : "") << "the second program started beside this one";
        EXPECT_TRUE(stored) << "the store under way ended whole";
        EXPECT_EQ(ConfigManager(path).getValue(ConfigManager::kGroup, "Language").toInt(), n % 2);
    }
}

// A lock file that names no program (cut short by a crash or a power loss)
// is taken over once it is older than a program takes to write it; a fresh
// one is a program starting this moment, told without its process id.
TEST(DataFolderShared, ALockFileThatNamesNoProgramIsTakenOverOnceOld)
{
    const struct {
        const char* name;
        QByteArray bytes;
        int age;  // seconds
        bool taken;
    } rows[] = {
        {"empty, an hour old", "", 3600, true},
        {"garbage, a minute old", "\x01\x02 not a lock\n", 60, true},
        {"empty, just made", "", 0, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QTemporaryDir dir;
        const QString lockFile = dir.filePath(DataFolderLock::kFileName);
        {
            QFile file(lockFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(r.bytes), r.bytes.size());
            ASSERT_TRUE(file.flush());
            ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-r.age),
                                         QFileDevice::FileModificationTime));
        }
        ConfigManager config(dir.filePath("Config.ini"));
        DataFolderLock lock(dir.path());
        const StartUpFindings findings = checkStartUpSurroundings(config, &lock);
        EXPECT_EQ(findings.sharedFolder.isEmpty(), r.taken);
        EXPECT_EQ(findings.otherProgram, 0);
        const QString told = describeStartUpFindings(findings);
        if (r.taken) {
            EXPECT_TRUE(told.isEmpty()) << told.toStdString();
            EXPECT_TRUE(readFile(lockFile).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + "\n"))
                << "this program's now";
        } else {
            EXPECT_TRUE(told.startsWith("Another Calidra (process ?) already uses the data folder " + dir.path()))
                << told.toStdString();
        }
    }
}

// A program running alone on its folder is told of each program started
// there later: once, in a message that stays while it works on, not again at
// every look. Those that leave are not told of; the lock stays its own.
TEST(DataFolderShared, TheRunningProgramIsToldOnceOfEachProgramThatStarts)
{
    QTemporaryDir base;
    const QString folder = base.filePath("Calidra");
    ConfigManager config(folder + "/Config.ini");
    DataFolderLock lock(folder);
    const StartUpFindings findings = checkStartUpSurroundings(config, &lock);
    ASSERT_TRUE(findings.sharedFolder.isEmpty());
    ASSERT_TRUE(lock.held());
    FakeUiPrompts prompts;
    QWidget window;
    DataFolderWatch watch(lock, &window, findings, 0);
    watch.check();
    EXPECT_EQ(prompts.count(Kind::Tell), 0);

    const qint64 self = QCoreApplication::applicationPid();
    QProcess second;
    ASSERT_EQ(startSharing(second, folder), sharedWith(self)) << "the second is told at its start";
    const QString pid = QString::number(second.processId());
    watch.check();
    watch.check();
    const QString told = "Another Calidra (process " + pid + ") has started on the data folder " + folder +
                         " that this one uses. The settings and captures of the two programs may mix: a setting "
                         "chosen in one can be overwritten by the other. Close one of them.";
    EXPECT_EQ(prompts.texts(Kind::Tell), QStringList{told}) << "the first is told, once";
    EXPECT_EQ(prompts.count(Kind::Notice), 0) << "told without stopping its work";

    QProcess third;
    QProcess fourth;
    ASSERT_EQ(startSharing(third, folder), sharedWith(self));
    ASSERT_EQ(startSharing(fourth, folder), sharedWith(self));
    watch.check();
    ASSERT_EQ(prompts.count(Kind::Tell), 2);
    const QStringList both{QString::number(third.processId()), QString::number(fourth.processId())};
    EXPECT_TRUE(prompts.texts(Kind::Tell).at(1).startsWith("Other Calidra programs (processes " +
                                                             both.join(", ") + ") have started") ||
                prompts.texts(Kind::Tell).at(1).startsWith("Other Calidra programs (processes " + both.at(1) +
                                                             ", " + both.at(0) + ") have started"))
        << prompts.texts(Kind::Tell).at(1).toStdString();
    QTranslator chinese;
    ASSERT_TRUE(chinese.load(":/Translation/Translation/vxt_zh.qm"));
    QCoreApplication::installTranslator(&chinese);
    const QString zh = describeDataFolderNewcomers(folder, {second.processId()});
    QCoreApplication::removeTranslator(&chinese);
    EXPECT_TRUE(zh.startsWith(QString::fromUtf8("另一个 Calidra（进程 ") + pid + QString::fromUtf8("）已在")))
        << zh.toStdString();

    endProgram(second);
    endProgram(third);
    fourth.kill();
    ASSERT_TRUE(fourth.waitForFinished(60000));
    watch.check();
    EXPECT_EQ(prompts.count(Kind::Tell), 2) << "one that leaves is not told of";
    EXPECT_TRUE(lock.held());
    QProcess fifth;
    ASSERT_EQ(startSharing(fifth, folder), sharedWith(self));
    watch.check();
    EXPECT_EQ(prompts.count(Kind::Tell), 3) << "a newcomer after the others left is told of again";
    endProgram(fifth);
}

// The lock's holder dies while an older program still runs on the folder: a
// program started then is told of the one that runs, never handed the lock;
// the lock goes to the program left alone, which a later one is told of.
TEST(DataFolderShared, AHolderGoneLeavesTheLockToTheProgramLeftAloneAndLaterOnesAreTold)
{
    QTemporaryDir base;
    const QString folder = base.filePath("Calidra");
    QProcess first;
    ASSERT_TRUE(startHolder(first, folder));
    ConfigManager config(folder + "/Config.ini");
    DataFolderLock lock(folder);
    const StartUpFindings findings = checkStartUpSurroundings(config, &lock);
    ASSERT_EQ(findings.otherProgram, first.processId());
    FakeUiPrompts prompts;
    QWidget window;
    DataFolderWatch watch(lock, &window, findings, 0);

    first.kill();
    ASSERT_TRUE(first.waitForFinished(60000));
    const qint64 self = QCoreApplication::applicationPid();
    QProcess third;
    EXPECT_EQ(startSharing(third, folder), sharedWith(self)) << "told of the program that still runs";
    watch.check();
    EXPECT_FALSE(lock.held()) << "not while the third runs";
    EXPECT_EQ(lock.holder(), third.processId());
    EXPECT_EQ(prompts.texts(Kind::Tell), QStringList{describeDataFolderNewcomers(folder, {third.processId()})});
    QProcess fourth;
    const QByteArray fourthTold = startSharing(fourth, folder);
    EXPECT_TRUE(fourthTold == sharedWith(self) || fourthTold == sharedWith(third.processId())) << fourthTold.data();
    watch.check();
    EXPECT_EQ(prompts.count(Kind::Tell), 2) << "told of the fourth";

    endProgram(third);
    endProgram(fourth);
    watch.check();
    EXPECT_TRUE(lock.held()) << "taken over once alone";
    EXPECT_EQ(prompts.count(Kind::Tell), 2) << "not told of the leaving";
    EXPECT_TRUE(readFile(folder + "/" + DataFolderLock::kFileName).startsWith(QByteArray::number(self) + "\n"));
    QProcess fifth;
    EXPECT_EQ(startSharing(fifth, folder), sharedWith(self));
    endProgram(fifth);
    QProcess sixth;
    EXPECT_FALSE(startHolder(sixth, folder));
    endProgram(sixth);
    EXPECT_EQ(sixth.exitCode(), 1) << "the sixth program found the folder used";
}

// A dead program's lock that cannot be taken over, the folder taking no new
// files: the start says why, names no program and touches nothing a crash
// left; once the folder takes files again the lock is taken over, untold.
TEST(DataFolderShared, ALockThatCannotBeTakenOverSaysWhyAndNamesNoDeadProgram)
{
    const struct {
        const char* name;
        int error;
        bool readOnly;
    } rows[] = {
        {"a full disk", ENOSPC, false},
        {"a read-only folder", EROFS, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QTemporaryDir base;
        const QString folder = base.filePath("Calidra");
        QProcess gone;
        ASSERT_TRUE(startHolder(gone, folder));
        gone.kill();
        ASSERT_TRUE(gone.waitForFinished(60000));
        const QString reports = AppPaths::get().reportDir();
        ASSERT_TRUE(QDir().mkpath(reports));
        const QString leftover = UnfinishedFiles::temporaryName(reports + "/A1.doc");
        ASSERT_TRUE(writeFile(leftover, "a save cut short"));
        UnfinishedFiles::startNewRun();

        ConfigManager config(folder + "/Config.ini");
        DataFolderLock lock(folder);
        IoFaults::watch(base.path());
        if (r.readOnly)
            IoFaults::readOnly(folder);
        else
            IoFaults::diskFullAfter(0);
        const StartUpFindings findings = checkStartUpSurroundings(config, &lock);
        FakeUiPrompts prompts;
        QWidget window;
        DataFolderWatch watch(lock, &window, findings, 0);
        watch.check();
        IoFaults::stop();

        EXPECT_TRUE(findings.sharedFolder.isEmpty());
        EXPECT_EQ(findings.otherProgram, 0);
        EXPECT_EQ(findings.refusedFolder, folder);
        EXPECT_EQ(findings.lockRefusal, r.error);
        const QString told = describeStartUpFindings(findings);
        EXPECT_TRUE(told.startsWith("The data folder " + folder + " cannot be marked as used by this program. " +
                                    WriteFailure::cause(r.error) + " A Calidra started later"))
            << told.toStdString();
        EXPECT_FALSE(told.contains("Another Calidra")) << told.toStdString();
        EXPECT_TRUE(QFile::exists(leftover)) << "not cleaned without the lock";
        EXPECT_EQ(prompts.count(Kind::Tell), 0) << "told at start, not again";

        watch.check();
        EXPECT_TRUE(lock.held());
        EXPECT_EQ(lock.refusal(), 0);
        EXPECT_EQ(prompts.count(Kind::Tell), 0);
        QFile::remove(leftover);
    }
}

// The test programs keep Qt's own file where the program does: in the data
// folder of their run, never in the user's ~/.config.
TEST(QtSettings, TestProgramsKeepQtsFileInTheirDataFolder)
{
    const QString folder = AppPaths::get().qtSettingsFolder();
    EXPECT_TRUE(folder.startsWith(qEnvironmentVariable("CALIDRA_HOME"))) << folder.toStdString();
    EXPECT_EQ(QSettings(QSettings::UserScope, "QtProject").fileName(), folder + "/QtProject.conf");
}

// The dialogs' history an earlier version kept beside Config.ini moves to
// the folder of Qt's own with its whole copy; a history already there wins.
TEST(QtSettings, AnEarlierVersionsHistoryMovesToQtsOwnFolder)
{
    const QString settings = QFileInfo(AppPaths::get().configFile()).absolutePath();
    const QString qt = AppPaths::get().qtSettingsFolder();
    struct Case {
        const char* name;
        bool alreadyThere;
    };
    for (const Case c : {Case{"moved", false}, Case{"the one there wins", true}}) {
        SCOPED_TRACE(c.name);
        QDir(qt).removeRecursively();
        ASSERT_TRUE(writeFile(settings + "/QtProject.conf", "[FileDialog]\nhistory=file:///old\n"));
        ASSERT_TRUE(writeFile(settings + "/.QtProject.conf.whole", "[FileDialog]\nhistory=file:///old\n"));
        if (c.alreadyThere) {
            ASSERT_TRUE(QDir().mkpath(qt));
            ASSERT_TRUE(writeFile(qt + "/QtProject.conf", "[FileDialog]\nhistory=file:///the/new/one\n"));
        }
        AppPaths::get().prepareQtSettings();
        EXPECT_EQ(QSettings(QSettings::UserScope, "QtProject").value("FileDialog/history").toString(),
                  c.alreadyThere ? "file:///the/new/one" : "file:///old");
        EXPECT_EQ(QFile::exists(settings + "/QtProject.conf"), c.alreadyThere);
        EXPECT_TRUE(QFile::exists(qt + "/.QtProject.conf.whole"));
        QFile::remove(settings + "/QtProject.conf");
    }
}

// Qt's file dialogs keep their history (QtProject.conf) in Qt's own folder:
// a dialog opened and closed leaves nothing in the user's home.
TEST(QtSettings, FileDialogsWriteNothingOutsideTheDataFolder)
{
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    AppPaths::get().prepareQtSettings();
    const QString folder = AppPaths::get().qtSettingsFolder();
    const QString qtFile = QSettings(QSettings::UserScope, "QtProject").fileName();
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            d->reject();
        }
    });
    UiPrompts::instance().pickOpenFile(nullptr, "Open", folder, "*.ini");
    qputenv("HOME", savedHome);
    if (savedConfig.isNull()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", savedConfig);
    }

    EXPECT_TRUE(opened);
    EXPECT_EQ(qtFile, folder + "/QtProject.conf");
    EXPECT_TRUE(QFile::exists(folder + "/QtProject.conf")) << "the dialog kept its history there";
    const QStringList left = QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
}

// A Config.ini found empty or cut short at start gets back the whole copy the
// last start kept, is read again, and the user is told; with no copy to put
// back the loss is told all the same. A whole file is copied, silently.
TEST(DamagedConfig, TheLastWholeCopyIsPutBackAndTold)
{
    const QByteArray whole = "[GeneralConfig]\nLanguage=1\nManualSnapshotPath=/tmp/trialw/snaps3\n";
    struct Case {
        const char* name;
        QByteArray file;
        bool copy;         // a start before kept one
        int language;      // read after the check
        const char* told;  // in the findings; empty: nothing said
        bool cutKept;
    };
    const Case cases[] = {
        {"whole", whole, false, 1, "", false},
        {"empty, copy kept", "", true, 1, " was found empty or cut short: the settings it held", false},
        {"cut, copy kept", whole.left(30), true, 1, " was found empty or cut short: the settings it held", true},
        {"cut in a group's header, copy kept", "[GeneralConfig]\n", true, 1, " was found empty or cut short: the",
         true},
        {"empty, no copy", "", false, 0, " was found empty or cut short, and no whole copy", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("Config.ini");
        if (c.copy) {
            ASSERT_TRUE(writeFile(path, whole));
            ConfigManager earlier(path);
            ASSERT_EQ(checkStartUpSurroundings(earlier).configWhole, WholeCopy::kWhole);
        }
        ASSERT_TRUE(writeFile(path, c.file));
        ConfigManager config(path);
        const StartUpFindings findings = checkStartUpSurroundings(config);
        const QString told = describeStartUpFindings(findings);
        EXPECT_EQ(config.getLanguage(), c.language);
        if (*c.told) {
            EXPECT_TRUE(told.contains(path + c.told)) << told.toStdString();
        } else {
            EXPECT_TRUE(told.isEmpty()) << told.toStdString();
        }
        EXPECT_EQ(QFile::exists(path + ".cut"), c.cutKept);
        if (c.cutKept) {
            EXPECT_EQ(readFile(path + ".cut"), c.file);
            EXPECT_TRUE(told.contains("The damaged file was kept as " + path + ".cut")) << told.toStdString();
        }
        EXPECT_TRUE(WholeCopy::isWhole(readFile(dir.filePath(".Config.ini.whole"))) || !c.copy);
    }
}

// Qt writes the dialogs' history itself, and on a full disk puts the file it
// cut short (empty on a real disk) in place of the whole one. The next start
// finds it whole: the earlier history, or the new one when it was written.
TEST(QtSettings, TheDialogsHistoryIsWholeAtTheNextStartAfterAFullDisk)
{
    const QString folder = AppPaths::get().qtSettingsFolder();
    const QString qtFile = folder + "/QtProject.conf";
    const QByteArray older = "[FileDialog]\nhistory=file:///srv/" + QByteArray(500, 'a') + "\n";
    const QStringList history{"file:///srv/" + QString(500, 'b'), "file:///srv/c"};
    const auto rewrite = [&] {
        QSettings qt(QSettings::UserScope, "QtProject");
        qt.setValue("FileDialog/history", history);
        qt.sync();
    };
    ASSERT_TRUE(writeFile(qtFile, older));
    rewrite();
    const QByteArray newer = readFile(qtFile);
    ASSERT_TRUE(newer.contains("file:///srv/c"));
    for (int n = 0; n < newer.size() + 200; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(writeFile(qtFile, older));
        AppPaths::get().prepareQtSettings();  // a start
        IoFaults::watch(folder);
        IoFaults::diskFullAfter(n);
        rewrite();
        IoFaults::stop();
        AppPaths::get().prepareQtSettings();  // the next start
        const QByteArray now = readFile(qtFile);
        EXPECT_TRUE(now == older || now == newer) << now.size() << " bytes";
    }
}

// CALIDRA_HOME that cannot hold the files: the program uses the layout it
// would use without it and says where the files go.
TEST(AppPathsDecision, AnUnusableHomeFallsBackAndIsTold)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("a-file");
    ASSERT_TRUE(writeFile(file, "x"));
    const QString shut = dir.filePath("shut");
    ASSERT_TRUE(QDir().mkpath(shut));
    const QString program = dir.filePath("program");
    ASSERT_TRUE(QDir().mkpath(program));
    refused().insert(shut);

    struct Case {
        QString home;
        AppPaths::HomeState state;
        QString root;
    };
    const Case cases[] = {
        {QString(), AppPaths::kHomeUnset, program},   {dir.filePath("home"), AppPaths::kHomeUsed, dir.filePath("home")},
        {file, AppPaths::kHomeIsFile, program},       {file + "/below", AppPaths::kHomeCannotBeMade, program},
        {shut, AppPaths::kHomeTakesNoFiles, program},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.home.toStdString());
        const AppPaths paths = AppPaths::decide(c.home, program, probe);
        EXPECT_EQ(paths.homeState(), c.state);
        EXPECT_TRUE(paths.portable());
        EXPECT_EQ(paths.configFile(), c.root + "/Config.ini");
        EXPECT_EQ(paths.userDataDir(), c.root + "/UserData");
    }
    refused().clear();

    // What the program says at start, for the CALIDRA_HOME of this run.
    const QByteArray saved = qgetenv("CALIDRA_HOME");
    qputenv("CALIDRA_HOME", file.toUtf8());
    AppPaths::reset();
    const QString text = describeStartUpFindings(checkStartUpSurroundings());
    const QString used = AppPaths::get().appDir();
    qputenv("CALIDRA_HOME", saved);
    AppPaths::reset();
    EXPECT_TRUE(text.contains("The data folder " + file + " (CALIDRA_HOME) cannot be used: it is a file."))
        << text.toStdString();
    EXPECT_TRUE(text.contains("go to " + used + " instead.")) << text.toStdString();
    EXPECT_EQ(AppPaths::get().appDir(), QString::fromUtf8(saved));
}

// Installed read-only: the user's folders with one "Calidra" each, and a
// Config.ini left one "Calidra" deeper moved where the README says it is.
TEST(AppPathsDecision, InstalledUsesTheXdgFoldersAndMovesTheDoubledConfig)
{
    QTemporaryDir dir;
    const char* vars[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
    QByteArray saved[4];
    for (int i = 0; i < 4; ++i) saved[i] = qgetenv(vars[i]);
    qputenv("HOME", dir.filePath("home").toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
    qputenv("XDG_CACHE_HOME", dir.filePath("cache").toUtf8());
    const auto readOnly = [](const QString&) { return false; };

    const QString doubled = dir.filePath("config/Calidra/Calidra/Config.ini");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(doubled).absolutePath()));
    ASSERT_TRUE(writeFile(doubled, "[GeneralConfig]\nLanguage=1\n"));
    const AppPaths paths = AppPaths::decide(QString(), "/usr/bin", readOnly);
    const AppPaths again = AppPaths::decide(QString(), "/usr/bin", readOnly);
    // A second copy left there later is not moved over the first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(doubled).absolutePath()));
    ASSERT_TRUE(writeFile(doubled, "[GeneralConfig]\nLanguage=0\n"));
    const AppPaths third = AppPaths::decide(QString(), "/usr/bin", readOnly);
    for (int i = 0; i < 4; ++i) qputenv(vars[i], saved[i]);

    EXPECT_FALSE(paths.portable());
    EXPECT_EQ(paths.configFile(), dir.filePath("config/Calidra/Config.ini"));
    EXPECT_EQ(paths.logDir(), dir.filePath("data/Calidra/logs"));
    EXPECT_EQ(paths.tmpBmp(), dir.filePath("cache/Calidra/Tmp.bmp"));
    EXPECT_EQ(paths.userDataDir(), dir.filePath("home/Documents/Calidra/UserData"));
    EXPECT_EQ(paths.reportDir(), dir.filePath("home/Documents/Calidra/ExportReport"));
    EXPECT_EQ(paths.movedConfigFrom(), doubled);
    EXPECT_TRUE(again.movedConfigFrom().isEmpty());
    EXPECT_TRUE(third.movedConfigFrom().isEmpty());
    EXPECT_EQ(ConfigManager(paths.configFile()).getLanguage(), 1) << "the user's settings came along";
    EXPECT_TRUE(QFile::exists(doubled)) << "the second copy is left alone";
}

}  // namespace
