// Replacing a file whole: the new bytes land completely or not at all, with
// the old file's permissions, through a symbolic link, and no temporary file
// is left beside it either way.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ScratchDir.h"
#include "app/core/AtomicFileWriter.h"

namespace {

// Converts a std::string path from the scratch directory into the QString form that Qt file calls
// take.
QString qpath(const std::string& p)
{
    return QString::fromStdString(p);
}

// An unopenable or missing file reads as an empty array, so the checks compare bytes instead of
// failing on the open.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Counts as success only when the open works and every byte is written, so a short write fails the
// ASSERT that uses it.
bool put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

class AtomicFileWriterTest : public ::testing::Test {
protected:
    // Hidden and system files are listed too, sorted by name, so any leftover temporary file
    // beside the target makes the one-name comparison fail.
    QStringList files() const
    {
        return QDir(qpath(dir_.path())).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    fixtures::ScratchDir dir_;
    // Built from dir_, which must be declared first because members initialise in declaration
    // order.
    QString path_ = qpath(dir_.file("pic.png"));
};

TEST_F(AtomicFileWriterTest, TheNewBytesReplaceTheOldWithTheirPermissions)
{
    ASSERT_TRUE(put(path_, "old contents"));
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path_, permissions));
    // A large buffer that differs from the old bytes in both length and content, so only a
    // complete replacement matches exactly.
    const QByteArray fresh(100000, 'x');
    EXPECT_EQ(AtomicFileWriter::replace(path_, fresh), 0);
    EXPECT_EQ(contents(path_), fresh);
    // Only the permission bits in this mask are compared, so flags outside it cannot make the
    // check fail.
    const QFile::Permissions ownerGroupOther(0x7077);
    EXPECT_EQ(QFile::permissions(path_) & ownerGroupOther, permissions);
    EXPECT_EQ(files(), QStringList{"pic.png"});
}

TEST_F(AtomicFileWriterTest, AnAbandonedWriteLeavesTheOldFileAndNoTrace)
{
    ASSERT_TRUE(put(path_, "old contents"));
    bool asked = false;
    // The callback returns false to abandon the write; asked shows it was consulted before
    // kNotWritten came back.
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
    // Makes path_ a symbolic link pointing at target; the write must go through the link and leave
    // it in place.
    ASSERT_TRUE(QFile::link(target, path_));
    EXPECT_EQ(AtomicFileWriter::replace(path_, "new contents"), 0);
    EXPECT_TRUE(QFileInfo(path_).isSymLink());
    EXPECT_EQ(contents(target), "new contents");
}

TEST_F(AtomicFileWriterTest, AFolderThatIsGoneCreatesNothing)
{
    // The "gone" folder is never created, so no file can be made there.
    const QString gone = qpath(dir_.file("gone/pic.png"));
    EXPECT_EQ(AtomicFileWriter::replace(gone, "new contents"), AtomicFileWriter::kNotCreated);
    EXPECT_FALSE(QFile::exists(gone));
}

}  // namespace
