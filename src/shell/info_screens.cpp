/*
 * Shows two fixed text pages and turns the keys pressed there into the menu bar's next move. The
 * texts lie in tables of screen positions; each table goes through one routine that pads its lines
 * and writes them in one colour pair. No variable outlives a call: the current page is simply
 * whichever inner key loop is running. Page two is drawn over page one, so page one has to be on
 * the screen first.
 */
#include "shell/info_screens.h"

#include <array>
#include <string>
#include <string_view>

#include "ui/console.h"
#include "ui/windows.h"

namespace sumcraft {

namespace {

// One line at an absolute screen position. The text must not be longer than width: fitted() cuts
// the excess, and centring would compute a negative margin in unsigned arithmetic.
struct TextLine {
    int row;
    int col;
    int width;
    std::string_view text;
};

constexpr ColorPair kBlock = colors::kWindowText;
constexpr ColorPair kNotice{1, 3};
constexpr ColorPair kIndicator = colors::kStatusWord;
constexpr char kUp = 24, kDown = 25;

// Centred when written: "SUM-CRAFT 1" has 11 characters, so (67 - 11) / 2 = 28 blanks go before it
// and padding to 67 adds 28 behind.
constexpr std::array<TextLine, 3> kTitleBlock{{
    {4, 6, 67, "SUM-CRAFT 1"},
    {5, 6, 67, "(Whole Numbers)"},
    {6, 6, 67, "Arithmetic worksheets for the classroom and the kitchen table"},
}};

// Every line after the first starts with a blank, so the block keeps one margin inside the
// frame (and page 2's shadow, which starts at column 7, hides no letter).
constexpr std::array<TextLine, 7> kNoticeBlock{{
    {8, 7, 67, "SUM-CRAFT 1 is shareware. You may copy it and give it to teachers,"},
    {9, 6, 67, " parents and schools, as long as the program and its files travel"},
    {10, 6, 67, " together and unchanged and nothing is charged beyond the cost of"},
    {11, 6, 67, " the disk. You are welcome to try it in your classroom or at home"},
    {12, 6, 67, " for as long as you like. If you find it useful and keep using it,"},
    {13, 6, 67, " please register your copy: registered users receive the next"},
    {14, 6, 64, " version and a printed guide, and help the program grow."},
}};

constexpr std::array<TextLine, 3> kContactBlock{{
    {16, 6, 55, " To register, or for any question, write to: SUM-CRAFT"},
    {17, 6, 56, " Software, 14 Orchard Lane, Millbrook MB 20451, USA. We"},
    {18, 6, 53, " answer every letter, usually within a few weeks."},
}};

constexpr std::array<TextLine, 6> kFeedbackBlock{{
    {6, 6, 66, "   We would like to hear from you. Please send your comments and"},
    {7, 6, 66, "   suggestions, and tell us which worksheets you would like to see"},
    {8, 6, 65, "   in the next version. If you find a fault in the program, write"},
    {9, 6, 64, "   down what you did just before it happened and what the screen"},
    {10, 6, 66, "   showed; with that we can usually find and correct it quickly."},
    {11, 6, 28, "   Thank you for your help!"},
}};

// The line padded with blanks to its width; a title line is centred in it.
std::string fitted(const TextLine& line, bool centred) {
    std::string text(line.text);
    // The left margin goes in before the padding, because resize then fills just what is missing
    // on the right.
    if (centred)
        text.insert(0, static_cast<std::size_t>((line.width - text.size()) / 2), ' ');
    text.resize(static_cast<std::size_t>(line.width), ' ');
    return text;
}

// N is deduced from the table, so blocks of different lengths share this code and none needs an
// end marker.
template <std::size_t N>
void writeBlock(Console& console, const std::array<TextLine, N>& block, ColorPair pair,
                bool centred = false) {
    for (const auto& line : block)
        console.writeAt(line.row, line.col, fitted(line, centred), pair);
}

void drawPageOne(Console& console) {
    drawWindow(console, 3, 5, 70, 16, colors::kBlackFrame);
    writeBlock(console, kTitleBlock, kBlock, true);
    writeBlock(console, kNoticeBlock, kNotice);
    writeBlock(console, kContactBlock, kBlock);
    console.writeAt(19, 7, " 1 of 2 ", kIndicator);
    console.writeAt(19, 69, std::string{' ', kUp, kDown, ' '}, kIndicator);
    writeHintBar(console, blankRun(3) + "<Esc> - exit" + blankRun(65));
}

// Neither clears the screen nor writes the hint bar; the bar from drawPageOne stays valid because
// Esc leaves from both pages.
void drawPageTwo(Console& console) {
    drawWindow(console, 3, 5, 70, 10, colors::kBlackFrame);
    console.writeAt(4, 6, " User Feedback:", kBlock);
    writeBlock(console, kFeedbackBlock, kNotice);
    console.writeAt(19, 7, " 2 of 2 ", kIndicator);
    // Three characters against page one's four: the blank in column 71 overwrites the down arrow
    // that page one put there.
    console.writeAt(19, 69, std::string{' ', kUp, ' '}, kIndicator);
}

}  // namespace

MenuMove infoScreens(Console& console) {
    console.ensureTextMode();
    for (;;) {
        drawPageOne(console);
        // Up leaves from here but turns back on page two. A key without a meaning on the page just
        // waits for the next one, with no redraw.
        for (bool onPageOne = true; onPageOne;) {
            const Key key = console.nextKey();
            // The caller does the moving: from Register, entry 4 of 5, Right wraps to entry 0 and
            // Left goes to 3. It also clears the work area, so nothing is erased here.
            if (keys::is(key, keys::Scan::Right))
                return MenuMove::Right;
            if (keys::is(key, keys::Scan::Left))
                return MenuMove::Left;
            if (keys::is(key, keys::kEsc) || keys::is(key, keys::Scan::Up))
                return MenuMove::Stay;
            if (keys::is(key, keys::Scan::Down) || keys::is(key, keys::Scan::PgDn))
                onPageOne = false;
        }
        drawPageTwo(console);
        for (bool onPageTwo = true; onPageTwo;) {
            const Key key = console.nextKey();
            if (keys::is(key, keys::Scan::Right))
                return MenuMove::Right;
            if (keys::is(key, keys::Scan::Left))
                return MenuMove::Left;
            if (keys::is(key, keys::kEsc))
                return MenuMove::Stay;
            // Ending this loop starts the outer one again, which redraws page one in full over the
            // smaller window.
            if (keys::is(key, keys::Scan::Up) || keys::is(key, keys::Scan::PgUp))
                onPageTwo = false;
        }
    }
}

}  // namespace sumcraft
