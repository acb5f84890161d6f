#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/key.h"

namespace sumcraft {

// What one wget_wch call delivered: a character (OK) or a key code (KEY_CODE_YES).
struct CursesInput {
    enum class Kind { Char, KeyCode };
    Kind kind = Kind::Char;
    std::uint32_t value = 0;
};

// An escape sequence that some terminal sends for a key but its terminfo entry may not name:
// the Linux console, xterm in either cursor mode, rxvt, VTE, tmux and screen.
struct ExtraSequence {
    std::string_view bytes;
    keys::Scan scan;
};

inline constexpr std::array kExtraSequences{
    ExtraSequence{"\033[1~", keys::Scan::Home},
    ExtraSequence{"\033[7~", keys::Scan::Home},
    ExtraSequence{"\033[H", keys::Scan::Home},
    ExtraSequence{"\033OH", keys::Scan::Home},
    ExtraSequence{"\033[4~", keys::Scan::End},
    ExtraSequence{"\033[8~", keys::Scan::End},
    ExtraSequence{"\033[F", keys::Scan::End},
    ExtraSequence{"\033OF", keys::Scan::End},
    ExtraSequence{"\033[3~", keys::Scan::Del},
    ExtraSequence{"\033[5~", keys::Scan::PgUp},
    ExtraSequence{"\033[6~", keys::Scan::PgDn},
    ExtraSequence{"\033[A", keys::Scan::Up},
    ExtraSequence{"\033[B", keys::Scan::Down},
    ExtraSequence{"\033[C", keys::Scan::Right},
    ExtraSequence{"\033[D", keys::Scan::Left},
    ExtraSequence{"\033OA", keys::Scan::Up},
    ExtraSequence{"\033OB", keys::Scan::Down},
    ExtraSequence{"\033OC", keys::Scan::Right},
    ExtraSequence{"\033OD", keys::Scan::Left},
    ExtraSequence{"\033[[A", keys::Scan::F1},
    ExtraSequence{"\033[[B", keys::Scan::F2},
    ExtraSequence{"\033[[C", keys::Scan::F3},
    ExtraSequence{"\033[[D", keys::Scan::F4},
    ExtraSequence{"\033[[E", keys::Scan::F5},
    ExtraSequence{"\033OP", keys::Scan::F1},
    ExtraSequence{"\033OQ", keys::Scan::F2},
    ExtraSequence{"\033OR", keys::Scan::F3},
    ExtraSequence{"\033OS", keys::Scan::F4},
    ExtraSequence{"\033[11~", keys::Scan::F1},
    ExtraSequence{"\033[12~", keys::Scan::F2},
    ExtraSequence{"\033[13~", keys::Scan::F3},
    ExtraSequence{"\033[14~", keys::Scan::F4},
    ExtraSequence{"\033[15~", keys::Scan::F5},
    ExtraSequence{"\033[17~", keys::Scan::F6},
    ExtraSequence{"\033[18~", keys::Scan::F7},
    ExtraSequence{"\033[19~", keys::Scan::F8},
    ExtraSequence{"\033[20~", keys::Scan::F9},
    ExtraSequence{"\033[21~", keys::Scan::F10},
    ExtraSequence{"\033[23~", keys::Scan::F11},
    ExtraSequence{"\033[24~", keys::Scan::F12},
    ExtraSequence{"\033[2~", keys::Scan::Insert},
    ExtraSequence{"\033[Z", keys::Scan::ShiftTab},
    ExtraSequence{"\033[G", keys::Scan::KeypadCenter},
    ExtraSequence{"\033[E", keys::Scan::KeypadCenter},
    ExtraSequence{"\033OE", keys::Scan::KeypadCenter},
};

// The private key code under which extra sequence `index` is registered with define_key;
// above every code ncurses itself defines.
constexpr int extraKeyCode(std::size_t index) {
    return 0x1000 + static_cast<int>(index);
}

// Terminals whose numeric keypad sends different bytes in application keypad mode: the Linux
// console has its own map; xterm, VTE, rxvt, tmux and screen share the VT220's.
enum class KeypadDialect { Vt, LinuxConsole };

// The keypad dialect of the terminal type named by TERM.
KeypadDialect keypadDialectOf(std::string_view terminalType);

// A keypad key in application mode, with NumLock on: it types the character on its cap (0 for
// a key that types nothing, as NumLock itself). These take the place of whatever the terminfo
// entry calls the bytes (xterm's calls keypad 7 "A1", vt100's calls keypad 5 "F6").
struct KeypadSequence {
    std::string_view bytes;
    char typed;
    KeypadDialect dialect;
};

inline constexpr std::array kKeypadSequences{
    KeypadSequence{"\033Op", '0', KeypadDialect::Vt},
    KeypadSequence{"\033Oq", '1', KeypadDialect::Vt},
    KeypadSequence{"\033Or", '2', KeypadDialect::Vt},
    KeypadSequence{"\033Os", '3', KeypadDialect::Vt},
    KeypadSequence{"\033Ot", '4', KeypadDialect::Vt},
    KeypadSequence{"\033Ou", '5', KeypadDialect::Vt},
    KeypadSequence{"\033Ov", '6', KeypadDialect::Vt},
    KeypadSequence{"\033Ow", '7', KeypadDialect::Vt},
    KeypadSequence{"\033Ox", '8', KeypadDialect::Vt},
    KeypadSequence{"\033Oy", '9', KeypadDialect::Vt},
    KeypadSequence{"\033OM", keys::kEnter, KeypadDialect::Vt},
    KeypadSequence{"\033Ok", '+', KeypadDialect::Vt},
    KeypadSequence{"\033Om", '-', KeypadDialect::Vt},
    KeypadSequence{"\033Oj", '*', KeypadDialect::Vt},
    KeypadSequence{"\033Oo", '/', KeypadDialect::Vt},
    KeypadSequence{"\033On", '.', KeypadDialect::Vt},
    KeypadSequence{"\033Ol", ',', KeypadDialect::Vt},
    KeypadSequence{"\033OX", '=', KeypadDialect::Vt},
    KeypadSequence{"\033Op", '0', KeypadDialect::LinuxConsole},
    KeypadSequence{"\033Oq", '1', KeypadDialect::LinuxConsole},
    KeypadSequence{"\033Or", '2', KeypadDialect::LinuxConsole},
    KeypadSequence{"\033Os", '3', KeypadDialect::LinuxConsole},
    KeypadSequence{"\033Ot", '4', KeypadDialect::LinuxConsole},
    KeypadSequence{"\033Ou", '5', KeypadDialect::LinuxConsole},
    KeypadSequence{"\033Ov", '6', KeypadDialect::LinuxConsole},
    KeypadSequence{"\033Ow", '7', KeypadDialect::LinuxConsole},
    KeypadSequence{"\033Ox", '8', KeypadDialect::LinuxConsole},
    KeypadSequence{"\033Oy", '9', KeypadDialect::LinuxConsole},
    KeypadSequence{"\033OM", keys::kEnter, KeypadDialect::LinuxConsole},
    KeypadSequence{"\033Ol", '+', KeypadDialect::LinuxConsole},
    KeypadSequence{"\033OS", '-', KeypadDialect::LinuxConsole},
    KeypadSequence{"\033OR", '*', KeypadDialect::LinuxConsole},
    KeypadSequence{"\033OQ", '/', KeypadDialect::LinuxConsole},
    KeypadSequence{"\033On", '.', KeypadDialect::LinuxConsole},
    KeypadSequence{"\033OP", '\0', KeypadDialect::LinuxConsole},  // NumLock itself
};

// The private key code of keypad sequence `index`, above those of the extra sequences.
constexpr int keypadKeyCode(std::size_t index) {
    return 0x1100 + static_cast<int>(index);
}

// The key for what ncurses delivered, given the terminal's erase character; the empty key for
// input that is no keystroke (a resize, a mouse report, a glyph the code page lacks).
Key decodeKey(CursesInput input, int eraseChar);

// The key the program gives these bytes on a terminal of the dialect: a keypad sequence always,
// an extra one where the terminfo entry does not name the bytes itself; none for other bytes.
std::optional<Key> registeredKey(std::string_view bytes, KeypadDialect dialect);

// Esc followed at once by `next` is Alt with that key when it is a printable one: the Alt key,
// or none when Esc and `next` stay two keys.
std::optional<Key> altKeyAfterEsc(const Key& next);

}  // namespace sumcraft
