// The program's error log in a test's program folder: its lines, and the
// fixed texts of its records (each record is five lines, the text last).
#pragma once

#include <string>
#include <vector>

namespace support {

// The log's lines; none when there is no log.
std::vector<std::string> ErrorLogLines(const std::string& programFolder);

// The fixed texts of the logged records, in order.
std::vector<std::string> LoggedTexts(const std::string& programFolder);

}  // namespace support
