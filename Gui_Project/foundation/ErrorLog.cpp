#include "foundation/ErrorLog.h"

#include <windows.h>

#include "foundation/ListedFile.h"
#include "foundation/ProgramFolder.h"

namespace foundation {
namespace {

std::string NowText(bool date)
{
    char buffer[128] = {};
    int n = date ? GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, buffer, sizeof buffer)
                 : GetTimeFormatA(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer) : std::string();
}

}  // namespace

std::string ErrorRecord(const Error& error, const std::string& time, const std::string& date,
                        const std::string& text)
{
    // A sign position before the digits and one blank after them.
    std::string number = error.Number() < 0 ? std::to_string(error.Number())
                                            : " " + std::to_string(error.Number());
    return number + " \r\n" + error.Description() + "\r\n" + time + "\r\n" + date + "\r\n" + text + "\r\n";
}

void LogError(const Error& error, const std::string& text)
{
    try {
        std::string record = ErrorRecord(error, NowText(false), NowText(true), text);
        std::string path = ProgramFolder() + "\\ErrorLogFile.txt";
        // Only the program's own log: a link or a folder at its name loses the record.
        ListedFile file = ListedFile::OpenOwn(path, FILE_APPEND_DATA, OwnFileOpening::Kept,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE);
        if (!file.Listed())
            return;
        DWORD written = 0;
        WriteFile(file.Handle(), record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    } catch (...) {
        // The log is the last resort: losing a record must not break the handler.
    }
}

}  // namespace foundation
