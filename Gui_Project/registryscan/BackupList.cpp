#include "registryscan/BackupList.h"

namespace registryscan {

std::vector<ListedBackup> ListRegistryScanBackups(const std::string&) { return {}; }
void DeleteBackupPair(const std::string&) {}

}  // namespace registryscan
