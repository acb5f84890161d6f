#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sumcraft {

// The control strings of one terminal that drawing needs, as its terminfo entry gives them
// (padding removed); an empty string where the terminal lacks one.
struct TerminalStrings {
    std::string cursorAddress;          // cup: row and column, from 0
    std::string columnAddress;          // hpa
    std::string rowAddress;             // vpa
    std::string cursorHome;             // home
    std::string clearScreen;            // clear
    std::string carriageReturn;         // cr
    std::string cursorDown;             // cud1
    std::string right;                  // cuf: n columns right
    std::string rightOne;               // cuf1
    std::string left;                   // cub: n columns left
    std::string leftOne;                // cub1
    std::string up;                     // cuu
    std::string down;                   // cud
    std::string setForeground;          // setaf
    std::string setBackground;          // setab
    std::string resetAttributes;        // sgr0
    std::string bold;                   // bold
    std::string dim;                    // dim
    std::string underline;              // smul
    std::string reverse;                // rev
    std::string hideCursor;             // civis
    std::string showCursor;             // cnorm
    std::string blockCursor;            // cvvis
    std::string startLineDrawing;       // smacs
    std::string endLineDrawing;         // rmacs
    std::string lineDrawingPairs;       // acsc
    std::string eraseCharacters;        // ech: n cells from the cursor become blanks
    std::string repeatCharacter;        // rep
    std::string autoMarginsOff;         // rmam
    std::string autoMarginsOn;          // smam
    bool autoMargins = false;           // am: writing the last column wraps
    bool wrapIsDeferred = false;        // xenl: the wrap waits for the next character
    bool eraseKeepsBackground = false;  // bce: erased cells take the current background
    int colors = 0;                     // colors
};

// The strings of the terminal whose entry setupterm or newterm loaded last.
TerminalStrings loadedTerminalStrings();

// A terminfo string with its parameters filled in (tiparm), padding removed.
std::string withParameters(const std::string& pattern, int first, int second = 0);

// The parameters of a plain SGR sequence (ESC [ params m), so that several can be sent as one;
// none for any other string. "ESC [ m" gives "0".
std::optional<std::string> sgrParameters(std::string_view sequence);

// True when an answer of tigetstr is a capability's string: neither none nor the (char*) -1
// that terminfo gives for a name that is no string capability.
bool isCapabilityString(const char* answer);

// The string without terminfo padding ("$<5>", "$<2*/>").
std::string withoutPadding(std::string_view text);

}  // namespace sumcraft
