// CheckPathExistinDirectory: every value a walker reads goes to the one check
// of its section.
#include "foundation/Handlers.h"
#include "registryscan/CheckText.h"
#include "registryscan/Checks.h"
#include "registryscan/ScanTarget.h"
#include "registryscan/Sections.h"

namespace registryscan {
namespace {

using Check = void (*)(ScanTarget&, CheckArgs&);

// Under this key (compared without regard to case) the value's name is the
// path to test.
struct NamedByPath {
    // Null in the routes written with {}, which means that the section has no such key and the
    // data is tested under every key.
    const char* keyPath;
    bool passOverAtNames;  // names beginning with "@" get no check
};

struct Route {
    const char* section;
    Check check;
    NamedByPath namedByPath;
};

// Each section stands here once, and the look-up stops at the first match. Both ActiveX sections
// share one check.
constexpr Route kRoutes[] = {
    {kRegistryIntegrity, CheckRegistryIntegrity, {}},
    {kActiveXCom, CheckRegistryActiveXComponent, {}},
    {kActiveXComSubsections, CheckRegistryActiveXComponent, {}},
    {kFileExtensions, CheckOpenWithListKey, {}},
    {kApplicationPaths, CheckApplicationPath, {"Software\\Microsoft\\Windows\\ShellNoRoam\\MUICache", true}},
    {kWindowsFonts, CheckWindowsFontpath, {}},
    {kHelpFiles, CheckHelpFilesPath, {}},
    {kMicrosoftShared, CheckMicrosoftSharedPath, {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", false}},
    {kWindowsStartup, CheckUninstallString, {}},
    {kUninstallSection, CheckUninstallFilePath, {}},
    {kVxDSection, CheckVirtualDeviceSection, {}},
};

}  // namespace

// Finds the route by the section's exact text, fills CheckArgs and swaps in the value's name where
// the route asks for it. A section without a route gets no check and no error.
void CheckPathExistinDirectory(ScanTarget& target, std::string value, const std::string& section,
                               const std::string& valueName, std::int32_t root, const std::string& rootName,
                               const std::string& keyPath)
{
    foundation::LoggingErrors("CheckPathExistinDirectory", [&] {
        for (const Route& route : kRoutes) {
            if (section != route.section)
                continue;
            // Moving `value` inside the loop is sound because a matching route always leaves the
            // lambda before the next turn.
            CheckArgs args{root, rootName, valueName, std::move(value), section, keyPath};
            if (route.namedByPath.keyPath && SameNoCase(keyPath, route.namedByPath.keyPath)) {
                if (route.namedByPath.passOverAtNames && valueName.starts_with("@"))
                    return;
                // The check reads its text from KeyValue, so the name takes the place of the data
                // there; NameIsValue records the swap for the code that uses args later.
                args.KeyValue = valueName;
                args.NameIsValue = true;
            }
            // Asked right before the check, so that a stop request spares the disk look-up for
            // this value.
            if (!target.StopRequested())
                route.check(target, args);
            return;
        }
    });
}

}  // namespace registryscan
