// Numbers as the information windows show them. The number formats built
// from "#" places ("###,###,###,###", "#,###,###", "#,###,###,###") all
// round to a whole number, put the user's thousands separator between
// groups of three digits and show 0 as empty text.
#pragma once

#include <windows.h>

#include <string>

namespace tools {

// `value` to the nearest whole number (halves away from zero), grouped by
// three with the thousands separator of `locale`; "" for 0.
std::string FormatGrouped(double value, LCID locale = LOCALE_USER_DEFAULT);

// The thousands separator and the decimal sign of `locale`.
std::string ThousandsSeparator(LCID locale = LOCALE_USER_DEFAULT);
std::string DecimalSign(LCID locale = LOCALE_USER_DEFAULT);

}  // namespace tools
