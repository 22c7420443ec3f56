// Whether another program holds a file open. The file is opened for reading
// with no sharing and closed at once; a sharing or lock violation means it
// is in use. Nothing is moved, renamed or written.
#pragma once

#include <windows.h>

#include <string>

namespace cleaner {

struct FileUse {
    enum class State { Free, InUse, Failed };
    State state = State::Free;
    DWORD error = ERROR_SUCCESS;  // the system's error when the open failed

    bool Free() const { return state == State::Free; }
    bool InUse() const { return state == State::InUse; }
};

FileUse TestFileInUse(const std::string& path);

}  // namespace cleaner
