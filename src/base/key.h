#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sumcraft {

// One keystroke as text: an ordinary key is one character (codes 1..255); an extended key is
// two characters, code 0 followed by its scan code; no key is the empty text.
using Key = std::string;

namespace keys {

constexpr char kBackspace = 8;
constexpr char kEnter = 13;
constexpr char kEsc = 27;
constexpr char kCtrlBackspace = 127;

// The PC keyboard's scan codes of the extended keys.
enum class Scan : std::uint8_t {
    ShiftTab = 15,
    F1 = 59,
    F2 = 60,
    F3 = 61,
    F4 = 62,
    F5 = 63,
    F6 = 64,
    F7 = 65,
    F8 = 66,
    F9 = 67,
    F10 = 68,
    Home = 71,
    Up = 72,
    PgUp = 73,
    Left = 75,
    KeypadCenter = 76,  // keypad 5 with NumLock off
    Right = 77,
    End = 79,
    Down = 80,
    PgDn = 81,
    Insert = 82,
    Del = 83,
    F11 = 133,
    F12 = 134,
    // A key the PC keyboard has no code for (Ctrl or Shift with a function key, Alt with a
    // sign): no screen acts on it, but it is a keystroke all the same.
    Unnamed = 255,
};

// The key of an ordinary character.
inline Key ordinary(char code) {
    return Key(1, code);
}
// The two-character key of an extended key.
inline Key extended(Scan scan) {
    return Key{'\0', static_cast<char>(scan)};
}
// Alt with a printable character: the PC's Alt code of a letter or digit, Unnamed for any other
// character.
Key alt(char printable);
// True for a two-character extended key.
inline bool isExtended(std::string_view key) {
    return key.size() == 2 && key[0] == '\0';
}
// True when the key is the given extended key.
inline bool is(std::string_view key, Scan scan) {
    return isExtended(key) && static_cast<std::uint8_t>(key[1]) == static_cast<std::uint8_t>(scan);
}
// True when the key is the given ordinary character.
inline bool is(std::string_view key, char code) {
    return key.size() == 1 && key[0] == code;
}
// The code a screen hands back for a key: the character code of an ordinary key, the scan code
// of an extended one, 0 for no key.
inline int codeOf(std::string_view key) {
    if (key.empty())
        return 0;
    return static_cast<std::uint8_t>(key.back());
}
// True for a key that types a character into a text field: printable ASCII, or a letter of
// the code page above 127 (such as e acute or u umlaut).
bool typesText(std::string_view key);
// The key with a letter folded to upper case (extended keys unchanged).
inline Key upper(std::string_view key) {
    Key result{key};
    if (result.size() == 1 && result[0] >= 'a' && result[0] <= 'z')
        result[0] -= 'a' - 'A';
    return result;
}

}  // namespace keys

}  // namespace sumcraft
