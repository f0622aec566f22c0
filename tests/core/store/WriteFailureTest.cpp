// The words of a write's failure: each cause a user can act on has its own.
#include <gtest/gtest.h>

#include <QSet>

#include <cerrno>

#include "core/WriteFailure.h"

namespace {

TEST(WriteFailureTest, EachCauseTheUserActsOnReadsApart)
{
    // Missing folder, a file in the folder's place and a folder in the
    // file's, read-only disk, no
    // permission, full disk, input/output error: each a different thing to do.
    const int causes[] = {ENOENT, ENOTDIR, EISDIR, EROFS, EACCES, ENOSPC, EIO};
    QSet<QString> texts;
    for (int error : causes) {
        SCOPED_TRACE(error);
        const QString text = WriteFailure::cause(error);
        EXPECT_TRUE(text.endsWith('.'));
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), int(std::size(causes)));
    EXPECT_EQ(WriteFailure::cause(ENOTDIR), "A file stands where a folder of the path should be.");
}

}  // namespace
