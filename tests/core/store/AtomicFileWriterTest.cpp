// Replacing a file whole: the new bytes land completely or not at all, with
// the old file's permissions (a new file with the usual ones), through a
// symbolic link, and no temporary file is left beside it either way. In two
// steps the old file stays until the commit, every failing step (a disk that
// fills up part-way stood in for by the step probe) leaves it and no trace,
// and a revertible commit can be undone.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ScratchDir.h"
#include "StoreTestSupport.h"
#include "core/AtomicFileWriter.h"

using storetest::contents;
using storetest::put;
using storetest::qpath;

namespace {

// Whether the folder's file system exchanges two names in one step (ext4,
// tmpfs and btrfs do). Where it cannot, a scratch file's spare takes the
// name at the commit and no spare is left beside it.
bool exchangesNames(const QString& folder)
{
    const QString a = folder + "/.exchange-a", b = folder + "/.exchange-b";
    const bool made = put(a, "a") && put(b, "b");
    const bool exchanged =
        made && ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                            RENAME_EXCHANGE) == 0;
    QFile::remove(a);
    QFile::remove(b);
    return exchanged;
}

// What the step probe does: cut the written file to its first half, as a
// disk that filled up under a writer that did not notice, or refuse a step.
struct Fault {
    bool cut = false;
    bool refuseWritten = false;
    bool refuseRename = false;
} gFault;

bool faultProbe(AtomicFileWriter::Step step, const QString& temporaryPath)
{
    if (step == AtomicFileWriter::kRename) return !gFault.refuseRename;
    if (gFault.cut) {
        QFile file(temporaryPath);
        if (!file.resize(file.size() / 2)) return false;
    }
    return !gFault.refuseWritten;
}

class AtomicFileWriterTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        AtomicFileWriter::setStepProbe(nullptr);
        gFault = Fault();
    }
    QStringList files() const
    {
        return QDir(qpath(dir_.path())).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    fixtures::ScratchDir dir_;
    QString path_ = qpath(dir_.file("pic.png"));
};

TEST_F(AtomicFileWriterTest, TheNewBytesReplaceTheOldWithTheirPermissions)
{
    ASSERT_TRUE(put(path_, "old contents"));
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path_, permissions));
    const QByteArray fresh(100000, 'x');
    EXPECT_EQ(AtomicFileWriter::replace(path_, fresh), 0);
    EXPECT_EQ(contents(path_), fresh);
    const QFile::Permissions ownerGroupOther(0x7077);
    EXPECT_EQ(QFile::permissions(path_) & ownerGroupOther, permissions);
    EXPECT_EQ(files(), QStringList{"pic.png"});
}

TEST_F(AtomicFileWriterTest, AnAbandonedWriteLeavesTheOldFileAndNoTrace)
{
    ASSERT_TRUE(put(path_, "old contents"));
    bool asked = false;
    EXPECT_EQ(AtomicFileWriter::replace(path_, "new contents",
                                        [&] {
                                            asked = true;
                                            return false;
                                        }),
              AtomicFileWriter::kNotWritten);
    EXPECT_TRUE(asked);
    EXPECT_EQ(contents(path_), "old contents");
    EXPECT_EQ(files(), QStringList{"pic.png"});
}

TEST_F(AtomicFileWriterTest, ALinkIsFollowedAndKept)
{
    const QString target = qpath(dir_.file("target.png"));
    ASSERT_TRUE(put(target, "old contents"));
    ASSERT_TRUE(QFile::link(target, path_));
    EXPECT_EQ(AtomicFileWriter::replace(path_, "new contents"), 0);
    EXPECT_TRUE(QFileInfo(path_).isSymLink());
    EXPECT_EQ(contents(target), "new contents");
}

TEST_F(AtomicFileWriterTest, AFolderThatIsGoneCreatesNothing)
{
    const QString gone = qpath(dir_.file("gone/pic.png"));
    EXPECT_EQ(AtomicFileWriter::replace(gone, "new contents"), AtomicFileWriter::kNotCreated);
    EXPECT_FALSE(QFile::exists(gone));
}

