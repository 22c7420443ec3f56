#include "registryscan/ScanState.h"

namespace registryscan {

bool StopScanning = false;
std::string ScanType;

}  // namespace registryscan
