#include "screens/formats/formats_manager.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/format_check.h"
#include "model/formats_table.h"
#include "model/saved_format.h"
#include "model/worksheet_format.h"
#include "platform/key.h"
#include "platform/number_text.h"
#include "platform/text.h"
#include "screens/formats/format_saving.h"
#include "screens/formats/formats_table_io.h"
#include "screens/print/print_run.h"
#include "screens/program.h"
#include "ui/colors.h"
#include "ui/console.h"
#include "ui/line_editor.h"
#include "ui/pick_list.h"
#include "ui/windows.h"
#include "ui/yes_no.h"

namespace {

constexpr char kLineChar = static_cast<char>(196);
constexpr char kArrowDown = 25;
constexpr char kArrowUp = 24;
constexpr int kPerPage = 10;
constexpr int kFromSavedFormat = 2;  // the print run's caller code for a saved format

// The list window and the places around it.
constexpr int kListTop = 4;
constexpr int kListLeft = 37;
constexpr int kListWidth = 27;
constexpr int kListHeight = 11;
constexpr int kBorderRow = 15;
constexpr int kBorderColumn = 39;

// The format menu's items; Enter and the hot letters give their numbers without the separator.
enum MenuItem : int { kView = 1, kLocate = 2, kRename = 3, kDelete = 4, kCount = 5, kSort = 6 };

// ---- drawing helpers shared by the operations ----

void blankRow(Console& console, int row, ColorPair pair, int width = 80) {
    console.writeAt(row, 1, blankRun(width), pair);
}

// A piece of a message line, in its own colours.
struct Piece {
    std::string_view text;
    ColorPair colours;
};

// Writes the pieces one after another from (row, col); the cursor stays visible after them
// when `showCursor`, as at a question.
void writePieces(Console& console, int row, int col, std::initializer_list<Piece> pieces,
                 bool showCursor) {
    console.moveCursor(row, col, showCursor);
    for (const Piece& piece : pieces) {
        console.setColors(piece.colours);
        console.write(piece.text);
    }
}

// The column that about centres a message of the given length plus the names in it.
int centredColumn(std::size_t namesLength, int extraWidth) {
    return 40 - (static_cast<int>(namesLength) + extraWidth) / 2;
}

// Discards keys typed ahead, then reads keys until Esc.
void flushAndWaitForEsc(Console& console) {
    console.flushKeys();
    waitForEsc(console);
}

// Row 25: blanks in white on blue around a message in white on red that starts at `column`.
void showRowMessage(Console& console, int column, std::string_view message) {
    const int after = 80 - (column - 1) - static_cast<int>(message.size());
    console.writeAt(25, 1, blankRun(column - 1), colors::kHintBar);
    console.setColors(colors::kErrorLine);
    console.write(message);
    console.setColors(colors::kHintBar);
    console.write(blankRun(after));
}

const FormatRecord& recordAt(const FormatsTable& table, int slot) {
    return table.slots[static_cast<std::size_t>(std::clamp(slot, 0, FormatsTable::kMostFormats))];
}

std::string trimmedName(const FormatsTable& table, int slot) {
    return decodeFormat(recordAt(table, slot)).formatName;
}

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

// ---- viewing a format ----

constexpr std::array<std::string_view, 4> kDivisionOptions = {"", "Allow Remainders",
                                                              "Integer only", "Division tables"};
constexpr std::array<std::string_view, 5> kVarietyOptions = {"", "Add + Subtract", "Add + Multiply",
                                                             "Sub + Multiply", "Add + Sub + Mult"};
constexpr std::array<std::string_view, 3> kMultiplicationOptions = {"", ">= bottom", "< bottom"};

template <std::size_t N>
std::string_view optionText(const std::array<std::string_view, N>& texts, int option) {
    return option >= 1 && option < static_cast<int>(N) ? texts[static_cast<std::size_t>(option)]
                                                       : "";
}

// The last column inside the view's window.
constexpr int kViewRight = 28;

// Writes a text inside the view's window; what a damaged record has beyond it is cut off.
void writeInView(Console& console, int row, int col, std::string_view text, ColorPair pair) {
    const auto room = static_cast<std::size_t>(std::max(0, kViewRight + 1 - col));
    console.writeAt(row, col, text.substr(0, room), pair);
}

// A label in black on cyan followed by its value in blue on cyan.
void writeField(Console& console, int row, int col, std::string_view label,
                std::string_view value) {
    writeInView(console, row, col, label, colors::kWindowText);
    writeInView(console, row, col + static_cast<int>(label.size()), value, colors::kWindowFrame);
}

std::string rangeValue(const WorksheetFormat& format, int slot) {
    const auto index = static_cast<std::size_t>(slot);
    return integerItem(format.rangeMin[index]) + "-" + integerItem(format.rangeMax[index]);
}

std::string uniqueValue(const WorksheetFormat& format, std::optional<ProblemType> type) {
    if (type == ProblemType::Division && format.typeOption == 2 && format.uniqueCount > 300)
        return " > 300";
    if (format.uniqueCount > 1000)
        return " > 1000";
    return integerItem(format.uniqueCount);
}

// The option line of the view: its label and text, or an empty label for none.
struct OptionLine {
    std::string_view label;
    std::string_view text;
};

OptionLine optionLine(const WorksheetFormat& format, std::optional<ProblemType> type) {
    if (type == ProblemType::Division)
        return {" Ans:", optionText(kDivisionOptions, format.typeOption)};
    if (type == ProblemType::Variety)
        return {" Mix:", optionText(kVarietyOptions, format.typeOption)};
    if (type == ProblemType::Multiplication && (format.typeOption == 1 || format.typeOption == 2))
        return {" Top digits:", optionText(kMultiplicationOptions, format.typeOption)};
    // Additions and subtractions have no option line of their own; Any needs no line.
    if (offersRegrouping(format.problemType) && format.regrouping != Regrouping::Any)
        return {" Regroup:", regroupingName(format.regrouping)};
    return {};
}

void drawView(Console& console, const WorksheetFormat& format) {
    const auto type = problemTypeFromName(format.problemType);
    const bool division = type == ProblemType::Division;
    const bool threeNumbers = isThreeNumberAddition(format);
    drawWindow(console, 9, 5, 25, 12, colors::kWindowFrame);
    writeHintBar(console, blankRun(3) + "<Esc> - exit" + blankRun(36) +
                              "<Enter> - print worksheets" + blankRun(3));
    writeInView(console, 10, 7, format.problemType, colors::kWindowText);
    writeField(console, 12, 7, "Prob horiz.: ", integerItem(format.acrossCount));
    writeField(console, 13, 7, "Prob vert. : ", integerItem(format.downCount));
    writeInView(console, 15, 7, "Ranges", colors::kWindowText);
    writeField(console, 16, 6, division ? " Divisor :" : " Top    :", rangeValue(format, 1));
    const std::string_view second = division       ? " Dividend:"
                                    : threeNumbers ? " Middle :"
                                                   : " Bottom :";
    writeField(console, 17, 6, second, rangeValue(format, 2));
    if (threeNumbers)
        writeField(console, 18, 6, " Bottom :", rangeValue(format, 3));
    const OptionLine option = optionLine(format, type);
    if (!option.label.empty())
        writeField(console, 19, 6, option.label, " " + std::string(option.text));
    writeField(console, 20, 7, "Unique :", uniqueValue(format, type));
}

// What row 25 says about a record that must not reach the print run; the bad field's bytes may
// be anything, so its control codes show escaped, as everywhere a file's text is quoted.
std::string damageMessage(const FormatCheck& check) {
    return (" Damaged format: " + escapeControls(refusalText(check)) + " ").substr(0, 80);
}

// ---- renaming ----

// The name from the short field, trimmed; empty after Esc.
std::string editName(Console& console, const std::string& old) {
    const LineEdit edit = lineEditor(console, LineField::Short, old);
    return edit.ending == EditEnding::Enter ? edit.text : std::string();
}

bool confirmedRename(Console& console, std::string_view old, std::string_view name) {
    const int col = centredColumn(old.size() + name.size(), 30);
    writePieces(console, 22, col,
                {{"<", colors::kBody},
                 {old, colors::kNameOnBody},
                 {"> will be changed to <", colors::kBody},
                 {name, colors::kNameOnBody},
                 {"> Y/N ", colors::kBody}},
                true);
    const bool yes = answeredYes(console);
    blankRow(console, 22, colors::kBody);
    return yes;
}

// Says that the name is taken; true when the user chose to pick another name with Enter.
bool reselectAfterTaken(Console& console, std::string_view name) {
    writePieces(console, 22, centredColumn(name.size(), 23),
                {{"Name <", colors::kBody},
                 {name, colors::kNameOnBody},
                 {"> already exists", colors::kBody}},
                false);
    writeHintBar(console, blankRun(3) + "<Esc> - exit" + blankRun(39) + "<Enter> - reselect name" +
                              blankRun(3));
    console.flushKeys();
    for (;;) {
        const Key key = console.nextKey();
        if (keys::is(key, keys::kEsc))
            return false;
        if (keys::is(key, keys::kEnter)) {
            blankRow(console, 22, colors::kBody);
            return true;
        }
    }
}

// The outcome of one pass of the rename, or nothing to let the user choose the name again.
std::optional<ListResult> renameOnce(Program& program, const std::string& old) {
    Console& console = program.console;
    const std::string name = editName(console, old);
    if (name.empty())
        return ListResult::Cancel;
    blankRow(console, 25, colors::kBlankBar);
    if (name == old || !confirmedRename(console, old, name))
        return ListResult::Cancel;
    if (findFormatByName(program.formats, name).found) {
        if (reselectAfterTaken(console, name))
            return std::nullopt;
        return ListResult::Cancel;
    }
    replaceFormat(program, kReplaceName, name, WorksheetFormat{});
    program.formats.pendingRewrite = PendingRewrite::OnLeavingList;
    return ListResult::Done;
}

// ---- deleting ----

void blankQuestionRows(Console& console) {
    blankRow(console, 22, colors::kBody, 78);
    blankRow(console, 23, colors::kBody, 78);
}

bool confirmedDelete(Console& console, std::string_view name) {
    writeHintBar(console, blankRun(80));
    writePieces(console, 22, centredColumn(name.size(), 23),
                {{"<", colors::kBody},
                 {name, colors::kNameOnBody},
                 {"> will be deleted Y/N ", colors::kBody}},
                true);
    if (!answeredYes(console))
        return false;
    blankQuestionRows(console);
    writePieces(console, 22, 32, {{"Are you sure Y/N ", colors::kBody}}, true);
    return answeredYes(console);
}

void removeSlot(FormatsTable& table, int slot) {
    auto& slots = table.slots;
    const auto first = slots.begin() + slot;
    const auto end = slots.begin() + table.formatCount + 1;
    std::rotate(first, first + 1, end);
    *(end - 1) = FormatRecord{};
    --table.formatCount;
}

// ---- sorting ----

constexpr std::array<std::string_view, 2> kSortKeys = {"Name", "Type"};

// The key of a record: its name or its type field, trimmed, letters in upper case.
std::string sortKey(const FormatRecord& record, int by) {
    const auto start = record.begin() + (by == 1 ? 0 : static_cast<long>(kFormatNameWidth));
    const std::size_t width = by == 1 ? kFormatNameWidth : kProblemTypeWidth;
    std::string key = trimBlanks(std::string(start, start + static_cast<long>(width)));
    for (char& c : key) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return key;
}

// True when key a comes after key b, character by character by code.
bool after(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

// Shell sort that exchanges whole records; true when any records changed places.
bool shellSort(FormatsTable& table, int by) {
    auto& slots = table.slots;
    const int count = table.formatCount;
    bool exchanged = false;
    for (int span = count / 2; span > 0; span /= 2) {
        int limit = count - span;
        int lastSwap = 0;
        do {
            lastSwap = 0;
            for (int r = 1; r <= limit; ++r) {
                const auto low = static_cast<std::size_t>(r);
                const auto high = static_cast<std::size_t>(r + span);
                if (after(sortKey(slots[low], by), sortKey(slots[high], by))) {
                    std::swap(slots[low], slots[high]);
                    lastSwap = r;
                    exchanged = true;
                }
            }
            limit = lastSwap - span;
        } while (lastSwap != 0);
    }
    return exchanged;
}

ListResult sortChosen(Program& program, int by) {
    Console& console = program.console;
    FormatsTable& table = program.formats;
    const std::string_view item = kSortKeys[static_cast<std::size_t>(by - 1)];
    blankRow(console, 25, colors::kBlankBar);
    writePieces(console, 22, 22,
                {{"List will be sorted by <", colors::kBody},
                 {item, colors::kNameOnBody},
                 {"> Y/N ", colors::kBody}},
                true);
    const bool yes = answeredYes(console);
    blankRow(console, 22, colors::kBody);
    if (!yes || table.formatCount <= 1)
        return ListResult::Cancel;
    console.writeAt(22, 31, "Sorting in progress", colors::kBody);
    console.refresh();
    const bool exchanged = shellSort(table, by);
    blankRow(console, 22, colors::kBody, 50);
    if (!exchanged)
        return ListResult::Cancel;
    table.pendingRewrite = PendingRewrite::OnLeavingList;
    return ListResult::Done;
}

}  // namespace

void showFormatsList(Program& program) {
    if (program.formats.formatsLoaded == 0 && loadFormatsTable(program) == StepOutcome::Abandoned)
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

ListResult viewFormat(Program& program) {
    Console& console = program.console;
    const FormatsTable& table = program.formats;
    const int slot = table.currentFormat;
    const WorksheetFormat format = decodeFormat(recordAt(table, slot));
    drawView(console, format);
    console.flushKeys();
    for (;;) {
        const Key key = console.nextKey();
        if (keys::is(key, keys::kEsc)) {
            clearArea(console, 9, 5, 13, 26, colors::kBody);
            return ListResult::Cancel;
        }
        if (!keys::is(key, keys::kEnter))
            continue;
        const FormatCheck check = checkSavedFormat(table, slot);
        if (check.valid) {
            printWorksheets(program, format, kFromSavedFormat);
            return ListResult::Done;
        }
        // A damaged record stays on view; only its settings never reach the print run.
        const std::string message = damageMessage(check);
        showRowMessage(console, 1 + (80 - static_cast<int>(message.size())) / 2, message);
    }
}

ListResult locateFormat(Program& program) {
    const FormatsTable& table = program.formats;
    const LineEdit edit = lineEditor(program.console, LineField::Search, "");
    if (edit.ending != EditEnding::Enter)
        return ListResult::Cancel;
    const std::string& wanted = edit.text;
    const auto findBy = [&](auto matches) {
        for (int slot = 1; slot <= table.formatCount; ++slot) {
            if (matches(trimmedName(table, slot)))
                return slot;
        }
        return 0;
    };
    int slot = findBy([&](const std::string& name) { return name.starts_with(wanted); });
    if (slot == 0)
        slot =
            findBy([&](const std::string& name) { return name.find(wanted) != std::string::npos; });
    if (slot == 0)
        return ListResult::NotFound;
    program.formats.currentFormat = slot;
    return ListResult::Found;
}

ListResult renameFormat(Program& program) {
    const std::string old = trimmedName(program.formats, program.formats.currentFormat);
    std::optional<ListResult> result;
    while (!result)
        result = renameOnce(program, old);
    blankRow(program.console, 22, colors::kBody);
    return *result;
}

ListResult deleteFormat(Program& program) {
    Console& console = program.console;
    FormatsTable& table = program.formats;
    const int slot = table.currentFormat;
    const bool yes = confirmedDelete(console, trimmedName(table, slot));
    blankQuestionRows(console);
    if (!yes || slot < 1 || slot > table.formatCount)
        return ListResult::Cancel;
    removeSlot(table, slot);
    table.pendingRewrite = PendingRewrite::OnLeavingList;
    return ListResult::Done;
}

ListResult sortFormats(Program& program) {
    const std::vector<std::string> items{std::string(kSortKeys[0]), std::string(kSortKeys[1])};
    const Pick by = pickFromList(program.console, 16, 67, items, "Sort by", PickMode::List, 1);
    const bool chosen = by == Pick{PickOutcome::Chosen, 1} || by == Pick{PickOutcome::Chosen, 2};
    const ListResult result = chosen ? sortChosen(program, by.item) : ListResult::Cancel;
    clearArea(program.console, 16, 67, 5, 13, colors::kBody);
    return result;
}
