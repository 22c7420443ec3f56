// Sizes as the cleaner shows them: a size text for every found file and for
// the search total, and the total kept in kilobytes with four decimals.
#pragma once

#include <cstdint>
#include <string>

namespace cleaner {

// The size text of `bytes`, ending with a space: "999 Bytes ", ".98 KB ",
// "1.50 MB ", "5.00GB ". The kilobytes are taken as bytes × 9.7656 / 10000
// with four decimals (slightly less than bytes / 1024), then shown with two
// decimals in KB, MB or GB. Every rounding takes a half up. The decimal
// sign is the user's (DecimalSign()).
std::string FormatFileSize(std::uint64_t bytes);
std::string FormatFileSize(std::uint64_t bytes, const std::string& decimalSign);

// The decimal sign of the user's locale ("." when it cannot be read).
std::string DecimalSign();

// A size in kilobytes with four decimals, in ten-thousandths of a kilobyte.
using KilobyteTenThousandths = std::int64_t;

// bytes / 1024, rounded to four decimals (a half up).
KilobyteTenThousandths KilobytesOf(std::uint64_t bytes);
// kilobytes × 1024, rounded to a whole number of bytes (a half up).
std::uint64_t BytesOf(KilobyteTenThousandths kilobytes);

}  // namespace cleaner
