// The file-fault seam itself: only paths under the watched folder are
// counted and faulted, each kind of call fails at the count asked for, a
// disk that fills writes what fits and then refuses, and stdio streams are
// caught too. Then the first row of the matrix it serves: replacing a file
// whole, with every write, flush, close and rename failing in turn, leaves
// the new content or the old one and no temporary file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>

#include "IoFaults.h"
#include "ScratchDir.h"
#include "StoreTestSupport.h"
#include "core/AtomicFileWriter.h"

using storetest::contents;
using storetest::put;

namespace {

class IoFaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(watched_ + "/sub"));
    }
    void TearDown() override { IoFaults::stop(); }

    fixtures::ScratchDir scratch_;
    QString watched_ = QString::fromStdString(scratch_.path()) + "/watched";
    QString outside_ = QString::fromStdString(scratch_.path()) + "/outside";
};

TEST_F(IoFaultsTest, OnlyPathsUnderTheWatchedFolderAreCountedAndFailed)
{
    IoFaults::watch(watched_);
    IoFaults::failAt(IoFaults::Write, 1, ENOSPC, true);
    EXPECT_TRUE(put(outside_, "free"));
    EXPECT_EQ(contents(outside_), QByteArray("free"));
    EXPECT_FALSE(IoFaults::fired());
    EXPECT_EQ(IoFaults::count(IoFaults::Write), 0);

    EXPECT_FALSE(put(watched_ + "/sub/a.bin", "refused"));
    EXPECT_TRUE(IoFaults::fired());
    EXPECT_EQ(contents(watched_ + "/sub/a.bin"), QByteArray());
}

