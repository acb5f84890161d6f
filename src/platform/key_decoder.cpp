#include "platform/key_decoder.h"

#include <curses.h>

#include "base/cp437.h"

namespace sumcraft {

namespace {

using keys::Scan;

static_assert(extraKeyCode(0) > KEY_MAX, "extra key codes must not collide with ncurses ones");
static_assert(extraKeyCode(kExtraSequences.size()) <= keypadKeyCode(0),
              "keypad key codes must follow the extra ones");

// Codes from here up are the program's own, given to define_key.
constexpr std::uint32_t kFirstPrivateCode = extraKeyCode(0);

struct CodeEntry {
    int code;
    Scan scan;
};

// Keypad corners (A1, A3, C1, C3) and the VT220 Find/Select keys sit where Home, PgUp, End and
// PgDn are on the PC keyboard; B2 is its keypad 5 with NumLock off.
constexpr std::array kExtendedCodes{
    CodeEntry{KEY_UP, Scan::Up},         CodeEntry{KEY_DOWN, Scan::Down},
    CodeEntry{KEY_LEFT, Scan::Left},     CodeEntry{KEY_RIGHT, Scan::Right},
    CodeEntry{KEY_HOME, Scan::Home},     CodeEntry{KEY_END, Scan::End},
    CodeEntry{KEY_PPAGE, Scan::PgUp},    CodeEntry{KEY_NPAGE, Scan::PgDn},
    CodeEntry{KEY_DC, Scan::Del},        CodeEntry{KEY_IC, Scan::Insert},
    CodeEntry{KEY_BTAB, Scan::ShiftTab}, CodeEntry{KEY_F(1), Scan::F1},
    CodeEntry{KEY_F(2), Scan::F2},       CodeEntry{KEY_F(3), Scan::F3},
    CodeEntry{KEY_F(4), Scan::F4},       CodeEntry{KEY_F(5), Scan::F5},
    CodeEntry{KEY_F(6), Scan::F6},       CodeEntry{KEY_F(7), Scan::F7},
    CodeEntry{KEY_F(8), Scan::F8},       CodeEntry{KEY_F(9), Scan::F9},
    CodeEntry{KEY_F(10), Scan::F10},     CodeEntry{KEY_F(11), Scan::F11},
    CodeEntry{KEY_F(12), Scan::F12},     CodeEntry{KEY_A1, Scan::Home},
    CodeEntry{KEY_A3, Scan::PgUp},       CodeEntry{KEY_C1, Scan::End},
    CodeEntry{KEY_C3, Scan::PgDn},       CodeEntry{KEY_B2, Scan::KeypadCenter},
    CodeEntry{KEY_FIND, Scan::Home},     CodeEntry{KEY_SELECT, Scan::End},
};

// Codes that ncurses reports for something other than a keystroke.
constexpr std::array kNotKeystrokes{KEY_RESIZE, KEY_MOUSE};

constexpr char kCtrlU = 21;
constexpr char kLineFeed = 10;

Key keypadKey(std::size_t index) {
    const char typed = kKeypadSequences[index].typed;
    return typed == '\0' ? Key{} : keys::ordinary(typed);
}

// A code of the program's own: an extra or keypad sequence, nothing for one it never gave out.
Key decodePrivateCode(std::uint32_t code) {
    const std::uint32_t extra = code - kFirstPrivateCode;
    if (extra < kExtraSequences.size())
        return keys::extended(kExtraSequences[extra].scan);
    const std::uint32_t firstKeypad = static_cast<std::uint32_t>(keypadKeyCode(0));
    if (code >= firstKeypad && code - firstKeypad < kKeypadSequences.size())
        return keypadKey(code - firstKeypad);
    return Key{};
}

// Any other key ncurses names (Shift or Ctrl with a function key, keys of the terminfo's own
// extended names) is still a keystroke.
Key decodeKeyCode(std::uint32_t code) {
    if (code >= kFirstPrivateCode)
        return decodePrivateCode(code);
    const int named = static_cast<int>(code);
    if (named == KEY_ENTER)
        return keys::ordinary(keys::kEnter);
    if (named == KEY_BACKSPACE)
        return keys::ordinary(keys::kBackspace);
    for (const CodeEntry& entry : kExtendedCodes)
        if (entry.code == named)
            return keys::extended(entry.scan);
    for (const int other : kNotKeystrokes)
        if (other == named)
            return Key{};
    return keys::extended(Scan::Unnamed);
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
    if (value > 0x10FFFF)
        return Key{};  // no character at all
    const auto code = cp437::fromUnicode(static_cast<char32_t>(value));
    if (!code || *code < 128)
        return Key{};  // glyphs of control codes and characters the PC lacks
    return keys::ordinary(static_cast<char>(*code));
}

}  // namespace

KeypadDialect keypadDialectOf(std::string_view terminalType) {
    return terminalType.starts_with("linux") ? KeypadDialect::LinuxConsole : KeypadDialect::Vt;
}

Key decodeKey(CursesInput input, int eraseChar) {
    if (input.kind == CursesInput::Kind::KeyCode)
        return decodeKeyCode(input.value);
    return decodeChar(input.value, eraseChar);
}

std::optional<Key> registeredKey(std::string_view bytes, KeypadDialect dialect) {
    for (std::size_t i = 0; i < kKeypadSequences.size(); ++i)
        if (kKeypadSequences[i].dialect == dialect && kKeypadSequences[i].bytes == bytes)
            return keypadKey(i);
    for (const ExtraSequence& extra : kExtraSequences)
        if (extra.bytes == bytes)
            return keys::extended(extra.scan);
    return std::nullopt;
}

std::optional<Key> altKeyAfterEsc(const Key& next) {
    if (!keys::typesText(next))
        return std::nullopt;
    return keys::alt(next[0]);
}

}  // namespace sumcraft
