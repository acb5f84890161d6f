#include "screens/print/print_run.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/number_text.h"
#include "base/text.h"
#include "model/format_check.h"
#include "model/page_marks.h"
#include "model/print_journal.h"
#include "model/problem_generator.h"
#include "model/worksheet_format.h"
#include "screens/print/page_composer.h"
#include "screens/printer/printer_codes.h"
#include "screens/program.h"
#include "storage/print_journal_file.h"
#include "ui/console.h"
#include "ui/pick_list.h"
#include "ui/windows.h"

namespace sumcraft {

namespace {

// An answer-line style the user can pick, in list order.
struct LineType {
    std::string_view name;
    char lineChar;
};

constexpr std::array<LineType, 3> kLineTypes = {{
    {"Underline", '_'},
    {"Solid (Dot matrix)", static_cast<char>(196)},
    {"Overline (Laser)", static_cast<char>(176)},
}};

// Each division format shown with its own separator and blanks; "d.d" is the divisor and
// "dd.dd" the dividend.
struct DivisionItem {
    // The three parts are joined in this order, with nothing between them, into one list line.
    std::string_view first, sign, last;
};

// An entry's place, counted from 1, is itself the division format handed to the printout. The
// digit at the start of each text therefore has to match its place: picking "4 d.d ) dd.dd" yields
// 4.
constexpr std::array<DivisionItem, 6> kDivisionItems = {{
    {"1 d.d ", "/", " dd.dd"},
    {"2 d.d ", "/", "dd.dd"},
    {"3 d.d", "/", "dd.dd"},
    {"4 d.d ", ")", " dd.dd"},
    {"5 d.d ", ")", "dd.dd"},
    {"6 d.d", ")", "dd.dd"},
}};

// A rectangle of the screen blanked in the body colours: rows top..bottom, columns left..right.
struct Area {
    int top, left, bottom, right;
};

// Screen places that depend on where the caller's windows stand.
struct Places {
    int promptRow, promptColumn;
    int pageModeColumn;
    int windowColumn;
    int listRow, listColumn;
    Area functionArea;              // blanked before a list and when going to a file
    Area styleListArea;             // blanked after a style list
    std::array<Area, 2> exitAreas;  // blanked when the user leaves the destination menu
    // Says how many of the two exit areas are in use; the left places use one and leave the second
    // all zero.
    int exitAreaCount;
    CodeSendMode sendMode;
};

// The values are matched to the members by position alone, so a member added or moved in the
// struct needs the same change in both tables.
constexpr Places kLeftPlaces{23,
                             22,
                             28,
                             6,
                             5,
                             52,
                             {4, 50, 21, 79},
                             {5, 51, 18, 77},
                             {{{18, 3, 23, 46}, {}}},
                             1,
                             CodeSendMode::SendPickRight};
constexpr Places kRightPlaces{21,
                              37,
                              33,
                              52,
                              10,
                              9,
                              {9, 5, 22, 30},
                              {9, 8, 22, 32},
                              {{{9, 5, 22, 30}, {18, 33, 23, 72}}},
                              2,
                              CodeSendMode::SendPickLeft};

constexpr std::string_view kPagesPrompt = "Number of pages to print (1 to 5) ";
// How long row 25 says that the journal was not written, unless a key ends it.
constexpr int kJournalFailureSeconds = 2;

// The journal's failures are not the user's to retry: the first one is kept, to be told after
// the run, and the append gives up.
class JournalFaults final : public FaultHandler {
  public:
    FaultAnswer answer(ErrorNumber number) override {
        failure = number;
        return FaultAnswer::Abandon;
    }

    ErrorNumber failure = errors::kNone;
};

class PrintRun {
  public:
    PrintRun(Program& program, const WorksheetFormat& settings, int callerCode)
        : program_(program),
          console_(program.console),
          settings_(settings),
          callerCode_(callerCode == 2 ? 2 : 1),
          places_(callerCode_ == 2 ? kRightPlaces : kLeftPlaces) {}

    void run() {
        const int pageCount = askPageCount();
        const int pageMode = pageCount > 1 ? askPageMode(pageCount) : showPagesBox(pageCount);
        const ProblemGrid grid = generate(pageCount, pageMode);
        offerDestinations(grid, pageCount, pageMode);
        if (journalFailure_ != errors::kNone)
            showJournalFailure();
    }

  private:
    bool isDivision() const { return settings_.problemType == ProblemType::Division; }

    int askPageCount() {
        console_.writeAt(25, 1, blankRun(80), colors::kBlankBar);
        for (;;) {
            console_.writeAt(places_.promptRow, places_.promptColumn, kPagesPrompt, colors::kBody);
            console_.moveCursor(std::nullopt, std::nullopt, true);
            const Key key = console_.nextKey();
            // Named keys, letters and other signs become 0 and so fail the range test below like 0
            // or 7 does; the prompt is then written again.
            const int value = key.size() == 1 && key[0] >= '0' && key[0] <= '9' ? key[0] - '0' : 0;
            if (value >= 1 && value <= 5) {
                // The prompt is 34 characters long; the blanks cover it and the cell after it.
                console_.writeAt(places_.promptRow, places_.promptColumn, blankRun(35),
                                 colors::kBody);
                return value;
            }
        }
    }

