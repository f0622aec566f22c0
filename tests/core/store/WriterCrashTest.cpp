// The crash rows of the disk door: each writer whose result takes its name
// by a rename, its process killed just before each of its file calls in turn
// (the first write, each flush and close, before and after each rename of a
// result of several files), then the next start's clean-up run in its
// folders. After each: the old files or the new ones, whole, and nothing else
// in the folders (no half-made file under a normal name, no leftover of
// ours). Over old files and where there were none. Then the crash rows of
// the sites whose writers this program holds, each run through its own
// function.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>

#include <unistd.h>

#include "CrashRow.h"
#include "IoFaults.h"
#include "ScratchDir.h"
#include "StoreTestSupport.h"
#include "WriterRow.h"
#include "core/AtomicFileWriter.h"
#include "core/ConfigManager.h"
#include "core/FolderCheck.h"
#include "core/ThermalImageData.h"
#include "core/UnfinishedFiles.h"
#include "thermcore.h"

using crashrow::contents;
using crashrow::filesBelow;
using crashrow::put;
using storetest::qpath;

namespace {

// A writer of one or several files, as the crash table runs it.
struct Writer {
    const char* name;
    QStringList files;  // relative to its folder; the last is where its journal lies
    std::function<bool(const QString& folder, const QVector<QByteArray>& content)> write;
};

QByteArray bigContent(const char* what)
{
    // Larger than one write of the door, so that a crash can fall between two.
    return QByteArray(what) + QByteArray(300 * 1024, 'x') + "end";
}

const Writer kWriters[] = {
    {"replace",
     {"photo.png"},
     [](const QString& folder, const QVector<QByteArray>& content) {
         return AtomicFileWriter::replace(folder + "/photo.png", content[0]) == 0;
     }},
    {"report with its picture",
     {"Res/IR.bmp", "A1.doc"},
     [](const QString& folder, const QVector<QByteArray>& content) {
         AtomicFileWriter picture(folder + "/Res/IR.bmp");
         AtomicFileWriter report(folder + "/A1.doc");
         return picture.write(content[0]) == 0 && report.write(content[1]) == 0 &&
                AtomicFileWriter::commitTogether({&picture, &report}) == 0;
     }},
};

class WriterCrashTest : public ::testing::TestWithParam<Writer> {
protected:
    fixtures::ScratchDir dir_;
};

TEST_P(WriterCrashTest, KilledAtEachFileCallLeavesTheOldFilesOrTheNewOnesWhole)
{
    const Writer& w = GetParam();
    const QString root = qpath(dir_.path());
    for (const bool earlier : {true, false}) {
        SCOPED_TRACE(earlier ? "over old files" : "no files before");
        QVector<QByteArray> old, fresh;
        for (int i = 0; i < w.files.size(); ++i) {
            old << QByteArray("old ") + w.files[i].toUtf8();
            fresh << bigContent(w.files[i].toUtf8().constData());
        }
        QString folder;
        int run = 0;
        QStringList folders;  // the clean-up's order: the journal's folder first
        const int runs = crashrow::killedAtEachCall(
            root,
            [&] {
                folder = root + QStringLiteral("/run %1 %2").arg(earlier).arg(++run);
                ASSERT_TRUE(QDir().mkpath(folder + "/Res"));
                for (int i = 0; earlier && i < w.files.size(); ++i) {
                    ASSERT_TRUE(put(folder + "/" + w.files[i], old[i]));
                }
            },
            [&] { ::_exit(w.write(folder, fresh) ? 0 : 1); },
            [&] {
                folders.clear();
                for (int i = w.files.size() - 1; i >= 0; --i)
                    folders << QFileInfo(folder + "/" + w.files[i]).absolutePath();
                crashrow::cleaningFolders(folders)();
            },
            [&](int, bool killed) {
                int olds = 0, news = 0;
                for (int i = 0; i < w.files.size(); ++i) {
                    const QString file = folder + "/" + w.files[i];
                    if (earlier ? contents(file) == old[i] : !QFile::exists(file))
                        ++olds;
                    else if (contents(file) == fresh[i])
                        ++news;
                    else
                        ADD_FAILURE() << w.files[i].toStdString() << " is neither old nor new";
                }
                EXPECT_TRUE(olds == w.files.size() || news == w.files.size()) << olds << " old, " << news << " new";
                QStringList expected{"Res"};
                if (earlier || news > 0) expected << w.files;
                expected.sort();
                EXPECT_EQ(filesBelow(folder), expected) << "nothing left beside them";
                if (!killed) {
                    EXPECT_EQ(news, w.files.size()) << "finished";
                }
            });
        EXPECT_GT(runs, 2 * w.files.size()) << "killed at the writes and renames at least";
        EXPECT_LT(runs, 400);
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, WriterCrashTest, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

// The probes that find whether a folder takes a file and why not, killed at
// each of their file calls: the clean-up of the folder leaves the user's
// files only.
struct Probe {
    const char* site;
    void (*run)(const QString& folder);
    int calls;  // file calls the probe makes at least
};

const Probe kProbes[] = {
    {"QTemporaryFile__FolderCheck__createProbeFile", [](const QString& f) { FolderCheck::canCreateFileIn(f); }, 1},
    {"open__FolderCheck__writeCause", [](const QString& f) { FolderCheck::writeCause(f); }, 2},
};

class ProbeCrashTest : public ::testing::Test {
protected:
    fixtures::ScratchDir dir_;
};

CRASH_ROW_FIXTURE(FolderProbeCrashRow, ProbeCrashTest);

TEST_P(FolderProbeCrashRow, KilledAtEachFileCallLeavesNothingAfterTheCleanUp)
{
    const Probe* probe = crashrow::caseOf(kProbes, GetParam().site);
    ASSERT_NE(probe, nullptr);
    const QString folder = qpath(dir_.path());
    ASSERT_TRUE(put(folder + "/photo.png", "the user's"));
    const int runs = crashrow::killedAtEachCall(
        folder, [] {},
        [&] {
            probe->run(folder);
            ::_exit(0);
        },
        crashrow::cleaningFolders({folder}),
        [&](int, bool) { EXPECT_EQ(filesBelow(folder), QStringList{"photo.png"}); });
    EXPECT_GT(runs, probe->calls);
}

CRASH_ROWS(FolderProbeCrashRow, {"QTemporaryFile__FolderCheck__createProbeFile"}, {"open__FolderCheck__writeCause"});

ThermalImageData& store()
{
    return ThermalImageData::getInstance();
}

// The picture's load, as the analysis window makes it; 0 when every step did.
int loadPicture(const QString& path)
{
    ThermalImageData& s = store();
    s.freePic();
    for (const int result : {s.readPicFile(path), s.getPicHeaderInfo(), s.getThermalGraph(), s.getPixelsTemperature(),
                             s.updateHotColdTemper(), s.calcPaletteRange()})
        if (result != 0) return result;
    return 0;
}

// A file the program replaces through its own writer, as the site's function
// writes it: what is there before (prepare), the site's call (write), and
// what may lie beside the file besides it.
struct DoorSite {
    const char* site;
    const char* file;
    std::function<void(const QString& folder, const QString& outside)> prepare;
    std::function<bool(const QString& folder)> write;
    QStringList beside = QStringList();         // kept on purpose (a scratch file's spare)
    QStringList savedBySystem = QStringList();  // for the clean-up: Qt's own saves of the file
};

const QByteArray kEarlierIni = "[GeneralConfig]\nLanguage=1\nReportPath=/earlier/reports\n";

void renderEarlier(const QString& folder, const QString& outside)
{
    ASSERT_TRUE(storetest::rampPicture().writeTo((outside + "/pic.png").toStdString()));
    ASSERT_EQ(loadPicture(outside + "/pic.png"), 0);
    ThermalImageData& s = store();
    ASSERT_EQ(s.saveImageBmp(folder + "/Tmp.bmp", 0, 0, s.getPaletteIndexLow(), s.getPaletteIndexHigh()), 0);
}

bool renderAgain(const QString& folder)
{
    ThermalImageData& s = store();
    return s.saveImageBmp(folder + "/Tmp.bmp", 5, 0, s.getPaletteIndexLow(), s.getPaletteIndexHigh()) == 0;
}

void earlierConfig(const QString& folder, const QString&)
{
    ASSERT_TRUE(put(folder + "/Config.ini", kEarlierIni));
}

bool storeValue(const QString& folder)
{
    ConfigManager config(folder + "/Config.ini");
    return config.setValueOrKeepStored(ConfigManager::kGroup, "ReportPath", "/later/reports");
}

void editedNote(const QString& folder, const QString&)
{
    const std::string path = (folder + "/pic.png").toStdString();
    ASSERT_TRUE(storetest::rampPicture().writeTo(path));
    ASSERT_EQ(HM_readAXPicViewFile(path.c_str()), 0);
    ASSERT_EQ(HM_setText("edited note"), 0);
}

bool saveNote(const QString&)
{
    return HM_saveAXPicViewInfo() == 0;
}

const DoorSite kDoorSites[] = {
    {"AtomicFileWriter__ThermalImageData__savePicAsImage", "pic.png",
     [](const QString& folder, const QString& outside) {
         ASSERT_TRUE(storetest::rampPicture().writeTo((folder + "/pic.png").toStdString()));
         ASSERT_EQ(loadPicture(folder + "/pic.png"), 0);
         // Rendered in another palette than the file's, outside the folder:
         // the picture part of the file changes.
         ThermalImageData& s = store();
         ASSERT_EQ(s.saveImageBmp(outside + "/Tmp.bmp", 4, 0, s.getPaletteIndexLow(), s.getPaletteIndexHigh()), 0);
     },
     [](const QString&) { return store().savePicAsImage() == 0; }},
    {"AtomicFileWriter__ThermalImageData__writeRenderedBmp", "Tmp.bmp", renderEarlier, renderAgain, {".Tmp.bmp.spare"}},
    {"open__ImageBufferHelpers__WriteBmpFile", "Tmp.bmp", renderEarlier, renderAgain, {".Tmp.bmp.spare"}},
    {"AtomicFileWriter__ConfigManager__store", "Config.ini", earlierConfig, storeValue, {}, {"Config.ini"}},
    {"QFile__ConfigManager__store", "Config.ini", earlierConfig, storeValue, {}, {"Config.ini"}},
    {"QFile__ConfigManager__holdsEverything", "Config.ini", earlierConfig, storeValue, {}, {"Config.ini"}},
    {"QFile__ConfigManager__nextStartValue", "Config.ini", earlierConfig, storeValue, {}, {"Config.ini"}},
    // The picture library's own save of a picture's information block.
    {"mkstemp__PictureFile__replaceWhole", "pic.png", editedNote, saveNote},
    {"rename__PictureFile__replaceWhole", "pic.png", editedNote, saveNote},
};

class DoorSiteCrashTest : public ::testing::Test {
protected:
    void SetUp() override { store().freePic(); }
    void TearDown() override
    {
        IoFaults::stop();
        store().freePic();
    }
    fixtures::ScratchDir dir_;
};

CRASH_ROW_FIXTURE(DoorSiteCrashRow, DoorSiteCrashTest);

// The site's own call in the child; the file it replaces is the old one or
// the whole new one after the clean-up, and nothing but what is kept on
// purpose lies beside it.
TEST_P(DoorSiteCrashRow, KilledAtEachFileCallLeavesTheOldFileOrTheWholeNewOne)
{
    const DoorSite* site = crashrow::caseOf(kDoorSites, GetParam().site);
    ASSERT_NE(site, nullptr);
    const QString root = qpath(dir_.path());
    const QString folder = root + "/watched", outside = root + "/outside";
    ASSERT_TRUE(QDir().mkpath(folder) && QDir().mkpath(outside));
    const QString file = folder + "/" + site->file;
    // What the site writes when nothing stops it, over what was there.
    site->prepare(folder, outside);
    const QByteArray earlier = contents(file);
    ASSERT_TRUE(site->write(folder));
    const QByteArray written = contents(file);
    ASSERT_NE(written, earlier);
    const auto allowed = [&](const QStringList& files) {
        for (const QString& name : files)
            if (name != site->file && !site->beside.contains(name)) return false;
        return true;
    };
    const int runs = crashrow::killedAtEachCall(
        folder, [&] { site->prepare(folder, outside); }, [&] { ::_exit(site->write(folder) ? 0 : 1); },
        crashrow::cleaningFolders({folder}, site->savedBySystem),
        [&](int, bool killed) {
            crashrow::expectOldOrNew(file, earlier, [&](const QByteArray& bytes) { return bytes == written; },
                                     killed);
            EXPECT_TRUE(allowed(filesBelow(folder))) << filesBelow(folder).join(' ').toStdString();
        });
    EXPECT_GT(runs, 2) << "killed at the write and the rename at least";
}

CRASH_ROWS(DoorSiteCrashRow, {"AtomicFileWriter__ThermalImageData__savePicAsImage"},
           {"AtomicFileWriter__ThermalImageData__writeRenderedBmp"}, {"open__ImageBufferHelpers__WriteBmpFile"},
           {"AtomicFileWriter__ConfigManager__store"}, {"QFile__ConfigManager__store"},
           {"QFile__ConfigManager__holdsEverything"}, {"QFile__ConfigManager__nextStartValue"},
           {"mkstemp__PictureFile__replaceWhole"}, {"rename__PictureFile__replaceWhole"});

// The picture library's log, switched on and given a line by a process
// killed at each of its file calls: the lines it held stay at its start, and
// nothing else is left beside it.
class LogCrashTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        IoFaults::stop();
        writeHeatMapLog(0);
        unsetenv("THERMCORE_LOG_DIR");
    }
    fixtures::ScratchDir dir_;
};

CRASH_ROW_FIXTURE(LogCrashRow, LogCrashTest);

TEST_P(LogCrashRow, KilledAtEachFileCallTheEarlierLinesStay)
{
    const QString folder = qpath(dir_.path()) + "/logs", log = folder + "/thermcoreGragh.log";
    ASSERT_TRUE(QDir().mkpath(folder));
    setenv("THERMCORE_LOG_DIR", QFile::encodeName(folder).constData(), 1);
    const QByteArray earlier = "an earlier line\n";
    const int runs = crashrow::killedAtEachCall(
        folder, [&] { ASSERT_TRUE(put(log, earlier)); },
        [&] {
            if (writeHeatMapLog(1) != 0) ::_exit(1);
            HM_readAXPicViewFile(QFile::encodeName(folder + "/missing.png").constData());
            ::_exit(writeHeatMapLog(0) == 0 ? 0 : 1);
        },
        crashrow::cleaningFolders({folder}),
        [&](int, bool killed) {
            EXPECT_TRUE(contents(log).startsWith(earlier)) << contents(log).toStdString();
            if (!killed) {
                EXPECT_GT(contents(log).size(), earlier.size()) << "a line was added";
            }
            EXPECT_EQ(filesBelow(folder), QStringList{"thermcoreGragh.log"});
        });
    EXPECT_GT(runs, 1) << "the log makes file calls";
}

CRASH_ROWS(LogCrashRow, {"fopen__Logger__acquire"});
}  // namespace
