// What a crash leaves behind a writer: every unfinished file carries the
// program's mark and no user's file does; the clean-up of a folder removes
// the new files, puts an old copy back where it is the only whole one, rolls
// a replacement of several files back from its journal, and leaves every
// other file and the files of the run at work alone. A replacement of two
// files killed before or after any of its steps leaves, once cleaned, both
// old files or both new ones.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ScratchDir.h"
#include "IoFaults.h"
#include "StoreTestSupport.h"
#include "core/AppPaths.h"
#include "core/AtomicFileWriter.h"
#include "core/UnfinishedFiles.h"
#include "LeftoverFiles.h"

using storetest::contents;
using storetest::put;
using storetest::qpath;

using leftovers::filesBelow;
using leftovers::killedWhileSaving;
using leftovers::kKilledAtStep;
using leftovers::runKilledAtStep;

namespace {

// Gives the file the time of a copy written an hour ago.
bool writtenAnHourAgo(const QString& path)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const timespec hourAgo{now.tv_sec - 3600, 0};
    const timespec times[2] = {hourAgo, hourAgo};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

class UnfinishedFilesTest : public ::testing::Test {
protected:
    fixtures::ScratchDir dir_;
    QString path(const QString& name) const { return qpath(dir_.path()) + "/" + name; }
};

}  // namespace

