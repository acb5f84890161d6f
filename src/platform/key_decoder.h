#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/key.h"

// What one wget_wch call delivered: a character (OK) or a key code (KEY_CODE_YES).
struct CursesInput {
    enum class Kind { Char, KeyCode };
    Kind kind = Kind::Char;
    std::uint32_t value = 0;
};

// An escape sequence that some terminal sends for a key but its terminfo entry may not name:
// the Linux console, xterm in either cursor mode, rxvt.
struct ExtraSequence {
    std::string_view bytes;
    keys::Scan scan;
};

inline constexpr std::array kExtraSequences{
    ExtraSequence{"\033[1~", keys::Scan::Home}, ExtraSequence{"\033[7~", keys::Scan::Home},
    ExtraSequence{"\033[H", keys::Scan::Home},  ExtraSequence{"\033OH", keys::Scan::Home},
    ExtraSequence{"\033[4~", keys::Scan::End},  ExtraSequence{"\033[8~", keys::Scan::End},
    ExtraSequence{"\033[F", keys::Scan::End},   ExtraSequence{"\033OF", keys::Scan::End},
    ExtraSequence{"\033[3~", keys::Scan::Del},  ExtraSequence{"\033[5~", keys::Scan::PgUp},
    ExtraSequence{"\033[6~", keys::Scan::PgDn}, ExtraSequence{"\033[A", keys::Scan::Up},
    ExtraSequence{"\033[B", keys::Scan::Down},  ExtraSequence{"\033[C", keys::Scan::Right},
    ExtraSequence{"\033[D", keys::Scan::Left},  ExtraSequence{"\033OA", keys::Scan::Up},
    ExtraSequence{"\033OB", keys::Scan::Down},  ExtraSequence{"\033OC", keys::Scan::Right},
    ExtraSequence{"\033OD", keys::Scan::Left},  ExtraSequence{"\033[[A", keys::Scan::F1},
    ExtraSequence{"\033[[B", keys::Scan::F2},   ExtraSequence{"\033[[C", keys::Scan::F3},
    ExtraSequence{"\033[[D", keys::Scan::F4},   ExtraSequence{"\033[[E", keys::Scan::F5},
    ExtraSequence{"\033OP", keys::Scan::F1},    ExtraSequence{"\033OQ", keys::Scan::F2},
    ExtraSequence{"\033OR", keys::Scan::F3},    ExtraSequence{"\033OS", keys::Scan::F4},
    ExtraSequence{"\033[11~", keys::Scan::F1},  ExtraSequence{"\033[12~", keys::Scan::F2},
    ExtraSequence{"\033[13~", keys::Scan::F3},  ExtraSequence{"\033[14~", keys::Scan::F4},
    ExtraSequence{"\033[15~", keys::Scan::F5},  ExtraSequence{"\033[21~", keys::Scan::F10},
};

// The private key code under which extra sequence `index` is registered with define_key;
// above every code ncurses itself defines.
constexpr int extraKeyCode(std::size_t index) {
    return 0x1000 + static_cast<int>(index);
}

// The key for what ncurses delivered, given the terminal's erase character; the empty key for
// input the program has no key for.
Key decodeKey(CursesInput input, int eraseChar);
