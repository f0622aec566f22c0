// The library's one way of reporting a failure: the line on standard output,
// then -1 for the caller to return.
#pragma once

namespace fusionlib {

// Prints text as given (a line carries its own "\n" where the library's
// texts have one) and returns -1.
int failureLine(const char* text);

}  // namespace fusionlib
