// What a refusal row of the advanced page checks of what the user reads:
// exactly one message that stays, holding the failure, ",Error Code:<code>"
// and the reason of the code in words (for a camera that is gone, the line
// that says to connect it again), and no toast at all, so no success.
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "FakeUiPrompts.h"
#include "core/CameraRefusal.h"

namespace refusalnotice {

inline ::testing::AssertionResult toldOnce(const FakeUiPrompts& prompts, const QString& failure, int code)
{
    using Kind = FakeUiPrompts::Kind;
    const QStringList notices = prompts.texts(Kind::Notice);
    if (notices.size() != 1)
        return ::testing::AssertionFailure() << notices.size() << " notices: " << notices.join(" | ").toStdString();
    const QString text = notices.first();
    const QString wanted[] = {failure, QStringLiteral(",Error Code:%1 (").arg(code), CameraRefusal::reason(code)};
    for (const QString& part : wanted)
        if (!text.contains(part))
            return ::testing::AssertionFailure()
                   << "\"" << text.toStdString() << "\" lacks \"" << part.toStdString() << "\"";
    if (CameraRefusal::isDisconnect(code) != text.contains(QStringLiteral("Connect it again")))
        return ::testing::AssertionFailure() << "disconnect line wrong in \"" << text.toStdString() << "\"";
    if (prompts.count(Kind::Toast) != 0)
        return ::testing::AssertionFailure() << "a toast: " << prompts.last(Kind::Toast).text.toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace refusalnotice
