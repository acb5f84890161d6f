#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Helpers for the blank-padded text fields of the program's fixed-length records.

// The text without its leading and trailing blanks (byte 0x20 only).
std::string trimBlanks(std::string_view text);
// The text without its trailing blanks.
std::string withoutTrailingBlanks(std::string_view text);
// True when the text is empty or holds only blanks.
bool isBlank(std::string_view text);
// The text cut to width, or padded with blanks to width.
std::string fitToWidth(std::string_view text, std::size_t width);
