/*
 * Leads the user from a problem type to printed or saved worksheets. SetupFlow::run goes through
 * the stages in a fixed order: digit counts, number ranges, problems per page, the mix for a
 * Variety, then the action bar that prints and saves. One WorksheetFormat, settings_, is filled
 * along the way, and later stages read what earlier ones stored. Esc in the range editor goes back
 * to the digit counts, while Esc at the digit counts or at the mix ends the flow.
 */
#include "screens/worksheet/setup_flow.h"

#include <array>
#include <optional>
#include <string>

#include "base/key.h"
#include "base/number_text.h"
#include "model/format_check.h"
#include "model/worksheet_format.h"
#include "screens/formats/format_saving.h"
#include "screens/print/print_run.h"
#include "screens/program.h"
#include "screens/worksheet/option_questions.h"
#include "screens/worksheet/per_page_screen.h"
#include "screens/worksheet/range_editor.h"
#include "ui/console.h"
#include "ui/windows.h"

namespace sumcraft {

namespace {

constexpr ColorPair kDiagram{1, 3};
constexpr ColorPair kPointer = colors::kWindowText;
constexpr ColorPair kCleared{1, 7};

constexpr char kPointerArrow = 17;  // a left-pointing triangle
constexpr char kDownArrow = 25;
constexpr int kUnchosenDigits = 4;  // a number is drawn with four digits until it is chosen
// The diagram is built for this width: redrawNumber pads with 4 minus the digit count, which must
// not go below zero.
constexpr int kMostDigits = 4;
constexpr int kCallerSetupFlow = 1;  // tells the print run who started it

// How a type's problem is named and drawn in the digit-count window.
struct TypeDiagram {
    int numberCount;
    std::array<std::string_view, 3> numberNames;
    std::string_view operatorText;
};

// By ProblemType.
constexpr std::array<TypeDiagram, 5> kDiagrams{{
    {3, {"top number", "middle number", "bottom number"}, "+"},
    {2, {"top number", "bottom number", ""}, "-"},
    {2, {"top number", "bottom number", ""}, "x"},
    {2, {"divisor", "dividend", ""}, ""},
    {2, {"top number", "bottom number", ""}, "?"},
}};

// Zero digits give an empty text, which is how a left-out middle number disappears from the
// diagram.
std::string digitMarks(int digits) {
    return std::string(static_cast<std::size_t>(digits), 'd');
}

class SetupFlow {
  public:
    // The program and its console are held by reference and must outlive the flow. The type
    // doubles as the index into kDiagrams, so that table has to follow the order of the enum.
    SetupFlow(Program& program, ProblemType type)
        : program_(program),
          console_(program.console),
          type_(type),
          diagram_(kDiagrams[static_cast<std::size_t>(type)]) {
        settings_.problemType = type;
    }

    void run() {
        console_.setColors(colors::kBody);
        for (;;) {
            if (!chooseDigitCounts())
                return;
            if (editRanges(console_, settings_) == RangeEditOutcome::Finished)
                break;
            // The editor's window is wider than the digit-count window drawn next, columns 23 to
            // 47 against 26 to 42, so its edges would stay visible without this. Row 20 holds the
            // editor's help on the arrow keys; the help in row 21 is overwritten by the next
            // prompt.
            clearArea(console_, 20, 18, 1, 44, kCleared);
            clearArea(console_, 4, 23, 7, 26, kCleared);
        }
        // Worked out only now because the editor writes back digit counts and typeOption, which
        // may differ from those chosen at first.
        const int maxDigits = largestDigitCount(settings_.problemType, settings_.topDigits,
                                                settings_.typeOption, settings_.bottomDigits);
        const PerPageCounts counts =
            choosePerPage(console_, settings_.problemType, settings_.topDigits,
                          settings_.typeOption, settings_.bottomDigits, maxDigits);
        settings_.acrossCount = static_cast<std::int16_t>(counts.acrossCount);
        settings_.downCount = static_cast<std::int16_t>(counts.downCount);
        for (;;) {
            if (type_ == ProblemType::Variety) {
                // The action bar's Esc brings a Variety back here, so leaving takes a second Esc
                // at this question.
                const std::optional<VarietyMix> mix = askMix(console_);
                if (!mix)
                    return;
                // Another mix makes settings that no saved format holds (yet).
                if (settings_.typeOption != static_cast<std::int16_t>(*mix))
                    settings_.formatName.clear();
                // Picking the same mix again leaves the value as it was, and with it the name of a
                // format saved before. Going from one mix to another has already cleared that name
                // above.
                settings_.typeOption = static_cast<std::int16_t>(*mix);
            }
            // Esc on the action bar leaves, except that a Variety may choose its mix again.
            runActionBar();
            if (type_ != ProblemType::Variety)
                return;
        }
    }

