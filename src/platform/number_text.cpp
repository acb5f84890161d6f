#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <string>

// Every conversion here uses <charconv>, which ignores the locale: the terminal's locale may
// use a decimal comma, but worksheets and typed answers always use a point.

namespace {

std::string fixedText(double value, int decimals) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string joinedInteger(long value) {
    return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value);
}

std::string integerItem(long value) {
    return joinedInteger(value) + " ";
}

std::string realText(double value, bool singlePrecision) {
    char buffer[128];
    const double magnitude = std::fabs(value);
    const auto result =
        singlePrecision
            ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(magnitude),
                            std::chars_format::fixed)
            : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed);
    std::string digits(buffer, result.ptr);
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
    if (number.size() < field.size())
        number.insert(0, field.size() - number.size(), ' ');
    if (number.size() > field.size())
        number.insert(0, "%");  // the number does not fit
    return std::string(picture.substr(0, first)) + number + std::string(picture.substr(end));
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
