// The live update's number comparison: a version text's numeric value is the
// number it begins with (digits with at most one decimal point, after any
// leading blanks); 0 when it does not begin with one. "250" is 250,
// " 2.5.1" is 2.5, "v3" and "" are 0. No sign, exponent or hex form.
#pragma once

#include <string>

namespace liveupdate {

// The digits of the text's numeric value, as "whole.fraction" with no
// leading or trailing zeros ("0" for zero): "007.50x" gives "7.5".
std::string NumericValue(const std::string& text);

// Below 0, 0 or above 0 as the numeric value of `a` is lower than, equal to
// or higher than that of `b` (exactly, however many digits).
int CompareNumericValues(const std::string& a, const std::string& b);

}  // namespace liveupdate
