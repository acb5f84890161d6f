/*
 * Checks the steps that turn terminal input into PC keys. What ncurses reports, a character or a
 * key code, goes through decodeKey together with the terminal's erase character. Further escape
 * sequences stand in two tables, and the place of an entry in its table gives it a key code that
 * decodeKey understands. For the numeric keypad the terminal type first picks a dialect, since the
 * same bytes can mean different keys on different terminals. Last come the pairs of Esc and a key,
 * which make Alt keys that must not be mistaken for the keys that screens act on.
 */
#include "platform/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <span>
#include <string>

namespace sumcraft {

namespace {

using keys::Scan;

constexpr int kEraseDel = 127;
constexpr int kEraseBackspace = 8;

// Takes all 32 bits, so the cases can also pass values that are no Unicode character.
CursesInput charInput(std::uint32_t value) {
    return {CursesInput::Kind::Char, value};
}
// Takes an int, as the KEY_ constants are; the cases with codes too large for an int fill in a
// CursesInput by hand.
CursesInput codeInput(int code) {
    return {CursesInput::Kind::KeyCode, static_cast<std::uint32_t>(code)};
}

// The bytes of a key, readable in a failure message.
std::string shown(const Key& key) {
    std::string result;
    // unsigned char keeps the upper half of the bytes positive: byte 129 prints as 129, where a
    // signed char would give -127.
    for (unsigned char c : key)
        result += std::to_string(c) + " ";
    return result;
}

// One input with the erase character in force. An empty expected key means that the input must
// type nothing.
struct Case {
    const char* name;
    CursesInput input;
    int eraseChar;
    Key expected;
};

// Several key codes can lead to one key: KEY_HOME, KEY_A1 and KEY_FIND all give Home. Keys without
// a name of their own, such as KEY_F(13) and KEY_MAX + 5, give Unnamed, while resize and mouse
// reports are no key presses and give an empty Key. The codes 0x80000000 and 0xFFFFFFFF do not fit
// an int and must not turn into negative codes on the way.
TEST(KeyDecoder, TurnsWhatNcursesReportsIntoPcKeys) {
    // Characters go by code page 437: 0xFC becomes 129, and the euro sign, which the page lacks,
    // gives nothing. 0x2190 and 0x266A are the page's pictures for codes 27 and 13, yet must not
    // act as Esc or Enter. The erase character decides which code is Backspace: with erase 127,
    // 127 gives 8 and 8 gives 127; with erase 8 both stay as they are; with -1, 127 still gives 8.
    const std::array cases{
        Case{"up", codeInput(KEY_UP), kEraseDel, keys::extended(Scan::Up)},
        Case{"down", codeInput(KEY_DOWN), kEraseDel, keys::extended(Scan::Down)},
        Case{"left", codeInput(KEY_LEFT), kEraseDel, keys::extended(Scan::Left)},
        Case{"right", codeInput(KEY_RIGHT), kEraseDel, keys::extended(Scan::Right)},
        Case{"home", codeInput(KEY_HOME), kEraseDel, keys::extended(Scan::Home)},
        Case{"end", codeInput(KEY_END), kEraseDel, keys::extended(Scan::End)},
        Case{"pgup", codeInput(KEY_PPAGE), kEraseDel, keys::extended(Scan::PgUp)},
        Case{"pgdn", codeInput(KEY_NPAGE), kEraseDel, keys::extended(Scan::PgDn)},
        Case{"del", codeInput(KEY_DC), kEraseDel, keys::extended(Scan::Del)},
        Case{"f1", codeInput(KEY_F(1)), kEraseDel, keys::extended(Scan::F1)},
        Case{"f2", codeInput(KEY_F(2)), kEraseDel, keys::extended(Scan::F2)},
        Case{"f3", codeInput(KEY_F(3)), kEraseDel, keys::extended(Scan::F3)},
        Case{"f4", codeInput(KEY_F(4)), kEraseDel, keys::extended(Scan::F4)},
        Case{"f5", codeInput(KEY_F(5)), kEraseDel, keys::extended(Scan::F5)},
        Case{"f10", codeInput(KEY_F(10)), kEraseDel, keys::extended(Scan::F10)},
        Case{"keypad home", codeInput(KEY_A1), kEraseDel, keys::extended(Scan::Home)},
        Case{"keypad pgup", codeInput(KEY_A3), kEraseDel, keys::extended(Scan::PgUp)},
        Case{"keypad end", codeInput(KEY_C1), kEraseDel, keys::extended(Scan::End)},
        Case{"keypad pgdn", codeInput(KEY_C3), kEraseDel, keys::extended(Scan::PgDn)},
        Case{"vt220 find", codeInput(KEY_FIND), kEraseDel, keys::extended(Scan::Home)},
        Case{"vt220 select", codeInput(KEY_SELECT), kEraseDel, keys::extended(Scan::End)},
        Case{"f6", codeInput(KEY_F(6)), kEraseDel, keys::extended(Scan::F6)},
        Case{"f9", codeInput(KEY_F(9)), kEraseDel, keys::extended(Scan::F9)},
        Case{"f11", codeInput(KEY_F(11)), kEraseDel, keys::extended(Scan::F11)},
        Case{"f12", codeInput(KEY_F(12)), kEraseDel, keys::extended(Scan::F12)},
        Case{"insert", codeInput(KEY_IC), kEraseDel, keys::extended(Scan::Insert)},
        Case{"shift-tab", codeInput(KEY_BTAB), kEraseDel, keys::extended(Scan::ShiftTab)},
        Case{"keypad 5 without numlock", codeInput(KEY_B2), kEraseDel,
             keys::extended(Scan::KeypadCenter)},
        Case{"shift-f1", codeInput(KEY_F(13)), kEraseDel, keys::extended(Scan::Unnamed)},
        Case{"terminfo's own name", codeInput(KEY_MAX + 5), kEraseDel,
             keys::extended(Scan::Unnamed)},
        Case{"resize", codeInput(KEY_RESIZE), kEraseDel, Key{}},
        Case{"mouse", codeInput(KEY_MOUSE), kEraseDel, Key{}},
        Case{"code above int", {CursesInput::Kind::KeyCode, 0x80000000u}, kEraseDel, Key{}},
        Case{"largest code", {CursesInput::Kind::KeyCode, 0xFFFFFFFFu}, kEraseDel, Key{}},
        Case{"largest char", charInput(0xFFFFFFFFu), kEraseDel, Key{}},
        Case{"past unicode", charInput(0x110000), kEraseDel, Key{}},
        Case{"u umlaut", charInput(0xFC), kEraseDel, keys::ordinary(static_cast<char>(129))},
        Case{"keypad enter", codeInput(KEY_ENTER), kEraseDel, keys::ordinary(13)},
        Case{"enter", charInput(13), kEraseDel, keys::ordinary(13)},
        Case{"line feed", charInput(10), kEraseDel, keys::ordinary(13)},
        Case{"esc", charInput(27), kEraseDel, keys::ordinary(27)},
        Case{"backspace key", codeInput(KEY_BACKSPACE), kEraseDel, keys::ordinary(8)},
        Case{"erase 127 is backspace", charInput(127), kEraseDel, keys::ordinary(8)},
        Case{"8 beside erase 127", charInput(8), kEraseDel, keys::ordinary(127)},
        Case{"erase 8 is backspace", charInput(8), kEraseBackspace, keys::ordinary(8)},
        Case{"127 beside erase 8", charInput(127), kEraseBackspace, keys::ordinary(127)},
        Case{"unknown erase", charInput(127), -1, keys::ordinary(8)},
        Case{"ctrl-u", charInput(21), kEraseDel, keys::ordinary(127)},
        Case{"letter", charInput('a'), kEraseDel, keys::ordinary('a')},
        Case{"digit", charInput('7'), kEraseDel, keys::ordinary('7')},
        Case{"blank", charInput(' '), kEraseDel, keys::ordinary(' ')},
        Case{"tilde", charInput('~'), kEraseDel, keys::ordinary('~')},
        Case{"tab", charInput(9), kEraseDel, keys::ordinary(9)},
        Case{"nul", charInput(0), kEraseDel, Key{}},
        Case{"e acute", charInput(0xE9), kEraseDel, keys::ordinary(static_cast<char>(130))},
        Case{"division sign", charInput(0xF7), kEraseDel, keys::ordinary(static_cast<char>(246))},
        Case{"box corner", charInput(0x250C), kEraseDel, keys::ordinary(static_cast<char>(218))},
        Case{"euro", charInput(0x20AC), kEraseDel, Key{}},
        Case{"c1 control", charInput(0x9B), kEraseDel, Key{}},
        Case{"glyph of esc", charInput(0x2190), kEraseDel, Key{}},
        Case{"glyph of enter", charInput(0x266A), kEraseDel, Key{}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeKey(c.input, c.eraseChar), c.expected)
            << c.name << ": got " << shown(decodeKey(c.input, c.eraseChar));
}

TEST(KeyDecoder, ExtraSequencesDecodeToTheirKeys) {
    // The index alone links a sequence to its key code: extraKeyCode(i) must decode to the scan of
    // entry i.
    for (std::size_t i = 0; i < kExtraSequences.size(); ++i)
        EXPECT_EQ(decodeKey(codeInput(extraKeyCode(i)), kEraseDel),
                  keys::extended(kExtraSequences[i].scan))
            << "sequence " << i;
    // One past the last entry must give no key and not read beyond the table. KEY_MAX + 5 in the
    // big table gives Unnamed instead, so the two ranges of codes have to stay apart.
    EXPECT_EQ(decodeKey(codeInput(extraKeyCode(kExtraSequences.size())), kEraseDel), Key{});
}

TEST(KeyDecoder, ExtraSequencesCoverTheLinuxConsoleAndXterm) {
    struct Expected {
        std::string_view bytes;
        Scan scan;
    };
    // Home and End each come in four spellings, as terminals differ in what they send. The list is
    // a minimum: further entries in kExtraSequences do not fail the test.
    constexpr std::array expected{
        Expected{"\033[1~", Scan::Home}, Expected{"\033[4~", Scan::End},
        Expected{"\033[[A", Scan::F1},   Expected{"\033[[E", Scan::F5},
        Expected{"\033OH", Scan::Home},  Expected{"\033OF", Scan::End},
        Expected{"\033[H", Scan::Home},  Expected{"\033[F", Scan::End},
        Expected{"\033[7~", Scan::Home}, Expected{"\033[8~", Scan::End},
        Expected{"\033[21~", Scan::F10}, Expected{"\033[3~", Scan::Del},
    };
    for (const Expected& e : expected) {
        bool found = false;
        // The search goes on after a match, so a second entry with the same bytes but another scan
        // is caught too.
        for (const ExtraSequence& sequence : kExtraSequences)
            if (sequence.bytes == e.bytes) {
                found = true;
                // substr(1) leaves out the Esc byte, which could otherwise act on the terminal
                // that shows the message.
                EXPECT_EQ(sequence.scan, e.scan) << "sequence " << e.bytes.substr(1);
            }
        EXPECT_TRUE(found) << "sequence " << e.bytes.substr(1);
    }
}

// What the numeric keypad sends in application mode with NumLock on, as each terminal's
// documentation gives it.
struct KeypadKey {
    std::string_view bytes;
    // The character on the cap of the key, or a carriage return for Enter.
    char typed;
};

// The letters p to y stand for the digits 0 to 9 in order, here and in the console's table. The
// operators differ: Esc O l is a comma here and a plus on the Linux console, so the bytes alone do
// not say which key was pressed.
constexpr std::array kVtKeypad{
    KeypadKey{"\033Op", '0'}, KeypadKey{"\033Oq", '1'},  KeypadKey{"\033Or", '2'},
    KeypadKey{"\033Os", '3'}, KeypadKey{"\033Ot", '4'},  KeypadKey{"\033Ou", '5'},
    KeypadKey{"\033Ov", '6'}, KeypadKey{"\033Ow", '7'},  KeypadKey{"\033Ox", '8'},
    KeypadKey{"\033Oy", '9'}, KeypadKey{"\033OM", '\r'}, KeypadKey{"\033Ok", '+'},
    KeypadKey{"\033Om", '-'}, KeypadKey{"\033Oj", '*'},  KeypadKey{"\033Oo", '/'},
    KeypadKey{"\033On", '.'}, KeypadKey{"\033Ol", ','},  KeypadKey{"\033OX", '='},
};

// The Linux console's application keypad: its own letters for the operators.
constexpr std::array kLinuxKeypad{
    KeypadKey{"\033Op", '0'}, KeypadKey{"\033Oq", '1'},  KeypadKey{"\033Or", '2'},
    KeypadKey{"\033Os", '3'}, KeypadKey{"\033Ot", '4'},  KeypadKey{"\033Ou", '5'},
    KeypadKey{"\033Ov", '6'}, KeypadKey{"\033Ow", '7'},  KeypadKey{"\033Ox", '8'},
    KeypadKey{"\033Oy", '9'}, KeypadKey{"\033OM", '\r'}, KeypadKey{"\033Ol", '+'},
    KeypadKey{"\033OS", '-'}, KeypadKey{"\033OR", '*'},  KeypadKey{"\033OQ", '/'},
    KeypadKey{"\033On", '.'},
};

TEST(KeyDecoder, KeypadKeysTypeWhatTheirCapsShowInEveryTerminal) {
    struct TerminalKeypad {
        std::string_view type;
        std::span<const KeypadKey> keypad;
    };
    // linux-16color must choose the console's dialect just as linux does, and the six other types
    // the VT one.
    const std::array terminals{
        TerminalKeypad{"xterm", kVtKeypad},         TerminalKeypad{"xterm-256color", kVtKeypad},
        TerminalKeypad{"vte-256color", kVtKeypad},  TerminalKeypad{"rxvt-unicode", kVtKeypad},
        TerminalKeypad{"tmux-256color", kVtKeypad}, TerminalKeypad{"screen", kVtKeypad},
        TerminalKeypad{"linux", kLinuxKeypad},      TerminalKeypad{"linux-16color", kLinuxKeypad},
    };
    for (const TerminalKeypad& terminal : terminals) {
        // A wrong dialect shows up in the operators only, as the digits and Enter have the same
        // bytes in both tables.
        const KeypadDialect dialect = keypadDialectOf(terminal.type);
        for (const KeypadKey& key : terminal.keypad)
            EXPECT_EQ(registeredKey(key.bytes, dialect), keys::ordinary(key.typed))
                << terminal.type << ": " << key.bytes.substr(1);
    }
}

TEST(KeyDecoder, KeypadSequencesAreNotTheFunctionKeysOfTheOtherDialect) {
    // PF1 to PF4 of the VT keypad are F1 to F4; on the Linux console the same bytes are its
    // operators, and NumLock itself types nothing.
    EXPECT_EQ(registeredKey("\033OQ", KeypadDialect::Vt), keys::extended(Scan::F2));
    EXPECT_EQ(registeredKey("\033OS", KeypadDialect::Vt), keys::extended(Scan::F4));
    // An empty Key says that the sequence is known and types nothing. The nullopt in the last
    // check says that it is not known at all, and the two must not be mixed up.
    EXPECT_EQ(registeredKey("\033OP", KeypadDialect::LinuxConsole), Key{});
    // The console sends its F2 as Esc [ [ B, so Esc O Q can be the keypad's slash there.
    EXPECT_EQ(registeredKey("\033[[B", KeypadDialect::LinuxConsole), keys::extended(Scan::F2));
    EXPECT_EQ(registeredKey("\033Oz", KeypadDialect::Vt), std::nullopt);
}

TEST(KeyDecoder, KeypadCodesDecodeToTheirKeys) {
    for (std::size_t i = 0; i < kKeypadSequences.size(); ++i) {
        // A zero character in the table marks a sequence that types nothing. It must come out as
        // an empty Key, not as an ordinary key with the byte 0.
        const char typed = kKeypadSequences[i].typed;
        EXPECT_EQ(decodeKey(codeInput(keypadKeyCode(i)), kEraseDel),
                  typed == '\0' ? Key{} : keys::ordinary(typed))
            << "keypad sequence " << i;
    }
    // As with the extra sequences, the first code behind the table gives no key.
    EXPECT_EQ(decodeKey(codeInput(keypadKeyCode(kKeypadSequences.size())), kEraseDel), Key{});
}

// Terminals commonly send Alt with a key as Esc followed by that key. The pair becomes a zero byte
// and a scan code.
TEST(KeyDecoder, EscWithAPrintableKeyIsAltWithThatKey) {
    struct AltCase {
        char typed;
        int scan;
    };
    // The scan codes run along the rows of a QWERTY keyboard, from 16 at Q, 30 at A and 44 at Z. Y
    // is the sixth key of its row and so gets 21, as a capital too. The digits run from 120 at 1
    // to 128 at 9, and 0 follows with 129. The remaining characters in the list share 255.
    constexpr std::array cases{
        AltCase{'y', 21},  AltCase{'Y', 21},  AltCase{'q', 16},     AltCase{'p', 25},
        AltCase{'a', 30},  AltCase{'l', 38},  AltCase{'z', 44},     AltCase{'m', 50},
        AltCase{'1', 120}, AltCase{'9', 128}, AltCase{'0', 129},    AltCase{'-', 255},
        AltCase{' ', 255}, AltCase{'~', 255}, AltCase{'\x82', 255},  // e acute
    };
    for (const AltCase& c : cases)
        EXPECT_EQ(altKeyAfterEsc(keys::ordinary(c.typed)), (Key{'\0', static_cast<char>(c.scan)}))
            << "Esc " << c.typed;
    // These keys print nothing, so Esc before them makes no Alt key, and nullopt says so. Even
    // Tab, which is an ordinary key, belongs here.
    for (const Key& next :
         {keys::ordinary(keys::kEnter), keys::ordinary(keys::kEsc),
          keys::ordinary(keys::kBackspace), keys::ordinary(9), keys::extended(Scan::Up), Key{}})
        EXPECT_EQ(altKeyAfterEsc(next), std::nullopt) << "Esc " << shown(next);
}

TEST(KeyDecoder, NoAltKeyIsOneThatAScreenActsOn) {
    // If an Alt key had the scan code of one of these, Esc followed by a letter would be taken for
    // that key.
    constexpr std::array acted{Scan::F1,    Scan::F2,   Scan::F3,   Scan::F4,   Scan::F5,
                               Scan::F10,   Scan::Home, Scan::Up,   Scan::PgUp, Scan::Left,
                               Scan::Right, Scan::End,  Scan::Down, Scan::PgDn, Scan::Del};
    // From the blank to the tilde, all of printable ASCII.
    for (int typed = 32; typed <= 126; ++typed) {
        const std::optional<Key> key = altKeyAfterEsc(keys::ordinary(static_cast<char>(typed)));
        // This must be an ASSERT, because the lines below dereference the key.
        ASSERT_TRUE(key.has_value()) << typed;
        EXPECT_TRUE(keys::isExtended(*key)) << typed;
        for (const Scan scan : acted)
            EXPECT_FALSE(keys::is(*key, scan)) << "Alt " << static_cast<char>(typed);
    }
}

}  // namespace

}  // namespace sumcraft
