/*
 * Turns a walk's table entry into its real key, and works out from the step table where the walk
 * covering a path starts.
 */
#include "registryscan/ScanSteps.h"

#include <algorithm>
#include <cctype>

#include "foundation/Registry.h"

namespace registryscan {
namespace {

bool SameLetters(char a, char b)
{
    // toupper needs an unsigned char value; a negative char would be undefined.
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

// Whether `path` is `key` or a key below it, in any case (as the registry
// compares names).
bool AtOrBelow(const std::string& path, const std::string& key)
{
    // The size test must come first, as equal reads key.size() characters of path. The backslash
    // test keeps "CLSIDs" from passing as below "CLSID".
    return path.size() >= key.size() && std::equal(key.begin(), key.end(), path.begin(), SameLetters) &&
           (path.size() == key.size() || path[key.size()] == '\\');
}

}  // namespace

std::string WalkKey(const Walk& walk)
{
    std::string key = walk.key;
    if (key == kFontsKey)
        key = foundation::GetVersion() == 2 ? kFontsKeyNT : kFontsKey9x;
    return key;
}

std::string WalkStartAbove(HKEY root, const std::string& path)
{
    std::size_t start = std::string::npos;
    for (const RegistryStep& step : kRegistrySteps)
        for (const Walk& walk : step.walks) {
            if (walk.kind == WalkKind::Names || RootKey(walk.root) != root)
                continue;  // a names walk lists nothing
            std::string key = WalkKey(walk);
            // The shortest key wins: "software\classes\clsid\{x}" under HKEY_LOCAL_MACHINE gives
            // 22, so its first 22 characters are returned.
            if (AtOrBelow(path, key) && (start == std::string::npos || key.size() < start))
                start = key.size();
        }
    return start == std::string::npos ? std::string() : path.substr(0, start);
}

}  // namespace registryscan
