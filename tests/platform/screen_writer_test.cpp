/*
 * Checks that the bytes from a ScreenWriter make a terminal show the wanted screen, and that no
 * more of them are sent than needed. Some tests feed the updates into a libvterm emulator and
 * compare the cells it shows; others compare the bytes with a fixed string. A writer remembers
 * what it has sent and answers with the difference only, so its updates have to reach one terminal
 * in order, with none left out. The escape sequences depend on the system's terminfo database,
 * which must know the terminal types named here.
 */
#include "platform/screen_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <vterm.h>

#include <array>
#include <random>
#include <string>

#include "base/cp437.h"
#include "base/monochrome.h"

// curses headers last: their macros must not reach the headers above.
#include <curses.h>
#include <term.h>

namespace sumcraft {

namespace {

// PC colour numbers to the terminal's (ANSI) ones.
constexpr std::array<int, 8> kAnsi{0, 4, 2, 6, 1, 5, 3, 7};

// The strings of a terminal type from the system's terminfo database.
TerminalStrings stringsOf(const char* type) {
    // Given a status pointer, setupterm returns an error for an unknown type; given a null
    // pointer, it would end the program.
    int status = 0;
    EXPECT_EQ(setupterm(type, STDOUT_FILENO, &status), OK) << type;
    // setupterm fills the global cur_term. The strings have to be taken before del_curterm frees
    // it, and must not point into it afterwards.
    TerminalStrings strings = loadedTerminalStrings();
    del_curterm(cur_term);
    return strings;
}

// What one cell of the emulator shows.
struct Shown {
    char32_t glyph = U' ';
    int fg = -1;  // terminal colour number, -1 for the default
    int bg = -1;
    bool bold = false;
    bool underline = false;
    bool reverse = false;
    bool operator==(const Shown&) const = default;
};

std::string describe(const Shown& shown) {
    // The glyph is printed as its code point, so the line U+2500 reads as 9472.
    return "glyph " + std::to_string(shown.glyph) + " fg " + std::to_string(shown.fg) + " bg " +
           std::to_string(shown.bg) + (shown.bold ? " bold" : "") +
           (shown.underline ? " underline" : "") + (shown.reverse ? " reverse" : "");
}

// A real terminal emulator (libvterm) of 25 x 80 that the writer's bytes go into.
class Emulator {
  public:
    // The screen belongs to the VTerm and goes with it, so the destructor frees vterm_ alone. The
    // reset brings the cells into a known state before the first bytes arrive.
    explicit Emulator(bool utf8 = true) : vterm_(vterm_new(Screen::kRows, Screen::kCols)) {
        vterm_set_utf8(vterm_, utf8 ? 1 : 0);
        screen_ = vterm_obtain_screen(vterm_);
        vterm_screen_reset(screen_, 1);
    }
    ~Emulator() { vterm_free(vterm_); }
    // A copy would free the same VTerm a second time.
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    void feed(const std::string& bytes) { vterm_input_write(vterm_, bytes.data(), bytes.size()); }

    // Rows and columns count from 1, as on a Screen, but from 0 in libvterm: at(25, 80) reads
    // position 24, 79.
    Shown at(int row, int col) const {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
        Shown shown;
        // libvterm gives 0 for a cell that holds no character, which looks the same as a blank.
        shown.glyph = cell.chars[0] == 0 ? U' ' : cell.chars[0];
        shown.fg = colorNumber(cell.fg, true);
        shown.bg = colorNumber(cell.bg, false);
        shown.bold = cell.attrs.bold;
        shown.underline = cell.attrs.underline != 0;
        shown.reverse = cell.attrs.reverse;
        return shown;
    }
    // Counts from 0, unlike at(), so the tests subtract 1 from the screen's cursor.
    VTermPos cursor() const {
        VTermPos position{};
        vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
        return position;
    }

  private:
    static int colorNumber(const VTermColor& color, bool foreground) {
        // This is asked first because a default colour carries an ordinary colour value as well.
        // -2 stands for a direct RGB colour and matches no expected cell.
        if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color))
            return -1;
        return VTERM_COLOR_IS_INDEXED(&color) ? color.indexed.idx : -2;
    }

    VTerm* vterm_;
    VTermScreen* screen_;
};

