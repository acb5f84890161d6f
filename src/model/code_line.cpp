/*
 * Cuts a function line at its commas into a name and numeric codes, keeping one code for each
 * field, even an empty one.
 */
#include "model/code_line.h"

#include <string>

#include "base/number_text.h"

namespace sumcraft {

long codeFieldValue(std::string_view field) {
    // Blanks count nowhere in a field, not even between digits.
    std::string digits(field);
    std::erase(digits, ' ');
    return roundHalfEven(leadingNumber(digits));
}

std::string_view codeLineName(std::string_view line) {
    return line.substr(0, line.find(','));
}

CodeLine parseCodeLine(std::string_view line) {
    CodeLine parsed{std::string(codeLineName(line)), {}};
    auto comma = line.find(',');
    while (comma != std::string_view::npos) {
        // After a trailing comma start equals the line's length, so "A,27," gives 27 and then 0
        // for the empty last field.
        const auto start = comma + 1;
        comma = line.find(',', start);
        const auto length = comma == std::string_view::npos ? line.size() - start : comma - start;
        parsed.codes.push_back(codeFieldValue(line.substr(start, length)));
    }
    return parsed;
}

}  // namespace sumcraft
