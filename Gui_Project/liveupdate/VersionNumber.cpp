/*
 * Reads the number a text begins with and keeps it as digit strings, so a long one cannot
 * overflow. ValueOf trims the zeros that carry no value, which gives equal numbers equal strings;
 * NumericValue and CompareNumericValues both depend on that form.
 */
#include "liveupdate/VersionNumber.h"

namespace liveupdate {
namespace {

struct Decimal {
    std::string whole;     // no leading zeros; "" for zero
    std::string fraction;  // no trailing zeros
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

Decimal ValueOf(const std::string& text)
{
    size_t at = text.find_first_not_of(' ');
    if (at == std::string::npos)
        return {};
    Decimal value;
    while (at < text.size() && IsDigit(text[at]))
        value.whole += text[at++];
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at]))
            value.fraction += text[at++];
    }
    // A whole part that is empty or all zeros is erased entirely, so ".5" and "000.5" compare
    // equal.
    value.whole.erase(0, value.whole.find_first_not_of('0') == std::string::npos ? value.whole.size()
                                                                                : value.whole.find_first_not_of('0'));
    while (!value.fraction.empty() && value.fraction.back() == '0')
        value.fraction.pop_back();
    return value;
}

}  // namespace

std::string NumericValue(const std::string& text)
{
    Decimal value = ValueOf(text);
    std::string digits = value.whole.empty() ? "0" : value.whole;
    return value.fraction.empty() ? digits : digits + "." + value.fraction;
}

int CompareNumericValues(const std::string& a, const std::string& b)
{
    Decimal x = ValueOf(a);
    Decimal y = ValueOf(b);
    // Without leading zeros, more digits means a larger number: 10 is above 9, although "10" sorts
    // before "9" as text.
    if (x.whole.size() != y.whole.size())
        return x.whole.size() < y.whole.size() ? -1 : 1;
    if (int c = x.whole.compare(y.whole))
        return c < 0 ? -1 : 1;
    // Fractions compare digit by digit, the shorter padded with zeros.
    int c = x.fraction.compare(y.fraction);
    // With trailing zeros gone, a fraction that extends another is larger: "51" is above "5", and
    // "5" above "25".
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace liveupdate
