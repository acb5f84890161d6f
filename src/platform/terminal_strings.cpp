/*
 * Reads the terminal's abilities from the terminfo entry that curses has loaded, and prepares its
 * control strings for direct output. A terminal description must be loaded before
 * loadedTerminalStrings is called. Each string passes isCapabilityString and loses its padding
 * marks on the way into TerminalStrings; one the terminal lacks becomes empty. withParameters
 * later fills in a stored pattern, and sgrParameters takes the numbers out of a finished attribute
 * sequence.
 */
#include "platform/terminal_strings.h"

#include <algorithm>

// curses.h last: its macros must not reach the headers above.
#include <curses.h>
#include <term.h>

namespace sumcraft {

namespace {

std::string stringCapability(const char* name) {
    const char* text = tigetstr(name);
    if (!isCapabilityString(text))
        return {};
    return withoutPadding(text);
}

bool flagCapability(const char* name) {
    // tigetflag gives 0 for an absent flag and -1 for a name that is no flag; both count as false.
    return tigetflag(name) > 0;
}

}  // namespace

// Drops terminfo's delay marks, which would show up as text if sent as they are: "ab$<5>cd"
// becomes "abcd". A "$<" with no ">" after it is kept.
std::string withoutPadding(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
            const std::size_t end = text.find('>', i);
            if (end != std::string_view::npos) {
                // Stops on the ">", which the loop's own increment then steps over.
                i = end;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

TerminalStrings loadedTerminalStrings() {
    TerminalStrings strings;
    strings.cursorAddress = stringCapability("cup");
    strings.columnAddress = stringCapability("hpa");
    strings.rowAddress = stringCapability("vpa");
    strings.cursorHome = stringCapability("home");
    strings.clearScreen = stringCapability("clear");
    strings.carriageReturn = stringCapability("cr");
    strings.cursorDown = stringCapability("cud1");
    strings.right = stringCapability("cuf");
    strings.rightOne = stringCapability("cuf1");
    strings.left = stringCapability("cub");
    strings.leftOne = stringCapability("cub1");
    strings.up = stringCapability("cuu");
    strings.down = stringCapability("cud");
    strings.setForeground = stringCapability("setaf");
    strings.setBackground = stringCapability("setab");
    strings.resetAttributes = stringCapability("sgr0");
    strings.bold = stringCapability("bold");
    strings.dim = stringCapability("dim");
    strings.underline = stringCapability("smul");
    strings.reverse = stringCapability("rev");
    strings.hideCursor = stringCapability("civis");
    strings.showCursor = stringCapability("cnorm");
    strings.blockCursor = stringCapability("cvvis");
    strings.startLineDrawing = stringCapability("smacs");
    strings.endLineDrawing = stringCapability("rmacs");
    strings.lineDrawingPairs = stringCapability("acsc");
    strings.eraseCharacters = stringCapability("ech");
    strings.repeatCharacter = stringCapability("rep");
    strings.autoMarginsOff = stringCapability("rmam");
    strings.autoMarginsOn = stringCapability("smam");
    strings.autoMargins = flagCapability("am");
    strings.wrapIsDeferred = flagCapability("xenl");
    strings.eraseKeepsBackground = flagCapability("bce");
    // A missing number comes back negative and becomes 0 colors.
    strings.colors = std::max(tigetnum("colors"), 0);
    return strings;
}

std::string withParameters(const std::string& pattern, int first, int second) {
    // A missing capability stays empty instead of reaching tiparm.
    if (pattern.empty())
        return {};
    const char* filled = tiparm(pattern.c_str(), first, second);
    // The text is copied here, as tiparm's result lies in storage that its next call reuses. With
    // 4 and 9, "\033[%i%p1%d;%p2%dH" gives "\033[5;10H", since %i adds one to both.
    return filled == nullptr ? std::string() : withoutPadding(filled);
}

std::optional<std::string> sgrParameters(std::string_view sequence) {
    if (sequence.size() < 3 || sequence.substr(0, 2) != "\033[" || sequence.back() != 'm')
        return std::nullopt;
    // Leaves out the two leading characters and the final "m": "\033[1;31m" has 7, so 4 remain,
    // "1;31".
    const std::string_view inner = sequence.substr(2, sequence.size() - 3);
    // An escape character in the middle fails this test, so two sequences in a row are refused.
    if (!std::all_of(inner.begin(), inner.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == ';'; }))
        return std::nullopt;
    // "\033[m" means the same as "\033[0m", so the result is never empty and can be joined with
    // other numbers by ";".
    return inner.empty() ? std::string("0") : std::string(inner);
}

bool isCapabilityString(const char* answer) {
    // terminfo's own answer for "no such string capability" is this address.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return answer != nullptr && answer != reinterpret_cast<const char*>(-1);
}

}  // namespace sumcraft
