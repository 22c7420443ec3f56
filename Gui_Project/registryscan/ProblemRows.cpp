#include "foundation/PathHelpers.h"
#include "registryscan/Checks.h"
#include "registryscan/PathExists.h"
#include "registryscan/ScanTarget.h"
#include "registryscan/Sections.h"
#include "ui/ListView.h"

namespace registryscan {

void AddProblem(ScanTarget& target, const CheckArgs& args, const std::string& tested)
{
    ui::ListView& problems = target.Problems();
    int row = problems.Add(std::to_string(args.MainKey));
    const std::string& name = args.NameIsValue ? args.KeyValue : args.KeyName;
    problems.SetSubItem(row, kProblemKeyName, name.empty() ? "(Default)" : name);
    problems.SetSubItem(row, kProblemKeyValue, tested);
    problems.SetSubItem(row, kProblemSection, args.Section);
    problems.SetSubItem(row, kProblemFullKeyPath, args.FullKeyPath);
    problems.SetSubItem(row, kProblemMainKeyName, args.MainKeyName);
}

void RecordIfMissing(ScanTarget& target, const CheckArgs& args, const std::string& path)
{
    if (PathIsMissing(path))
        AddProblem(target, args, path);
}

std::string InSystemFolder(const std::string& name)
{
    return foundation::GetPathWithSlash(foundation::GetSystemDirectory()) + name;
}

}  // namespace registryscan
