// The tests' stand-in for the outside updater "TQSupport.exe": it leaves
// "TQSupport.ran" beside itself, holding the arguments it was given, and
// ends.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string marker = path;
    marker = marker.substr(0, marker.rfind('\\') + 1) + "TQSupport.ran";
    HANDLE file = CreateFileA(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    WriteFile(file, arguments, lstrlenA(arguments), &written, nullptr);
    CloseHandle(file);
    return 0;
}
