// What the firmware update page tells at the end of a burn that failed, as
// the update tests expect it: refused before anything was written, or
// broken off once the burn may have begun.
#pragma once

#include <QString>

namespace updatetexts {

// Turned down before the camera wrote anything: why, and the firmware as
// it was.
inline QString refused(int code, const char* reason)
{
    return QString(
               "Upgrade Fail.\nThe camera refused the burn,Error Code:%1 (%2)\nNothing was burnt: the camera's "
               "firmware is as it was.")
        .arg(code)
        .arg(reason);
}

inline QString brokeOff(int code, const char* reason)
{
    return QString(
               "Upgrade Fail.\nThe camera broke off the burn,Error Code:%1 (%2)\nIts firmware may be only partly "
               "written. Keep it plugged in, connect it again and run the update again.")
        .arg(code)
        .arg(reason);
}

}  // namespace updatetexts