TEST_F(AtomicFileWriterTest, ANewFileGetsTheUsualPermissions)
{
    const mode_t old = ::umask(022);
    EXPECT_EQ(AtomicFileWriter::replace(path_, "new contents"), 0);
    ::umask(old);
    EXPECT_EQ(QFile::permissions(path_) & QFile::Permissions(0x7077),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

TEST_F(AtomicFileWriterTest, TheOldFileStaysUntilTheCommit)
{
    ASSERT_TRUE(put(path_, "old contents"));
    AtomicFileWriter file(path_);
    ASSERT_EQ(file.write("new contents"), 0);
    EXPECT_EQ(contents(path_), "old contents");
    EXPECT_EQ(contents(file.temporaryPath()), "new contents");
    EXPECT_EQ(file.commit(), 0);
    EXPECT_EQ(contents(path_), "new contents");
    EXPECT_EQ(files(), QStringList{"pic.png"});
}

// A scratch file (a rendering made again at every render) is judged by its
// length and its first bytes only: one cut short or grown, or with another
// head, leaves the old file. It is written in its spare, which a commit
// exchanges with the file (the spare then holds the content replaced) and a
// failure leaves empty; no other file is left.
TEST_F(AtomicFileWriterTest, AScratchFileIsJudgedByItsLengthAndHead)
{
    const QByteArray fresh = "HEAD" + QByteArray(5000, 'x');
    const QString spare = qpath(dir_.file(".pic.png.spare"));
    const bool exchanges = exchangesNames(qpath(dir_.path()));
    struct Case {
        const char* name;
        QByteArray written;
        bool taken;
    };
    for (const Case& c : {Case{"cut short", fresh.left(4000), false}, Case{"grown", fresh + "y", false},
                          Case{"another head", "LEAD" + fresh.mid(4), false}, Case{"empty", QByteArray(), false},
                          Case{"whole", fresh, true}, Case{"whole again", fresh, true},
                          Case{"cut short after a whole one", fresh.left(4000), false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(put(path_, "old contents"));
        AtomicFileWriter file(path_);
        const int made = file.produceScratch([&](const QString& temporary) { return put(temporary, c.written); },
                                             fresh.size(), 4, [](const QByteArray& head) { return head == "HEAD"; });
        EXPECT_EQ(file.temporaryPath().isEmpty(), !c.taken);
        EXPECT_EQ(made == 0 && file.commit() == 0, c.taken);
        EXPECT_EQ(contents(path_), c.taken ? fresh : QByteArray("old contents"));
        if (c.taken && !exchanges) {
            EXPECT_EQ(files(), QStringList{"pic.png"});
            continue;
        }
        EXPECT_EQ(contents(spare), c.taken ? QByteArray("old contents") : QByteArray());
        EXPECT_EQ(files(), QStringList({".pic.png.spare", "pic.png"}));
    }
}

// A spare that is another name of the file itself (a kept file put back by
// a revert) is never written over: the file stays whole whatever the write.
TEST_F(AtomicFileWriterTest, ASpareThatIsTheFileItselfIsLeftAlone)
{
    ASSERT_TRUE(put(path_, "old contents"));
    const QString spare = qpath(dir_.file(".pic.png.spare"));
    ASSERT_EQ(::link(QFile::encodeName(path_).constData(), QFile::encodeName(spare).constData()), 0);
    AtomicFileWriter file(path_);
    const auto cutShort = [](const QString& temporary) { return put(temporary, "new"); };
    EXPECT_NE(file.produceScratch(cutShort, 12, 0, [](const QByteArray&) { return true; }), 0);
    EXPECT_NE(file.temporaryPath(), spare);
    EXPECT_EQ(contents(path_), "old contents");
}

// Two writers of one scratch file: the second finds the spare held and
// writes a file of its own; each commit leaves its content whole.
TEST_F(AtomicFileWriterTest, AHeldSpareIsLeftToItsWriter)
{
    const auto writing = [](const QByteArray& bytes) {
        return [bytes](const QString& temporary) { return put(temporary, bytes); };
    };
    const auto anyHead = [](const QByteArray&) { return true; };
    ASSERT_TRUE(put(path_, "old contents"));
    AtomicFileWriter first(path_);
    ASSERT_EQ(first.produceScratch(writing("first"), 5, 0, anyHead), 0);
    EXPECT_EQ(first.temporaryPath(), qpath(dir_.file(".pic.png.spare")));
    AtomicFileWriter second(path_);
    ASSERT_EQ(second.produceScratch(writing("second"), 6, 0, anyHead), 0);
    EXPECT_NE(second.temporaryPath(), first.temporaryPath());
    EXPECT_EQ(contents(first.temporaryPath()), "first");
    ASSERT_EQ(second.commit(), 0);
    EXPECT_EQ(contents(path_), "second");
    ASSERT_EQ(first.commit(), 0);
    EXPECT_EQ(contents(path_), "first");
    EXPECT_EQ(files(), exchangesNames(qpath(dir_.path())) ? QStringList({".pic.png.spare", "pic.png"})
                                                          : QStringList{"pic.png"});
}

// Whichever step fails, by the bytes written or by the content a producer
// made by the file's name, the old file stays and nothing else is left.
TEST_F(AtomicFileWriterTest, EveryFailingStepLeavesTheOldFileAndNoTrace)
{
    const QByteArray fresh(100000, 'x');
    const auto producer = [&fresh](bool result) {
        return [&fresh, result](const QString& temporaryPath) { return put(temporaryPath, fresh) && result; };
    };
    const auto isFresh = [&fresh](const QByteArray& back) { return back == fresh; };
    const auto never = [](const QByteArray&) { return false; };
    enum Way { kBytes, kProduced };
    const struct {
        const char* what;
        Way way;
        Fault fault;
        bool producerResult;
        AtomicFileWriter::Check check;
    } cases[] = {
        {"bytes cut short by a full disk", kBytes, {true, false, false}, true, {}},
        {"produced content cut short by a full disk", kProduced, {true, false, false}, true, isFresh},
        {"bytes not written", kBytes, {false, true, false}, true, {}},
        {"produced content not written", kProduced, {false, true, false}, true, isFresh},
        {"bytes not renamed", kBytes, {false, false, true}, true, {}},
        {"produced content not renamed", kProduced, {false, false, true}, true, isFresh},
        {"the producer failed", kProduced, {}, false, isFresh},
        {"the check refused", kProduced, {}, true, never},
    };
    AtomicFileWriter::setStepProbe(&faultProbe);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(put(path_, "old contents"));
        gFault = c.fault;
        AtomicFileWriter file(path_);
        const int written = c.way == kBytes ? file.write(fresh) : file.produce(producer(c.producerResult), c.check);
        const int committed = written == 0 ? file.commit() : written;
        EXPECT_EQ(committed, AtomicFileWriter::kNotWritten);
        EXPECT_EQ(contents(path_), "old contents");
        EXPECT_EQ(files(), QStringList{"pic.png"});
    }
}

// A commit that a later one's failure takes back: the replaced file returns,
// a file that was new goes; kept for that while the writer lives, no longer.
TEST_F(AtomicFileWriterTest, ARevertibleCommitIsUndone)
{
    for (const bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "replaced" : "new");
        QFile::remove(path_);
        if (existed) {
            ASSERT_TRUE(put(path_, "old contents"));
        }
        {
            AtomicFileWriter file(path_);
            ASSERT_EQ(file.write("new contents"), 0);
            ASSERT_EQ(file.commit({}, true), 0);
            EXPECT_EQ(contents(path_), "new contents");
            EXPECT_TRUE(file.revert());
            EXPECT_EQ(QFile::exists(path_), existed);
            EXPECT_EQ(contents(path_), existed ? "old contents" : "");
        }
        EXPECT_EQ(files(), existed ? QStringList{"pic.png"} : QStringList());
    }
    // Not reverted: the new content stays and the old one goes with the writer.
    {
        AtomicFileWriter file(path_);
        ASSERT_EQ(file.write("newer contents"), 0);
        ASSERT_EQ(file.commit({}, true), 0);
    }
    EXPECT_EQ(contents(path_), "newer contents");
    EXPECT_EQ(files(), QStringList{"pic.png"});
}

}  // namespace
