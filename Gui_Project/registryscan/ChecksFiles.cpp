// The checks of "Windows Fonts", "Help Files", "Microsoft Shared" and "VxD
// Section": a file name or path in a value's data (or, for the shared-DLL
// list, in its name).
#include "foundation/Handlers.h"
#include "foundation/PathHelpers.h"
#include "registryscan/CheckText.h"
#include "registryscan/Checks.h"

namespace registryscan {
namespace {

bool HasThreeLetterExtension(const std::string& path)
{
    return foundation::GetFileExtension(path).size() == 3;
}

}  // namespace

void CheckWindowsFontpath(ScanTarget& target, CheckArgs& args)
{
    foundation::LoggingErrors("CheckWindowsFontpath", [&] {
        const std::string& font = args.KeyValue;
        // Data that holds ".FON" is passed over, whether it is a bare name or a path.
        if (font.empty() || Holds(font, ".FON"))
            return;
        // A backslash marks a path, which is tested as it stands. A bare name such as "arial.ttf"
        // is looked for in the Fonts folder below the Windows directory.
        if (Holds(font, "\\"))
            RecordIfMissing(target, args, font);
        else
            RecordIfMissing(target, args,
                            foundation::GetPathWithSlash(foundation::GetWindowsDirectory()) + "Fonts\\" + font);
    });
}

// The value's name is the help file, its data the folder that holds it.
void CheckHelpFilesPath(ScanTarget& target, CheckArgs& args)
{
    foundation::LoggingErrors("CheckHelpFilesPath", [&] {
        const std::string& folder = args.KeyValue;
        if (folder.empty())
            return;
        // The slash is added only when the folder lacks one: "C:\Help\" and "a.hlp" give
        // "C:\Help\a.hlp".
        std::string path = (folder.back() == '\\' ? folder : foundation::GetPathWithSlash(folder)) + args.KeyName;
        if (Holds(path, "\\"))
            RecordIfMissing(target, args, path);
        else
            RecordIfMissing(target, args, InSystemFolder(folder));
    });
}

void CheckMicrosoftSharedPath(ScanTarget& target, CheckArgs& args)
{
    foundation::LoggingErrors("CheckMicrosoftSharedPath", [&] {
        if (args.KeyValue.empty() || !Holds(args.KeyValue, "."))
            return;
        if (Holds(args.KeyValue, "\\")) {
            // Text with a backslash but no ":\" names no drive, so it is left unchecked.
            if (!Holds(args.KeyValue, ":\\"))
                return;
            // The cut text replaces the one in args, so RecordIfMissing receives the same path in
            // args and as its last argument. For the shared-DLL list this text was the value's
            // name, put there by CheckPathExistinDirectory.
            args.KeyValue = FromDriveLetter(args.KeyValue);
            if (HasThreeLetterExtension(args.KeyValue))
                RecordIfMissing(target, args, args.KeyValue);
            return;
        }
        // A bare name with a wildcard stands for no single file and gets no check.
        if (Holds(args.KeyValue, "*") || !HasThreeLetterExtension(args.KeyValue))
            return;
        // Here args keeps the bare name; only the path to test carries the system folder.
        RecordIfMissing(target, args, InSystemFolder(args.KeyValue));
    });
}

// Takes the same steps as CheckMicrosoftSharedPath but sets no limit on the extension's length and
// does not pass over "*".
void CheckVirtualDeviceSection(ScanTarget& target, CheckArgs& args)
{
    foundation::LoggingErrors("CheckVirtualDeviceSection", [&] {
        if (args.KeyValue.empty() || !Holds(args.KeyValue, "."))
            return;
        if (Holds(args.KeyValue, "\\")) {
            if (!Holds(args.KeyValue, ":\\"))
                return;
            args.KeyValue = FromDriveLetter(args.KeyValue);
            RecordIfMissing(target, args, args.KeyValue);
            return;
        }
        RecordIfMissing(target, args, InSystemFolder(args.KeyValue));
    });
}

}  // namespace registryscan
