// The destination folder check of captures and reports: what it makes, and
// how it tells a missing folder from a file in the way and from a folder
// that takes no new files. A folder that refuses files is stood in for by an
// injected probe, so the answers are the same for every user (a privileged
// one writes into any folder); the file-creating probe itself is checked
// against a real attempt.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

#include "core/FolderCheck.h"

namespace {

// The folder the injected probe refuses; every other one takes files.
QString gRefused;

bool refuseOne(const QString& folder)
{
    return QDir::cleanPath(folder) != gRefused;
}

// What the injected write into a folder fails with.
int gCause = 0;
int givenCause(const QString&)
{
    return gCause;
}

bool makeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

class FolderCheckTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    void TearDown() override
    {
        FolderCheck::setWriteProbe(nullptr);
        gRefused.clear();
    }
    QString at(const QString& relative) const { return dir_.path() + relative; }

    QTemporaryDir dir_;
};

TEST_F(FolderCheckTest, StatesOfADestination)
{
    struct Case {
        const char* what;
        QStringList folders;  // made before the check
        QStringList files;    // made before the check
        const char* refused;  // the folder the probe refuses, or ""
        const char* root;
        const char* folder;
        FolderCheck::State state;
        bool folderExists;  // afterwards
    };
    constexpr FolderCheck::State kReady = FolderCheck::kReady, kMissing = FolderCheck::kMissing,
                                 kNotFolder = FolderCheck::kNotFolder, kNotWritable = FolderCheck::kNotWritable;
    const Case cases[] = {
        {"day folder made below the root", {"/r"}, {}, "", "/r", "/r/SN/Snapshot/day", kReady, true},
        {"a missing root is made", {}, {}, "", "/r", "/r/day", kReady, true},
        {"an existing folder that takes files", {"/r/day"}, {}, "", "/r", "/r/day", kReady, true},
        {"the root's parent is a file", {}, {"/p"}, "", "/p/r", "/p/r/day", kMissing, false},
        {"empty root", {}, {}, "", "", "/day", kMissing, false},
        {"a file where a folder below the root goes", {"/r"}, {"/r/SN"}, "", "/r", "/r/SN/day", kMissing, false},
        {"the root is a file", {}, {"/r"}, "", "/r", "/r/day", kNotFolder, false},
        {"the report root is a file", {}, {"/r"}, "", "/r", "/r", kNotFolder, false},
        {"the root takes no files", {"/r"}, {}, "/r", "/r", "/r/SN/day", kNotWritable, false},
        {"the report root takes no files", {"/r"}, {}, "/r", "/r", "/r", kNotWritable, true},
        {"a folder below the root takes no files", {"/r/SN"}, {}, "/r/SN", "/r", "/r/SN/day", kNotWritable, false},
        {"the day folder takes no files", {"/r/day"}, {}, "/r/day", "/r", "/r/day", kNotWritable, true},
        // Nothing is probed above the root (those folders are the user's):
        // the root is made when it can be.
        {"the root's parent takes no files", {"/p"}, {}, "/p", "/p/r", "/p/r/day", kReady, true},
    };
    FolderCheck::setWriteProbe(&refuseOne);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString base = at(QStringLiteral("/%1").arg(n++));
        ASSERT_TRUE(QDir().mkpath(base));
        for (const QString& folder : c.folders) ASSERT_TRUE(QDir().mkpath(base + folder));
        for (const QString& file : c.files) ASSERT_TRUE(makeFile(base + file));
        gRefused = *c.refused ? QDir::cleanPath(base + c.refused) : QString();
        const QString root = *c.root ? base + c.root : QString();
        EXPECT_EQ(FolderCheck::prepare(base + c.folder, root), c.state);
        EXPECT_EQ(QFileInfo(base + c.folder).isDir(), c.folderExists);
    }
}

