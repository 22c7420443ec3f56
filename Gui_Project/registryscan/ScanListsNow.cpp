/*
 * Answers whether a scan would list a given row now by running the section's real check again on
 * scratch lists and looking for that row in the result. The value's text is first rebuilt under
 * the walkers' limits, so that a value they pass over never reaches the check.
 */
#include "registryscan/ScanListsNow.h"

#include <cstdint>

#include "foundation/Registry.h"
#include "registryscan/Checks.h"
#include "registryscan/ExactValues.h"
#include "registryscan/ProblemTable.h"
#include "registryscan/ScanTarget.h"
#include "registryscan/Walkers.h"
#include "ui/Label.h"
#include "ui/ListView.h"

namespace registryscan {
namespace {

// The text the walkers hand the checks for this value, or nothing when they
// pass it over (or end their enumeration at it).
std::optional<std::string> WalkedText(const std::string& name, const ExactState& found)
{
    const auto* data = reinterpret_cast<const BYTE*>(found.data.data());
    const auto size = static_cast<DWORD>(found.data.size());
    // A name needs room for its closing null, hence >=, while data may fill its buffer exactly.
    if (name.size() >= kNameBuffer || foundation::AnsiDataSize(found.type, data, size) > kDataBuffer)
        return std::nullopt;
    return foundation::ExactValueText(found.type, data, size);
}

}  // namespace

bool ScanListsNow(const ProblemTexts& row, const ExactState& found, bool keyHoldsNoValues)
{
    std::optional<HKEY> root = ScannedRoot(row.MainKey);
    if (!root || row.IsFile())
        return false;
    const bool defaultValue = row.KeyName == kDefaultValueName;
    std::string name = defaultValue ? std::string() : row.KeyName;
    std::optional<std::string> text;
    if (found.kind == ExactState::Kind::Value && !ChecksOnlyEmptyKeys(row.Section))
        text = WalkedText(name, found);
    else if (found.kind == ExactState::Kind::Absent && defaultValue && keyHoldsNoValues &&
             IsEmptyKeyProblem(row.FullKeyPath))
        text = std::string();
    // Still empty for a value the walkers skip, a vanished named value, or a present value in a
    // section that checks only empty keys.
    if (!text)
        return false;

    ui::ListView problems;
    ui::ListView sections;
    ui::ListView progress;
    ui::Label valueLabel;
    ScanTarget scratch(
        {.problems = problems, .sections = sections, .progress = progress, .valueLabel = valueLabel, .windowName = {}});
    // The checks take the root as a signed 32-bit number: HKEY_CURRENT_USER, 0x80000001, becomes
    // -2147483647.
    const auto rootValue = static_cast<std::int32_t>(reinterpret_cast<LONG_PTR>(*root));
    CheckPathExistinDirectory(scratch, *text, row.Section, name, rootValue, row.MainKeyName, row.FullKeyPath);
    // The check may add a row that differs from the one asked about, so having added something is
    // not enough; all its texts must be equal.
    for (int r = 0; r < problems.Count(); ++r)
        if (TextsOfRow(problems, r) == row)
            return true;
    return false;
}

}  // namespace registryscan
