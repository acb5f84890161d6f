#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// The lines of a printer text file: a line ends at CR, one LF right after a CR is skipped (so
// bare CR ends read alike) and NUL bytes are dropped. At most `mostLines` lines are returned.
std::vector<std::string> splitTextLines(
    std::string_view bytes, std::size_t mostLines = std::numeric_limits<std::size_t>::max());
// The lines joined into a text file: each one followed by CR LF.
std::string joinTextLines(const std::vector<std::string>& lines);
