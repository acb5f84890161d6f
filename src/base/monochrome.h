#pragma once

#include <cstdint>

namespace sumcraft {

// Video attributes, combined as flags, that stand in for colours on a terminal without them.
namespace attribute {
constexpr std::uint8_t kBold = 1;
constexpr std::uint8_t kUnderline = 2;
constexpr std::uint8_t kReverse = 4;
constexpr std::uint8_t kDim = 8;
}  // namespace attribute

// The attributes that show a PC colour pair (foreground 0..15 on background 0..7) where the
// terminal has no colours or the user asked for none: the body is plain, windows, the menu bar
// and the hint bar are reverse, and what the colours pick out on them (a highlight, a hot
// letter, an error line, the date shown in the calendar) differs from them by another attribute.
std::uint8_t monochromeAttributes(std::uint8_t fg, std::uint8_t bg);

}  // namespace sumcraft
