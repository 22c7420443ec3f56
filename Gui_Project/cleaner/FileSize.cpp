#include "cleaner/FileSize.h"

#include <windows.h>

namespace cleaner {
namespace {

using Wide = unsigned __int128;

// numerator / denominator, rounded to the nearest whole number, a half up.
Wide RoundedQuotient(Wide numerator, Wide denominator)
{
    return (2 * numerator + denominator) / (2 * denominator);
}

std::string Decimal(Wide value)
{
    std::string text;
    do {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return text;
}

// `hundredths` with two decimals; no digit before the sign when below one
// unless `leadingZero` ("0.00" against ".00").
std::string TwoDecimals(Wide hundredths, bool leadingZero, const std::string& decimalSign)
{
    Wide whole = hundredths / 100;
    int cents = static_cast<int>(hundredths % 100);
    std::string text = whole == 0 && !leadingZero ? std::string() : Decimal(whole);
    return text + decimalSign + static_cast<char>('0' + cents / 10) + static_cast<char>('0' + cents % 10);
}

}  // namespace

std::string DecimalSign()
{
    char sign[8] = {};
    if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, sign, sizeof sign) <= 1)
        return ".";
    return sign;
}

std::string FormatFileSize(std::uint64_t bytes)
{
    return FormatFileSize(bytes, DecimalSign());
}

std::string FormatFileSize(std::uint64_t bytes, const std::string& decimalSign)
{
    // K in ten-thousandths of a kilobyte: bytes × 9.7656, rounded.
    const Wide k = RoundedQuotient(Wide(bytes) * 97656, 10000);
    constexpr Wide kThousand = 1000 * Wide(10000);  // 1000 KB, in the units of k
    if (k >= kThousand * 1024)
        return TwoDecimals(RoundedQuotient(k * 100, Wide(10000) * 1048576), true, decimalSign) + "GB ";
    if (k >= kThousand)
        return TwoDecimals(RoundedQuotient(k * 100, Wide(10000) * 1024), false, decimalSign) + " MB ";
    if (k * 1024 >= kThousand)
        return TwoDecimals(RoundedQuotient(k, 100), false, decimalSign) + " KB ";
    return Decimal(RoundedQuotient(k * 1024, 10000)) + " Bytes ";
}

KilobyteTenThousandths KilobytesOf(std::uint64_t bytes)
{
    return static_cast<KilobyteTenThousandths>(RoundedQuotient(Wide(bytes) * 10000, 1024));
}

std::uint64_t BytesOf(KilobyteTenThousandths kilobytes)
{
    if (kilobytes <= 0)
        return 0;
    return static_cast<std::uint64_t>(RoundedQuotient(Wide(kilobytes) * 1024, 10000));
}

}  // namespace cleaner
