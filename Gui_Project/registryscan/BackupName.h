// The names of a backup pair: the BackupFile ("<base>.bkp", the record of a
// repair) and the BackupArchive ("<base>.zip", the shortcut files it
// removed). The base name is the program folder, "\", the product name, the
// marker of the kind of run and the time text: "...\Vennacor BrindollBK100.25".
#pragma once

#include <string>

namespace registryscan {

// The markers: a repair after a registry scan, after a hard-disk scan, after
// a one-click run. The window passes the one of the run whose results it
// holds.
inline constexpr char kMarkerRegistry[] = "BK";
inline constexpr char kMarkerHardDisk[] = "BK_HRD";
inline constexpr char kMarkerKelmar[] = "BK_KEL";

// Seconds since midnight as the time text: taken as a single-precision
// number, at most seven significant digits, no trailing zeros, the decimal
// sign given and none for a whole number ("100.25", "100,25", "60").
std::string TimeText(double secondsSinceMidnight, const std::string& decimalSign);
// The time text of now, with the user's decimal sign.
std::string TimeTextNow();

// The "Time" of "Backup Info": now as the user's short date, a blank and
// the user's long time (the date alone at midnight exactly).
std::string BackupTimeNow();

// The base name: `folder`, "\", the product name, `marker`, `timeText`.
std::string BackupBaseName(const std::string& folder, const std::string& marker, const std::string& timeText);

// The archive of a BackupFile: its path with the final extension replaced by
// ".zip", whatever the case of the extension (a ".BKP" file's archive is
// found too); a path without an extension gets ".zip" added.
std::string ArchivePathFor(const std::string& backupFile);

// The listing rule of the backup window: the name holds ".bkp" and the
// product name followed by one of the three markers (both without regard to
// case), and no "_" but the marker's own: every pair a repair writes, and
// nothing else.
bool IsListedBackupName(const std::string& fileName);

// True when something (a file or a folder, hidden or not) is at `path`.
bool PathIsTaken(const std::string& path);

}  // namespace registryscan