TEST_F(UnfinishedFilesTest, OnlyTheWritersOwnNamesAreUnfinished)
{
    const QString target = path("20261214_021536_195.png");
    const struct {
        QString name;
        bool unfinished;
    } cases[] = {
        {QFileInfo(UnfinishedFiles::temporaryName(target)).fileName(), true},
        {QFileInfo(UnfinishedFiles::temporaryTemplate(target)).fileName(), true},
        {QFileInfo(UnfinishedFiles::partName(target)).fileName(), true},
        {QFileInfo(UnfinishedFiles::keptName(path("IR.bmp"))).fileName(), true},
        {QFileInfo(UnfinishedFiles::journalName(path("A1.doc"))).fileName(), true},
        {QFileInfo(UnfinishedFiles::partName(path("报告 一.xlsx"))).fileName(), true},
        {".dc.xlsx.~calidra-new.part", true},
        {"notes.part", false},
        {"dc.xlsx.part", false},
        {".hidden.txt", false},
        {".IR.bmp.spare", false},
        {".IR.bmp.K1VbrJ", false},
        {"Config.ini.MPtHXy", false},
        {"photo.png.~calidra-new.abcdef", false},
        {".photo.png.~calidra-new.abc/def", false},
        {".~calidra-new.abcdef", false},
        {".photo.png.~calidra-newer.abcdef", false},
        {".photo.png.~calidra-pair.x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UnfinishedFiles::isUnfinished(c.name), c.unfinished) << qPrintable(c.name);
}

TEST_F(UnfinishedFilesTest, CleanUpRemovesLeftoversAndKeepsTheUsersFiles)
{
    ASSERT_TRUE(put(path("photo.png"), "photo"));
    ASSERT_TRUE(put(UnfinishedFiles::temporaryName(path("photo.png")), "half a photo"));
    ASSERT_TRUE(put(UnfinishedFiles::partName(path("20261214_021536_195.png")), "half a snapshot"));
    ASSERT_TRUE(put(UnfinishedFiles::keptName(path("photo.png")), "older photo"));
    ASSERT_TRUE(put(UnfinishedFiles::keptName(path("IR.bmp")), "the only picture"));
    // A program killed while QSettings saved Config.ini: the copies written
    // since the save began go, whatever their letters, and its lock; the
    // user's copies, written before, stay, and so does the file of another
    // name.
    ASSERT_TRUE(put(path("Config.ini"), "[a]"));
    for (const char* copy : {"Config.ini.backup", "Config.ini.Backup", "Config.ini.K9xYz2"}) {
        ASSERT_TRUE(put(path(copy), "user"));
        ASSERT_TRUE(writtenAnHourAgo(path(copy)));
    }
    ASSERT_TRUE(killedWhileSaving(path("Config.ini")));
    ASSERT_TRUE(put(path("Config.ini.MPtHXy"), "[a"));
    ASSERT_TRUE(put(path("Config.ini.xqpzwk"), "[a"));
    ASSERT_TRUE(put(path("Other.ini.MPtHXy"), "user"));
    ASSERT_TRUE(put(path("notes.part"), "user"));
    ASSERT_TRUE(put(path(".hidden.txt"), "user"));
    ASSERT_TRUE(put(path(".IR.bmp.K1VbrJ"), "user"));
    // The scratch folder of a save that was killed goes with what it held;
    // a folder of the user's stays.
    ASSERT_TRUE(QDir().mkpath(path(".Config.ini.~calidra-new.abcdef")));
    ASSERT_TRUE(put(path(".Config.ini.~calidra-new.abcdef/Config.ini"), "[a"));
    ASSERT_TRUE(QDir().mkpath(path("sub")));
    UnfinishedFiles::startNewRun();
    // Held by a writer at work, in another copy of the program: not a
    // leftover.
    const QString working = UnfinishedFiles::temporaryName(path("live.png"));
    ASSERT_TRUE(put(working, "being written"));
    QFile held(working);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(held.handle(), LOCK_EX), 0);

    EXPECT_EQ(UnfinishedFiles::cleanFolder(qpath(dir_.path()), {"Config.ini"}), 8);
    EXPECT_EQ(filesBelow(qpath(dir_.path())),
              (QStringList{".IR.bmp.K1VbrJ", ".hidden.txt", QFileInfo(working).fileName(),
                           "Config.ini", "Config.ini.Backup", "Config.ini.K9xYz2", "Config.ini.backup", "IR.bmp",
                           "Other.ini.MPtHXy", "notes.part", "photo.png", "sub"}));
    EXPECT_EQ(contents(path("photo.png")), "photo");
    EXPECT_EQ(contents(path("IR.bmp")), "the only picture");
    EXPECT_EQ(UnfinishedFiles::cleanFolder(qpath(dir_.path()), {"Config.ini"}), 0);
}

namespace {

// A box of an MP4 file: its size, its type and `body`.
QByteArray box(const char* type, const QByteArray& body)
{
    const quint32 size = quint32(8 + body.size());
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8) bytes += char((size >> shift) & 0xff);
    return bytes + QByteArray(type, 4) + body;
}

// A recording as its writer makes it, in boxes: its head (ftyp, then the
// index that says its samples come in fragments), then its fragments.
QByteArray recordingHead()
{
    return box("ftyp", "iso5") + box("moov", box("mvhd", QByteArray(100, 0)) + box("trak", QByteArray(40, 0)) +
                                                 box("mvex", box("trex", QByteArray(24, 0))));
}

QByteArray fragment(char fill, int samples)
{
    return box("moof", QByteArray(60, fill)) + box("mdat", QByteArray(samples, fill));
}

}  // namespace

// A recording is written under its own name; killed while its disk filled,
// it keeps the fragment cut short at its end, where a player stops with an
// error. The clean-up cuts it back to its whole fragments, or removes it
// when none is whole; a whole recording and an MP4 of the user's stay as
// they are.
TEST_F(UnfinishedFilesTest, ARecordingWithAFragmentCutShortIsCutBackToItsWholeFragments)
{
    const QByteArray head = recordingHead();
    const QByteArray first = fragment(1, 900);
    const QByteArray second = fragment(2, 700);
    ASSERT_TRUE(put(path("20261213_101112_013.mp4"), head + first + second.left(second.size() - 100)));
    ASSERT_TRUE(put(path("20261213_101500_000.mp4"), head + first + second.left(30)));
    ASSERT_TRUE(put(path("20261213_102000_500.mp4"), head + first.left(500)));
    ASSERT_TRUE(put(path("20261213_103000_250.mp4"), head + first + second));
    ASSERT_TRUE(put(path("holiday.mp4"), head + first + second.left(second.size() - 100)));
    UnfinishedFiles::startNewRun();

    EXPECT_EQ(UnfinishedFiles::cleanFolder(qpath(dir_.path())), 3);
    EXPECT_EQ(filesBelow(qpath(dir_.path())),
              (QStringList{"20261213_101112_013.mp4", "20261213_101500_000.mp4", "20261213_103000_250.mp4",
                           "holiday.mp4"}));
    EXPECT_EQ(contents(path("20261213_101112_013.mp4")), head + first);
    EXPECT_EQ(contents(path("20261213_101500_000.mp4")), head + first);
    EXPECT_EQ(contents(path("20261213_103000_250.mp4")), head + first + second);
    EXPECT_EQ(contents(path("holiday.mp4")), head + first + second.left(second.size() - 100));
    EXPECT_EQ(UnfinishedFiles::cleanFolder(qpath(dir_.path())), 0);
}

