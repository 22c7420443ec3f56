/*
 * Opens a file with share mode 0 and sorts the outcome into free, in use or failed.
 */
#include "cleaner/FileInUse.h"

#include "foundation/Handles.h"

namespace cleaner {

FileUse TestFileInUse(const std::string& path)
{
    foundation::FileHandle file(
        ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file)
        return {};
    // Read at once, before another system call can replace the code.
    DWORD error = ::GetLastError();
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        return {FileUse::State::InUse, error};
    return {FileUse::State::Failed, error};
}

}  // namespace cleaner
