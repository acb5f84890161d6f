#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sumcraft {

// Helpers for the blank-padded text fields of the program's fixed-length records.

// The text without its leading and trailing blanks (byte 0x20 only).
std::string trimBlanks(std::string_view text);
// The text without its trailing blanks.
std::string withoutTrailingBlanks(std::string_view text);
// True when the text is empty or holds only blanks.
bool isBlank(std::string_view text);
// The text cut to width, or padded with blanks to width.
std::string fitToWidth(std::string_view text, std::size_t width);
// True when both texts are the same but for the case of ASCII letters ("A4" and "a4").
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// The text with every control byte (0 to 31 and 127) written as \xHH ("\x1b"), every other byte
// as it is: a text from a file or an argument shown so that it stays on one line and nothing in
// it acts on a terminal. Code-page text is turned into glyphs after it; UTF-8 stays UTF-8.
std::string escapeControls(std::string_view text);

}  // namespace sumcraft
