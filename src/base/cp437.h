#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sumcraft {

// The IBM PC character set (code page 437) as the terminal shows it.
namespace cp437 {

// The Unicode code point of a code; code 0 gives 0 (the PC shows it as a blank).
char32_t toUnicode(std::uint8_t code);

// The code point to draw for a code: as toUnicode, with code 0 drawn as a blank.
char32_t glyphOf(std::uint8_t code);

// The code whose glyph is the code point, if the code page has it.
std::optional<std::uint8_t> fromUnicode(char32_t codePoint);

// UTF-8 text (another program's message) in the code page: a character it lacks, and a byte
// that is no UTF-8, as "?"; a control character as a blank.
std::string fromUtf8Loosely(std::string_view text);

// The codes as UTF-8 text, each as its glyph (code 0 as a blank): no control byte is left in it.
std::string toUtf8(std::string_view codes);

// Appends a glyph of the code page (every one is below U+10000) to `text` as UTF-8.
void appendUtf8(std::string& text, char32_t glyph);

// The codes of UTF-8 text; none when the text is not UTF-8 or holds a character the code page
// has no code for.
std::optional<std::string> fromUtf8(std::string_view text);

// True for a code above 127 whose glyph is a letter: the accented Latin letters, ß, the
// ordinal letters ª º, the Greek letters and µ, ƒ, ⁿ.
bool isLetter(std::uint8_t code);

// How a code is drawn where the locale cannot show its glyph: the letter of a curses
// alternate-character-set glyph (0 when none fits) and a plain ASCII stand-in.
struct Fallback {
    char acs = 0;
    char ascii = '?';
};

// The stand-ins of a code; printable ASCII codes stand for themselves.
Fallback fallbackOf(std::uint8_t code);

}  // namespace cp437

}  // namespace sumcraft
