#include "platform/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using keys::Scan;

constexpr int kEraseDel = 127;
constexpr int kEraseBackspace = 8;

CursesInput charInput(std::uint32_t value) {
    return {CursesInput::Kind::Char, value};
}
CursesInput codeInput(int code) {
    return {CursesInput::Kind::KeyCode, static_cast<std::uint32_t>(code)};
}

// The bytes of a key, readable in a failure message.
std::string shown(const Key& key) {
    std::string result;
    for (unsigned char c : key)
        result += std::to_string(c) + " ";
    return result;
}

struct Case {
    const char* name;
    CursesInput input;
    int eraseChar;
    Key expected;
};

TEST(KeyDecoder, TurnsWhatNcursesReportsIntoPcKeys) {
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
        Case{"f6 unused", codeInput(KEY_F(6)), kEraseDel, Key{}},
        Case{"insert unused", codeInput(KEY_IC), kEraseDel, Key{}},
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
    for (std::size_t i = 0; i < kExtraSequences.size(); ++i)
        EXPECT_EQ(decodeKey(codeInput(extraKeyCode(i)), kEraseDel),
                  keys::extended(kExtraSequences[i].scan))
            << "sequence " << i;
    EXPECT_EQ(decodeKey(codeInput(extraKeyCode(kExtraSequences.size())), kEraseDel), Key{});
}

TEST(KeyDecoder, ExtraSequencesCoverTheLinuxConsoleAndXterm) {
    struct Expected {
        std::string_view bytes;
        Scan scan;
    };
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
        for (const ExtraSequence& sequence : kExtraSequences)
            if (sequence.bytes == e.bytes) {
                found = true;
                EXPECT_EQ(sequence.scan, e.scan) << "sequence " << e.bytes.substr(1);
            }
        EXPECT_TRUE(found) << "sequence " << e.bytes.substr(1);
    }
}

}  // namespace
