#include "base/monochrome.h"

#include <array>

namespace sumcraft {

namespace {

using namespace attribute;

// PC colour numbers.
constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kBlue = 1;
constexpr std::uint8_t kCyan = 3;
constexpr std::uint8_t kRed = 4;
constexpr std::uint8_t kGrey = 7;
constexpr std::uint8_t kDarkGrey = 8;

struct PairLook {
    std::uint8_t fg;
    std::uint8_t bg;
    std::uint8_t attributes;
};

// The pairs the program's colour roles use; anything else follows its background.
constexpr std::array kPairLooks{
    PairLook{kBlack, kGrey, 0},                    // body, its prompts, window shadows
    PairLook{kRed, kGrey, kBold},                  // page indicators, status words
    PairLook{kBlue, kGrey, kBold},                 // prompts of single screens
    PairLook{kBlack, kCyan, kReverse},             // window text, menu bar, pick-list items
    PairLook{kBlue, kCyan, kReverse},              // window frames and titles, PLEASE WAIT
    PairLook{kRed, kCyan, kReverse | kUnderline},  // hot letters
    PairLook{kGrey, kRed, kBold},                  // highlighted item, error messages
    PairLook{kBlack, kRed, kBold | kUnderline},    // hot letter of the highlighted item
    PairLook{kGrey, kBlue, kReverse | kBold},      // hint bar, edit-field markers
    PairLook{kCyan, kBlue, kReverse | kBold},      // title row, the calendar's today
    PairLook{kBlack, kBlue, kReverse | kBold},     // prompts on blue
    PairLook{kGrey, kBlack, 0},                    // the screen left at the end
};

std::uint8_t backgroundLook(std::uint8_t bg) {
    switch (bg) {
        case kBlack:
        case kGrey:
            return 0;
        case kRed:
            return kBold;
        case kBlue:
            return kReverse | kBold;
        default:
            return kReverse;
    }
}

}  // namespace

std::uint8_t monochromeAttributes(std::uint8_t fg, std::uint8_t bg) {
    for (const PairLook& look : kPairLooks)
        if (look.fg == fg && look.bg == bg)
            return look.attributes;
    std::uint8_t attributes = backgroundLook(bg & 7);
    if (fg == kDarkGrey)
        attributes |= kDim;
    else if (fg > kDarkGrey)
        attributes |= kBold;
    return attributes;
}

}  // namespace sumcraft
