/*
 * Drives the console against a scripted terminal and checks cursor, colours, keys, typed lines,
 * clock and random numbers. A test queues its keys first and then calls the console, which takes
 * them in that order. Keys one call leaves unread stay for the next, so the order of presses and
 * calls matters.
 */
#include "ui/console.h"

#include "support/screen_test.h"

namespace sumcraft {

namespace {

using ConsoleTest = ScreenTest;

TEST_F(ConsoleTest, WritingEightyCellsEndsAtTheNextRowWithoutScrolling) {
    console.setColors(0, 7);
    console.moveCursor(3, 1);
    console.write(std::string(80, 'x'));
    EXPECT_EQ(console.screen().cursor.row, 4);
    EXPECT_EQ(console.screen().cursor.col, 1);
    console.moveCursor(5, 1);
    console.writeLine(std::string(80, 'y'));  // already on the next row: no extra line
    EXPECT_EQ(console.screen().cursor.row, 6);
    console.moveCursor(25, 1);
    console.write(std::string(80, 'z'));
    // Had filling the last row scrolled the screen, the z's would now stand on row 24.
    EXPECT_EQ(textAt(25, 1, 80), std::string(80, 'z'));
    EXPECT_EQ(textAt(24, 1, 1), " ");
}

TEST_F(ConsoleTest, WriteWrapsAfterColumnEightyAndUsesTheCurrentColours) {
    console.setColors(7, 4);
    console.moveCursor(2, 79);
    console.write("abc");
    expectText(2, 79, "ab");
    expectText(3, 1, "c");
    EXPECT_EQ(colorsAt(3, 1), (ColorPair{7, 4}));
}

TEST_F(ConsoleTest, ClearScreenUsesTheCurrentColoursAndHomesTheCursor) {
    console.setColors(1, 7);
    console.moveCursor(10, 10);
    console.clearScreen();
    EXPECT_EQ(colorsAt(25, 80), (ColorPair{1, 7}));
    EXPECT_EQ(console.screen().cursor.row, 1);
    EXPECT_EQ(console.screen().cursor.col, 1);
}

TEST_F(ConsoleTest, PollGivesAnExtendedKeyWholeAndWaitKeyInTwoCalls) {
    press(keys::Scan::F10);
    EXPECT_EQ(console.pollKey(), keys::extended(keys::Scan::F10));
    press(keys::Scan::F10);
    press('a');
    // Waiting for keys splits the extended key into a 0 and its code, 68; the 'a' after it proves
    // that both halves were used up.
    EXPECT_EQ(console.waitKey(), 0);
    EXPECT_EQ(console.waitKey(), 68);
    EXPECT_EQ(console.waitKey(), 'a');
}

TEST_F(ConsoleTest, FlushDiscardsOnlyKeysTypedWhileBusy) {
    terminal.pressAhead(keys::ordinary('x'));
    terminal.pressAhead(keys::ordinary('y'));
    press('z');
    console.flushKeys();
    EXPECT_EQ(console.nextKey(), "z");
}

TEST_F(ConsoleTest, PauseEndsAtTheFirstKeystroke) {
    press('k');
    terminal.idle();
    press('m');
    console.pause(2);
    // The idle entry counts too: 'k' ended the first pause, so the idle and 'm' remain.
    EXPECT_EQ(terminal.keysLeft(), 2u);
    console.pause(2);  // no key comes: the wait runs out
    EXPECT_EQ(console.nextKey(), "m");
}

TEST_F(ConsoleTest, ReadLineEchoesTypedTextAndBackspaceErases) {
    console.setColors(0, 7);
    console.moveCursor(23, 10);
    type("9x");
    press(keys::kBackspace);
    type(".5");
    press(keys::Scan::Left);  // not an editing key of a typed line: ignored
    press(keys::kEnter);
    // The prompt's blank takes column 10, so the echo starts in column 11. "9x" loses its x to
    // Backspace and ".5" follows, giving "9.5". With false the cursor goes on to the next row;
    // with true, below, it stays on row 20.
    EXPECT_EQ(console.readLine(" ", false), "9.5");
    expectText(23, 10, " 9.5 ");
    EXPECT_EQ(console.screen().cursor.row, 24);
    EXPECT_EQ(console.screen().cursor.col, 1);

    console.moveCursor(20, 5);
    type("12");
    press(keys::kEnter);
    EXPECT_EQ(console.readLine("", true), "12");
    EXPECT_EQ(console.screen().cursor.row, 20);
}

TEST_F(ConsoleTest, ReadLineTakesNoMoreThanTheLongestLine) {
    console.moveCursor(10, 20);
    type("1234567");
    press(keys::kEnter);
    // The 6 and 7 are dropped, yet Enter still ends the line.
    EXPECT_EQ(console.readLine("", true, 5), "12345");
    expectText(10, 20, "12345 ");
}

TEST_F(ConsoleTest, DateAndTimeHaveLeadingZeros) {
    terminal.setTime({2027, 3, 5, 7, 4, 9, 0.5});
    EXPECT_EQ(console.currentDate(), "03-05-2027");
    EXPECT_EQ(console.currentTime(), "07:04:09");
    // That is 25200 + 240 + 9.5 = 25449.5, so the fraction of the second is kept.
    EXPECT_DOUBLE_EQ(console.secondsSinceMidnight(), 7 * 3600 + 4 * 60 + 9.5);
}

TEST_F(ConsoleTest, ReseedingRepeatsTheSequence) {
    console.reseedRandom(300.0);
    const float first = console.randomUnit();
    console.reseedRandom(300.0);
    EXPECT_EQ(console.randomUnit(), first);
}

}  // namespace

}  // namespace sumcraft
