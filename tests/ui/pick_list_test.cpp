/*
 * Drives pickList with scripted keys on a simulated screen and checks the pick it returns, the
 * position it leaves in current, and the characters and colours it draws. Tests queue their keys
 * before the call, because the list reads them while it runs. Where no key is queued,
 * runUntilScriptEnds wraps the call and the drawing is checked afterwards. Screen positions follow
 * from the window's corner: entry n stands on row top + n, with its text two columns in from the
 * left edge. That n counts the separator, while the returned item number does not.
 */
#include "ui/pick_list.h"

#include "support/screen_test.h"

namespace sumcraft {

namespace {

// The "-" at position 4 is the separator, so the two entries after it have positions 5 and 6 but
// are returned as items 4 and 5.
const std::vector<std::string> kUtilitys{"Headers", "Calendar",        "Printer",
                                         "-",       "Install printer", "Edit custom printer"};

// The pick of item n.
Pick chosen(int n) {
    return {PickOutcome::Chosen, n};
}
const Pick kCancelled{PickOutcome::Cancelled};

// GoogleTest builds a new fixture for each test, so current starts at 1 there but carries over
// between several picks in the same test.
class PickListTest : public ScreenTest {
  protected:
    // Runs a one-list pick list at (3, 29); returns the pick and leaves the end item in current.
    Pick pick(const std::vector<std::string>& items, PickMode mode, std::string caption = "") {
        const MenuTable table{{}, items};
        // The second caption stays empty here, so tests that need one call pickList directly.
        const TitleTable titles{{}, {caption, ""}};
        return pickList(console, 3, 29, 1, titles, table, mode, current);
    }
    // Goes in as the position highlighted first and comes back as the one highlighted last. It
    // counts the separator.
    int current = 1;
};

TEST_F(PickListTest, DrawsTheSeparatorListInItsWindow) {
    runUntilScriptEnds([&] { pick(kUtilitys, PickMode::Menu); });
    // Window of 19 + 4 columns and 7 rows at (3, 29): rows 3..10, columns 29..51.
    expectText(3, 29, "\xDA" + std::string(21, '\xC4') + "\xBF");
    // The separator is entry 4, so it takes row 3 + 4 and joins the frame on both sides.
    expectText(7, 29, "\xC3" + std::string(21, '\xC4') + "\xB4");
    expectText(10, 29, "\xC0" + std::string(21, '\xC4') + "\xD9");
    expectText(4, 30, " Headers             ");
    expectText(9, 31, "Edit custom printer");
    EXPECT_EQ(colorsAt(4, 31), (ColorPair{0, 4}));  // item 1 highlighted, hot letter apart
    EXPECT_EQ(colorsAt(4, 32), (ColorPair{7, 4}));
    EXPECT_EQ(colorsAt(5, 31), (ColorPair{4, 3}));  // hot letter C
    EXPECT_EQ(colorsAt(5, 32), (ColorPair{0, 3}));
    EXPECT_EQ(colorsAt(7, 29), (ColorPair{1, 3}));  // separator in the frame colour
    // The shadow lies outside the frame: column 52 is one past the right side, and row 11 is one
    // below the bottom.
    EXPECT_EQ(textAt(4, 52, 1), "\xDB");            // shadow
    EXPECT_EQ(textAt(11, 31, 21), std::string(21, '\xDB'));
}

TEST_F(PickListTest, DownStepsOverTheSeparatorAndEnterCountsWithoutIt) {
    // Three presses go 1, 2, 3, 5, since the separator at 4 cannot be highlighted. The pick is
    // then 4 and current is 5.
    press(keys::Scan::Down);
    press(keys::Scan::Down);
    press(keys::Scan::Down);
    press(keys::kEnter);
    EXPECT_EQ(pick(kUtilitys, PickMode::Menu), chosen(4));
    EXPECT_EQ(current, 5);
}

TEST_F(PickListTest, HotLetterBelowTheSeparatorHighlightsTheItemAfterIt) {
    press('I');
    EXPECT_EQ(pick(kUtilitys, PickMode::Menu), chosen(4));
    EXPECT_EQ(current, 5);
    // Looks at the second letter, because the hot letter at column 31 keeps a colour of its own
    // even when highlighted.
    EXPECT_EQ(colorsAt(8, 32), (ColorPair{7, 4}));
}

TEST_F(PickListTest, UpAndDownWrapAtBothEnds) {
    // From position 1, Up goes to position 6, which is item 5 without the separator.
    press(keys::Scan::Up);
    press(keys::kEnter);
    EXPECT_EQ(pick(kUtilitys, PickMode::Menu), chosen(5));
    // Starts from position 6, which the first pick left in current, so Down has to wrap. Resetting
    // current between the picks would turn this into a plain step to item 2.
    press(keys::Scan::Down);
    press(keys::kEnter);
    EXPECT_EQ(pick(kUtilitys, PickMode::Menu), chosen(1));
}

TEST_F(PickListTest, DuplicateAndLowerCaseLettersChooseTheFirstMatch) {
    // Save and Sort share the letter S, and the earlier one wins.
    press('s');
    EXPECT_EQ(pick({"Save", "Sort", "Quit"}, PickMode::List), chosen(1));
    press('q');
    EXPECT_EQ(pick({"Save", "Sort", "Quit"}, PickMode::List), chosen(3));
}

TEST_F(PickListTest, CaretMarksTheHotLetterAndIsNotShown) {
    press('P');
    // Without a caret the first letter is the hot one, which would be E for both items. With the
    // caret dropped from the display, P stands at column 31 + 6 = 37.
    EXPECT_EQ(pick({"Epson ^FX", "Epson ^PCL"}, PickMode::List), chosen(2));
    expectText(5, 31, "Epson PCL");
    EXPECT_EQ(colorsAt(5, 37), (ColorPair{0, 4}));
}

TEST_F(PickListTest, EscCancelsInEveryMode) {
    for (PickMode mode :
         {PickMode::Menu, PickMode::List, PickMode::QuietList, PickMode::Paged, PickMode::View}) {
        press(keys::kEsc);
        EXPECT_EQ(pick({"One", "Two"}, mode), kCancelled) << "mode " << int(mode);
    }
}

TEST_F(PickListTest, EachModeTakesOnlyItsKeys) {
    struct Case {
        PickMode mode;
        keys::Scan scan;
        PickOutcome outcome;  // Cancelled: the key is ignored and the following Esc ends the list
    };
    const Case cases[] = {
        {PickMode::Menu, keys::Scan::Right, PickOutcome::Right},
        {PickMode::Menu, keys::Scan::Left, PickOutcome::Left},
        {PickMode::QuietList, keys::Scan::Left, PickOutcome::Left},
        {PickMode::List, keys::Scan::Right, PickOutcome::Cancelled},
        {PickMode::Paged, keys::Scan::PgDn, PickOutcome::PageDown},
        {PickMode::Paged, keys::Scan::PgUp, PickOutcome::PageUp},
        {PickMode::Paged, keys::Scan::Left, PickOutcome::Cancelled},
        {PickMode::List, keys::Scan::PgDn, PickOutcome::Cancelled},
        {PickMode::View, keys::Scan::PgDn, PickOutcome::Cancelled},
        {PickMode::QuietList, keys::Scan::Right, PickOutcome::Right},
        {PickMode::Menu, keys::Scan::PgUp, PickOutcome::Cancelled},
        {PickMode::List, keys::Scan::Left, PickOutcome::Cancelled},
    };
    for (const auto& c : cases) {
        press(c.scan);
        // Ends the list when the mode ignores the first key. A mode that takes the key returns
        // before reading this one.
        press(keys::kEsc);
        EXPECT_EQ(pick({"One", "Two"}, c.mode), Pick{c.outcome})
            << "mode " << int(c.mode) << " key " << int(c.scan);
        // Drops the Esc left unread when the first key ended the list; it would otherwise still be
        // queued ahead of the next case's key.
        terminal = VirtualTerminal{};
    }
}

TEST_F(PickListTest, ViewModeIgnoresTheArrowKeys) {
    for (auto scan : {keys::Scan::Down, keys::Scan::Up, keys::Scan::Left, keys::Scan::Right}) {
        current = 1;
        press(scan);
        press(keys::kEsc);
        EXPECT_EQ(pick({"One", "Two", "Three"}, PickMode::View), kCancelled) << int(scan);
        EXPECT_EQ(current, 1) << int(scan);
        // Column 31 has the plain highlight here, while in Menu mode the hot letter of a
        // highlighted item is {0, 4}.
        EXPECT_EQ(colorsAt(4, 31), (ColorPair{7, 4})) << int(scan);
    }
}

TEST_F(PickListTest, AHotLetterReturnsRightAfterMovingTheHighlight) {
    press('c');
    press('x');  // left for whatever waits next
    // No Enter is queued: the letter alone moves the highlight to Calendar and ends the list.
    EXPECT_EQ(pick(kUtilitys, PickMode::Menu), chosen(2));
    EXPECT_EQ(current, 2);
    EXPECT_EQ(terminal.keysLeft(), 1u);
    EXPECT_EQ(colorsAt(5, 32), (ColorPair{7, 4}));
    EXPECT_EQ(colorsAt(4, 31), (ColorPair{4, 3}));  // item 1 back to its plain colours
    EXPECT_EQ(colorsAt(4, 32), (ColorPair{0, 3}));
}

TEST_F(PickListTest, SecondCaptionSitsCentredOnTheSeparatorRow) {
    const MenuTable table{{}, {"Load", "-", "Backup"}};
    const TitleTable titles{{}, {"Files", "Copy"}};
    runUntilScriptEnds(
        [&] { pickList(console, 3, 10, 1, titles, table, PickMode::List, current); });
    // maxLen 6, window 10 wide: captions at column 10 + (10 - length) / 2.
    expectText(3, 10,
               "\xDA\xC4"
               "Files"
               "\xC4\xC4\xBF");
    // The literal is split because a hex escape takes in every hex digit that follows, so the C of
    // Copy, like the F of Files above, would become part of \xC4.
    expectText(5, 10,
               "\xC3\xC4\xC4"
               "Copy"
               "\xC4\xC4\xB4");
    EXPECT_EQ(colorsAt(5, 13), (ColorPair{1, 3}));

    // With no separator row to sit on, the second caption goes into the top frame line, at column
    // 10 + (10 - 4) / 2 = 13.
    const TitleTable noSeparator{{}, {"", "Pick"}};
    const MenuTable plain{{}, {"Load", "Backup"}};
    runUntilScriptEnds(
        [&] { pickList(console, 12, 10, 1, noSeparator, plain, PickMode::List, current); });
    expectText(12, 10, "\xDA\xC4\xC4Pick\xC4\xC4\xBF");
}

TEST_F(PickListTest, PagedModeDrawsNoFrameButItsCaptionAndSeparator) {
    // Gives the screen a background other than the list's, so cells that Paged mode leaves alone
    // can be told by {0, 7}.
    console.setColors(0, 7);
    console.clearScreen();
    // The longest item has 5 letters, so the list is 9 wide, on columns 10 to 18. Top starts at 10
    // + (9 - 3) / 2 = 13, and a shadow would fall on column 19.
    const MenuTable table{{}, {"Alpha", "-", "Beta"}};
    const TitleTable titles{{}, {"Top", "Mid"}};
    press(keys::Scan::Down);
    press(keys::kEnter);
    EXPECT_EQ(pickList(console, 3, 10, 1, titles, table, PickMode::Paged, current), chosen(2));
    expectText(3, 10, std::string(3, ' ') + "Top");
    EXPECT_EQ(colorsAt(3, 10), (ColorPair{0, 7}));  // no frame of its own
    expectText(5, 10, "\xC3\xC4\xC4Mid\xC4\xC4\xB4");
    expectText(4, 12, "Alpha");
    EXPECT_EQ(colorsAt(4, 12), (ColorPair{0, 3}));  // no hot letter apart
    EXPECT_EQ(colorsAt(6, 12), (ColorPair{7, 4}));
    expectText(4, 19, " ");
    EXPECT_EQ(colorsAt(4, 19), (ColorPair{0, 7}));  // no shadow
}

TEST_F(PickListTest, HotLettersAreIgnoredInPagedAndViewModes) {
    press('T');
    press(keys::kEnter);
    // Item 1 shows that T neither chose Two nor moved the highlight to it before Enter.
    EXPECT_EQ(pick({"One", "Two"}, PickMode::Paged), chosen(1));
    press('T');
    press(keys::kEnter);
    // View mode ignores Enter as well as the letter, so it takes an Esc to end the list.
    press(keys::kEsc);
    EXPECT_EQ(pick({"One", "Two"}, PickMode::View), kCancelled);
}

TEST_F(PickListTest, ShowsAtMostFifteenItems) {
    std::vector<std::string> items;
    for (int i = 1; i <= 16; ++i)
        items.push_back("Item " + std::string(1, char('A' + i - 1)));
    // Up from item 1 wraps to the last item shown, so the limit of 15 holds for the keys as well
    // as for the drawing.
    press(keys::Scan::Up);
    press(keys::kEnter);
    EXPECT_EQ(pick(items, PickMode::List), chosen(15));
    expectText(18, 31, "Item O");
    expectText(19, 29, "\xC0");  // the bottom frame right after item 15
}

TEST_F(PickListTest, CaptionWiderThanTheItemsWidensTheWindow) {
    runUntilScriptEnds([&] { pick({"1 Add", "2 Sub"}, PickMode::List, "Select Mix"); });
    // maxLen 10, window 14 wide: caption at column 29 + (14 - 10) / 2.
    expectText(3, 31, "Select Mix");
    expectText(3, 42, "\xBF");
    EXPECT_EQ(colorsAt(3, 31), (ColorPair{1, 3}));
}

TEST_F(PickListTest, HintBarsFillTheRowForEachMode) {
    struct Case {
        PickMode mode;
        std::string bar;
    };
    // QuietList gives no hint of Esc although Esc still cancels it, and View names no arrow keys
    // because it ignores them.
    const Case cases[] = {
        {PickMode::Menu,
         "   <Esc> - exit           Arrow keys (\x1B\x19\x18\x1A) to move          "
         "<Enter> - select   "},
        {PickMode::List,
         "   <Esc> - exit           Arrow keys (\x19 \x18) to move           "
         "<Enter> - select   "},
        {PickMode::QuietList, std::string(26, ' ') + "Arrow keys (\x19 \x18) to move           "
                                                     "<Enter> - select   "},
        {PickMode::View, "   <Esc> - exit" + std::string(65, ' ')},
    };
    for (const auto& c : cases) {
        press(keys::kEsc);
        pick({"One"}, c.mode);
        EXPECT_EQ(c.bar.size(), 80u);
        // The bar is still on row 25 after the list has returned, so it can be read once Esc has
        // ended the call.
        EXPECT_EQ(textAt(25, 1, 80), c.bar) << "mode " << int(c.mode);
        EXPECT_EQ(colorsAt(25, 40), (ColorPair{7, 1}));
    }
}

TEST_F(PickListTest, TypedAheadKeysAreDiscardedBeforeTheWait) {
    // This key is already waiting when the list starts, unlike those queued with press. Had it
    // been kept, Enter would choose item 2.
    terminal.pressAhead(keys::extended(keys::Scan::Down));
    press(keys::kEnter);
    EXPECT_EQ(pick({"One", "Two"}, PickMode::List), chosen(1));
}

}  // namespace

// Shows a pick readably in failure messages.
void PrintTo(const Pick& pick, std::ostream* out) {
    *out << "outcome " << int(pick.outcome) << ", item " << pick.item;
}

}  // namespace sumcraft