TEST_F(IoFaultsTest, EachKindFailsAtItsCount)
{
    struct Case {
        IoFaults::Op op;
        int n;
    };
    for (const Case& c : {Case{IoFaults::Write, 2}, Case{IoFaults::Flush, 1}, Case{IoFaults::Close, 2},
                          Case{IoFaults::Rename, 1}, Case{IoFaults::Any, 3}}) {
        SCOPED_TRACE(c.op);
        IoFaults::watch(watched_);
        IoFaults::failAt(c.op, c.n, EIO);
        int failedStep = 0;
        int step = 0;
        // Two files written, synced and closed, then one renamed: write,
        // write, flush, close, write, close, rename in call order.
        for (const char* name : {"one", "two"}) {
            QFile f(watched_ + "/" + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            if (f.write("ab") != 2 && !failedStep) failedStep = step + 1;
            ++step;
            if (name[1] == 'n') {
                if (f.write("cd") != 2 && !failedStep) failedStep = step + 1;
                ++step;
                if (::fsync(f.handle()) != 0 && !failedStep) failedStep = step + 1;
                ++step;
            }
            f.close();
            ++step;  // QFile does not report a failed close; counted all the same
        }
        const bool renamed = std::rename(QFile::encodeName(watched_ + "/two").constData(),
                                         QFile::encodeName(watched_ + "/three").constData()) == 0;
        EXPECT_TRUE(IoFaults::fired());
        EXPECT_EQ(IoFaults::count(IoFaults::Write), 3);
        EXPECT_EQ(IoFaults::count(IoFaults::Flush), 1);
        EXPECT_EQ(IoFaults::count(IoFaults::Close), 2);
        EXPECT_EQ(IoFaults::count(IoFaults::Rename), 1);
        EXPECT_EQ(IoFaults::count(IoFaults::Any), 7);
        switch (c.op) {
        case IoFaults::Write: EXPECT_EQ(failedStep, 2); break;
        case IoFaults::Flush: EXPECT_EQ(failedStep, 3); break;
        case IoFaults::Any: EXPECT_EQ(failedStep, 3); break;
        case IoFaults::Rename: EXPECT_FALSE(renamed); break;
        case IoFaults::Close: EXPECT_EQ(failedStep, 0); break;
        }
        if (c.op != IoFaults::Rename) {
            EXPECT_TRUE(renamed);
        }
        QFile::remove(watched_ + "/one");
        QFile::remove(watched_ + "/two");
        QFile::remove(watched_ + "/three");
    }
}

TEST_F(IoFaultsTest, AFullDiskWritesWhatFitsThenRefuses)
{
    IoFaults::watch(watched_);
    IoFaults::diskFullAfter(10);
    QFile f(watched_ + "/big");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_EQ(f.write("0123456"), 7);
    EXPECT_EQ(f.write("789abc"), 3);
    EXPECT_EQ(f.write("more"), -1);
    f.close();
    EXPECT_TRUE(IoFaults::fired());
    EXPECT_EQ(contents(watched_ + "/big"), QByteArray("0123456789"));
    EXPECT_EQ(IoFaults::bytesWritten(), 10);
}

// A folder turned read-only takes no file, folder, rename or removal, as a
// read-only disk; the rest of the watched folder goes on as before.
TEST_F(IoFaultsTest, AReadOnlyFolderTakesNothingAndTheRestGoesOn)
{
    ASSERT_TRUE(put(watched_ + "/sub/old.bin", "old"));
    IoFaults::watch(watched_);
    IoFaults::readOnly(watched_ + "/sub");
    errno = 0;
    EXPECT_FALSE(put(watched_ + "/sub/new.bin", "new"));
    EXPECT_FALSE(QFile::exists(watched_ + "/sub/new.bin"));
    EXPECT_FALSE(QDir().mkdir(watched_ + "/sub/inner"));
    EXPECT_FALSE(QFile::remove(watched_ + "/sub/old.bin"));
    EXPECT_FALSE(QFile::rename(watched_ + "/sub/old.bin", watched_ + "/moved.bin"));
    EXPECT_EQ(std::fopen(QFile::encodeName(watched_ + "/sub/s.txt").constData(), "w"), nullptr);
    EXPECT_EQ(errno, EROFS);
    EXPECT_TRUE(IoFaults::fired());
    EXPECT_TRUE(IoFaults::struckAt().startsWith(watched_ + "/sub/"));
    EXPECT_EQ(contents(watched_ + "/sub/old.bin"), QByteArray("old"));
    EXPECT_TRUE(put(watched_ + "/beside.bin", "fine"));

    IoFaults::clearFaults();
    EXPECT_FALSE(IoFaults::fired());
    EXPECT_TRUE(put(watched_ + "/sub/new.bin", "new"));
}

// Faults aimed at a folder strike there only, counted there.
TEST_F(IoFaultsTest, AFaultAimedAtAFolderStrikesThereOnly)
{
    IoFaults::watch(watched_);
    IoFaults::aimAt(watched_ + "/sub");
    IoFaults::failAt(IoFaults::Write, 2, EIO);
    EXPECT_TRUE(put(watched_ + "/a.bin", "a"));
    EXPECT_TRUE(put(watched_ + "/sub/b.bin", "b"));
    EXPECT_TRUE(put(watched_ + "/c.bin", "c"));
    EXPECT_FALSE(IoFaults::fired());
    EXPECT_FALSE(put(watched_ + "/sub/d.bin", "d"));
    EXPECT_TRUE(IoFaults::fired());
    EXPECT_EQ(IoFaults::struckAt(), QDir::cleanPath(watched_ + "/sub/d.bin"));
}

// Faults aimed at the files a matcher accepts strike those only, counted
// among them, whatever their kind of call.
TEST_F(IoFaultsTest, AFaultAimedAtFilesStrikesThoseOnly)
{
    IoFaults::watch(watched_);
    IoFaults::aimAtFiles([](const char* path, void*) { return QByteArray(path).endsWith(".ini"); }, nullptr);
    IoFaults::failAt(IoFaults::Any, 3, EIO);
    EXPECT_TRUE(put(watched_ + "/a.bin", "a"));
    EXPECT_TRUE(put(watched_ + "/x.ini", "x"));  // its write and its close
    EXPECT_TRUE(put(watched_ + "/sub/b.bin", "b"));
    EXPECT_FALSE(IoFaults::fired());
    EXPECT_FALSE(put(watched_ + "/sub/c.ini", "c"));
    EXPECT_TRUE(IoFaults::fired());
    EXPECT_EQ(IoFaults::struckAt(), QDir::cleanPath(watched_ + "/sub/c.ini"));

    IoFaults::clearFaults();
    IoFaults::failAt(IoFaults::Any, IoFaults::count(IoFaults::Any) + 1, EIO);
    EXPECT_FALSE(put(watched_ + "/d.bin", "d"));  // aimed nowhere again
}

// Where a fault struck: a rename's new name; and whether it was the close
// of a file nothing was written to, where nothing can be lost.
TEST_F(IoFaultsTest, AStrikeNamesItsFileAndAnEmptyClose)
{
    IoFaults::watch(watched_);
    ASSERT_TRUE(put(watched_ + "/a.bin", "a"));
    IoFaults::failAt(IoFaults::Rename, 1, EIO);
    EXPECT_NE(std::rename(QFile::encodeName(watched_ + "/a.bin").constData(),
                          QFile::encodeName(watched_ + "/b.bin").constData()),
              0);
    EXPECT_EQ(IoFaults::struckAt(), QDir::cleanPath(watched_ + "/b.bin"));
    EXPECT_FALSE(IoFaults::struckNothingWritten());

    for (const bool writes : {false, true}) {
        SCOPED_TRACE(writes);
        IoFaults::clearFaults();
        IoFaults::failAt(IoFaults::Close, IoFaults::count(IoFaults::Close) + 1, EIO);
        {
            QFile f(watched_ + "/c.bin");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            if (writes) {
                ASSERT_EQ(f.write("c"), 1);
            }
        }
        EXPECT_TRUE(IoFaults::fired());
        EXPECT_EQ(IoFaults::struckNothingWritten(), !writes);
    }
}

// The files opened for writing are told by path, and a hook runs once just
// before the call it was set for (a second program started mid-save).
TEST_F(IoFaultsTest, WritersAreToldAndAHookRunsBeforeItsCall)
{
    IoFaults::watch(watched_);
    static int ranAtWrites = -1;
    IoFaults::atCall(IoFaults::Write, 2, [](void*) { ranAtWrites = IoFaults::count(IoFaults::Write); }, nullptr);
    ASSERT_TRUE(put(watched_ + "/a.bin", "a"));
    ASSERT_TRUE(put(outside_, "b"));
    ASSERT_TRUE(put(watched_ + "/sub/c.bin", "c"));
    EXPECT_EQ(ranAtWrites, 1);
    const QStringList writers = IoFaults::takeWriters();
    EXPECT_TRUE(writers.contains(QDir::cleanPath(watched_ + "/a.bin")));
    EXPECT_TRUE(writers.contains(QDir::cleanPath(watched_ + "/sub/c.bin")));
    EXPECT_FALSE(writers.contains(outside_));
    EXPECT_TRUE(IoFaults::takeWriters().isEmpty());
}

TEST_F(IoFaultsTest, StdioStreamsAreCaught)
{
    IoFaults::watch(watched_);
    IoFaults::diskFullAfter(4);
    const QByteArray path = QFile::encodeName(watched_ + "/stream.txt");
    FILE* f = std::fopen(path.constData(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("abcdefgh", f);
    const bool failed = std::fflush(f) != 0 || std::ferror(f) != 0;
    std::fclose(f);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(IoFaults::fired());
    EXPECT_EQ(contents(watched_ + "/stream.txt"), QByteArray("abcd"));

    IoFaults::watch(watched_);
    FILE* r = std::fopen(path.constData(), "rb");
    ASSERT_NE(r, nullptr);
    char back[8] = {};
    EXPECT_EQ(std::fread(back, 1, sizeof back, r), 4u);
    std::fclose(r);
    EXPECT_EQ(IoFaults::count(IoFaults::Any), 0);
}

// The shared whole-file writer under every failure it can meet.
TEST_F(IoFaultsTest, ReplacingAFileLeavesTheNewContentOrTheOldAndNoTrace)
{
    const QString target = watched_ + "/sub/picture.bin";
    const QByteArray before(70000, 'o');
    const QByteArray after(90000, 'n');
    for (IoFaults::Op op : {IoFaults::Write, IoFaults::Flush, IoFaults::Close, IoFaults::Rename}) {
        SCOPED_TRACE(op);
        int result = 0;
        IoFaults::watch(watched_);
        const int runs = IoFaults::forEachFailure(
            op,
            [&] {
                {
                    IoFaults::Unwatched setUp;
                    ASSERT_TRUE(put(target, before));
                }
                result = AtomicFileWriter::replace(target, after);
            },
            [&](int n, bool fired) {
                EXPECT_EQ(contents(target), result == 0 ? after : before) << n;
                EXPECT_EQ(QDir(watched_ + "/sub").entryList(QDir::Files | QDir::Hidden), QStringList{"picture.bin"})
                    << n;
                // A fault may strike where the writer can go on (the sync of
                // the folder after the rename): success then means the new
                // content is there whole, which the first check holds it to.
                if (!fired) {
                    EXPECT_EQ(result, 0) << "the run without a fault completes";
                }
            });
        EXPECT_GT(runs, 1) << "the writer makes at least one call of the kind";
        EXPECT_LT(runs, 400);
    }
}

}  // namespace
