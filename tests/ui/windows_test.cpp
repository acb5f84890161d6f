/*
 * Draws windows, cleared areas and row 25 bars on a simulated screen and compares characters,
 * colours and cursor state. SetUp gives a known start, an empty screen in {0, 7} with the cursor
 * shown, against which the changes stand out. Depth means one less than the rows covered, for
 * windows and clearArea alike. The argument order differs, though: clearArea takes depth before
 * width, the window functions width before depth.
 */
#include "ui/windows.h"

#include "support/screen_test.h"

namespace sumcraft {

namespace {

class WindowsTest : public ScreenTest {
  protected:
    void SetUp() override {
        console.setColors(0, 7);
        console.clearScreen();
        console.moveCursor(1, 1, true);
    }
};

TEST_F(WindowsTest, FrameStylesDrawTheirCharacters) {
    struct Case {
        FrameStyle style;
        std::string top, middle, bottom;
    };
    const Case cases[] = {
        {FrameStyle::Single, "\xDA\xC4\xC4\xC4\xBF", "\xB3   \xB3", "\xC0\xC4\xC4\xC4\xD9"},
        {FrameStyle::Double, "\xC9\xCD\xCD\xCD\xBB", "\xBA   \xBA", "\xC8\xCD\xCD\xCD\xBC"},
        {FrameStyle::Blank, "     ", "     ", "     "},
    };
    // The styles are drawn over one another at the same spot, so Blank, coming last, must
    // overwrite the double frame with spaces.
    for (const auto& c : cases) {
        drawFramedWindow(console, 5, 10, 5, 2, ColorPair{1, 3}, c.style);
        expectText(5, 10, c.top);
        expectText(6, 10, c.middle);
        expectText(7, 10, c.bottom);
        EXPECT_EQ(colorsAt(5, 10), (ColorPair{1, 3}));
        EXPECT_EQ(colorsAt(7, 14), (ColorPair{1, 3}));
    }
}

TEST_F(WindowsTest, WindowHasABlankInteriorAndABlackShadow) {
    drawWindow(console, 12, 26, 29, 2, ColorPair{1, 3});
    // Frame rows 12 to 14, columns 26 to 54; interior row 13, columns 27 to 53.
    expectText(13, 27, std::string(27, ' '));
    EXPECT_EQ(colorsAt(13, 27), (ColorPair{7, 3}));
    EXPECT_EQ(colorsAt(13, 53), (ColorPair{7, 3}));
    // Shadow: column 55 on rows 13 to 15, row 15 on columns 28 to 55.
    expectText(12, 55, " ");
    for (int row = 13; row <= 15; ++row) {
        expectText(row, 55, "\xDB");
        EXPECT_EQ(colorsAt(row, 55), (ColorPair{0, 7}));
    }
    // From column 26 this reads two clear cells, 28 shadow cells on columns 28 to 55, and a clear
    // cell at 56.
    expectText(15, 26, "  " + std::string(28, '\xDB') + " ");
    EXPECT_EQ(colorsAt(15, 28), (ColorPair{0, 7}));
    EXPECT_FALSE(console.screen().cursor.visible);
    // The console is left in the frame's colours, although the interior and the shadow were drawn
    // in others.
    EXPECT_EQ(console.colors(), (ColorPair{1, 3}));
}

TEST_F(WindowsTest, ClearAreaBlanksDepthPlusOneRows) {
    console.setColors(7, 4);
    for (int row = 11; row <= 17; ++row)
        console.writeAt(row, 20, std::string(40, 'x'));
    // Shows the cursor before the call, so that finding it hidden afterwards says something about
    // clearArea.
    console.moveCursor(1, 1, true);
    clearArea(console, 12, 26, 4, 30, ColorPair{0, 7});
    expectText(11, 26, std::string(30, 'x'));
    for (int row = 12; row <= 16; ++row) {
        // The 30 blanks cover columns 26 to 55; the x on either side shows that the neighbouring
        // cells survive.
        expectText(row, 25, "x" + std::string(30, ' ') + "x");
        EXPECT_EQ(colorsAt(row, 26), (ColorPair{0, 7}));
        EXPECT_EQ(colorsAt(row, 55), (ColorPair{0, 7}));
    }
    expectText(17, 26, std::string(30, 'x'));
    EXPECT_FALSE(console.screen().cursor.visible);
}

TEST_F(WindowsTest, HintBarAndPleaseWaitFillRow25) {
    console.moveCursor(1, 1, true);
    writeHintBar(console, blankRun(3) + "<Esc> - exit" + blankRun(65));
    EXPECT_EQ(colorsAt(25, 1), (ColorPair{7, 1}));
    EXPECT_EQ(colorsAt(25, 80), (ColorPair{7, 1}));
    EXPECT_FALSE(console.screen().cursor.visible);
    writePleaseWait(console);
    // The 34 + 11 + 35 = 80 columns replace the whole hint bar, so none of its text may remain.
    expectText(25, 1, std::string(34, ' ') + "PLEASE WAIT" + std::string(35, ' '));
    EXPECT_EQ(colorsAt(25, 35), (ColorPair{1, 3}));
    EXPECT_EQ(colorsAt(25, 80), (ColorPair{1, 3}));
}

}  // namespace

}  // namespace sumcraft
