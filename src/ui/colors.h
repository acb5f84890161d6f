#pragma once

#include <cstdint>

namespace sumcraft {

// A PC text colour pair: foreground 0..15 on background 0..7.
struct ColorPair {
    std::uint8_t fg;
    std::uint8_t bg;
    bool operator==(const ColorPair&) const = default;
};

// The colour pairs by the role the program's screens give them.
namespace colors {
constexpr ColorPair kBody{0, 7};          // work area, its prompts, clearing an area
constexpr ColorPair kHintBar{7, 1};       // row 25; the "<" and ">" of an edit field
constexpr ColorPair kWindowText{0, 3};    // text inside windows, menu bar, pick-list items
constexpr ColorPair kWindowFrame{1, 3};   // window frames and titles
constexpr ColorPair kPleaseWait{1, 3};    // "PLEASE WAIT" on row 25
constexpr ColorPair kHighlight{7, 4};     // highlighted item, error messages
constexpr ColorPair kErrorLine{7, 4};     // error messages on row 25
constexpr ColorPair kHighlightHot{0, 4};  // hot letter of the highlighted item
constexpr ColorPair kHotLetter{4, 3};     // hot letters of pick-list items
constexpr ColorPair kTitleRow{3, 1};      // row 1: title, date, time
constexpr ColorPair kStatusWord{4, 7};    // page indicators on the body
constexpr ColorPair kExitScreen{7, 0};    // the screen left behind at the end
constexpr ColorPair kBlackFrame{0, 3};    // frames of the black-on-cyan windows
constexpr ColorPair kBlankBar{0, 1};      // row 25 blanked while a screen shows no hints
constexpr ColorPair kNameOnBody{1, 7};    // a name quoted in a question or message on the body
}  // namespace colors

}  // namespace sumcraft
