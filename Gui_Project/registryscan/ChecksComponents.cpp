// The checks of "Registry Integrity", "ActiveX \ COM" (and its
// Subsections), "File Extensions" and "Application Paths".
#include <initializer_list>

#include "foundation/Handlers.h"
#include "foundation/PathHelpers.h"
#include "registryscan/CheckText.h"
#include "registryscan/Checks.h"

namespace registryscan {
namespace {

bool HoldsAny(const std::string& text, std::initializer_list<const char*> markers)
{
    for (const char* marker : markers)
        if (Holds(text, marker))
            return true;
    return false;
}

bool IsOneOf(const std::string& extension, std::initializer_list<const char*> accepted)
{
    for (const char* one : accepted)
        if (SameNoCase(extension, one))
            return true;
    return false;
}

// The rule both component checks share once the extension is accepted: a
// folder marker goes to CheckAllSystemdirectory, a bare name is looked for
// in the System folder, a path is tested as it is.
void TestComponentPath(ScanTarget& target, CheckArgs& args, std::initializer_list<const char*> markers)
{
    if (HoldsAny(args.KeyValue, markers)) {
        CheckAllSystemdirectory(target, args);
        return;
    }
    if (!Holds(args.KeyValue, "\\"))
        RecordIfMissing(target, args, InSystemFolder(args.KeyValue));
    else
        RecordIfMissing(target, args, args.KeyValue);
}

}  // namespace

void CheckRegistryActiveXComponent(ScanTarget& target, CheckArgs& args)
{
    foundation::LoggingErrors("CheckRegistryActiveXComponent", [&] {
        if (args.KeyValue.empty())
            return;
        args.KeyValue = foundation::RemoveEnter(args.KeyValue);
        if (!Holds(args.KeyValue, "."))
            return;
        if (!IsOneOf(foundation::GetFileExtension(args.KeyValue), {"dll", "ax", "ocx"}))
            return;
        TestComponentPath(target, args, {"%Sysroot%", "%Systemroot%", "%ProgramFiles%", "%commonprogramfiles%"});
    });
}

void CheckApplicationPath(ScanTarget& target, CheckArgs& args)
{
    foundation::LoggingErrors("CheckApplicationPath", [&] {
        if (args.KeyValue.empty())
            return;
        args.KeyValue = foundation::RemoveEnter(args.KeyValue);
        if (!IsOneOf(foundation::GetFileExtension(args.KeyValue), {"tmp", "dll", "exe"}))
            return;
        TestComponentPath(target, args, {"%ProgramFiles%", "%Systemroot%", "%commonprogramfiles%"});
    });
}

// Reached only for a file-association "OpenWithList" key without values.
void CheckOpenWithListKey(ScanTarget& target, CheckArgs& args)
{
    foundation::LoggingErrors("CheckOpenWithListKey", [&] {
        args.KeyName.clear();
        AddProblem(target, args, args.FullKeyPath);
    });
}

// Reached only for a type-library "HELPDIR" key without values.
void CheckRegistryIntegrity(ScanTarget& target, CheckArgs& args)
{
    foundation::LoggingErrors("CheckRegistryIntegrity", [&] {
        args.KeyName.clear();
        AddProblem(target, args, "(value not set)");
    });
}

}  // namespace registryscan
