#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sumcraft {

// One printer function as written in the printer files: a name, then comma-separated decimal
// control codes, one byte each.
struct CodeLine {
    std::string name;         // the text before the first comma; never sent
    std::vector<long> codes;  // each field's value in order; only 0..255 can become a byte
};

// Splits a function line into its name and the values of its code fields; a line without a
// comma gives no codes.
CodeLine parseCodeLine(std::string_view line);
// The value of one code field: blanks ignored, no digits reads 0, rounded half to even.
long codeFieldValue(std::string_view field);
// The name of a function line: the text before its first comma, the whole line without one.
std::string_view codeLineName(std::string_view line);
// True when the value can be sent as one byte.
constexpr bool isByteCode(long value) {
    return value >= 0 && value <= 255;
}

}  // namespace sumcraft
