/*
 * Drives the main menu from a scripted keyboard, one case per menu choice. The keys are queued
 * before the menu starts, the menu runs until they are used up, and the screen left standing is
 * searched for the case's text.
 */
#include "shell/main_menu.h"

#include "support/case_name.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

// Each pull-down item opens its own screen: the keys from the bar and a text only that screen
// shows.
struct Choice {
    const char* name;
    // Pressed in order from the menu's starting entry, so {kEnter, kDown, kEnter, kEnter} opens
    // the first pull-down, moves down one item and confirms twice.
    std::vector<Key> keys;
    std::string text;
};

const Key kEnter = keys::ordinary(keys::kEnter);
const Key kDown = keys::extended(keys::Scan::Down);
const Key kRight = keys::extended(keys::Scan::Right);
// Moving left from the starting entry wraps to the far end of the bar: one press reaches Register,
// two reach Help.
const Key kLeft = keys::extended(keys::Scan::Left);

class MenuChoiceTest : public ScreenTest, public ::testing::WithParamInterface<Choice> {
  protected:
    // The delivered files (the help text) as an installed program finds them.
    MenuChoiceTest() { settings.installedDataDir = SUMCRAFT_SOURCE_DATA_DIR; }
    // An empty folder for each case; "No saved formats" and "No installed printer" appear only
    // while no such data files are found.
    TempFolder folder;
};

TEST_P(MenuChoiceTest, OpensItsScreen) {
    for (const auto& key : GetParam().keys)
        terminal.press(key);
    // The keys must already be queued here, since the run ends when they are used up.
    runUntilScriptEnds([&] { runMainMenu(program); });
    EXPECT_NE(console.screen().rows(1, 25).find(GetParam().text), std::string::npos)
        << console.screen().rows(1, 25);
}

INSTANTIATE_TEST_SUITE_P(
    EveryEntry, MenuChoiceTest,
    ::testing::Values(
        Choice{"Create", {kEnter, kEnter, kEnter}, "Number of digits in top number"},
        Choice{"CreateDivision", {kEnter, kEnter, keys::ordinary('D')}, "divisor"},
        Choice{"ViewList", {kEnter, kDown, kEnter, kEnter}, "No saved formats"},
        Choice{"PrintList",
               {kEnter, kDown, kEnter, kDown, kEnter},
               "List of formats will be printed Y/N"},
        Choice{"Load", {kRight, kEnter, kEnter}, "File type"},
        Choice{"Backup", {kRight, kEnter, keys::ordinary('B')}, "File type"},
        Choice{"Delete", {kRight, kEnter, keys::ordinary('D')}, "File type"},
        Choice{"Headers", {kRight, kRight, kEnter, kEnter}, "ACTIVE HEADER"},
        Choice{"Calendar",
               {kRight, kRight, kEnter, keys::ordinary('C')},
               "<S> - select new year or month"},
        Choice{"Printer", {kRight, kRight, kEnter, keys::ordinary('P')}, "No installed printer"},
        Choice{"CustomPrinter",
               {kRight, kRight, kEnter, keys::ordinary('E')},
               " Edit/Create Custom Printer "},
        Choice{"Help", {kLeft, kLeft, kEnter}, "Help Index"},
        Choice{"Register", {kLeft, kEnter}, "(Whole Numbers)"}),
    CaseName());

}  // namespace

}  // namespace sumcraft
