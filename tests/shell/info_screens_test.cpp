/*
 * Checks the two-page information window and the MenuMove it returns to its caller. The layout
 * tests let the keys run out while a page is showing and then read the screen, whereas the last
 * test needs the window to close by itself. Each call opens on page one, so every script is
 * written from there.
 */
#include "shell/info_screens.h"

#include "support/screen_test.h"

namespace sumcraft {

namespace {

class InfoScreensTest : public ScreenTest {
  protected:
    MenuMove show() { return infoScreens(console); }
};

TEST_F(InfoScreensTest, PageOneLayout) {
    runUntilScriptEnds([&] { show(); });
    expectText(3, 5, "\xDA");
    expectText(19, 74, "\xD9");
    // Titles are centred in 67 columns starting at column 6: 11 characters leave 56, half of that
    // is 28, and the text begins in column 34.
    expectText(4, 6 + (67 - 11) / 2, "SUM-CRAFT 1");
    expectText(5, 6 + (67 - 15) / 2, "(Whole Numbers)");
    EXPECT_EQ(colorsAt(8, 7), (ColorPair{1, 3}));
    EXPECT_EQ(colorsAt(16, 6), (ColorPair{0, 3}));
    expectText(19, 7, " 1 of 2 ");
    expectText(19, 69, " \x18\x19 ");
    EXPECT_EQ(colorsAt(19, 7), (ColorPair{4, 7}));
    expectText(25, 1, "   <Esc> - exit" + std::string(65, ' '));
    // Every text stays inside the window.
    for (int row = 4; row <= 18; ++row)
        expectText(row, 73, " ");
}

TEST_F(InfoScreensTest, PagesFollowDownAndUp) {
    press(keys::Scan::Down);
    runUntilScriptEnds([&] { show(); });
    expectText(19, 7, " 2 of 2 ");
    // The last page drops the down arrow. Page one shows both arrows, since Up is a way out there.
    expectText(19, 69, " \x18  ");
    expectText(4, 6, " User Feedback:");
    expectText(13, 5, "\xC0");
    EXPECT_EQ(colorsAt(6, 6), (ColorPair{1, 3}));
    expectText(6, 6, "   ");
    expectText(16, 6, " To register");  // page one's contact block stays below
    expectText(14, 6, " ");             // no letter of page one peeks out beside the shadow

    press(keys::Scan::Down);
    press(keys::Scan::Up);
    runUntilScriptEnds([&] { show(); });
    expectText(19, 7, " 1 of 2 ");
    expectText(19, 69, " \x18\x19 ");
}

TEST_F(InfoScreensTest, KeysLeaveWithTheirMenuMove) {
    struct Case {
        std::vector<Key> keys;
        MenuMove move;
    };
    const Key down = keys::extended(keys::Scan::Down);
    const Key up = keys::extended(keys::Scan::Up);
    const Key left = keys::extended(keys::Scan::Left);
    const Key right = keys::extended(keys::Scan::Right);
    const Key esc = keys::ordinary(keys::kEsc);
    const Key pgUp = keys::extended(keys::Scan::PgUp);
    const Key pgDn = keys::extended(keys::Scan::PgDn);
    const Key enter = keys::ordinary(keys::kEnter);
    // Up closes the window from page one, but PgUp there is read and ignored, which is why its
    // script goes on to an Esc. On page two Up only goes back a page, so the last script still
    // needs its Left.
    const Case cases[] = {
        {{right}, MenuMove::Right},
        {{left}, MenuMove::Left},
        {{esc}, MenuMove::Stay},
        {{up}, MenuMove::Stay},
        {{down, right}, MenuMove::Right},
        {{pgDn, left}, MenuMove::Left},
        {{down, esc}, MenuMove::Stay},
        {{pgUp, enter, esc}, MenuMove::Stay},
        {{down, pgDn, up, left}, MenuMove::Left},
    };
    for (const auto& c : cases) {
        // A fresh terminal keeps keys left over by a failed case out of the next one.
        terminal = VirtualTerminal{};
        for (const auto& key : c.keys)
            terminal.press(key);
        EXPECT_EQ(show(), c.move);
        EXPECT_EQ(terminal.keysLeft(), 0u);
    }
}

}  // namespace

}  // namespace sumcraft
