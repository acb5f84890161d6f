#include "platform/key_decoder.h"

#include <curses.h>

#include "platform/cp437.h"

namespace {

using keys::Scan;

static_assert(extraKeyCode(0) > KEY_MAX, "extra key codes must not collide with ncurses ones");

struct CodeEntry {
    int code;
    Scan scan;
};

// Keypad corners (A1, A3, C1, C3) and the VT220 Find/Select keys sit where Home, PgUp, End and
// PgDn are on the PC keyboard.
constexpr std::array kExtendedCodes{
    CodeEntry{KEY_UP, Scan::Up},      CodeEntry{KEY_DOWN, Scan::Down},
    CodeEntry{KEY_LEFT, Scan::Left},  CodeEntry{KEY_RIGHT, Scan::Right},
    CodeEntry{KEY_HOME, Scan::Home},  CodeEntry{KEY_END, Scan::End},
    CodeEntry{KEY_PPAGE, Scan::PgUp}, CodeEntry{KEY_NPAGE, Scan::PgDn},
    CodeEntry{KEY_DC, Scan::Del},     CodeEntry{KEY_F(1), Scan::F1},
    CodeEntry{KEY_F(2), Scan::F2},    CodeEntry{KEY_F(3), Scan::F3},
    CodeEntry{KEY_F(4), Scan::F4},    CodeEntry{KEY_F(5), Scan::F5},
    CodeEntry{KEY_F(10), Scan::F10},  CodeEntry{KEY_A1, Scan::Home},
    CodeEntry{KEY_A3, Scan::PgUp},    CodeEntry{KEY_C1, Scan::End},
    CodeEntry{KEY_C3, Scan::PgDn},    CodeEntry{KEY_FIND, Scan::Home},
    CodeEntry{KEY_SELECT, Scan::End},
};

constexpr char kCtrlU = 21;
constexpr char kLineFeed = 10;

Key decodeKeyCode(int code) {
    if (code == KEY_ENTER)
        return keys::ordinary(keys::kEnter);
    if (code == KEY_BACKSPACE)
        return keys::ordinary(keys::kBackspace);
    for (const CodeEntry& entry : kExtendedCodes)
        if (entry.code == code)
            return keys::extended(entry.scan);
    const int extra = code - extraKeyCode(0);
    if (extra >= 0 && extra < static_cast<int>(kExtraSequences.size()))
        return keys::extended(kExtraSequences[static_cast<std::size_t>(extra)].scan);
    return Key{};
}

// Backspace sends whichever of 8 and 127 the terminal calls its erase character; terminals send
// the other one for Ctrl-Backspace. Anything but 8 counts as the usual 127.
Key decodeEraseByte(char byte, int eraseChar) {
    const char erase = eraseChar == keys::kBackspace ? keys::kBackspace : keys::kCtrlBackspace;
    return keys::ordinary(byte == erase ? keys::kBackspace : keys::kCtrlBackspace);
}

Key decodeChar(std::uint32_t value, int eraseChar) {
    if (value == static_cast<std::uint32_t>(keys::kBackspace) ||
        value == static_cast<std::uint32_t>(keys::kCtrlBackspace))
        return decodeEraseByte(static_cast<char>(value), eraseChar);
    if (value == static_cast<std::uint32_t>(kCtrlU))
        return keys::ordinary(keys::kCtrlBackspace);
    if (value == static_cast<std::uint32_t>(kLineFeed))
        return keys::ordinary(keys::kEnter);
    if (value == 0)
        return Key{};  // a lone code 0 would read as the start of an extended key
    if (value < 128)
        return keys::ordinary(static_cast<char>(value));
    const auto code = cp437::fromUnicode(static_cast<char32_t>(value));
    if (!code || *code < 128)
        return Key{};  // glyphs of control codes and characters the PC lacks
    return keys::ordinary(static_cast<char>(*code));
}

}  // namespace

Key decodeKey(CursesInput input, int eraseChar) {
    if (input.kind == CursesInput::Kind::KeyCode)
        return decodeKeyCode(static_cast<int>(input.value));
    return decodeChar(input.value, eraseChar);
}
