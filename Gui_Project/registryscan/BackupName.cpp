#include "registryscan/BackupName.h"

namespace registryscan {

std::string TimeText(double, const std::string&) { return {}; }
std::string TimeTextNow() { return {}; }
std::string BackupBaseName(const std::string&, const std::string&, const std::string&) { return {}; }
std::string ArchivePathFor(const std::string&) { return {}; }
bool IsRegistryScanBackupName(const std::string&) { return false; }
bool PathIsTaken(const std::string&) { return false; }

}  // namespace registryscan
