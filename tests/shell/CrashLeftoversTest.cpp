// What a crash leaves in each folder the program writes into, and what the
// next start (or the next write there) makes of it: one row per place, the
// files on the disk before and after. The leftovers are the files a writer
// killed at that instant leaves, written by hand.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QTemporaryDir>

#include <ctime>
#include <functional>
#include <ostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "advanced/ExcelExportTask.h"
#include "core/AppPaths.h"
#include "core/ConfigManager.h"
#include "core/UnfinishedFiles.h"
#include "shell/StartUp.h"
#include "CrashRow.h"
#include "LeftoverFiles.h"

using crashrow::contents;
using crashrow::filesBelow;
using crashrow::put;
using leftovers::killedWhileSaving;

namespace {

// The folders of one row: the program's home (CALIDRA_HOME) and a folder
// elsewhere that Config.ini names.
struct Place {
    QString home, elsewhere;
    ConfigManager* config;
};

// A report replaced with its picture, killed at the rename of the report (the
// third step): the new picture has its name, the document is still the old
// one, both old copies are kept and the journal names them.
bool reportKilledAtItsRename(const QString& report)
{
    const QString doc = report + "/" + QFileInfo(report).fileName(), picture = report + "/Res/IR.bmp";
    const QString keptDoc = UnfinishedFiles::keptName(doc), keptPicture = UnfinishedFiles::keptName(picture);
    return put(doc, "old doc") && put(keptPicture, "old picture") && put(picture, "new picture") &&
           ::link(QFile::encodeName(doc).constData(), QFile::encodeName(keptDoc).constData()) == 0 &&
           put(UnfinishedFiles::temporaryName(doc), "new doc") &&
           UnfinishedFiles::writeJournal(UnfinishedFiles::journalName(doc), {{picture, keptPicture}, {doc, keptDoc}});
}

// Gives the file the time of a copy written a day ago.
bool writtenADayAgo(const QString& path)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const timespec dayAgo{now.tv_sec - 86400, 0};
    const timespec times[2] = {dayAgo, dayAgo};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

enum class After { kStart, kSpreadsheetInTheFolder };

struct Row {
    const char* name;
    std::function<bool(const Place&)> lay;  // the crash's leftovers and the user's files
    After after;
    QStringList files;                // below the scratch folder afterwards
    QMap<QString, QByteArray> holds;  // what some of them hold
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

class CrashLeftovers : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        savedHome_ = qgetenv("CALIDRA_HOME");
        qputenv("CALIDRA_HOME", QFile::encodeName(dir_.filePath("home")));
        AppPaths::reset();
    }
    void TearDown() override
    {
        qputenv("CALIDRA_HOME", savedHome_);
        AppPaths::reset();
    }

    QTemporaryDir dir_;
    QByteArray savedHome_;
};

TEST_P(CrashLeftovers, AreGoneOrPutBack)
{
    const Row& row = GetParam();
    const QString home = dir_.filePath("home"), elsewhere = dir_.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(elsewhere));
    ConfigManager config(home + "/Config.ini");
    ASSERT_TRUE(row.lay({home, elsewhere, &config}));
    // The program that wrote them is gone; this run starts.
    UnfinishedFiles::startNewRun();
    if (row.after == After::kStart) {
        cleanUnfinishedFiles(config);
    } else {
        DataCollectEntry entry{};
        entry.time = 1765678536;
        ExcelExportTask task({entry}, {"Index"}, home + "/UserData/sub/dc2.xlsx");
        ASSERT_TRUE(task.exportEntries()) << task.error().toStdString();
    }
    EXPECT_EQ(filesBelow(dir_.path()), row.files);
    for (auto held = row.holds.cbegin(); held != row.holds.cend(); ++held)
        EXPECT_EQ(contents(dir_.filePath(held.key())), held.value()) << held.key().toStdString();
}

