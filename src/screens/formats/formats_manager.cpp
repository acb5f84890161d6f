#include "screens/formats/formats_manager.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/key.h"
#include "base/number_text.h"
#include "base/text.h"
#include "model/format_check.h"
#include "model/formats_table.h"
#include "model/saved_format.h"
#include "model/worksheet_format.h"
#include "screens/formats/format_edits.h"
#include "screens/formats/format_sorting.h"
#include "screens/formats/format_view.h"
#include "screens/formats/formats_rows.h"
#include "screens/formats/formats_table_io.h"
#include "screens/program.h"
#include "ui/colors.h"
#include "ui/console.h"
#include "ui/line_editor.h"
#include "ui/pick_list.h"
#include "ui/windows.h"
#include "ui/yes_no.h"

namespace sumcraft {

namespace {

constexpr char kLineChar = static_cast<char>(196);
constexpr char kArrowDown = 25;
constexpr char kArrowUp = 24;
constexpr int kPerPage = 10;

// The list window and the places around it.
constexpr int kListTop = 4;
constexpr int kListLeft = 37;
constexpr int kListWidth = 27;
constexpr int kListHeight = 11;
constexpr int kBorderRow = 15;
constexpr int kBorderColumn = 39;

// The format menu's items; Enter and the hot letters give their numbers without the separator.
enum MenuItem : int { kView = 1, kLocate = 2, kRename = 3, kDelete = 4, kCount = 5, kSort = 6 };

// ---- the list ----

int listPages(int formatCount) {
    return std::max(1, (formatCount + kPerPage - 1) / kPerPage);
}

std::string listTitle() {
    return "Name" + std::string(15, kLineChar) + "Type";
}

// The name field as stored, two blanks and the type field's first character. The leading "^"
// makes the pick list take the text as it stands: a name beginning with "-" would otherwise be
// a separator, and a "^" in a name would be taken for a hot-letter mark and vanish.
std::string listItem(const FormatRecord& record) {
    return "^" + std::string(record.begin(), record.begin() + kFormatNameWidth) + "  " +
           static_cast<char>(record[kFormatNameWidth]);
}

std::vector<std::string> pageItems(const FormatsTable& table, int page) {
    if (table.formatCount == 0)
        return {"No saved formats"};
    std::vector<std::string> items;
    const int last = std::min(kPerPage * page, table.formatCount);
    for (int slot = kPerPage * (page - 1) + 1; slot <= last; ++slot)
        items.push_back(listItem(recordAt(table, slot)));
    return items;
}

// The bottom border of the list: a plain line for one page, else the paging keys and "p of n".
std::string pageBorder(int page, int pages) {
    if (pages == 1)
        return std::string(24, kLineChar);
    const int used = digitCount(pages) + 1 + digitCount(page) + 1;
    return std::string(" Pg ") + kArrowDown + kArrowUp + " " +
           std::string(static_cast<std::size_t>(12 - used), kLineChar) + " " +
           std::to_string(page) + " of " + std::to_string(pages) + " ";
}

// Where the list stands: its page count, the page shown and the highlight on it.
struct ListPlace {
    int pages = 1;
    int page = 1;
    int highlight = 1;
};

class FormatsList {
  public:
    explicit FormatsList(Program& program)
        : program_(program), console_(program.console), table_(program.formats) {}

    void run() {
        rebuild();
        for (;;) {
            drawPage();
            if (!chooseOnPage())
                return;
        }
    }

  private:
    void rebuild() { place_ = ListPlace{listPages(table_.formatCount), 1, 1}; }

    void drawPage() {
        if (!windowDrawn_) {
            drawWindow(console_, kListTop, kListLeft, kListWidth, kListHeight,
                       colors::kWindowFrame);
            windowDrawn_ = true;
        } else {
            clearArea(console_, kListTop + 1, kListLeft + 1, kListHeight - 2, kListWidth - 2,
                      colors::kWindowFrame);
        }
        console_.writeAt(kBorderRow, kBorderColumn, pageBorder(place_.page, place_.pages),
                         colors::kWindowFrame);
    }

