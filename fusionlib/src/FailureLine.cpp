/*
 * Writes a failure text to standard output, flushes it, returns -1.
 */
#include "FailureLine.h"

#include <cstdio>

namespace fusionlib {

int failureLine(const char* text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
    return -1;
}

}  // namespace fusionlib