const QString kDay = "elsewhere/snaps/SN01/Snapshot/20261214";

const Row kRows[] = {
    // F1: a report in a folder the user chose, killed at the rename of the
    // report: the old report with its old picture.
    {"ReportInTheChosenFolder",
     [](const Place& p) {
         return p.config->setValue(ConfigManager::kGroup, "ReportPath", p.elsewhere + "/custom") &&
                reportKilledAtItsRename(p.elsewhere + "/custom/A1.doc") &&
                put(p.elsewhere + "/custom/B1.doc/B1.doc", "another report");
     },
     After::kStart,
     {"elsewhere", "elsewhere/custom", "elsewhere/custom/A1.doc", "elsewhere/custom/A1.doc/A1.doc",
      "elsewhere/custom/A1.doc/Res", "elsewhere/custom/A1.doc/Res/IR.bmp", "elsewhere/custom/B1.doc",
      "elsewhere/custom/B1.doc/B1.doc", "home", "home/Config.ini"},
     {{"elsewhere/custom/A1.doc/A1.doc", "old doc"}, {"elsewhere/custom/A1.doc/Res/IR.bmp", "old picture"}}},
    // F2: a spreadsheet killed at its rename in a folder made in the user
    // data; at start, and at the next export into that folder.
    {"SpreadsheetInAFolderOfTheUserData",
     [](const Place& p) {
         return put(p.home + "/UserData/sub/dc.xlsx", "earlier sheet") &&
                put(UnfinishedFiles::partName(p.home + "/UserData/sub/dc.xlsx"), "whole new sheet");
     },
     After::kStart,
     {"elsewhere", "home", "home/UserData", "home/UserData/sub", "home/UserData/sub/dc.xlsx"},
     {{"home/UserData/sub/dc.xlsx", "earlier sheet"}}},
    {"SpreadsheetThenAnotherExportThere",
     [](const Place& p) {
         return put(p.home + "/UserData/sub/dc.xlsx", "earlier sheet") &&
                put(UnfinishedFiles::partName(p.home + "/UserData/sub/dc.xlsx"), "whole new sheet");
     },
     After::kSpreadsheetInTheFolder,
     {"elsewhere", "home", "home/UserData", "home/UserData/sub", "home/UserData/sub/dc.xlsx",
      "home/UserData/sub/dc2.xlsx"},
     {{"home/UserData/sub/dc.xlsx", "earlier sheet"}}},
    // F3: the last snapshot of a day killed before its rename, and the
    // picture page's save of one of that day's snapshots, in the chosen
    // snapshot folder; a snapshot of a camera without a serial number in the
    // chosen record folder. Deeper folders are the user's: not walked.
    {"SnapshotDayFoldersOfTheChosenFolders",
     [](const Place& p) {
         const QString day = p.elsewhere + "/snaps/SN01/Snapshot/20261214";
         return p.config->setValue(ConfigManager::kGroup, "ManualSnapshotPath", p.elsewhere + "/snaps") &&
                p.config->setValue(ConfigManager::kGroup, "ManualRecordPath", p.elsewhere + "/recs") &&
                put(day + "/20261214_021536_195.png", "snapshot") &&
                put(UnfinishedFiles::partName(day + "/20261214_235959_999.png"), QByteArray(1500000, 'p')) &&
                put(UnfinishedFiles::temporaryName(day + "/20261214_021536_195.png"), "saved again") &&
                put(UnfinishedFiles::partName(p.elsewhere + "/recs/20261214/20261214_120000_000.png"), "half") &&
                put(UnfinishedFiles::partName(p.elsewhere + "/snaps/a/b/c/x.png"), "not ours to walk");
     },
     After::kStart,
     {"elsewhere", "elsewhere/recs", "elsewhere/recs/20261214", "elsewhere/snaps", "elsewhere/snaps/SN01",
      "elsewhere/snaps/SN01/Snapshot", kDay, kDay + "/20261214_021536_195.png", "elsewhere/snaps/a",
      "elsewhere/snaps/a/b", "elsewhere/snaps/a/b/c", "elsewhere/snaps/a/b/c/.x.png.~calidra-new.part", "home",
      "home/Config.ini"},
     {{kDay + "/20261214_021536_195.png", "snapshot"}}},
    // F4: Qt's copies of its own settings file from a save that was killed
    // (whatever their letters), with the save's lock, in the folder only Qt
    // writes. Beside Config.ini nothing is Qt's: what looks like a copy of
    // Config.ini or of an earlier version's QtProject.conf is the user's and
    // stays, written before or after a killed save's lock.
    {"QtsOwnSettingsCopies",
     [](const Place& p) {
         return put(p.home + "/Config.ini", "[GeneralConfig]") && put(p.home + "/Config.ini.backup", "user's copy") &&
                writtenADayAgo(p.home + "/Config.ini.backup") && put(p.home + "/Qt/QtProject.conf", "[FileDialog]") &&
                killedWhileSaving(p.home + "/Qt/QtProject.conf") &&
                put(p.home + "/Qt/QtProject.conf.xqpzwk", "[File") &&
                killedWhileSaving(p.home + "/Config.ini") && put(p.home + "/Config.ini.MPtHXy", "[Gener") &&
                put(p.home + "/QtProject.conf", "[FileDialog]") && killedWhileSaving(p.home + "/QtProject.conf") &&
                put(p.home + "/QtProject.conf.backup", "user's history");
     },
     After::kStart,
     {"elsewhere", "home", "home/Config.ini", "home/Config.ini.MPtHXy", "home/Config.ini.backup",
      "home/Config.ini.lock", "home/Qt", "home/Qt/QtProject.conf", "home/QtProject.conf",
      "home/QtProject.conf.backup", "home/QtProject.conf.lock"},
     {{"home/Config.ini.backup", "user's copy"},
      {"home/Config.ini.MPtHXy", "[Gener"},
      {"home/QtProject.conf.backup", "user's history"}}},
    // Without a save that was killed, a copy under such a name is a user's.
    {"CopiesWithoutAKilledSave",
     [](const Place& p) {
         return put(p.home + "/QtProject.conf", "[FileDialog]") && put(p.home + "/QtProject.conf.MPtHXy", "mine") &&
                put(p.home + "/Config.ini", "[GeneralConfig]") && put(p.home + "/Config.ini.before", "mine");
     },
     After::kStart,
     {"elsewhere", "home", "home/Config.ini", "home/Config.ini.before", "home/QtProject.conf",
      "home/QtProject.conf.MPtHXy"},
     {}},
    // F5: a first report killed before anything took a name: its new files
    // and the two folders made for it go; a report's folder with a report in
    // it and a folder of the user's stay.
    {"FoldersOfAFirstReportCutShort",
     [](const Place& p) {
         const QString b2 = p.home + "/ExportReport/B2.doc";
         return QDir().mkpath(b2 + "/Res") && put(UnfinishedFiles::temporaryName(b2 + "/Res/IR.bmp"), "picture") &&
                put(UnfinishedFiles::temporaryName(b2 + "/B2.doc"), "half") &&
                QDir().mkpath(p.home + "/ExportReport/A1.pdf/Res") &&
                put(p.home + "/ExportReport/A1.pdf/A1.pdf", "report") &&
                QDir().mkpath(p.home + "/ExportReport/mine.doc/Res/sub");
     },
     After::kStart,
     {"elsewhere", "home", "home/ExportReport", "home/ExportReport/A1.pdf", "home/ExportReport/A1.pdf/A1.pdf",
      "home/ExportReport/A1.pdf/Res", "home/ExportReport/mine.doc", "home/ExportReport/mine.doc/Res",
      "home/ExportReport/mine.doc/Res/sub"},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Rows, CrashLeftovers, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
