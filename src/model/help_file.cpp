/*
 * Turns raw bytes of the help file into lines, and lines into the header, the index and the text
 * to show. takeHelpLines does the splitting, and parseHelpHeader builds on it. The line parsers
 * accept short or malformed input and fall back to 0 or empty text instead of failing.
 */
#include "model/help_file.h"

#include <algorithm>

#include "base/number_text.h"

namespace sumcraft {

namespace {

int digitValue(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// A colour digit of an "@" line; anything else reads as 0, as a number without digits does.
int colourDigit(std::string_view line, std::size_t at) {
    return at < line.size() ? std::max(digitValue(line[at]), 0) : 0;
}

}  // namespace

HelpLines takeHelpLines(std::string_view bytes, std::size_t most) {
    HelpLines taken;
    std::string line;
    std::size_t lineBytes = 0;
    std::size_t i = 0;
    while (i < bytes.size() && taken.lines.size() < most) {
        const char byte = bytes[i];
        if (byte == '\r') {
            taken.lines.push_back(std::move(line));
            // A moved-from string has no defined content, so it is emptied before it is used
            // again.
            line.clear();
            lineBytes = 0;
            ++i;
            if (i < bytes.size() && bytes[i] == '\n')
                ++i;
            continue;
        }
        // The CR test comes first, so a line of exactly 1314 bytes followed by CR gives no extra
        // empty line.
        if (lineBytes == help_file::kLongestLine) {
            taken.lines.push_back(std::move(line));
            line.clear();
            lineBytes = 0;
            continue;  // this byte starts the next line
        }
        if (byte != '\0')
            line += byte;
        // Dropped NUL bytes count too, so a run of them cannot stretch a line past the limit.
        ++lineBytes;
        ++i;
    }
    if (lineBytes > 0 && taken.lines.size() < most)
        taken.lines.push_back(std::move(line));
    taken.consumed = i;
    return taken;
}

int helpPageCount(std::string_view firstLine) {
    // Clamped before rounding, so that the conversion to int cannot overflow.
    const double value = std::clamp(leadingNumber(firstLine), -32768.0, 32767.0);
    return static_cast<int>(roundHalfEven(value));
}

bool endsHelpIndex(std::string_view line) {
    return line.empty() || line[0] == '*' || line[0] == ' ';
}

HelpIndexEntry parseHelpIndexLine(std::string_view line) {
    const int first = line.empty() ? -1 : digitValue(line[0]);
    const int second = line.size() < 2 ? -1 : digitValue(line[1]);
    // "12Money" gives page 12 and "Money"; "05Money" fails the test for its leading 0 and gives
    // page 0 and "5Money".
    if (first >= 1 && second >= 0)
        return {first * 10 + second, std::string(line.substr(2))};
    return {std::max(first, 0), std::string(line.empty() ? line : line.substr(1))};
}

std::optional<HelpHeader> parseHelpHeader(std::string_view bytes) {
    const HelpLines taken = takeHelpLines(bytes, 1 + help_file::kMostIndexEntries);
    if (taken.lines.empty())
        return std::nullopt;
    HelpHeader header;
    header.pageCount = helpPageCount(taken.lines.front());
    for (std::size_t i = 1; i < taken.lines.size() && !endsHelpIndex(taken.lines[i]); ++i)
        header.index.push_back(parseHelpIndexLine(taken.lines[i]));
    return header;
}

std::uint64_t helpPageOffset(int page) {
    // Page 3 has 2 pages before it and starts at 353 + 2 * 1314 = 2981.
    const auto pagesBefore = static_cast<std::uint64_t>(std::max(page, 1) - 1);
    return help_file::kFirstPageOffset + help_file::kPageBytes * pagesBefore;
}

std::size_t shownHelpLineCount(const std::vector<std::string>& lines) {
    // Without such a line the search ends at lines.end(), and all lines count.
    const auto end = std::find(lines.begin(), lines.end(), " ");
    return static_cast<std::size_t>(end - lines.begin());
}

ShownHelpLine shownHelpLine(std::string_view line) {
    ShownHelpLine shown;
    if (!line.empty() && line[0] == '@') {
        // "@14Hello" gives fg 1, bg 4 and "Hello". A missing digit gives 0, so a lone "@" has bg
        // 0, not the default 3.
        shown.fg = colourDigit(line, 1);
        shown.bg = colourDigit(line, 2);
        line = line.size() > 3 ? line.substr(3) : std::string_view{};
    }
    shown.text = std::string(line.substr(0, std::min(line.size(), help_file::kShownWidth)));
    return shown;
}

}  // namespace sumcraft
