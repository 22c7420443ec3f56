// The checks of "Uninstall Section" and "Windows Startup": the file a
// command line starts, or an install path names, found by fixed text rules.
// Positions are 1-based, searches ignore letter case.
#include "foundation/Handlers.h"
#include "foundation/PathHelpers.h"
#include "registryscan/CheckText.h"
#include "registryscan/Checks.h"

namespace registryscan {
namespace {

using foundation::RemoveArguments;
using foundation::RemoveEnter;

long At(std::size_t position)
{
    return static_cast<long>(position);
}

// A piece whose first dot is not followed by a three-letter extension (once
// trimmed) is cut three characters after that dot.
std::string CutAfterExtension(const std::string& piece)
{
    std::size_t dot = InStr(piece, ".");
    if (dot > 0 && RemoveEnter(Mid(piece, At(dot) + 1)).size() != 3)
        return Left(piece, At(dot) + 3);
    return piece;
}

}  // namespace

void CheckUninstallFilePath(ScanTarget& target, CheckArgs& args)
{
    foundation::LoggingErrors("CheckUninstallFilePath", [&] {
        const std::string& name = args.KeyName;
        if (SameNoCase(name, "UNINSTALLSTRING") || SameNoCase(name, "UNINSTALLPATH"))
            CheckUninstallString(target, args);
        else if (SameNoCase(name, "QUIETUNINSTALLSTRING"))
            CheckQuietUninstallString(target, args);
        else if (SameNoCase(name, "INSTALLSOURCE") || SameNoCase(name, "MODIFYPATH") ||
                 SameNoCase(name, "DISPLAYICON"))
            CheckInstallSource(target, args);
    });
}

void CheckInstallSource(ScanTarget& target, CheckArgs& args)
{
    foundation::LoggingErrors("CheckInstallSource", [&] {
        if (args.KeyValue.empty())
            return;
        args.KeyValue = RemoveEnter(args.KeyValue);
        if (!Holds(args.KeyValue, "."))
            return;
        if (!Holds(args.KeyValue, "\\")) {
            if (Holds(args.KeyValue, ":/"))
                return;
            args.KeyValue = RemoveArguments(args.KeyValue);
            RecordIfMissing(target, args, InSystemFolder(args.KeyValue));
            return;
        }
        if (!Holds(args.KeyValue, ":\\"))
            return;
        args.KeyValue = RemoveArguments(FromDriveLetter(args.KeyValue));
        RecordIfMissing(target, args, args.KeyValue);
    });
}

void CheckUninstallString(ScanTarget& target, CheckArgs& args)
{
    foundation::LoggingErrors("CheckUninstallString", [&] {
        if (args.KeyValue.empty())
            return;
        args.KeyValue = RemoveEnter(args.KeyValue);
        std::size_t dot = InStr(args.KeyValue, ".");
        if (dot == 0)
            return;
        // Line route: a "\" after the first dot, and a dot after that.
        if (std::size_t slash = InStr(dot + 1, args.KeyValue, "\\")) {
            if (InStr(slash + 1, args.KeyValue, ".") == 0)
                return;
            CheckUninstallStringValue(target, args);
            return;
        }
        // Program-name route.
        std::string program = RemoveArguments(args.KeyValue);
        if (std::size_t dash = InStr(program, "-"); dash && InStr(dash, program, "\\") == 0)
            program = Left(program, At(dash) - 1);
        program = RemoveEnter(program);
        if (std::size_t blank = InStr(program, " "); blank && InStr(blank, program, "\\") == 0)
            program = Mid(program, At(blank) + 1);
        std::size_t programDot = InStr(program, ".");
        std::string extension = programDot ? Trim(Mid(program, At(programDot) + 1)) : std::string();
        if (extension.size() != 3)
            return;
        if (!Holds(program, ":\\"))
            program = InSystemFolder(program);
        RecordIfMissing(target, args, program);
    });
}

void CheckUninstallStringValue(ScanTarget& target, CheckArgs& args)
{
    foundation::LoggingErrors("CheckUninstallStringValue", [&] {
        std::size_t first = InStr(args.KeyValue, ":\\");
        if (first == 0)
            return;
        std::size_t second = InStr(first + 1, args.KeyValue, ":\\");
        if (second == 0) {
            args.KeyValue = RemoveArguments(Mid(args.KeyValue, At(first) - 1));
            RecordIfMissing(target, args, args.KeyValue);
            return;
        }
        // Two drive paths. The first piece's length counts from the start of
        // the line; the extension cut trims what runs on into the second.
        std::string firstPath = Mid(args.KeyValue, At(first) - 1, At(second) - 2);
        RecordIfMissing(target, args, CutAfterExtension(RemoveArguments(firstPath)));
        std::string secondPath = Mid(args.KeyValue, At(second) - 1);
        RecordIfMissing(target, args, CutAfterExtension(RemoveArguments(secondPath)));
    });
}

// Works on the raw data: no empty test, no RemoveEnter.
void CheckQuietUninstallString(ScanTarget& target, CheckArgs& args)
{
    foundation::LoggingErrors("CheckQuietUninstallString", [&] {
        const std::string& line = args.KeyValue;
        std::size_t i = InStr(line, ".");
        if (i > 0) {
            CheckArgs head = args;
            head.KeyValue = Left(line, At(i) + 3);
            if (!Holds(head.KeyValue, ":\\"))
                CheckQuietUninstallFile(target, head);
            if (std::size_t j = InStr(i + 1, line, ".")) {
                std::string head2 = Left(line, At(j) + 3);
                i = InStr(head2, " ");  // from here on the blank's position
                CheckArgs argument = args;
                argument.KeyValue.clear();
                if (i > 0)
                    argument.KeyValue =
                        InStr(i + 1, head2, "\\") ? RemoveEnter(head2) : RemoveEnter(Mid(head2, At(i) + 1));
                if (!Holds(argument.KeyValue, "\\"))
                    CheckQuietUninstallFile(target, argument);
            }
        }
        if (i == 0)
            return;
        std::size_t slash = InStr(i + 1, line, "\\");
        if (slash == 0 || InStr(slash + 1, line, ".") == 0)
            return;
        CheckUninstallStringValue(target, args);
    });
}

// A program name without a drive is looked for in the System folder. No
// handler of its own: an error ends the calling CheckQuietUninstallString.
void CheckQuietUninstallFile(ScanTarget& target, CheckArgs& args)
{
    std::size_t dot = InStr(args.KeyValue, ".");
    if (dot == 0 || args.KeyValue.size() - dot != 3)
        return;
    if (!Holds(args.KeyValue, ":\\")) {
        std::size_t blank = InStr(args.KeyValue, " ");
        std::string name = blank ? Mid(args.KeyValue, At(blank) + 1) : args.KeyValue;
        args.KeyValue = foundation::GetSystemDirectory() + "\\" + name;
    }
    RecordIfMissing(target, args, args.KeyValue);
}

}  // namespace registryscan