// What the writer should make a cell show at each colour depth.
Shown expected(const Cell& cell, ColorDepth depth) {
    Shown shown;
    shown.glyph = cp437::glyphOf(cell.ch);
    // PC numbers and ANSI numbers have red and blue swapped, so 1 becomes 4. The mask drops the
    // intensity bit: foreground 9 is 1 with intensity, shown as colour 12 (4 + 8) at sixteen
    // colours and as colour 4 in bold at eight.
    const int fg = kAnsi[cell.fg & 7];
    const int bg = kAnsi[cell.bg & 7];
    switch (depth) {
        case ColorDepth::Sixteen:
            shown.fg = cell.fg >= 8 ? fg + 8 : fg;
            shown.bg = bg;
            break;
        case ColorDepth::Eight:
            shown.fg = fg;
            shown.bg = bg;
            shown.bold = cell.fg >= 8;
            break;
        case ColorDepth::None: {
            // fg and bg stay at -1 here, so a writer that sends a colour to a terminal without
            // colours fails.
            const std::uint8_t attributes = monochromeAttributes(cell.fg, cell.bg);
            shown.bold = (attributes & attribute::kBold) != 0;
            shown.underline = (attributes & attribute::kUnderline) != 0;
            shown.reverse = (attributes & attribute::kReverse) != 0;
            break;
        }
    }
    return shown;
}

// A screen changed at random in places, as screens change: runs of text, boxes, blanks.
class ScreenChanger {
  public:
    void change(Screen& screen) {
        // 0 and 27 would be control codes if sent raw, so they show whether the writer turns codes
        // into glyphs.
        constexpr std::array<std::uint8_t, 12> codes{' ', 'A', 'z', '7', 0,  196,
                                                     179, 218, 219, 130, 27, 249};
        constexpr std::array<std::uint8_t, 9> fgs{0, 1, 3, 4, 7, 15, 9, 0, 7};
        constexpr std::array<std::uint8_t, 5> bgs{7, 1, 3, 4, 0};
        const int pieces = pick(1, 6);
        for (int piece = 0; piece < pieces; ++piece) {
            const int row = pick(1, Screen::kRows);
            const int col = pick(1, Screen::kCols);
            const int length = pick(1, 80);
            const std::uint8_t fg = fgs[pick(0, fgs.size() - 1)];
            const std::uint8_t bg = bgs[pick(0, bgs.size() - 1)];
            // Half of the pieces are one character throughout, as frame lines and blank rows.
            const bool same = pick(0, 1) == 0;
            const std::uint8_t code = codes[pick(0, codes.size() - 1)];
            // A run that would pass the last column is cut off there and does not go on in the
            // next row.
            for (int c = col; c < col + length && c <= Screen::kCols; ++c)
                screen.at(row, c) = Cell{same ? code : codes[pick(0, codes.size() - 1)], fg, bg};
        }
        screen.cursor.visible = pick(0, 2) == 0;
        screen.cursor.start = pick(0, 1) == 0 ? 0 : 6;
        screen.cursor.row = pick(1, Screen::kRows);
        screen.cursor.col = pick(1, Screen::kCols);
    }

  private:
    // Both bounds can come up, so the callers pass size() - 1 for an array index.
    int pick(int low, std::size_t high) {
        return std::uniform_int_distribution<int>(low, static_cast<int>(high))(random_);
    }
    // The fixed seed gives each terminal type the same changes, and a failing update comes up
    // again on the next run.
    std::mt19937 random_{20261221};
};

struct TerminalCase {
    const char* type;
    ColorDepth depth;
};

class ScreenWriterTerminals : public ::testing::TestWithParam<TerminalCase> {};

