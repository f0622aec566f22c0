// The crash rows of the disk door: each writer whose result takes its name
// by a rename, its process killed just before each of its file calls in turn
// (the first write, each flush and close, before and after each rename of a
// result of several files), then the next start's clean-up run in its
// folders. After each: the old files or the new ones, whole, and nothing else
// in the folders (no half-made file under a normal name, no leftover of
// ours). Over old files and where there were none.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cctype>
#include <functional>
#include <string>

#include <unistd.h>

#include "IoFaults.h"
#include "ScratchDir.h"
#include "StoreTestSupport.h"
#include "core/AtomicFileWriter.h"
#include "core/FolderCheck.h"
#include "core/UnfinishedFiles.h"
#include "LeftoverFiles.h"

using storetest::contents;
using storetest::put;
using storetest::qpath;

using leftovers::filesBelow;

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
        IoFaults::watch(root);
        const int runs = IoFaults::forEachKill(
            IoFaults::Any,
            [&] {
                folder = root + QStringLiteral("/run %1 %2").arg(earlier).arg(++run);
                ASSERT_TRUE(QDir().mkpath(folder + "/Res"));
                for (int i = 0; earlier && i < w.files.size(); ++i) {
                    ASSERT_TRUE(put(folder + "/" + w.files[i], old[i]));
                }
                UnfinishedFiles::startNewRun();
            },
            [&] { ::_exit(w.write(folder, fresh) ? 0 : 1); },
            [&](int n, bool killed) {
                SCOPED_TRACE(testing::Message() << "killed before file call " << n);
                // The next start: its clean-up, the journal's folder first.
                UnfinishedFiles::startNewRun();
                for (int i = w.files.size() - 1; i >= 0; --i)
                    UnfinishedFiles::cleanFolder(QFileInfo(folder + "/" + w.files[i]).absolutePath());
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

// The probe that finds why a folder took no file, killed at each of its
// file calls: the clean-up of the folder leaves the user's files only.
TEST(FolderProbeCrash, KilledAtEachFileCallLeavesNothingAfterTheCleanUp)
{
    fixtures::ScratchDir dir;
    const QString folder = qpath(dir.path());
    ASSERT_TRUE(put(folder + "/photo.png", "the user's"));
    IoFaults::watch(folder);
    const int runs = IoFaults::forEachKill(
        IoFaults::Any, [] { UnfinishedFiles::startNewRun(); }, [&] { ::_exit(FolderCheck::writeCause(folder)); },
        [&](int n, bool) {
            SCOPED_TRACE(testing::Message() << "killed before file call " << n);
            UnfinishedFiles::startNewRun();
            UnfinishedFiles::cleanFolder(folder);
            EXPECT_EQ(filesBelow(folder), QStringList{"photo.png"});
        });
    EXPECT_GT(runs, 2);
}

}  // namespace
