#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace sumcraft {

// The longest line of a printer text file that its readers make room for: well beyond the 70
// characters of a custom printer's function, the longest line the program writes itself, so
// that a database may carry longer names, codes and notes of its own.
inline constexpr std::size_t kLongestTextLine = 255;

// The bytes that `count` lines take at their longest, their CR LF ends included.
constexpr std::size_t textLinesBytes(std::size_t count) {
    return count * (kLongestTextLine + 2);
}

// The lines of a printer text file: a line ends at CR, one LF right after a CR is skipped (so
// bare CR ends read alike) and NUL bytes are dropped. At most `mostLines` lines are returned.
std::vector<std::string> splitTextLines(
    std::string_view bytes, std::size_t mostLines = std::numeric_limits<std::size_t>::max());
// The whole lines at the start of a file's bytes that were cut off somewhere: everything up to
// and including the last CR (nothing when there is none).
std::string_view wholeLinesOf(std::string_view bytes);
// The lines joined into a text file: each one followed by CR LF.
std::string joinTextLines(const std::vector<std::string>& lines);

}  // namespace sumcraft
