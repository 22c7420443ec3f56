// The user-profile service's DeleteProfileA, bound at run time.
#pragma once

#include <windows.h>

#include <string>

#include "foundation/Handles.h"

namespace lomarin {

// userenv.dll of the Windows system folder, by its full path, so that no
// library of the same name elsewhere on the search path is loaded.
std::string SystemProfileLibrary();

class ProfileService {
public:
    // Loads `library` and looks up DeleteProfileA in it; the library stays
    // loaded while the service lives.
    explicit ProfileService(const std::string& library);

    bool CanDelete() const { return pfnDeleteProfile != nullptr; }

    // DeleteProfileA(sid, path, computer); false without a call when the
    // library or the function is missing.
    bool Delete(const std::string& sid, const std::string& path, const std::string& computer) const;

private:
    using DeleteProfileFn = BOOL(WINAPI*)(LPCSTR, LPCSTR, LPCSTR);

    foundation::Library library_;
    DeleteProfileFn pfnDeleteProfile = nullptr;
};

}  // namespace lomarin
