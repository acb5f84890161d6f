#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sumcraft {

// The layout of the help text file: line 1 the page count, then the index lines up to an end
// line, then pages of 19 lines at fixed byte offsets. Everything in it is untrusted.
namespace help_file {

inline constexpr std::string_view kFileName = "SUMCRFT1.HLP";
// Page 1 starts here; the header part (line 1, the index, its end line) fits before it.
inline constexpr std::uint64_t kFirstPageOffset = 353;
inline constexpr std::uint64_t kPageBytes = 1314;
inline constexpr std::size_t kPageLines = 19;
inline constexpr std::size_t kMostIndexEntries = 21;
// Shown text is cut to the interior of the help window.
inline constexpr std::size_t kShownWidth = 70;
// A longer line is read as several: a well-formed line never exceeds one page, and the cut
// bounds every read.
inline constexpr std::size_t kLongestLine = 1314;

// The bytes to read from a position so that `count` lines surely fit (with the last LF).
constexpr std::size_t lineWindow(std::size_t count) {
    return count * (kLongestLine + 2) + 1;
}

}  // namespace help_file

// One topic of the help index: the page where it starts and its title.
struct HelpIndexEntry {
    int page = 0;
    std::string title;
    bool operator==(const HelpIndexEntry&) const = default;
};

// What the header part of the help file says.
struct HelpHeader {
    int pageCount = 0;
    std::vector<HelpIndexEntry> index;  // at most kMostIndexEntries
};

// Lines taken from the start of some bytes, and how many bytes they used.
struct HelpLines {
    std::vector<std::string> lines;
    std::size_t consumed = 0;
};

// One line as the help window shows it: its text (at most 70 characters) and colours.
struct ShownHelpLine {
    std::string text;
    int fg = 0;
    int bg = 3;
    bool operator==(const ShownHelpLine&) const = default;
};

// Up to `most` lines from the start of `bytes`: a line ends at CR (one LF after it is skipped)
// or after kLongestLine bytes; NUL bytes are dropped; a last line without CR still counts.
// `bytes` must be the rest of the file or at least lineWindow(most) bytes of it.
HelpLines takeHelpLines(std::string_view bytes, std::size_t most);
// The page count that line 1 states: its leading number rounded, 0 without one.
int helpPageCount(std::string_view firstLine);
// True for a line that ends the index: empty, or starting with "*" or a blank.
bool endsHelpIndex(std::string_view line);
// An index line: two digits as the page when they make more than 9, else the first
// character's digit (0 for none); the title is the rest.
HelpIndexEntry parseHelpIndexLine(std::string_view line);
// The header read from the start of the file (at least lineWindow(1 + kMostIndexEntries)
// bytes, or all of it); nothing when the file has no line at all.
std::optional<HelpHeader> parseHelpHeader(std::string_view bytes);
// The byte offset where a page starts; pages below 1 are read as page 1.
std::uint64_t helpPageOffset(int page);
// How many of the lines a page shows: those before the first line of exactly one blank.
std::size_t shownHelpLineCount(const std::vector<std::string>& lines);
// A line as shown: an "@" line takes its colours from its 2nd and 3rd characters and shows
// the text from the 4th; others show in black on cyan. Cut to kShownWidth characters.
ShownHelpLine shownHelpLine(std::string_view line);

}  // namespace sumcraft
