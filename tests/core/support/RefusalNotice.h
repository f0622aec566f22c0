// What a refusal row checks of what the user reads: exactly one message that
// stays, holding the refusal as CameraRefusal tells it (the failure,
// ",Error Code:<code>", the reason in words and, for a camera that is gone,
// the line that says to connect it again), and no toast at all, so no
// success beside it.
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "FakeUiPrompts.h"
#include "core/CameraRefusal.h"

namespace refusalnotice {

// Where the refusal stands in its message: first, or anywhere in a message
// that tells more (a removal, a checklist) around it.
enum class Where { AtStart, Anywhere };

inline ::testing::AssertionResult toldOnce(const FakeUiPrompts& prompts, const QString& failure, int code,
                                           Where where = Where::AtStart)
{
    using Kind = FakeUiPrompts::Kind;
    const QStringList notices = prompts.texts(Kind::Notice);
    if (notices.size() != 1)
        return ::testing::AssertionFailure() << notices.size() << " notices: " << notices.join(" | ").toStdString();
    const QString& text = notices.first();
    const QString told = CameraRefusal::describe(failure, code);
    const int at = text.indexOf(told);
    if (at < 0 || (where == Where::AtStart && at != 0))
        return ::testing::AssertionFailure() << "\"" << text.toStdString() << "\" does not tell \""
                                             << told.toStdString() << "\"";
    if (prompts.count(Kind::Toast) != 0)
        return ::testing::AssertionFailure() << "a toast: " << prompts.last(Kind::Toast).text.toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace refusalnotice
