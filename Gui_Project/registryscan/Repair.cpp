#include "registryscan/Repair.h"

namespace registryscan {

std::string RepairResult::Message() const { return {}; }
RepairResult RepairProblems(const RepairSetup&) { return {}; }
bool TakeBackupSetting() { return true; }
void ShowRepairResult(const RepairResult&) {}

}  // namespace registryscan