// A writer killed before its commit leaves its temporary file; the next
// writer in the folder, in a later run, takes it away.
TEST_F(UnfinishedFilesTest, TheNextWriteInTheFolderRemovesWhatACrashLeft)
{
    ASSERT_TRUE(put(path("Config.ini"), "old"));
    ASSERT_TRUE(put(path("notes.part"), "user"));
    ASSERT_TRUE(put(path(".hidden.txt"), "user"));
    const pid_t pid = ::fork();
    if (pid == 0) {
        AtomicFileWriter file(path("Config.ini"));
        if (file.write(QByteArray(1 << 20, 'n')) == 0) ::_exit(42);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 42);
    ASSERT_EQ(filesBelow(qpath(dir_.path())).size(), 4) << "the killed writer's temporary file";

    UnfinishedFiles::startNewRun();
    EXPECT_EQ(AtomicFileWriter::replace(path("photo.png"), "photo"), 0);
    EXPECT_EQ(filesBelow(qpath(dir_.path())), (QStringList{".hidden.txt", "Config.ini", "notes.part", "photo.png"}));
    EXPECT_EQ(contents(path("Config.ini")), "old");
}

// A picture in a sub-folder and the document beside it replaced together,
// the process killed at each step: once the next run has cleaned the
// document's folder and then the picture's, the pair is the old one or the
// new one, and nothing unfinished is left. Over an old pair, and where
// there was none.
TEST_F(UnfinishedFilesTest, APairKilledAtAnyStepIsOldOrNewAfterTheCleanUp)
{
    for (const bool earlier : {true, false}) {
        int steps = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE(testing::Message() << "killed at step " << n << (earlier ? ", over an old pair" : ""));
            const QString folder = path(QStringLiteral("A1 报告 %1 %2").arg(earlier).arg(n));
            const QString doc = folder + "/A1.doc", picture = folder + "/Res/IR.bmp";
            ASSERT_TRUE(QDir().mkpath(folder + "/Res"));
            if (earlier) {
                ASSERT_TRUE(put(doc, "old doc") && put(picture, "old picture"));
            }
            UnfinishedFiles::startNewRun();
            const bool killed = runKilledAtStep(n, [&] {
                                    AtomicFileWriter pictureFile(picture);
                                    AtomicFileWriter docFile(doc);
                                    return pictureFile.write("new picture") == 0 && docFile.write("new doc") == 0 &&
                                           AtomicFileWriter::commitTogether({&pictureFile, &docFile}) == 0;
                                }) == kKilledAtStep;
            UnfinishedFiles::startNewRun();
            UnfinishedFiles::cleanFolder(folder);
            UnfinishedFiles::cleanFolder(folder + "/Res");
            const bool old = earlier ? contents(doc) == "old doc" : !QFile::exists(doc);
            const bool oldPicture = earlier ? contents(picture) == "old picture" : !QFile::exists(picture);
            EXPECT_EQ(old, oldPicture);
            if (!old) {
                EXPECT_EQ(contents(doc), "new doc");
            }
            if (!oldPicture) {
                EXPECT_EQ(contents(picture), "new picture");
            }
            EXPECT_EQ(filesBelow(folder),
                      earlier || !old ? (QStringList{"A1.doc", "Res", "Res/IR.bmp"}) : QStringList{"Res"});
            if (!killed) {
                EXPECT_FALSE(old) << "finished";
                steps = n - 1;
                break;
            }
            ASSERT_LT(n, 30);
        }
        // Two old copies, the journal, two renames, the journal gone, two copies gone.
        EXPECT_EQ(steps, earlier ? 8 : 4);
    }
}

