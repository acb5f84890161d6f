#pragma once

#include <string>
#include <string_view>

namespace sumcraft {

// The text forms of numbers shared by the screen, the printer and text files.

// An integer written as an item: a blank (or "-"), the digits, one trailing blank: " 53 ".
std::string integerItem(long value);
// The same number joined into text, without the trailing blank: " 53".
std::string joinedInteger(long value);
// A real as text: leading blank or "-", shortest digits (7 significant for a 4-byte real,
// 16 for an 8-byte one), no zero before the point below 1, no trailing zeros or point.
std::string realText(double value, bool singlePrecision = true);
// The next number formatted by a "#" picture: right-aligned in the places before the point,
// rounded (half away from zero) to the places after it; other picture characters as they stand.
std::string pictureText(std::string_view picture, double value);
// The numeric value of typed text: its leading decimal number (sign, digits, point, exponent),
// 0 when it has none; leading blanks are skipped.
double leadingNumber(std::string_view text);
// The value rounded to the nearest whole number, a half going to the even neighbour.
long roundHalfEven(double value);

}  // namespace sumcraft