  private:
    // Draws the digit-count window and asks every number's digit count; false on Esc.
    bool chooseDigitCounts() {
        // Reset on each pass, because redrawNumber draws both numbers of a division at once: after
        // the divisor is answered, the dividend must still show four marks and not the count from
        // an earlier pass.
        digits_ = {kUnchosenDigits, kUnchosenDigits, kUnchosenDigits};
        drawWindow(console_, 4, 26, 17, 6, colors::kWindowFrame);
        writeHintBar(console_, blankRun(3) + "<Esc> - exit" + blankRun(65));
        drawDiagram();
        for (int n = 1; n <= diagram_.numberCount; ++n) {
            drawPointer(n);
            const auto digits = askDigitCount(n);
            if (!digits)
                return false;
            digits_[static_cast<std::size_t>(n - 1)] = *digits;
            redrawNumber(n);
        }
        // The settings are touched only after the last answer, so an Esc halfway leaves them as
        // they were.
        settings_.topDigits = static_cast<std::int16_t>(digits_[0]);
        // For an addition typeOption carries the middle digit count to the range editor. Answers
        // 3, 0 and 2 give topDigits 3, typeOption 0 and bottomDigits 2, and the editor then shows
        // two rows instead of three.
        if (diagram_.numberCount == 3) {
            settings_.typeOption = static_cast<std::int16_t>(digits_[1]);
            settings_.bottomDigits = static_cast<std::int16_t>(digits_[2]);
        } else {
            settings_.bottomDigits = static_cast<std::int16_t>(digits_[1]);
            settings_.typeOption = 0;
        }
        return true;
    }

    // Each number is six cells wide from column 31, either two blanks or the sign and a blank
    // before four marks, so the marks line up in columns 33 to 36. The rows matter to drawPointer
    // and redrawNumber, which find number n at row n + 5.
    void drawDiagram() {
        const std::string number = blankRun(2) + digitMarks(kUnchosenDigits);
        const std::string line = " " + std::string(kUnchosenDigits + 1, '-');
        const std::string withOperator =
            std::string(diagram_.operatorText) + " " + digitMarks(kUnchosenDigits);
        switch (type_) {
            case ProblemType::Addition:
                console_.writeAt(6, 31, number, kDiagram);
                console_.writeAt(7, 31, number, kDiagram);
                console_.writeAt(8, 31, withOperator, kDiagram);
                console_.writeAt(9, 31, line, kDiagram);
                break;
            case ProblemType::Division:
                console_.writeAt(7, 33, "  _____", kDiagram);
                // The divisor's marks end at column 32 and the dividend's start at 36;
                // redrawNumber rewrites the same 13 cells, columns 27 to 39, in one go.
                console_.writeAt(8, 27, number + " / ", kDiagram);
                console_.writeAt(8, 35, " " + digitMarks(kUnchosenDigits), kDiagram);
                break;
            default:
                console_.writeAt(6, 31, number, kDiagram);
                console_.writeAt(7, 31, withOperator, kDiagram);
                console_.writeAt(8, 31, line, kDiagram);
                break;
        }
    }

    void drawPointer(int n) {
        if (type_ == ProblemType::Division) {
            console_.writeAt(6, 31, blankRun(3), kPointer);
            console_.writeAt(6, n == 1 ? 31 : 37, std::string(1, kDownArrow), kPointer);
        } else {
            // Wipes the pointer of the number before: for n = 2 row 6 is cleared and row 7 gets
            // the arrow. For n = 1 this only blanks cells above the first number.
            console_.writeAt(n + 4, 38, blankRun(3), kPointer);
            console_.writeAt(n + 5, 38, std::string(1, kPointerArrow) + "-", kPointer);
        }
    }

