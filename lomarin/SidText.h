// The textual form of a security identifier: S-1-<authority>-<sub>-<sub>...
#pragma once

#include <windows.h>

#include <string>

namespace lomarin {

// Writes the text of `sid` into `buffer`. When `*length` (characters) is
// less than 12 * sub-authorities + 28, sets `*length` to that, sets the last
// error to ERROR_INSUFFICIENT_BUFFER and returns FALSE; FALSE also for an
// identifier that is not valid. The revision is always written as 1.
BOOL SidToText(PSID sid, char* buffer, DWORD* length);

// SidToText into a 1024-character buffer; empty text when it fails.
std::string SidText(PSID sid);

}  // namespace lomarin
