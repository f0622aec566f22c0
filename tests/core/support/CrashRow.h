// What the crash rows of the disk door share: a writer's process killed just
// before each of its file calls in turn (IoFaults::forEachKill: each write,
// flush, close and rename under the watched folder), then the next start's
// clean-up, then a look at what is left: the old file or the whole new one,
// nothing half-made under a normal name and nothing of ours beside it.
//
//   crashrow::killedAtEachCall(folder, prepare, [&] { ::_exit(site() ? 0 : 1); },
//                              crashrow::cleaningFolders({folder}),
//                              [&](int n, bool killed) { ... crashrow::expectOldOrNew(...) ... });
//
// The child runs the site's own function: file work only, no window and no
// thread of its own it waits on (the fork copies the calling thread alone).
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstring>
#include <functional>

#include "IoFaults.h"
#include "LeftoverFiles.h"
#include "core/UnfinishedFiles.h"

namespace crashrow {

// Writes `bytes` to `path`, making its folders; false when it could not.
inline bool put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What `path` holds; "<missing>" when there is nothing to read there.
inline QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The next start's clean-up of a crash's leftovers.
using NextStart = std::function<void()>;

// The next start as the clean-up of the folders the writer writes in, the
// folder of a journal first; `savedBySystem` as UnfinishedFiles::cleanFolder
// takes it.
inline NextStart cleaningFolders(const QStringList& folders, const QStringList& savedBySystem = {})
{
    return [folders, savedBySystem] {
        UnfinishedFiles::startNewRun();
        for (const QString& folder : folders) UnfinishedFiles::cleanFolder(folder, savedBySystem);
    };
}

// Under `root`: for n = 1, 2, ... `prepare` here, unwatched (the old files,
// the state to write from), as a run that started before the crash; then
// `work` in a child killed before its n-th file call; then `nextStart`; then
// `check(n, killed)`; until a child finishes. Returns the number of runs.
inline int killedAtEachCall(const QString& root, const std::function<void()>& prepare,
                            const std::function<void()>& work, const NextStart& nextStart,
                            const std::function<void(int n, bool killed)>& check)
{
    IoFaults::watch(root);
    return IoFaults::forEachKill(
        IoFaults::Any,
        [&] {
            prepare();
            UnfinishedFiles::startNewRun();
        },
        work,
        [&](int n, bool killed) {
            SCOPED_TRACE(testing::Message() << "killed before file call " << n);
            nextStart();
            check(n, killed);
        });
}

using leftovers::filesBelow;

// The case of a table whose `site` is the given one; null when none is.
template <typename Case, size_t N>
const Case* caseOf(const Case (&cases)[N], const char* site)
{
    for (const Case& c : cases)
        if (std::strcmp(c.site, site) == 0) return &c;
    return nullptr;
}

// What a file is after the clean-up.
enum class Left { kOld, kNew, kOther };

// `file` against the old content (null: there was no file) and the test of
// a whole new one.
inline Left judge(const QString& file, const QByteArray& old, const std::function<bool(const QByteArray&)>& isNew)
{
    const bool exists = QFileInfo::exists(file);
    if (old.isNull() ? !exists : (exists && contents(file) == old)) return Left::kOld;
    if (exists && isNew(contents(file))) return Left::kNew;
    return Left::kOther;
}

// The old file or the whole new one; a child that finished left the new one.
inline Left expectOldOrNew(const QString& file, const QByteArray& old,
                           const std::function<bool(const QByteArray&)>& isNew, bool killed)
{
    const Left left = judge(file, old, isNew);
    EXPECT_NE(left, Left::kOther) << file.toStdString() << " is neither the old file nor the whole new one";
    if (!killed) {
        EXPECT_EQ(left, Left::kNew) << "a writer that finished left the new file";
    }
    return left;
}

}  // namespace crashrow
