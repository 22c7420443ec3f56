// A problem table's rows as their six texts (RegistryProblem, in column
// order).
#pragma once

#include "registryscan/BackupFile.h"

namespace ui {
class ListView;
}

namespace registryscan {

ProblemTexts TextsOfRow(const ui::ListView& problems, int row);
// Adds an unticked row at the end; returns its index.
int AddProblemRow(ui::ListView& problems, const ProblemTexts& texts);

}  // namespace registryscan
