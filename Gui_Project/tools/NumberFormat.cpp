/*
 * Formats whole numbers with separators read from the locale, falling back to "," and "." when the
 * locale gives none.
 */
#include "tools/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace tools {
namespace {

std::string LocaleText(LCID locale, LCTYPE what, const char* fallback)
{
    char text[16] = {};
    // The count includes the NUL: 0 is a failure and 1 an empty text.
    if (::GetLocaleInfoA(locale, what, text, sizeof text) <= 1)
        return fallback;
    return text;
}

}  // namespace

std::string ThousandsSeparator(LCID locale)
{
    return LocaleText(locale, LOCALE_STHOUSAND, ",");
}

std::string DecimalSign(LCID locale)
{
    return LocaleText(locale, LOCALE_SDECIMAL, ".");
}

std::string FormatGrouped(double value, LCID locale)
{
    double whole = std::floor(std::fabs(value) + 0.5);
    if (whole == 0)
        return "";
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", whole);
    std::string plain = digits;
    std::string separator = ThousandsSeparator(locale);
    std::string grouped = value < 0 ? "-" : "";
    for (size_t i = 0; i < plain.size(); ++i) {
        // A separator goes in where a multiple of three digits remains: 1234567 gets one before
        // index 1 and index 4, "1,234,567".
        if (i > 0 && (plain.size() - i) % 3 == 0)
            grouped += separator;
        grouped += plain[i];
    }
    return grouped;
}

}  // namespace tools
