// The time of the last package download: stored as the system's general
// date-and-time text (short date, a blank, the time), shown by the live
// update as "mmm dd, yyyy at hh:nn:ss AMPM" ("Dec 17, 2024 at 01:55:03 PM").
#pragma once

#include <windows.h>

#include <string>

namespace liveupdate {

// `time` as the system's general date-and-time text.
std::string GeneralDateText(const SYSTEMTIME& time);
// Now, so.
std::string NowAsGeneralDate();

// A stored text read back as a date and time (in the user's locale, as the
// system reads dates) and shown in the live update's form; raises 13 (type
// mismatch) for a text that is no date.
std::string LastUpdateDisplay(const std::string& stored);

}  // namespace liveupdate