    // Reads keys until one gives a digit count within the bounds; none on Esc.
    std::optional<int> askDigitCount(int n) {
        // Only the middle number of an addition may be left out.
        const int lowest = type_ == ProblemType::Addition && n == 2 ? 0 : 1;
        const std::string prompt =
            "Number of digits in " +
            std::string(diagram_.numberNames[static_cast<std::size_t>(n - 1)]) + " (" +
            integerItem(lowest) + "to" + integerItem(kMostDigits) + ") ";
        // Written without padding. Within a type no name is shorter than the one before it, so
        // each prompt fully covers the last.
        console_.writeAt(21, 18, prompt, colors::kBody);
        console_.moveCursor(std::nullopt, std::nullopt, true);
        for (;;) {
            const Key key = console_.nextKey();
            if (keys::is(key, keys::kEsc))
                return std::nullopt;
            const bool digit = key.size() == 1 && key[0] >= '0' && key[0] <= '9';
            const int value = digit ? key[0] - '0' : 0;
            if (value >= lowest && value <= kMostDigits) {
                console_.moveCursor(std::nullopt, std::nullopt, false);
                return value;
            }
        }
    }

    void redrawNumber(int n) {
        if (type_ == ProblemType::Division) {
            // The divisor is aligned right and the dividend left, so both stay next to the slash:
            // 2 and 3 digits give four blanks, dd, the slash, ddd and one blank.
            console_.writeAt(8, 27,
                             blankRun(6 - digits_[0]) + digitMarks(digits_[0]) + " / " +
                                 digitMarks(digits_[1]) + blankRun(4 - digits_[1]),
                             kDiagram);
            return;
        }
        const int digits = digits_[static_cast<std::size_t>(n - 1)];
        // Six cells are written whatever the count, so surplus marks vanish: 2 digits give four
        // blanks and dd, and 0 blanks all six.
        console_.writeAt(n + 5, 31, blankRun(6 - digits) + digitMarks(digits), kDiagram);
    }

    // Offers print, save and leave until Esc.
    void runActionBar() {
        const std::string bar =
            type_ == ProblemType::Variety
                ? blankRun(3) + "<Esc> - reselect mix" + blankRun(5) + "<F10> - save format" +
                      blankRun(4) + "<Enter> - print worksheets" + blankRun(3)
                : blankRun(3) + "<Esc> - exit" + blankRun(8) + "<F10> - save format" + blankRun(9) +
                      "<Enter> - print worksheets" + blankRun(3);
        // Printing and saving both come back here, so the same settings can be printed repeatedly
        // or saved and then printed. The bar is written anew each round, and waiting keys are
        // dropped so that none typed during a print run starts another.
        for (;;) {
            writeHintBar(console_, bar);
            console_.flushKeys();
            Key key;
            do {
                key = console_.nextKey();
            } while (!keys::is(key, keys::kEnter) && !keys::is(key, keys::kEsc) &&
                     !keys::is(key, keys::Scan::F10));
            if (keys::is(key, keys::kEsc))
                return;
            if (keys::is(key, keys::Scan::F10)) {
                console_.setColors(colors::kBody);
                // Runs printed from here on are runs of the saved format, as the journal says.
                if (const std::optional<std::string> name = saveFormat(program_, settings_))
                    settings_.formatName = *name;
            } else {
                printWorksheets(program_, settings_, kCallerSetupFlow);
            }
        }
    }

    Program& program_;
    Console& console_;
    ProblemType type_;
    TypeDiagram diagram_;
    // Filled stage by stage. typeOption changes its meaning on the way: first the middle digit
    // count of an addition, then what the range editor hands back, and for a Variety finally the
    // mix.
    WorksheetFormat settings_;
    std::array<int, 3> digits_{};
};

}  // namespace

// The flow and its settings live only for this call; a later setup starts again from the type
// alone.
void runWorksheetSetup(Program& program, ProblemType type) {
    SetupFlow flow(program, type);
    flow.run();
}

}  // namespace sumcraft