// One writer, one emulator and one screen last through all 150 updates, so a wrong idea in the
// writer of what the terminal shows has time to surface. Each round compares the whole screen,
// which also catches damage beside the changed cells.
TEST_P(ScreenWriterTerminals, EveryUpdateShowsTheScreenExactly) {
    ScreenWriter writer(stringsOf(GetParam().type), GetParam().depth, true);
    Emulator emulator;
    Screen screen;
    ScreenChanger changer;
    for (int update = 1; update <= 150; ++update) {
        changer.change(screen);
        emulator.feed(writer.update(screen));
        for (int row = 1; row <= Screen::kRows; ++row)
            for (int col = 1; col <= Screen::kCols; ++col)
                ASSERT_EQ(emulator.at(row, col), expected(screen.at(row, col), GetParam().depth))
                    << GetParam().type << ", update " << update << ", row " << row << ", column "
                    << col << ": " << describe(emulator.at(row, col));
        // A hidden cursor may stay wherever the drawing ended, so its place counts only while it
        // is seen.
        if (screen.cursor.visible) {
            ASSERT_EQ(emulator.cursor().row, screen.cursor.row - 1) << "update " << update;
            ASSERT_EQ(emulator.cursor().col, screen.cursor.col - 1) << "update " << update;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, ScreenWriterTerminals,
                         ::testing::Values(TerminalCase{"xterm-256color", ColorDepth::Sixteen},
                                           TerminalCase{"tmux-256color", ColorDepth::Sixteen},
                                           TerminalCase{"linux", ColorDepth::Eight},
                                           TerminalCase{"screen", ColorDepth::Eight},
                                           TerminalCase{"vt220", ColorDepth::None},
                                           TerminalCase{"xterm-mono", ColorDepth::None}),
                         [](const auto& test) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so xterm-256color becomes xterm_256color.
                             std::string name = test.param.type;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

class ScreenWriterTest : public ::testing::Test {
  protected:
    // A first update of a blank screen (grey on black, cursor hidden), so that the terminal's
    // state is known.
    void SetUp() override { writer.update(screen); }

    ScreenWriter writer{stringsOf("xterm-256color"), ColorDepth::Sixteen, true};
    Screen screen;
};

TEST_F(ScreenWriterTest, AnUnchangedScreenSendsNothing) {
    EXPECT_EQ(writer.update(screen), "");
}

TEST_F(ScreenWriterTest, BothColoursChangeInOneSequenceAndNoResetFollows) {
    // The PC background 3 is 6 in ANSI numbers, hence 46 beside the 30 for black.
    screen.at(2, 8) = Cell{'W', 0, 3};
    EXPECT_EQ(writer.update(screen), "\033[2;8H\033[30;46mW");
}

TEST_F(ScreenWriterTest, TheCursorTakesTheShortestMove) {
    screen.at(2, 8) = Cell{'W', 0, 3};
    writer.update(screen);
    // W left the cursor in column 9, so column 25 is 16 further right. Naming the column and
    // moving by 16 both take five bytes.
    screen.at(2, 25) = Cell{'F', 0, 3};
    EXPECT_EQ(writer.update(screen), "\033[25GF") << "as short as 16 columns right";
    screen.at(3, 1) = Cell{'x', 0, 3};
    EXPECT_EQ(writer.update(screen), "\r\nx") << "column 1 of the next row";
    // z, the cell between and y go out from left to right and leave the cursor in column 31. Two
    // backspaces then reach column 29 in two bytes.
    screen.at(3, 30) = Cell{'y', 0, 3};
    screen.at(3, 28) = Cell{'z', 0, 3};
    writer.update(screen);
    screen.at(3, 29) = Cell{'v', 0, 3};
    EXPECT_EQ(writer.update(screen), "\b\bv") << "two back from column 31";
}

TEST_F(ScreenWriterTest, ANearbyChangeIsReachedByWritingTheCellsBetweenAgain) {
    screen.at(5, 10) = Cell{'X', 7, 0};
    screen.at(5, 12) = Cell{'Y', 7, 0};
    // The blank in column 11 costs one byte, less than a move to column 12. Grey on black is still
    // set from the first update, so no colour is sent.
    EXPECT_EQ(writer.update(screen), "\033[5;10HX Y");
}

TEST_F(ScreenWriterTest, ALongRowOfEqualCellsIsOneCharacterRepeatedOrBlanksErased) {
    // Columns 10 to 49 are 40 cells: the line character once, then 39 repeats. The blanks further
    // down are erased as a block of 40 after a move back to column 10.
    for (int col = 10; col < 50; ++col)
        screen.at(5, col) = Cell{196, 1, 3};
    EXPECT_EQ(writer.update(screen), "\033[5;10H\033[34;46m\u2500\033[39b");
    for (int col = 10; col < 50; ++col)
        screen.at(5, col) = Cell{' ', 0, 7};
    EXPECT_EQ(writer.update(screen), "\033[10G\033[30;47m\033[40X");
}

TEST_F(ScreenWriterTest, TheBlockCursorShowsAfterTheDrawingWhereTheScreenPutIt) {
    screen.at(20, 15) = Cell{'A', 0, 3};
    screen.cursor = CursorState{20, 16, true, 0, 7};
    const std::string bytes = writer.update(screen);
    EXPECT_EQ(bytes, "\033[20;15H\033[30;46mA\033[?12;25h") << "the cursor is where A ended";
    screen.cursor.visible = false;
    EXPECT_EQ(writer.update(screen), "\033[?25l");
}

TEST(ScreenWriter, ARowOfEqualCellsUpToTheLastColumnStaysInItsRow) {
    for (const int length : {76, 77, 78, 79}) {
        ScreenWriter writer(stringsOf("xterm-256color"), ColorDepth::Sixteen, true);
        Emulator emulator;
        Screen screen;
        for (const int row : {10, 25}) {
            // A stands in column 80 - length, the line runs up to column 79 and B takes the last
            // one. For length 79 that is A in column 1 and 78 equal cells. A repeat that ran over
            // the edge would spoil the next row, and in row 25 it would scroll T off the top.
            screen.at(row, 80 - length) = Cell{'A', 0, 3};
            for (int col = 81 - length; col < 80; ++col)
                screen.at(row, col) = Cell{196, 0, 3};
            screen.at(row, 80) = Cell{'B', 0, 3};
        }
        screen.at(1, 1) = Cell{'T', 7, 0};
        emulator.feed(writer.update(screen));
        for (const int row : {10, 25}) {
            EXPECT_EQ(emulator.at(row, 79).glyph, U'─') << length << ", row " << row;
            EXPECT_EQ(emulator.at(row, 80).glyph, U'B') << length << ", row " << row;
        }
        EXPECT_EQ(emulator.at(1, 1).glyph, U'T') << length << ": nothing scrolled";
    }
}

TEST(ScreenWriter, WithoutUtf8LinesAreDrawnFromTheTerminalsLineSet) {
    ScreenWriter writer(stringsOf("xterm-256color"), ColorDepth::Sixteen, false);
    Emulator emulator(false);
    Screen screen;
    // Three line characters, then plain text. In the line set the letter a is a shaded block, so
    // it comes out right only if the writer has switched back.
    const std::array<std::uint8_t, 4> box{218, 196, 191, 'a'};
    for (std::size_t i = 0; i < box.size(); ++i)
        screen.at(3, 5 + static_cast<int>(i)) = Cell{box[i], 0, 3};
    emulator.feed(writer.update(screen));
    EXPECT_EQ(emulator.at(3, 5).glyph, U'┌');
    EXPECT_EQ(emulator.at(3, 6).glyph, U'─');
    EXPECT_EQ(emulator.at(3, 7).glyph, U'┐');
    EXPECT_EQ(emulator.at(3, 8).glyph, U'a') << "the line set is left before plain text";
}

TEST(ScreenWriter, TheLastCellOfATerminalThatWrapsAtOnceDoesNotScrollIt) {
    TerminalStrings strings = stringsOf("xterm-256color");
    // Describes a terminal that goes to the next row as soon as column 80 is written. In row 25
    // that would scroll the screen.
    strings.wrapIsDeferred = false;
    for (const bool marginsCanBeTurnedOff : {true, false}) {
        // An empty string stands for a terminal that cannot turn its margins off.
        if (!marginsCanBeTurnedOff)
            strings.autoMarginsOff.clear();
        ScreenWriter writer(strings, ColorDepth::Sixteen, true);
        Emulator emulator;
        Screen screen;
        screen.at(1, 1) = Cell{'T', 7, 0};
        screen.at(25, 80) = Cell{'Z', 7, 0};
        emulator.feed(writer.update(screen));
        EXPECT_EQ(emulator.at(1, 1).glyph, U'T') << "row 1 is still on top";
        // Without a way to stop the wrap the corner cell is given up and stays blank, as a scroll
        // would shift the whole screen.
        EXPECT_EQ(emulator.at(25, 80).glyph, marginsCanBeTurnedOff ? U'Z' : U' ');
    }
}

TEST(ScreenWriter, FinishLeavesNormalAttributesAndCursorAtTheTopLeft) {
    ScreenWriter writer(stringsOf("xterm-256color"), ColorDepth::Sixteen, true);
    Screen screen;
    // Bright white on red leaves colours set in the terminal, so finish has something to undo.
    screen.at(10, 10) = Cell{'A', 15, 4};
    writer.update(screen);
    // In order: the plain character set, attributes off, a normal visible cursor, and the move to
    // the top left.
    EXPECT_EQ(writer.finish(), "\033(B\033[m\033[?12l\033[?25h\033[H");
}

}  // namespace

}  // namespace sumcraft
