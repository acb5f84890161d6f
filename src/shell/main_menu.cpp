#include "shell/main_menu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "base/number_text.h"
#include "base/version.h"
#include "model/calendar_dates.h"
#include "model/formats_table.h"
#include "model/worksheet_format.h"
#include "screens/formats/formats_table_io.h"
#include "screens/program.h"
#include "shell/info_screens.h"
#include "shell/menu_actions.h"
#include "ui/console.h"
#include "ui/pick_list.h"
#include "ui/windows.h"
#include "ui/yes_no.h"

namespace sumcraft {

namespace {

constexpr int kEntryCount = 5;
constexpr std::array<std::string_view, kEntryCount> kEntries{"Worksheets", "Files", "Utilitys",
                                                             "Help", "Register"};
constexpr std::array<int, kEntryCount> kEntryColumns{8, 25, 37, 52, 63};
enum Entry { Worksheets = 0, Files = 1, Utilitys = 2, Help = 3, Register = 4 };

// The types of the "Create" list's items, in their order.
constexpr std::array<ProblemType, 5> kProblemTypes{ProblemType::Addition, ProblemType::Subtraction,
                                                   ProblemType::Multiplication,
                                                   ProblemType::Division, ProblemType::Variety};

// The work area at the start: blanks in blue on light grey.
constexpr ColorPair kStartScreen{1, 7};

// The longest date text; shorter ones are padded so no letters of a longer one are left.
constexpr std::size_t kDateWidth = 18;
// The clock shows minutes: the bar sleeps until just after the minute changes.
constexpr int kAfterMinuteMs = 10;

// Position of a pull-down list and its number in the menu table.
struct PullDown {
    int list;
    int top;
    int left;
};
constexpr PullDown kWorksheetsList{1, 3, 8};
constexpr PullDown kFilesList{2, 3, 22};
constexpr PullDown kUtilitysList{3, 3, 29};
constexpr PullDown kRecallList{4, 4, 20};
constexpr PullDown kCreateList{6, 8, 4};

const MenuTable& menuTable() {
    static const MenuTable table{
        {},
        {"Create", "Recall"},
        {"Load", "Backup", "Delete"},
        {"Headers", "Calendar", "Printer", "-", "Install printer", "Edit custom printer"},
        {"View list", "Print list"},
        {},
        {kProblemTypeNames.begin(), kProblemTypeNames.end()},
    };
    return table;
}

const TitleTable& titleTable() {
    static const TitleTable titles{{}, {}, {}, {}, {"Formats", ""}, {}, {}};
    return titles;
}

std::string menuBarText() {
    std::string bar;
    for (auto name : kEntries)
        bar += blankRun(7) + std::string(name);
    return bar + blankRun(7);
}

Pick openPullDown(Console& console, const PullDown& pullDown) {
    int current = 1;
    return pickList(console, pullDown.top, pullDown.left, pullDown.list, titleTable(), menuTable(),
                    PickMode::Menu, current);
}

void drawStartScreen(Console& console) {
    console.ensureTextMode();
    console.setColors(kStartScreen);
    console.clearScreen();
    console.setColors(colors::kTitleRow);
    console.moveHidden(1, 1);
    console.blanks(80);
    console.writeAt(1, 30, " " + std::string(kProgramTitle) + " ");
    console.setColors(colors::kWindowText);
    console.moveHidden(2, 1);
    console.blanks(80);
}

void drawClock(Console& console) {
    console.setColors(colors::kTitleRow);
    const auto saved = console.screen().cursor;
    console.writeAt(1, 71, clockText(console.currentTime()));
    std::string date = titleRowDate(console.currentDate());
    date.resize(std::max(date.size(), kDateWidth), ' ');
    console.writeAt(1, 2, date);
    console.moveCursor(saved.row, saved.col, saved.visible);
}

void drawBar(Console& console, int topItem) {
    const std::string arrows{27, 25, 26};
    writeHintBar(console, blankRun(3) + "<Esc> - exit" + blankRun(12) + "Arrow keys (" + arrows +
                              ") to move" + blankRun(10) + "<Enter> - select" + blankRun(3));
    console.writeAt(2, 1, menuBarText(), colors::kWindowText);
    console.writeAt(2, kEntryColumns[topItem], kEntries[topItem], colors::kHighlight);
}

int msUntilNextMinute(const LocalTime& time) {
    const double left = 60.0 - time.second - time.fraction;
    return std::max(static_cast<int>(std::ceil(left * 1000.0)), 0) + kAfterMinuteMs;
}

Key waitAtBar(Console& console) {
    console.flushKeys();
    for (;;) {
        drawClock(console);
        const Key key = keys::upper(console.nextKeyWithin(msUntilNextMinute(console.now())));
        if (keys::is(key, keys::Scan::Left) || keys::is(key, keys::Scan::Right) ||
            keys::is(key, keys::Scan::Down) || keys::is(key, keys::kEnter) ||
            keys::is(key, keys::kEsc)) {
            return key;
        }
    }
}

// The exit question; true when the user answered Y.
bool confirmExit(Console& console) {
    drawWindow(console, 12, 26, 29, 2, colors::kWindowFrame);
    console.writeAt(13, 31, "Exit program: Y/N ? ", colors::kWindowText);
    for (;;) {
        const Key key = keys::upper(console.nextKey());
        if (keys::is(key, 'Y'))
            return true;
        if (keys::is(key, 'N') || keys::is(key, keys::kEsc))
            break;
    }
    clearArea(console, 12, 26, 4, 30, colors::kBody);
    return false;
}

// Asked when the formats could not be written at the exit; true when the user still leaves.
bool leaveUnsaved(Console& console) {
    drawWindow(console, 12, 20, 41, 2, colors::kWindowFrame);
    console.writeAt(13, 22, "Formats not saved - exit anyway Y/N ? ", colors::kWindowText);
    const bool leave = answeredYes(console);
    clearArea(console, 12, 20, 4, 42, colors::kBody);
    return leave;
}

// After Y at the exit question: a change of the formats list that an abandoned save left
// unwritten is written now, as a signal would have it written, so that leaving never drops it
// without a word; when it still cannot be written (the trap offered its retries), the user
// decides. True when the program may end.
bool savePendingFormats(Program& program) {
    if (program.formats.pendingRewrite == PendingRewrite::None)
        return true;
    // Made but not forced to the disk still counts: the formats are in the file.
    if (isMade(rewriteFormatsTable(program)))
        return true;
    return leaveUnsaved(program.console);
}

// The bar's new entry after a pull-down ended with Left or Right.
int movedByArrow(int topItem, const Pick& pick) {
    if (pick.outcome == PickOutcome::Right)
        return (topItem + 1) % kEntryCount;
    if (pick.outcome == PickOutcome::Left)
        return (topItem + kEntryCount - 1) % kEntryCount;
    return topItem;
}

int movedByMenuMove(int topItem, MenuMove move) {
    if (move == MenuMove::Right)
        return (topItem + 1) % kEntryCount;
    if (move == MenuMove::Left)
        return (topItem + kEntryCount - 1) % kEntryCount;
    return topItem;
}

// True when the pull-down chose one of the first `count` items.
bool choseItem(const Pick& pick, std::size_t count) {
    return pick.chosen() && pick.item >= 1 && pick.item <= static_cast<int>(count);
}

// Runs the choice of the pull-down whose items stand for the choices in order.
template <std::size_t N>
Pick runChoiceEntry(Program& program, const PullDown& pullDown,
                    const std::array<MenuChoice, N>& choices) {
    const Pick choice = openPullDown(program.console, pullDown);
    if (choseItem(choice, choices.size()))
        runMenuChoice(program, choices[static_cast<std::size_t>(choice.item - 1)]);
    return choice;
}

Pick runWorksheetsEntry(Program& program) {
    constexpr std::array<MenuChoice, 2> kRecallChoices{MenuChoice::ViewFormats,
                                                       MenuChoice::PrintFormatList};
    const Pick choice = openPullDown(program.console, kWorksheetsList);
    if (choice == Pick{PickOutcome::Chosen, 1}) {
        const Pick type = openPullDown(program.console, kCreateList);
        if (choseItem(type, kProblemTypes.size()))
            runWorksheetChoice(program, kProblemTypes[static_cast<std::size_t>(type.item - 1)]);
        return type;
    }
    if (choice == Pick{PickOutcome::Chosen, 2})
        return runChoiceEntry(program, kRecallList, kRecallChoices);
    return choice;
}

Pick runFilesEntry(Program& program) {
    constexpr std::array<MenuChoice, 3> kChoices{MenuChoice::LoadFiles, MenuChoice::BackupFiles,
                                                 MenuChoice::DeleteFiles};
    return runChoiceEntry(program, kFilesList, kChoices);
}

Pick runUtilitysEntry(Program& program) {
    constexpr std::array<MenuChoice, 5> kChoices{
        MenuChoice::EditHeaders, MenuChoice::Calendar, MenuChoice::SendPrinterCodes,
        MenuChoice::InstallPrinter, MenuChoice::EditCustomPrinter};
    return runChoiceEntry(program, kUtilitysList, kChoices);
}

// Opens the entry and returns the bar's entry afterwards.
int openEntry(Program& program, int topItem) {
    switch (topItem) {
        case Worksheets:
            return movedByArrow(topItem, runWorksheetsEntry(program));
        case Files:
            return movedByArrow(topItem, runFilesEntry(program));
        case Utilitys:
            return movedByArrow(topItem, runUtilitysEntry(program));
        case Help:
            return movedByMenuMove(topItem, runHelpChoice(program));
        default:
            return movedByMenuMove(topItem, infoScreens(program.console));
    }
}

}  // namespace

std::string clockText(const std::string& time) {
    const int hour = std::stoi(time.substr(0, 2));
    const int shown = hour > 12 ? hour - 12 : (hour == 0 ? 12 : hour);
    return joinedInteger(shown) + ":" + time.substr(3, 2) + (hour < 12 ? " am " : " pm ");
}

std::string titleRowDate(const std::string& date) {
    const int month = std::stoi(date.substr(0, 2));
    const int day = std::stoi(date.substr(3, 2));
    return std::string(kMonthNames[static_cast<std::size_t>(month - 1)]) + joinedInteger(day) +
           " " + date.substr(6, 4);
}

void runMainMenu(Program& program) {
    Console& console = program.console;
    drawStartScreen(console);
    int topItem = Worksheets;
    for (;;) {
        drawBar(console, topItem);
        const Key key = waitAtBar(console);
        if (keys::is(key, keys::Scan::Right)) {
            topItem = (topItem + 1) % kEntryCount;
        } else if (keys::is(key, keys::Scan::Left)) {
            topItem = (topItem + kEntryCount - 1) % kEntryCount;
        } else if (keys::is(key, keys::kEsc)) {
            if (confirmExit(console) && savePendingFormats(program))
                break;
        } else {
            topItem = openEntry(program, topItem);
            clearArea(console, 3, 4, 20, 76, colors::kBody);
        }
    }
    console.setColors(colors::kExitScreen);
    console.clearScreen();
    console.refresh();
}

}  // namespace sumcraft
