/*
 * Carries a problem row between the list view and ProblemTexts, so that a row read out and added
 * again keeps its texts.
 */
#include "registryscan/ProblemTable.h"

#include "registryscan/Sections.h"
#include "ui/ListView.h"

namespace registryscan {

ProblemTexts TextsOfRow(const ui::ListView& problems, int row)
{
    return {problems.Text(row),
            problems.SubItem(row, kProblemKeyName),
            problems.SubItem(row, kProblemKeyValue),
            problems.SubItem(row, kProblemSection),
            problems.SubItem(row, kProblemFullKeyPath),
            problems.SubItem(row, kProblemMainKeyName)};
}

int AddProblemRow(ui::ListView& problems, const ProblemTexts& texts)
{
    // The texts fill the columns by position, so their order must match the kProblem indexes.
    return problems.AddRow(
        {texts.MainKey, texts.KeyName, texts.KeyValue, texts.Section, texts.FullKeyPath, texts.MainKeyName});
}

}  // namespace registryscan