    // Esc, Left and Right do not leave the list: the pages must be told apart or not.
    int askPageMode(int pageCount) {
        // The item number is returned unchanged as the page mode, so the order of these two texts
        // must follow the values of the mode constants.
        const std::vector<std::string> items = {"Each different", "All the same"};
        const std::string caption = "Print " + std::to_string(pageCount) + " pages";
        for (;;) {
            const Pick pick = pickFromList(console_, 18, places_.pageModeColumn, items, caption,
                                           PickMode::QuietList);
            if (pick.chosen())
                return pick.item;  // kEachPageDifferent or kAllPagesSame
        }
    }

    // Stands in for the mode question when there is one page: it shows the count and returns a
    // fixed mode, since a single page has no other to repeat.
    int showPagesBox(int pageCount) {
        drawWindow(console_, 19, 33, 11, 3, colors::kWindowFrame);
        console_.writeAt(20, 36, "Pages", colors::kWindowText);
        console_.writeAt(21, 37, integerItem(pageCount), colors::kWindowFrame);
        return kEachPageDifferent;
    }

    ProblemGrid generate(int pageCount, int pageMode) {
        // The message has 32 characters, so with 24 blanks on each side it fills the 80 columns
        // and leaves nothing of the earlier row.
        console_.writeAt(25, 1, blankRun(24) + "PLEASE WAIT - preparing problems" + blankRun(24),
                         colors::kPleaseWait);
        // The run's code comes from the time of day; every page is seeded from it and the page
        // number, so that the page's printed mark rebuilds the page.
        runCode_ = drawRunCode(console_.random(), console_.secondsSinceMidnight());
        // The run code is drawn before this call because the problems depend on it, and both steps
        // use the same random source, so swapping them would change what is drawn.
        ProblemGrid grid =
            generateRunProblems(settings_, runCode_, pageCount, pageMode, console_.random());
        console_.writeAt(25, 1, blankRun(80), colors::kHintBar);
        return grid;
    }

    void offerDestinations(const ProblemGrid& grid, int pageCount, int pageMode) {
        for (;;) {
            drawDestinationMenu();
            const char choice = waitForChoice();
            if (choice == 'L' || choice == 'M') {
                chooseFunction(choice);
                continue;
            }
            if (choice == keys::kEsc) {
                for (int i = 0; i < places_.exitAreaCount; ++i)
                    blank(places_.exitAreas[static_cast<std::size_t>(i)]);
                return;
            }
            if (choice == 'F')
                blank(places_.functionArea);
            const Destination destination =
                choice == 'F' ? Destination::File : Destination::Printer;
            ComposeRequest compose = request(grid, pageCount, destination);
            compose.whenPrinted = [&](Destination printedTo, bool answers) {
                journal(pageCount, pageMode, printedTo, answers);
            };
            if (composePages(program_, compose) != ComposeEnding::NameCancelled)
                return;
        }
    }

    // The run goes into the journal of print runs, so that every mark it printed rebuilds its
    // page; a journal that cannot be written is told after the run, which it never stops.
    void journal(int pageCount, int pageMode, Destination printedTo, bool answers) {
        const LocalTime now = console_.now();
        const PrintedRun run{
            .time = {now.year, now.month, now.day, now.hour, now.minute, now.second},
            .runCode = runCode_,
            .settings = settings_,
            .pageCount = pageCount,
            .pageMode = pageMode,
            .answers = answers,
            .output = printedTo == Destination::Printer   ? RunOutput::Printer
                      : printedTo == Destination::PdfFile ? RunOutput::Pdf
                                                          : RunOutput::TextFile,
            .design = program_.settings.design,
            .answerLine = lineChar_,
            .divisionFormat = divisionFormat_};
        JournalFaults faults;
        if (appendPrintRun(faults, run) == StepOutcome::Abandoned)
            journalFailure_ = faults.failure;
    }

    void showJournalFailure() {
        const std::string text = " This run is not in the journal " +
                                 std::string(kJournalFileName) + ": " +
                                 trimBlanks(errorMessage(journalFailure_)) + " ";
        const int spare = std::max(0, 80 - static_cast<int>(text.size()));
        console_.writeAt(25, 1, blankRun(spare / 2), colors::kHintBar);
        console_.writeAt(25, 1 + spare / 2, text.substr(0, 80), colors::kErrorLine);
        console_.writeAt(25, 1 + spare / 2 + static_cast<int>(text.size()),
                         blankRun(spare - spare / 2), colors::kHintBar);
        console_.flushKeys();
        console_.pause(kJournalFailureSeconds);
    }

