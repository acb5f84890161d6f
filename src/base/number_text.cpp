#include "base/number_text.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace sumcraft {

// Every conversion here uses <charconv>, which ignores the locale: the terminal's locale may
// use a decimal comma, but worksheets and typed answers always use a point.

namespace {

std::string fixedText(double value, int decimals) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

// The digits that matter: those between the first and the last non-zero digit.
int significantDigits(std::string_view fixed) {
    const auto first = fixed.find_first_not_of("0.");
    if (first == std::string_view::npos)
        return 1;
    const auto last = fixed.find_last_not_of("0.");
    int count = 0;
    for (auto i = first; i <= last; ++i)
        count += fixed[i] != '.';
    return count;
}

// A fixed-point number without trailing zeros or a trailing point.
std::string withoutTrailingZeros(std::string text) {
    if (text.find('.') == std::string::npos)
        return text;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// The shortest fixed-point digits that give the value back, rounded to at most `precision`
// significant digits where the value needs more (a 4-byte third is .3333333, not .33333334).
template <typename Real>
std::string shortestFixed(Real value, int precision) {
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string shortest(buffer, result.ptr);
    if (significantDigits(shortest) <= precision)
        return shortest;
    // Rounded to the precision in scientific form, then written out without the exponent.
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                           precision - 1);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto e = scientific.find('e');
    const auto exponentStart = scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1);
    int exponent = 0;
    std::from_chars(exponentStart, scientific.data() + scientific.size(), exponent);
    std::string mantissa;
    for (char c : scientific.substr(0, e))
        if (c != '.')
            mantissa += c;
    const int pointAfter = exponent + 1;  // digits before the point
    if (pointAfter <= 0)
        return withoutTrailingZeros("0." + std::string(static_cast<std::size_t>(-pointAfter), '0') +
                                    mantissa);
    if (pointAfter >= static_cast<int>(mantissa.size()))
        return mantissa + std::string(static_cast<std::size_t>(pointAfter) - mantissa.size(), '0');
    return withoutTrailingZeros(mantissa.substr(0, static_cast<std::size_t>(pointAfter)) + "." +
                                mantissa.substr(static_cast<std::size_t>(pointAfter)));
}

}  // namespace

std::string joinedInteger(long value) {
    // Built by appending: GCC 12 warns falsely about prepending to a temporary string.
    std::string text(1, value < 0 ? '-' : ' ');
    text += std::to_string(value < 0 ? -value : value);
    return text;
}

std::string integerItem(long value) {
    return joinedInteger(value) + " ";
}

std::string realText(double value, bool singlePrecision) {
    const double magnitude = std::fabs(value);
    std::string digits = singlePrecision ? shortestFixed(static_cast<float>(magnitude), 7)
                                         : shortestFixed(magnitude, 16);
    if (digits.rfind("0.", 0) == 0)
        digits.erase(0, 1);
    return (value < 0 ? "-" : " ") + digits;
}

std::string pictureText(std::string_view picture, double value) {
    const auto first = picture.find_first_of("#.");
    if (first == std::string_view::npos)
        return std::string(picture);
    auto end = first;
    while (end < picture.size() && (picture[end] == '#' || picture[end] == '.'))
        ++end;
    const std::string_view field = picture.substr(first, end - first);
    const auto point = field.find('.');
    const int decimals =
        point == std::string_view::npos ? 0 : static_cast<int>(field.size() - point - 1);

    // Half away from zero, on the scaled value, so that 2.5 with no places after the point is 3.
    const double scale = std::pow(10.0, decimals);
    std::string number = fixedText(std::round(value * scale) / scale, decimals);
    std::string text(picture.substr(0, first));
    if (number.size() < field.size())
        text.append(field.size() - number.size(), ' ');
    if (number.size() > field.size())
        text += '%';  // the number does not fit
    text += number;
    text += picture.substr(end);
    return text;
}

double leadingNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    double value = 0.0;
    // from_chars reads only decimal notation here: no hexadecimal, infinity or NaN.
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc{} || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

long roundHalfEven(double value) {
    if (!std::isfinite(value))
        return 0;
    constexpr double kLimit = 1e9;
    if (value > kLimit)
        return static_cast<long>(kLimit);
    if (value < -kLimit)
        return -static_cast<long>(kLimit);
    return static_cast<long>(std::nearbyint(value));  // the default rounding mode: half to even
}

}  // namespace sumcraft
