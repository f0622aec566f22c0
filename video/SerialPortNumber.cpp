#include "SerialPortNumber.h"

#include "TtyPortNumber.h"

int SerialPortNumber::fromPortName(const QString& name)
{
    // The rule lives once, beside uvccam, which numbers its ttys by it too.
    // A name with anything but Latin-1 in it is no port name at all.
    for (const QChar c : name)
        if (c.unicode() > 0x7F) return kNotFound;
    static_assert(kNotFound == ttyport::kNotFound, "one meaning of not found");
    return ttyport::fromName(name.toLatin1().toStdString());
}