    // Runs the pick list until the page must be drawn again (true) or the user left (false).
    bool chooseOnPage() {
        const std::vector<std::string> items = pageItems(table_, place_.page);
        const MenuTable table{{}, items};
        const TitleTable titles{{}, {listTitle(), std::string()}};
        for (;;) {
            const PickMode mode = table_.formatCount > 0 ? PickMode::Paged : PickMode::View;
            const Pick pick =
                pickList(console_, kListTop, kListLeft, 1, titles, table, mode, place_.highlight);
            switch (pick.outcome) {
                case PickOutcome::PageUp:
                    turnPage(place_.page == 1 ? place_.pages : place_.page - 1);
                    return true;
                case PickOutcome::PageDown:
                    turnPage(place_.page == place_.pages ? 1 : place_.page + 1);
                    return true;
                case PickOutcome::Chosen:
                    if (actOnChoice(pick.item))
                        return true;
                    break;
                default:  // Esc; a paged list gives neither Left nor Right
                    leave();
                    return false;
            }
        }
    }

    void turnPage(int page) {
        place_.page = page;
        place_.highlight = 1;
    }

    void leave() {
        if (table_.pendingRewrite == PendingRewrite::OnLeavingList)
            rewriteFormatsTable(program_);
    }

    // Runs the menu for item k of the page; true when the page must be drawn again.
    bool actOnChoice(int item) {
        table_.currentFormat = kPerPage * (place_.page - 1) + item;
        // The menu covers the list's paging hint, so the border loses it while the menu is open.
        console_.writeAt(kBorderRow, kBorderColumn, std::string(9, kLineChar),
                         colors::kWindowFrame);
        switch (formatMenu(program_)) {
            case ListResult::Cancel:
                return false;
            case ListResult::Found:
                place_.page = (table_.currentFormat + kPerPage - 1) / kPerPage;
                place_.highlight = table_.currentFormat - kPerPage * (place_.page - 1);
                return true;
            case ListResult::NotFound:
                showRowMessage(console_, 31, " String not found ");
                console_.pause(1);
                return false;
            case ListResult::Done:
                rebuild();
                return true;
        }
        return true;
    }

    Program& program_;
    Console& console_;
    FormatsTable& table_;
    ListPlace place_;
    bool windowDrawn_ = false;
};

// ---- the format menu and its count ----

// Discards keys typed ahead, then reads keys until Esc.
void flushAndWaitForEsc(Console& console) {
    console.flushKeys();
    waitForEsc(console);
}

void showCount(Console& console, int count) {
    const int width = static_cast<int>(joinedInteger(count).size()) + 10;
    drawWindow(console, 18, 55, width, 2, colors::kWindowFrame);
    console.writeAt(19, 56, integerItem(count) + "of 100", colors::kWindowText);
    writeHintBar(console, blankRun(3) + "<Esc> - exit" + blankRun(65));
    flushAndWaitForEsc(console);
    clearArea(console, 18, 55, 3, width + 2, colors::kBody);
}

// Runs a menu choice; nothing when the menu must be shown again.
std::optional<ListResult> runChoice(Program& program, const Pick& pick) {
    if (!pick.chosen())
        return ListResult::Cancel;  // Esc
    std::optional<ListResult> result;
    switch (pick.item) {
        case kView:
            viewFormat(program);
            return ListResult::Done;
        case kLocate:
            result = locateFormat(program);
            break;
        case kRename:
            result = renameFormat(program);
            break;
        case kDelete:
            result = deleteFormat(program);
            break;
        case kCount:
            showCount(program.console, program.formats.formatCount);
            return std::nullopt;
        case kSort:
            result = sortFormats(program);
            break;
        default:
            return std::nullopt;
    }
    if (result == ListResult::Cancel)
        return std::nullopt;
    return result;
}

}  // namespace

void showFormatsList(Program& program) {
    if (refreshFormatsTable(program) == StepOutcome::Abandoned)
        return;
    FormatsList(program).run();
}

ListResult formatMenu(Program& program) {
    const MenuTable items{{}, {"View", "Locate", "Rename", "Delete", "-", "Count", "Sort"}};
    const TitleTable titles{{}, {"Format", "List"}};
    std::optional<ListResult> result;
    while (!result) {
        int current = 1;
        result = runChoice(
            program, pickList(program.console, 5, 67, 1, titles, items, PickMode::List, current));
    }
    clearArea(program.console, 5, 67, 11, 12, colors::kBody);
    return *result;
}

}  // namespace sumcraft
