#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

class Console;

// How a pick list behaves: its frame, hot letters and accepted keys.
enum PickListMode : int {
    ListMode = 55,       // hot letters, Enter, Esc, Up, Down
    QuietListMode = 56,  // as ListMode plus Left and Right; the bar does not show Esc
    PagedMode = 57,      // no frame, no hot letters; Enter, Esc, Up, Down, PgUp, PgDn
    ViewMode = 58,       // no frame, no hot letters; Esc only
    MenuMode = 0,        // hot letters, Enter, Esc, Up, Down, Left, Right
};

// Item texts by list number and item number (from 1); a list ends at its first empty item.
using MenuTable = std::vector<std::vector<std::string>>;
// Two captions per list number: caption 1 on the top frame row, caption 2 on the separator.
using TitleTable = std::vector<std::array<std::string, 2>>;

// The colours of a pick list; every list of the program uses the standard set.
struct PickListColors {
    int background = 3;
    int frame = 1;
    int caption = 1;
    int item = 0;
    int hotLetter = 4;
    int highlight = 4;
};

// Results a pick list hands back besides item numbers.
namespace pick_result {
constexpr int kEsc = 27;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kPgUp = 73;
constexpr int kPgDn = 81;
}  // namespace pick_result

// Shows list `listNumber` of the tables boxed at (top, left) and lets the user choose. `mode` is
// in-out: the mode on entry, the result on return (an item number counted without the
// separator, 27 Esc, 75/77 Left/Right, 73/81 PgUp/PgDn). `current` is in-out: the item
// highlighted at the start and at the end. The window stays on the screen.
void pickList(Console& console, int top, int left, int listNumber, const TitleTable& titles,
              const MenuTable& items, const PickListColors& colours, int style, int& mode,
              int& current);

// A one-list pick list in the standard colours and single frame: items and caption 1; returns
// the result and starts on item `current`.
int pickFromList(Console& console, int top, int left, const std::vector<std::string>& items,
                 std::string_view caption, int mode, int current = 1);