// A step that fails in a running program puts both files back as they were.
TEST_F(UnfinishedFilesTest, APairWhoseStepFailsIsLeftAsItWas)
{
    static int failAt = 0;
    static int seen = 0;
    AtomicFileWriter::setStepProbe([](AtomicFileWriter::Step step, const QString&) {
        return step != AtomicFileWriter::kTogether || ++seen != failAt;
    });
    for (failAt = 1; failAt <= 8; ++failAt) {
        SCOPED_TRACE(failAt);
        seen = 0;
        const QString folder = path(QString::number(failAt));
        const QString doc = folder + "/A1.doc", picture = folder + "/Res/IR.bmp";
        ASSERT_TRUE(QDir().mkpath(folder + "/Res"));
        ASSERT_TRUE(put(doc, "old doc") && put(picture, "old picture"));
        AtomicFileWriter pictureFile(picture);
        AtomicFileWriter docFile(doc);
        ASSERT_EQ(pictureFile.write("new picture"), 0);
        ASSERT_EQ(docFile.write("new doc"), 0);
        const int committed = AtomicFileWriter::commitTogether({&pictureFile, &docFile});
        // Past the journal's removal the replacement is done.
        const bool done = failAt > 6;
        EXPECT_EQ(committed == 0, done);
        EXPECT_EQ(contents(doc), done ? "new doc" : "old doc");
        EXPECT_EQ(contents(picture), done ? "new picture" : "old picture");
    }
    AtomicFileWriter::setStepProbe(nullptr);
}

// At start the program's own folders are cleaned: a spreadsheet and a report
// cut short, a killed save's scratch folder of Config.ini; the user's files
// stay, a "Config.ini.backup" made after a save that was killed among them:
// Config.ini is never saved by Qt in place, so nothing beside it is taken
// for Qt's copy.
TEST_F(UnfinishedFilesTest, StartCleansTheProgramsOwnFolders)
{
    const AppPaths paths = AppPaths::decide(qpath(dir_.path()), "/nonexistent", [](const QString&) { return true; });
    ASSERT_TRUE(QDir().mkpath(paths.userDataDir()) && QDir().mkpath(paths.reportDir()));
    const QString config = paths.configFile();
    ASSERT_TRUE(put(config, "[General]"));
    ASSERT_TRUE(killedWhileSaving(config));
    ASSERT_TRUE(put(config + ".backup", "the user's"));
    const QString scratch = UnfinishedFiles::temporaryName(config);
    ASSERT_TRUE(QDir().mkpath(scratch));
    ASSERT_TRUE(put(scratch + "/Config.ini", "[Gen"));
    ASSERT_TRUE(put(UnfinishedFiles::partName(paths.userDataDir() + "/dc.xlsx"), "half"));
    ASSERT_TRUE(put(paths.userDataDir() + "/notes.part", "user"));
    ASSERT_TRUE(put(UnfinishedFiles::temporaryName(paths.reportDir() + "/A1.doc"), "half"));
    ASSERT_TRUE(put(paths.reportDir() + "/.hidden.txt", "user"));
    // A report killed after its new picture took the name, before the
    // document did.
    const QString report = paths.reportDir() + "/A1.doc";
    ASSERT_TRUE(QDir().mkpath(report + "/Res"));
    ASSERT_TRUE(put(report + "/A1.doc", "old doc") && put(report + "/Res/IR.bmp", "new picture"));
    const QString keptPicture = UnfinishedFiles::keptName(report + "/Res/IR.bmp");
    ASSERT_TRUE(put(keptPicture, "old picture"));
    const QString keptDoc = UnfinishedFiles::keptName(report + "/A1.doc");
    ASSERT_EQ(::link(QFile::encodeName(report + "/A1.doc").constData(), QFile::encodeName(keptDoc).constData()), 0);
    ASSERT_TRUE(UnfinishedFiles::writeJournal(UnfinishedFiles::journalName(report + "/A1.doc"),
                                              {{report + "/Res/IR.bmp", keptPicture}, {report + "/A1.doc", keptDoc}}));
    UnfinishedFiles::startNewRun();
    paths.cleanUnfinished();
    EXPECT_EQ(filesBelow(report), (QStringList{"A1.doc", "Res", "Res/IR.bmp"}));
    EXPECT_EQ(contents(report + "/A1.doc"), "old doc");
    EXPECT_EQ(contents(report + "/Res/IR.bmp"), "old picture");
    EXPECT_EQ(QDir(QFileInfo(config).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"Config.ini", "Config.ini.backup", "Config.ini.lock"}));
    EXPECT_FALSE(QFileInfo::exists(scratch)) << "the killed save's scratch folder goes";
    EXPECT_EQ(contents(config + ".backup"), "the user's");
    EXPECT_EQ(QDir(paths.userDataDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"notes.part"});
    EXPECT_EQ(QDir(paths.reportDir()).entryList(QDir::Files | QDir::Hidden), QStringList{".hidden.txt"});
}

