// The error log "ErrorLogFile.txt" in the program folder.
#pragma once

#include <string>

#include "foundation/Error.h"

namespace foundation {

// Appends the five-line record of `error` with the caller's fixed text.
// Shows nothing, and never fails into its caller: a log that cannot be
// written loses the record.
void LogError(const Error& error, const std::string& text);

// The record as it goes to the file: number, description, time, date, text,
// each line ended by a carriage return and a line feed.
std::string ErrorRecord(const Error& error, const std::string& time, const std::string& date,
                        const std::string& text);

}  // namespace foundation
