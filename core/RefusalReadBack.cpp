/*
 * Holds one failed read of a setting while a set of it is pending, then tells that failure either
 * inside the set's refusal message or alone.
 */
#include "RefusalReadBack.h"

#include "CameraRefusal.h"

bool RefusalReadBack::hold(bool setOnItsWay, const QString& what, const char* readCall)
{
    if (!setOnItsWay) return false;
    // The code now: the next read of the call may fail otherwise.
    what_ = what;
    code_ = CameraRefusal::codeOf(readCall);
    return true;
}

void RefusalReadBack::tellRefused(QWidget* page, const QString& failure, const char* call, const QString& hint)
{
    // Copied first because drop() clears what_, while code_ is left as it was for the message.
    const QString what = what_;
    drop();
    CameraRefusal::tellWithUnread(page, failure, call, what, code_, hint);
}

void RefusalReadBack::drop()
{
    what_.clear();
}

void RefusalReadBack::tellHeld(QWidget* page)
{
    if (what_.isEmpty()) return;
    const QString what = what_;
    drop();
    CameraRefusal::report(page, QStringList{CameraRefusal::unread(what, code_)});
}
