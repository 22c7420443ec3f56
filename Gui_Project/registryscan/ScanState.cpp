/*
 * Defines the shared scan state: no stop requested, both strings empty.
 */
#include "registryscan/ScanState.h"

namespace registryscan {

bool StopScanning = false;
std::string ScanType;
std::string RestoreFilePath;

}  // namespace registryscan
