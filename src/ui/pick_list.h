#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/colors.h"
#include "ui/windows.h"

namespace sumcraft {

class Console;

// How a pick list behaves: its frame, hot letters and accepted keys.
enum class PickMode {
    Menu,       // hot letters, Enter, Esc, Up, Down, Left, Right
    List,       // hot letters, Enter, Esc, Up, Down
    QuietList,  // as List plus Left and Right; the bar does not show Esc
    Paged,      // no frame, no hot letters; Enter, Esc, Up, Down, PgUp, PgDn
    View,       // no frame, no hot letters; Esc only
};

// How a pick list ended.
enum class PickOutcome { Chosen, Cancelled, Left, Right, PageUp, PageDown };

// What a pick list hands back: how it ended and, when an item was chosen, its number counted
// without the separator.
struct Pick {
    PickOutcome outcome = PickOutcome::Cancelled;
    int item = 0;

    // True when the user chose an item.
    bool chosen() const { return outcome == PickOutcome::Chosen; }
    bool operator==(const Pick&) const = default;
};

// Item texts by list number and item number (from 1); a list ends at its first empty item.
using MenuTable = std::vector<std::vector<std::string>>;
// Two captions per list number: caption 1 on the top frame row, caption 2 on the separator.
using TitleTable = std::vector<std::array<std::string, 2>>;

// The colours of a pick list; every list of the program uses the standard set.
struct PickListColors {
    std::uint8_t background = colors::kWindowText.bg;
    std::uint8_t frame = colors::kWindowFrame.fg;
    std::uint8_t caption = colors::kWindowFrame.fg;
    std::uint8_t item = colors::kWindowText.fg;
    std::uint8_t hotLetter = colors::kHotLetter.fg;
    std::uint8_t highlight = colors::kHighlight.bg;
};

// How a pick list looks: its colours and frame style.
struct PickListLook {
    PickListColors colours;
    FrameStyle style = FrameStyle::Single;
};

// Shows list `listNumber` of the tables boxed at (top, left) and lets the user choose in the
// mode's way. `current` is in-out: the item highlighted at the start and at the end. The window
// stays on the screen.
Pick pickList(Console& console, int top, int left, int listNumber, const TitleTable& titles,
              const MenuTable& items, PickMode mode, int& current, const PickListLook& look = {});

// A one-list pick list in the standard look with items and caption 1, starting on item
// `current`.
Pick pickFromList(Console& console, int top, int left, const std::vector<std::string>& items,
                  std::string_view caption, PickMode mode, int current = 1);

}  // namespace sumcraft
