/*
 * Turns a failed check into a row of the target's problem table, testing the path first where the
 * caller has not.
 */
#include <vector>

#include "foundation/PathHelpers.h"
#include "registryscan/Checks.h"
#include "registryscan/PathExists.h"
#include "registryscan/ScanTarget.h"
#include "registryscan/Sections.h"
#include "ui/ListView.h"

namespace registryscan {

void AddProblem(ScanTarget& target, const CheckArgs& args, const std::string& tested)
{
    const std::string& name = args.NameIsValue ? args.KeyValue : args.KeyName;
    // The whole row in one add: the table's window gets it at once.
    std::vector<std::string> row(kProblemMainKeyName + 1);
    // The root's number goes in as text; the repair turns it back into a root through ScannedRoot.
    row[0] = std::to_string(args.MainKey);
    // An empty name is the key's default value; the repair later compares this text to choose
    // blanking over deleting.
    row[kProblemKeyName] = name.empty() ? kDefaultValueName : name;
    row[kProblemKeyValue] = tested;
    row[kProblemSection] = args.Section;
    row[kProblemFullKeyPath] = args.FullKeyPath;
    row[kProblemMainKeyName] = args.MainKeyName;
    target.Problems().AddRow(std::move(row));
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
