// The program-wide scan state that both scanning windows share.
#pragma once

#include <string>

namespace registryscan {

// True while the user has asked the running scan to stop: set by Cancel and
// close, cleared when the next scan run starts. The scanning windows hand the
// engine a stop request that reads it (ScanTargetSetup), and every walk ends
// at its next test of that.
extern bool StopScanning;

// The kind of the current or last scan: "Registry", "Hard Disk", "Kelmar",
// or "" after Cancel or close. The one-click repair chooses its backup's marker
// by it; the scan loop reads the kind its target carries (ScanTarget).
extern std::string ScanType;

// The full path of the BackupFile chosen in the backup window; empty when
// none is chosen. Written only by the backup window (emptied when it loads
// and by its Exit, set by its Restore); read by the scan window's two
// restore steps.
extern std::string RestoreFilePath;

inline const std::string kScanTypeRegistry = "Registry";
inline const std::string kScanTypeHardDisk = "Hard Disk";
inline const std::string kScanTypeKelmar = "Kelmar";

}  // namespace registryscan
