#include "base/key.h"

#include <array>

#include "base/cp437.h"

namespace sumcraft {

namespace keys {

namespace {

// The PC keyboard's letter rows: Alt with a letter reports the scan code of its key, and the
// scan codes run along each row from these first codes.
struct LetterRow {
    std::string_view letters;
    std::uint8_t firstScan;
};
constexpr std::array kLetterRows{LetterRow{"QWERTYUIOP", 16}, LetterRow{"ASDFGHJKL", 30},
                                 LetterRow{"ZXCVBNM", 44}};
// Alt-1 .. Alt-9 and Alt-0 have codes of their own.
constexpr std::uint8_t kAltOne = 120;
constexpr std::uint8_t kAltZero = 129;

}  // namespace

Key alt(char printable) {
    const char letter = printable >= 'a' && printable <= 'z'
                            ? static_cast<char>(printable - ('a' - 'A'))
                            : printable;
    for (const LetterRow& row : kLetterRows) {
        const auto place = row.letters.find(letter);
        if (letter != '\0' && place != std::string_view::npos)
            return Key{'\0', static_cast<char>(row.firstScan + place)};
    }
    if (printable >= '1' && printable <= '9')
        return Key{'\0', static_cast<char>(kAltOne + (printable - '1'))};
    if (printable == '0')
        return Key{'\0', static_cast<char>(kAltZero)};
    return extended(Scan::Unnamed);
}

bool typesText(std::string_view key) {
    if (key.size() != 1)
        return false;
    const auto code = static_cast<std::uint8_t>(key[0]);
    return (code >= 32 && code <= 126) || cp437::isLetter(code);
}

}  // namespace keys

}  // namespace sumcraft
