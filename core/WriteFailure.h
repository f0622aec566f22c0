// The words for why a file could not be written, from the error number the
// failed write, sync, close or rename left: the message that tells a long
// operation's end names its cause in the user's language.
#pragma once

#include <QCoreApplication>
#include <QString>

class WriteFailure {
    Q_DECLARE_TR_FUNCTIONS(WriteFailure)
public:
    // One sentence ending in a full stop; a generic one for 0.
    static QString cause(int error);
};
