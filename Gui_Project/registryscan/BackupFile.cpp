#include "registryscan/BackupFile.h"

namespace registryscan {

std::string BackupInfoText(const std::string&) { return {}; }
std::string SectionText(const BackupRecord&) { return {}; }
std::string DisplayText(const std::string& text) { return text; }
void BackupFileWriter::Create(const std::string& path, const std::string&) { path_ = path; }
void BackupFileWriter::Append(const BackupRecord&) {}
void BackupFileWriter::Flush() {}
void BackupFileWriter::Write(const std::string&) {}
BackupContents ReadBackupFile(const std::string&) { return {}; }
BackupContents ParseBackup(std::string_view) { return {}; }
std::string ToHex(std::string_view) { return {}; }
std::optional<std::string> FromHex(std::string_view) { return {}; }

}  // namespace registryscan
