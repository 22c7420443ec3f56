// A stand-in for a system function, for this test program's own calls: the
// program's import-table entry of the function (found by its name, whichever
// library it comes from) points at the stand-in while the object lives, and
// at the system's function again after. Calls that the system's libraries
// make among themselves are not redirected.
//
//     BOOL WINAPI FailingVersion(OSVERSIONINFOA*) { return FALSE; }
//     support::ImportHook hook("GetVersionExA", &FailingVersion);
#pragma once

namespace support {

class ImportHook {
public:
    // Throws when the program imports no function of that name.
    ImportHook(const char* function, const void* standIn);
    ~ImportHook();
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;

    // The system's function, for a stand-in that passes calls on.
    template <typename F>
    F Original() const
    {
        return reinterpret_cast<F>(original_);
    }

private:
    void** slot_;
    void* original_;
};

}  // namespace support