TEST_F(FolderCheckTest, FileCreatingProbeTellsWhatARealWriteFinds)
{
    // The probe leaves nothing behind in a folder that takes files.
    EXPECT_TRUE(FolderCheck::canCreateFileIn(dir_.path()));
    EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    // Neither a file nor a missing path takes files.
    ASSERT_TRUE(makeFile(at("/file")));
    EXPECT_FALSE(FolderCheck::canCreateFileIn(at("/file")));
    EXPECT_FALSE(FolderCheck::canCreateFileIn(at("/missing")));
    EXPECT_FALSE(QFileInfo::exists(at("/missing")));

    // A read-only folder: whatever a real write there finds, the probe finds
    // too (a privileged user writes into it, any other is refused).
    const QString locked = at("/locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                                  QFile::ReadOther | QFile::ExeOther));
    const bool probed = FolderCheck::canCreateFileIn(locked);
    const bool written = makeFile(locked + "/real");
    QFile::remove(locked + "/real");
    EXPECT_EQ(probed, written);
    EXPECT_TRUE(QDir(locked).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    // The check goes by the same answer.
    EXPECT_EQ(FolderCheck::prepare(locked + "/day", locked), probed ? FolderCheck::kReady : FolderCheck::kNotWritable);
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// Why a refused folder takes nothing, as the error number of a write into
// the nearest folder that exists (an injected one stands for a read-only or
// full disk), or the file that stands in its way.
TEST_F(FolderCheckTest, RefusalCauseIsWhatAWriteThereFinds)
{
    ASSERT_TRUE(makeFile(at("/file")));
    ASSERT_TRUE(QDir().mkpath(at("/day")));
    const struct {
        const char* what;
        QString folder;
        int injected;  // what a write there fails with; 0: a real write
        int cause;
    } cases[] = {
        {"read-only disk", at("/day"), EROFS, EROFS},
        {"read-only disk, day folder missing", at("/day/below/20261214"), EROFS, EROFS},
        {"full disk", at("/day"), ENOSPC, ENOSPC},
        {"a file", at("/file"), 0, ENOTDIR},
        {"below a file", at("/file/day"), 0, ENOTDIR},
        // The write went in after all: told as a folder that cannot be written.
        {"writable", at("/day"), 0, EACCES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gCause = c.injected;
        FolderCheck::setCauseProbe(c.injected ? &givenCause : nullptr);
        EXPECT_EQ(FolderCheck::refusalCause(c.folder), c.cause);
        FolderCheck::setCauseProbe(nullptr);
    }
    EXPECT_TRUE(QDir(at("/day")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
        << "the write leaves nothing";
}

// The folders a check made are told, outermost first, so that work given up
// takes them back: those still empty go, one that took a file stays, and so
// does everything that was there before.
TEST_F(FolderCheckTest, MadeFoldersAreToldAndTheEmptyOnesTakenBack)
{
    const struct {
        const char* what;
        const char* before;  // made before the check
        const char* folder;
        QStringList made;
        const char* filled;  // a file put there before taking back, or ""
        QStringList left;    // what exists afterwards, below the root
    } cases[] = {
        {"two levels made", "/r", "/r/A1.pdf/Res", {"/r/A1.pdf", "/r/A1.pdf/Res"}, "", {}},
        {"the report folder was there", "/r/A1.pdf", "/r/A1.pdf/Res", {"/r/A1.pdf/Res"}, "", {"/r/A1.pdf"}},
        {"nothing to make", "/r/A1.pdf/Res", "/r/A1.pdf/Res", {}, "", {"/r/A1.pdf", "/r/A1.pdf/Res"}},
        {"a folder that took a file stays", "/r", "/r/A1.pdf/Res", {"/r/A1.pdf", "/r/A1.pdf/Res"}, "/r/A1.pdf/x",
         {"/r/A1.pdf", "/r/A1.pdf/x"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString base = at(QStringLiteral("/%1").arg(n++));
        ASSERT_TRUE(QDir().mkpath(base + c.before));
        QStringList made;
        EXPECT_EQ(FolderCheck::prepare(base + c.folder, base + "/r", &made), FolderCheck::kReady);
        QStringList expected;
        for (const QString& f : c.made) expected << base + f;
        EXPECT_EQ(made, expected);
        if (*c.filled) {
            ASSERT_TRUE(makeFile(base + c.filled));
        }
        FolderCheck::removeEmpty(made);
        QStringList left;
        QDirIterator it(base + "/r", QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) left << it.next().mid(base.size());
        left.sort();
        EXPECT_EQ(left, c.left);
    }
}

}  // namespace