    ComposeRequest request(const ProblemGrid& grid, int pageCount, Destination destination) const {
        return ComposeRequest{.printout = {.problemType = settings_.problemType,
                                           .grid = grid,
                                           .acrossCount = settings_.acrossCount,
                                           .downCount = settings_.downCount,
                                           .typeOption = settings_.typeOption,
                                           .pageCount = pageCount,
                                           .destination = destination,
                                           .answerLine = lineChar_,
                                           .divisionFormat = divisionFormat_,
                                           .runCode = runCode_},
                              .callerCode = callerCode_};
    }

    void drawDestinationMenu() {
        const int left = places_.windowColumn;
        drawWindow(console_, 18, left, 20, 4, colors::kWindowFrame);
        console_.writeAt(19, left + 4, "DESTINATION", colors::kWindowFrame);
        console_.writeAt(20, left + 2, "<P> - to printer", colors::kWindowText);
        console_.writeAt(21, left + 2, "<F> - to file", colors::kWindowText);
        // The texts and gaps add up to 80 columns (3 + 12 + 17 + 15 + 17 + 13 + 3); a longer text
        // needs a smaller gap.
        writeHintBar(console_, blankRun(3) + "<Esc> - exit" + blankRun(17) + "<L> - Line type" +
                                   blankRun(17) + "<M> - Printer" + blankRun(3));
        console_.flushKeys();
    }

    // P, F, L or M in upper case, or Esc; other keys are ignored.
    char waitForChoice() {
        for (;;) {
            const Key key = keys::upper(console_.nextKey());
            // Keys with longer names are skipped before the first character is looked at, so such
            // a name beginning with P does not count as P.
            if (key.size() != 1)
                continue;
            const char code = key[0];
            if (code == 'P' || code == 'F' || code == 'L' || code == 'M' || code == keys::kEsc)
                return code;
        }
    }

    // Uses the inside of the menu window for a short instruction while the list stands elsewhere.
    // Either way control goes back to the menu loop, which draws the window again.
    void chooseFunction(char choice) {
        blank(places_.functionArea);
        const int inside = places_.windowColumn + 1;
        clearArea(console_, 19, inside, 2, 18, colors::kWindowText);
        console_.writeAt(20, inside + 1, choice == 'M' ? "Select function" : "Select line type",
                         colors::kWindowText);
        if (choice == 'M') {
            std::string unused;
            // The outcome is not looked at: sent, left or abandoned, the user returns to the menu.
            sendPrinterCodes(program_, places_.sendMode, unused);
        } else if (isDivision()) {
            // Leaving the list with Esc stores the default, so it also undoes a style picked
            // earlier in the same run.
            divisionFormat_ =
                pickStyle(divisionItems(), kDefaultDivisionFormat, [](int item) { return item; });
        } else {
            lineChar_ = pickStyle(lineTypeItems(), kDefaultLineChar, [](int item) {
                return kLineTypes[static_cast<std::size_t>(item - 1)].lineChar;
            });
        }
    }

    // The style of the chosen item, or the default when the user leaves with Esc.
    template <typename Style, typename StyleOf>
    Style pickStyle(const std::vector<std::string>& items, Style fallback, StyleOf styleOf) {
        // A list of this mode ends only on a choice or Esc: Left and Right keep it open.
        const Pick pick = pickFromList(console_, places_.listRow, places_.listColumn, items,
                                       "Line Type", PickMode::List);
        blank(places_.styleListArea);
        const bool picked =
            pick.chosen() && pick.item >= 1 && pick.item <= static_cast<int>(items.size());
        return picked ? styleOf(pick.item) : fallback;
    }

    static std::vector<std::string> lineTypeItems() {
        std::vector<std::string> items;
        items.reserve(kLineTypes.size());
        for (const LineType& type : kLineTypes)
            items.emplace_back(type.name);
        return items;
    }

    static std::vector<std::string> divisionItems() {
        std::vector<std::string> items;
        items.reserve(kDivisionItems.size());
        for (const DivisionItem& item : kDivisionItems)
            items.push_back(std::string(item.first) + std::string(item.sign) +
                            std::string(item.last));
        return items;
    }

    // The height is passed as the distance between the rows and the width as a count of columns:
    // rows 18 to 23 and columns 3 to 46 give 5 and 44.
    void blank(const Area& area) {
        clearArea(console_, area.top, area.left, area.bottom - area.top, area.right - area.left + 1,
                  colors::kBody);
    }

    Program& program_;
    Console& console_;
    const WorksheetFormat& settings_;
    int callerCode_;
    const Places& places_;
    int runCode_ = kLowestPageCode;
    char lineChar_ = kDefaultLineChar;
    int divisionFormat_ = kDefaultDivisionFormat;
    ErrorNumber journalFailure_ = errors::kNone;
};

}  // namespace

// An invalid format returns at once, with nothing drawn or asked. The run object lives for this
// one statement, so a picked line style does not carry over to the next call.
void printWorksheets(Program& program, const WorksheetFormat& settings, int callerCode) {
    // The callers check the settings first; this guard keeps a damaged record from the generator.
    if (!validateFormat(settings).valid)
        return;
    PrintRun(program, settings, callerCode).run();
}

}  // namespace sumcraft
