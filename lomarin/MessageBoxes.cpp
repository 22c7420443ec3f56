/*
 * Shows message boxes through MessageBoxA, titled with a name cut from the path of the running
 * executable.
 */
#include "MessageBoxes.h"

namespace lomarin {
namespace {

class SystemBoxes : public MessageBoxes {
public:
    int Show(HWND owner, const std::string& text, UINT type) override
    {
        return ::MessageBoxA(owner, text.c_str(), ApplicationName().c_str(), type);
    }
};

}  // namespace

MessageBoxes& SystemMessageBoxes()
{
    static SystemBoxes boxes;
    return boxes;
}

std::string ApplicationName()
{
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means a truncated path; it gives an empty name, as a failure does.
    std::string name(path, length < MAX_PATH ? length : 0);
    size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    // Searched after the folder is gone, so a dot in a folder name is not taken for the extension.
    size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

}  // namespace lomarin