// At start a recording left with a fragment cut short is cut back in the
// capture day folder of a root Config.ini names, where the recorder writes.
TEST_F(UnfinishedFilesTest, StartCutsBackARecordingInItsCaptureFolder)
{
    const AppPaths paths = AppPaths::decide(qpath(dir_.path()), "/nonexistent", [](const QString&) { return true; });
    const QString root = qpath(dir_.path()) + "/captures";
    const QString day = root + "/SN0001/Records/20261213";
    ASSERT_TRUE(QDir().mkpath(day));
    const QByteArray whole = recordingHead() + fragment(1, 900);
    ASSERT_TRUE(put(day + "/20261213_101112_013.mp4", whole + fragment(2, 700).left(300)));
    UnfinishedFiles::startNewRun();
    paths.cleanUnfinished({root});
    EXPECT_EQ(contents(day + "/20261213_101112_013.mp4"), whole);
    EXPECT_EQ(filesBelow(day), QStringList{"20261213_101112_013.mp4"});
}

// The disk refusing the n-th write, flush, close or rename of a replacement
// of two files, for every n: the pair is the old one or the new one at once,
// told by the answer, and nothing unfinished is left.
TEST_F(UnfinishedFilesTest, APairUnderEachFileSystemFaultIsOldOrNew)
{
    const QString folder = path("pair");
    const QString doc = folder + "/A1.doc", picture = folder + "/Res/IR.bmp";
    ASSERT_TRUE(QDir().mkpath(folder + "/Res"));
    int committed = -1;
    const auto run = [&] {
        {
            IoFaults::Unwatched setUp;
            ASSERT_TRUE(put(doc, "old doc") && put(picture, "old picture"));
        }
        AtomicFileWriter pictureFile(picture);
        AtomicFileWriter docFile(doc);
        committed = pictureFile.write("new picture") == 0 && docFile.write("new doc") == 0
                        ? AtomicFileWriter::commitTogether({&pictureFile, &docFile})
                        : AtomicFileWriter::kNotWritten;
    };
    for (IoFaults::Op kind : {IoFaults::Write, IoFaults::Flush, IoFaults::Close, IoFaults::Rename}) {
        IoFaults::watch(folder);
        const int runs = IoFaults::forEachFailure(kind, run, [&](int n, bool fired) {
            SCOPED_TRACE(testing::Message() << "fault " << kind << " at " << n);
            const bool done = committed == 0;
            EXPECT_EQ(contents(doc), done ? "new doc" : "old doc");
            EXPECT_EQ(contents(picture), done ? "new picture" : "old picture");
            EXPECT_EQ(filesBelow(folder), (QStringList{"A1.doc", "Res", "Res/IR.bmp"}));
            if (!fired) {
                EXPECT_TRUE(done) << "the run without a fault completes";
            }
        });
        EXPECT_GT(runs, 1);
        EXPECT_LT(runs, 40);
    }
}
