/*
 * Builds the program's identity from the version resource of its own file, once, at the first call
 * of App(). The built-in constants are filled in first and the resource's fields laid over them,
 * so a failure at any step returns early with the constants still in place.
 */
#include "foundation/ProgramVersion.h"

#include <windows.h>

#include <vector>

#include "foundation/ProgramFolder.h"
#include "resources/version.h"

namespace foundation {
namespace {

ProgramVersion FromResource()
{
    ProgramVersion version{BRINDOLL_PRODUCT_NAME, BRINDOLL_PRODUCT_NAME, BRINDOLL_VERSION_MAJOR,
                           BRINDOLL_VERSION_MINOR, BRINDOLL_VERSION_REVISION, BRINDOLL_COPYRIGHT};
    const std::string file = ProgramFile();
    if (file.empty())
        return version;
    const char* path = file.c_str();
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    if (size == 0)
        return version;
    std::vector<char> data(size);
    if (!GetFileVersionInfoA(path, 0, size, data.data()))
        return version;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length) && fixed) {
        // Each 32-bit half packs two 16-bit numbers: 0x00010004 gives major 1 and minor 4.
        version.Major = HIWORD(fixed->dwFileVersionMS);
        version.Minor = LOWORD(fixed->dwFileVersionMS);
        version.Revision = LOWORD(fixed->dwFileVersionLS);
    }
    struct Translation {
        WORD language, codePage;
    }* translation = nullptr;
    if (VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) &&
        length >= sizeof *translation) {
        // The strings lie under a block named by language and code page as eight hex digits:
        // 0x0409 and 0x04e4 give \StringFileInfo\040904e4\.
        char block[64];
        wsprintfA(block, "\\StringFileInfo\\%04x%04x\\", translation->language, translation->codePage);
        auto read = [&](const char* name, std::string& value) {
            char* text = nullptr;
            // The length counts the closing NUL, so 1 means an empty string, and the value keeps
            // its built-in text.
            if (VerQueryValueA(data.data(), (std::string(block) + name).c_str(), reinterpret_cast<void**>(&text),
                               &length) &&
                text && length > 1)
                value = text;
        };
        read("ProductName", version.ProductName);
        version.Title = version.ProductName;
        read("LegalCopyright", version.LegalCopyright);
    }
    return version;
}

}  // namespace

const ProgramVersion& App()
{
    static const ProgramVersion version = FromResource();
    return version;
}

std::string NameAndVersion(const ProgramVersion& version)
{
    return version.ProductName + " v" + std::to_string(version.Major) + "." + std::to_string(version.Minor);
}

}  // namespace foundation
