// The lines the library logged through the fake KVLog. Linking this file
// points the library at the fake (UVCCAM_KVLOG) before any test runs.
#pragma once

#include <string>
#include <vector>

namespace uvccamtest {

// Lines "<level>|<text>" logged since the last call.
std::vector<std::string> takeLogLines();
// The same with the function name each line was logged under:
// "<function>/<level>|<text>".
std::vector<std::string> takeLogLinesWithFunction();
// Whether one of lines is exactly "<level>|<text>".
bool logged(const std::vector<std::string>& lines, int level, const std::string& text);
// Whether wanted ("<level>|<text>" each) appear in lines in this order
// (other lines may come between them).
bool loggedInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted);

}  // namespace uvccamtest
