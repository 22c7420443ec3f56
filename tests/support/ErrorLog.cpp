/*
 * Reads the error log anew on each call and picks record texts by position alone.
 */
#include "support/ErrorLog.h"

#include "support/Files.h"

namespace support {

std::vector<std::string> ErrorLogLines(const std::string& programFolder)
{
    std::string log = programFolder + "\\ErrorLogFile.txt";
    return Exists(log) ? ReadLines(log) : std::vector<std::string>{};
}

std::vector<std::string> LoggedTexts(const std::string& programFolder)
{
    std::vector<std::string> texts;
    auto lines = ErrorLogLines(programFolder);
    // Ten lines give those at 4 and 9; an unfinished last record gives none.
    for (std::size_t i = 4; i < lines.size(); i += 5)
        texts.push_back(lines[i]);
    return texts;
}

}  // namespace support
