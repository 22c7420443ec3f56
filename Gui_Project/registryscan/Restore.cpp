#include "registryscan/Restore.h"

namespace registryscan {

LoadedBackup LoadBackup(const std::string& backupFile, ui::ListView&, const std::string&) { return {backupFile, {}, {}}; }
std::string RestoreResult::Message() const { return {}; }
RestoreResult RestoreBackup(const RestoreSetup&) { return {}; }

}  // namespace registryscan
