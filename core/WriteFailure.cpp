#include "WriteFailure.h"

#include <cerrno>
#include <cstring>

QString WriteFailure::cause(int error)
{
    switch (error) {
    case 0:
        return tr("The file could not be written.");
    case ENOSPC:
    case EDQUOT:
        return tr("The disk is full.");
    case EFBIG:
        return tr("The file has grown beyond the largest size allowed.");
    case EROFS:
        return tr("The disk is read-only.");
    case EACCES:
    case EPERM:
        return tr("The folder cannot be written.");
    case ENOENT:
        return tr("The folder does not exist.");
    case ENOTDIR:
        // The folder is there by name, as a file: "does not exist" would
        // send the user looking for something they can see.
        return tr("A file stands where a folder of the path should be.");
    case EISDIR:
        return tr("A folder stands where the file should be.");
    case EIO:
        return tr("The disk reported an input/output error.");
    default:
        // The system's own words: rarer causes are not worth a text each.
        return tr("Writing the file failed: %1.").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}
