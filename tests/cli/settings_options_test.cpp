// The command line's settings options against the menus: the same settings entered in the setup
// flow (on a virtual terminal, key by key) and given as options make the same saved record, the
// same count as the range editor shows it and, for the run code the menus drew, the same pages
// byte for byte, as the menus' run in the journal rebuilds them from their marks alone; the
// options the editor refuses are refused in its words.

#include "cli/settings_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "cli/command_line.h"
#include "model/print_journal.h"
#include "model/worksheet_format.h"
#include "screens/worksheet/setup_flow.h"
#include "storage/print_journal_file.h"
#include "support/command_run.h"
#include "support/screen_test.h"
#include "support/scripted_faults.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

constexpr int kWorksheetLines = 66;

// One worksheet as both front ends are given it. What is none is not given: the menus leave the
// fields as they start and take the first item of a question with Enter.
struct Case {
    ProblemType type = ProblemType::Addition;
    std::vector<int> digits{};          // top, (middle,) bottom
    std::vector<NumberRange> ranges{};  // empty: the full width of the fields
    bool asksTopDigits = false;         // the range editor asks "# of Digits in Top"
    std::optional<int> topDigits{};     // 1 ge, 2 lt
    std::optional<int> divisionAnswers{};
    std::optional<int> regrouping{};  // 0 any, 1 none, 2 every
    std::optional<int> mix{};
    int across = 5;
    int down = 5;
    int pages = 1;
    bool same = false;
    std::optional<int> style{};  // the answer line (1 underline, 2 solid, 3 overline) or the
                                 // division format 1..6, chosen with L
    std::string shown{};         // the count as the range editor shows it
};

std::string nameOf(const Case& c) {
    std::string name(problemTypeName(c.type));
    for (const int d : c.digits)
        name += " " + std::to_string(d);
    return name + " " + std::to_string(c.across) + "x" + std::to_string(c.down);
}

// ---- the options of a case ----

std::string listText(const std::vector<int>& values) {
    std::string text;
    for (const int value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

std::vector<std::string> optionsOf(const Case& c) {
    std::string type(problemTypeName(c.type));
    std::vector<std::string> args = {"--type", type, "--digits", listText(c.digits)};
    if (!c.ranges.empty()) {
        std::string ranges;
        for (const NumberRange& range : c.ranges)
            ranges += (ranges.empty() ? "" : ",") + std::to_string(range.low) + "-" +
                      std::to_string(range.high);
        args.insert(args.end(), {"--range", ranges});
    }
    if (c.topDigits)
        args.insert(args.end(), {"--top-digits", *c.topDigits == 1 ? "ge" : "lt"});
    if (c.divisionAnswers) {
        constexpr std::array<std::string_view, 4> kWords = {"", "remainders", "integer", "tables"};
        args.insert(args.end(), {"--division-answers", std::string(kWords[*c.divisionAnswers])});
    }
    if (c.regrouping)
        args.insert(args.end(), {"--regrouping", std::string(kRegroupingWords[*c.regrouping])});
    if (c.mix) {
        constexpr std::array<std::string_view, 5> kWords = {"", "add-sub", "add-mult", "sub-mult",
                                                            "all"};
        args.insert(args.end(), {"--mix", std::string(kWords[*c.mix])});
    }
    args.insert(args.end(),
                {"--across", std::to_string(c.across), "--down", std::to_string(c.down)});
    return args;
}

std::vector<std::string> styleOptionsOf(const Case& c) {
    if (!c.style)
        return {};
    if (c.type == ProblemType::Division)
        return {"--division-format", std::to_string(*c.style)};
    return {"--line", std::string(kAnswerLineStyles[static_cast<std::size_t>(*c.style)].word)};
}

// ---- the keys of a case in the menus ----

// The keys of a case, to the count's question of the range editor (`toCount`) or through the
// whole flow: saved with F10 as `name`, printed into FILENAME.EXT with answers, then left.
class MenuKeys {
  public:
    MenuKeys(VirtualTerminal& terminal, const Case& c) : terminal_(terminal), c_(c) {}

    void toCount() {
        // An addition is asked for a middle number too: 0 digits for none.
        std::vector<int> prompts = c_.digits;
        if (c_.type == ProblemType::Addition && prompts.size() == 2)
            prompts.insert(prompts.begin() + 1, 0);
        for (const int d : prompts)
            terminal_.type(std::to_string(d));
        if (!c_.ranges.empty())
            typeRanges();
        press(keys::kEnter);
        if (c_.asksTopDigits)
            pick(c_.topDigits.value_or(1));
        if (c_.type == ProblemType::Division)
            pick(c_.divisionAnswers.value_or(1));
        if (offersRegrouping(c_.type))
            pick(c_.regrouping.value_or(0) + 1);
    }

    void throughTheFlow(std::string_view name) {
        toCount();
        press(keys::kEnter);  // the count
        terminal_.type(std::to_string(c_.across) + "\r" + std::to_string(c_.down) + "\r\r");
        if (c_.type == ProblemType::Variety)
            terminal_.type(std::to_string(c_.mix.value_or(1)));
        terminal_.press(keys::extended(keys::Scan::F10));
        press(keys::kCtrlBackspace);
        terminal_.type(name);
        terminal_.type("\rY");
        press(keys::kEnter);  // print
        terminal_.type(std::to_string(c_.pages));
        if (c_.pages > 1) {
            if (c_.same)
                down();
            press(keys::kEnter);
        }
        if (c_.style) {
            terminal_.type("L");
            // The division formats' list starts at format 1, the line types' at "Underline".
            for (int item = 1; item < *c_.style; ++item)
                down();
            press(keys::kEnter);
        }
        terminal_.type("F\r\r");  // to FILENAME.EXT, with the answers
        press(keys::kEsc);
        if (c_.type == ProblemType::Variety)
            press(keys::kEsc);  // the mix again, then out
    }

  private:
    void press(char code) { terminal_.press(keys::ordinary(code)); }
    void down() { terminal_.press(keys::extended(keys::Scan::Down)); }
    // A question's item: the list starts on its first.
    void pick(int item) {
        for (int i = 1; i < item; ++i)
            down();
        press(keys::kEnter);
    }

    // Each row's maximum, then its minimum, so that no digit typed on the way makes a minimum
    // above its maximum (the editor would keep the cursor there).
    void typeRanges() {
        const int rows = static_cast<int>(c_.ranges.size());
        std::vector<int> widths;
        for (const int d : c_.digits)
            if (d > 0)
                widths.push_back(d);
        bool atMaximum = false;  // the cursor on the row's first maximum digit, else its first
        for (int row = 0; row < rows; ++row) {
            const int width = widths[static_cast<std::size_t>(row)];
            if (!atMaximum)
                for (int i = 0; i < width; ++i)
                    terminal_.press(keys::extended(keys::Scan::Right));
            terminal_.type(fieldText(c_.ranges[static_cast<std::size_t>(row)].high, width));
            terminal_.type(fieldText(c_.ranges[static_cast<std::size_t>(row)].low, width));
            if (row + 1 < rows) {
                down();
                // Moving between rows of one width keeps the column; otherwise it goes to 1.
                atMaximum = widths[static_cast<std::size_t>(row + 1)] == width;
            }
        }
    }

    static std::string fieldText(int value, int width) {
        std::string text = std::to_string(value);
        return std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
    }

    VirtualTerminal& terminal_;
    const Case& c_;
};

// ---- running both front ends ----

std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", start);
        lines.push_back(bytes.substr(start, end - start));
        start = end == std::string::npos ? bytes.size() : end + 2;
    }
    return lines;
}

// The menus of a program of their own, on a virtual terminal with a fresh key script.
struct Menus {
    VirtualTerminal terminal;
    UniformRandom random{1.0};
    Console console{terminal, random};
    Settings settings;
    FakePrinter printer;
    PrinterChoice printers{printer};
    FormatsTable formats;
    Program program{console, printers, settings, formats};
};

class SettingsOptionsTest : public ::testing::Test {
  protected:
    // The count the range editor shows once the case's ranges and answers are in.
    static std::string countShownByTheEditor(const Case& c) {
        Menus menus;
        MenuKeys(menus.terminal, c).toCount();
        EXPECT_THROW(runWorksheetSetup(menus.program, c.type), ScriptEnded);
        return trimBlanks(menus.console.screen().text(9, 34, 8));
    }

    // The whole flow in the menus: the saved record and the printed file.
    static void runTheMenus(const Case& c) {
        Menus menus;
        MenuKeys(menus.terminal, c).throughTheFlow("Menus");
        runWorksheetSetup(menus.program, c.type);
        EXPECT_EQ(menus.terminal.keysLeft(), 0u) << nameOf(c);
    }

    TempFolder folder;
};

const std::vector<Case> kCases = {
    {.type = ProblemType::Addition, .digits = {2, 2}, .shown = "> 1000"},
    {.type = ProblemType::Addition,
     .digits = {1, 1, 1},
     .ranges = {{1, 9}, {0, 5}, {2, 8}},
     .regrouping = 1,
     .across = 10,
     .down = 10,
     .pages = 2,
     .same = true,
     .style = 1,
     .shown = "83"},
    {.type = ProblemType::Addition,
     .digits = {4, 4},
     .ranges = {{0, 9999}, {0, 9999}},
     .regrouping = 2,
     .across = 10,
     .down = 11,
     .pages = 3,
     .shown = "> 1000"},
    {.type = ProblemType::Subtraction,
     .digits = {2, 2},
     .ranges = {{10, 50}, {20, 80}},
     .regrouping = 2,
     .across = 3,
     .down = 3,
     .shown = "162"},
    {.type = ProblemType::Subtraction,
     .digits = {1, 1},
     .across = 3,
     .down = 11,
     .pages = 2,
     .style = 2,
     .shown = "55"},
    {.type = ProblemType::Multiplication,
     .digits = {2, 2},
     .ranges = {{1, 99}, {1, 99}},
     .asksTopDigits = true,
     .topDigits = 2,
     .across = 10,
     .down = 11,
     .shown = "> 1000"},
    {.type = ProblemType::Multiplication,
     .digits = {2, 2},
     .ranges = {{5, 99}, {50, 99}},
     .asksTopDigits = true,
     .topDigits = 1,
     .shown = "> 1000"},
    {.type = ProblemType::Multiplication,
     .digits = {2, 1},
     .ranges = {{10, 99}, {1, 9}},
     .across = 10,
     .down = 11,
     .style = 3,
     .shown = "810"},
    {.type = ProblemType::Multiplication,
     .digits = {4, 4},
     .asksTopDigits = true,
     .across = 8,
     .down = 11,
     .shown = "> 1000"},
    {.type = ProblemType::Division,
     .digits = {1, 2},
     .ranges = {{2, 9}, {2, 99}},
     .divisionAnswers = 3,
     .across = 9,
     .down = 12,
     .pages = 2,
     .shown = "88"},
    {.type = ProblemType::Division,
     .digits = {1, 3},
     .ranges = {{1, 9}, {1, 999}},
     .across = 8,
     .down = 12,
     .style = 1,
     .shown = "> 1000"},
    {.type = ProblemType::Division,
     .digits = {2, 3},
     .ranges = {{2, 30}, {40, 999}},
     .divisionAnswers = 2,
     .across = 7,
     .down = 12,
     .style = 6,
     .shown = "> 300"},
    {.type = ProblemType::Division,
     .digits = {2, 2},
     .ranges = {{7, 9}, {10, 30}},
     .divisionAnswers = 2,
     .across = 8,
     .down = 3,
     .shown = "7"},
    {.type = ProblemType::Division, .digits = {4, 4}, .across = 5, .down = 12, .shown = "> 1000"},
    {.type = ProblemType::Variety,
     .digits = {1, 1},
     .mix = 3,
     .across = 3,
     .down = 3,
     .shown = "100"},
    {.type = ProblemType::Variety,
     .digits = {4, 4},
     .mix = 4,
     .across = 8,
     .down = 11,
     .style = 2,
     .shown = "> 1000"},
    {.type = ProblemType::Variety,
     .digits = {2, 2},
     .across = 10,
     .down = 11,
     .pages = 5,
     .shown = "> 1000"},
};

TEST_F(SettingsOptionsTest, OptionsMakeWhatTheMenusMakeOfTheSameSettings) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(nameOf(c));
        std::filesystem::remove("SUMCRFT1.DAT");
        std::filesystem::remove("FILENAME.EXT");
        std::filesystem::remove("SUMCRFT1.RUN");
        const std::string editorShows = countShownByTheEditor(c);
        EXPECT_EQ(editorShows, c.shown);
        runTheMenus(c);
        const std::string menusRecord = folder.readFile("SUMCRFT1.DAT");
        ASSERT_EQ(menusRecord.size(), kFormatRecordSize);
        const std::vector<std::string> printed = linesOf(folder.readFile("FILENAME.EXT"));
        // The menus' run is in the journal, under the name it was saved as, with its choices.
        JournalRead journal;
        ScriptedFaults quiet;
        ASSERT_EQ(readPrintJournal(quiet, journal), StepOutcome::Done);
        ASSERT_EQ(journal.text.runs.size(), 1u);
        const PrintedRun& journaled = journal.text.runs.back();
        FormatRecord record{};
        std::copy(menusRecord.begin(), menusRecord.end(), record.begin());
        EXPECT_EQ(journaled.settings, decodeFormat(record).settings);
        EXPECT_EQ(journaled.pageCount, c.pages);
        EXPECT_EQ(journaled.pageMode, c.same ? kAllPagesSame : kEachPageDifferent);
        EXPECT_TRUE(journaled.answers);
        EXPECT_EQ(journaled.output, RunOutput::TextFile);

        // The count, as --dry-run shows it.
        std::vector<std::string> dryRun = {"print"};
        const std::vector<std::string> options = optionsOf(c);
        dryRun.insert(dryRun.end(), options.begin(), options.end());
        dryRun.emplace_back("--dry-run");
        const CommandRun shown = runCommandLine(dryRun);
        ASSERT_EQ(shown.status, ExitStatus::Done) << shown.err;
        EXPECT_NE(shown.out.find("\nUnique:     " + editorShows + "\n"), std::string::npos)
            << shown.out;

        // The record, as save writes it.
        std::filesystem::remove("SUMCRFT1.DAT");
        std::vector<std::string> save = {"save", "Menus"};
        save.insert(save.end(), options.begin(), options.end());
        const CommandRun saved = runCommandLine(save);
        ASSERT_EQ(saved.status, ExitStatus::Done) << saved.err;
        EXPECT_EQ(saved.out, "Saved \"Menus\": Unique: " + editorShows + "\n");
        EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), menusRecord);

        // Every page and its answers, rebuilt from the options and the page's mark.
        const std::size_t answerLines =
            (printed.size() - static_cast<std::size_t>(c.pages * kWorksheetLines)) /
            static_cast<std::size_t>(c.pages);
        ASSERT_EQ(printed.size(), c.pages * (kWorksheetLines + answerLines));
        for (int page = 1; page <= c.pages; ++page) {
            const auto worksheet = printed.begin() + (page - 1) * kWorksheetLines;
            std::vector<std::string> print = {"print"};
            print.insert(print.end(), options.begin(), options.end());
            const std::vector<std::string> style = styleOptionsOf(c);
            print.insert(print.end(), style.begin(), style.end());
            print.insert(print.end(), {"--mark", trimBlanks(worksheet[3]), "--answers", "--output",
                                       "options.txt"});
            if (c.same)
                print.emplace_back("--same");
            const CommandRun rebuilt = runCommandLine(print);
            ASSERT_EQ(rebuilt.status, ExitStatus::Done) << rebuilt.err;
            std::vector<std::string> expected(worksheet, worksheet + kWorksheetLines);
            const auto answers = printed.begin() + c.pages * kWorksheetLines +
                                 static_cast<std::ptrdiff_t>((page - 1) * answerLines);
            expected.insert(expected.end(), answers,
                            answers + static_cast<std::ptrdiff_t>(answerLines));
            EXPECT_EQ(linesOf(folder.readFile("options.txt")), expected) << "page " << page;
            // And from the mark alone, through the menus' run in the journal.
            const CommandRun fromJournal = runCommandLine(
                {"print", "--mark", trimBlanks(worksheet[3]), "--answers", "--output", "run.txt"});
            ASSERT_EQ(fromJournal.status, ExitStatus::Done) << fromJournal.err;
            EXPECT_EQ(linesOf(folder.readFile("run.txt")), expected) << "page " << page;
        }
    }
}

struct Refused {
    std::vector<std::string> options;
    std::vector<std::string> lines;  // the refusal's lines, without "sumcraft1: "
};

TEST_F(SettingsOptionsTest, WhatTheEditorRefusesIsRefusedInItsWords) {
    const std::vector<Refused> cases = {
        {{"--type", "subtraction", "--digits", "2,2", "--range", "10-50,50-80"},
         {"The bottom min must be less than the top max (please reselect)"}},
        {{"--type", "division", "--digits", "1,2", "--range", "5-9,1-4"},
         {"The dividend max must be greater than the divisor min (please reselect)"}},
        {{"--type", "division", "--digits", "1,2", "--range", "0-9,1-99"},
         {"Zero cannot be used for the min number (please reselect)"}},
        {{"--type", "subtraction", "--digits", "2,2", "--range", "10-50,60-40"},
         {"The bottom min must be less than the top max (please reselect)",
          "Bottom has the min greater than the max (please reselect)"}},
        {{"--type", "addition", "--digits", "2,2,2", "--range", "10-99,50-40,0-99"},
         {"Middle has the min greater than the max (please reselect)"}},
        {{"--type", "addition", "--digits", "2,2", "--range", "10-150,0-99"},
         {"Top max must be 0 to 99"}},
        {{"--type", "addition", "--digits", "5,2"}, {"Top digits must be 1 to 4"}},
        {{"--type", "division", "--digits", "2,2", "--division-answers", "tables"},
         {"Division tables are offered for divisors to 9 and dividends to 99"}},
        {{"--type", "division", "--digits", "1,1", "--range", "7-7,8-9", "--division-answers",
          "integer"},
         {"No unique problems - please select new ranges"}},
        {{"--type", "addition", "--digits", "2,2", "--range", "90-99,90-99", "--regrouping",
          "none"},
         {"Every problem regroups - please select new ranges"}},
        {{"--type", "subtraction", "--digits", "2,2", "--across", "11", "--down", "5"},
         {"--across 11: Input number of problems across page ( 3 to 10 )"}},
        {{"--type", "addition", "--digits", "2,1,2", "--across", "5", "--down", "11"},
         {"--down 11: Input number of problems down page ( 3 to 10 )"}},
        {{"--type", "division", "--digits", "4,4", "--across", "6", "--down", "5"},
         {"--across 6: Input number of problems across page ( 3 to 5 )"}},
        {{"--type", "multiplication", "--digits", "4,4", "--down", "5"},
         {"--across is needed: Input number of problems across page ( 3 to 8 )"}},
        {{"--type", "variety", "--digits", "1,1", "--across", "5"},
         {"--down is needed: Input number of problems down page ( 3 to 11 )"}},
        {{"--type", "multiplication", "--digits", "2,1", "--range", "10-99,1-9", "--top-digits",
          "lt"},
         {"--top-digits does not apply: with these ranges the menus do not ask \"# of Digits in "
          "Top\" (the top can never have fewer digits than the bottom, or always has)"}},
        {{"--type", "subtraction", "--digits", "2,2", "--mix", "all"},
         {"--mix is for a variety worksheet, not for a subtraction"}},
        {{"--type", "variety", "--digits", "2,2", "--regrouping", "none"},
         {"--regrouping is for an addition or a subtraction, not for a variety"}},
        {{"--type", "addition", "--digits", "2,2", "--division-answers", "integer"},
         {"--division-answers is for a division, not for an addition"}},
        {{"--type", "subtraction", "--digits", "2,1,2"},
         {"--digits takes two counts for a subtraction: only an addition has a middle number"}},
        {{"--type", "addition", "--digits", "2,2", "--range", "1-9"},
         {"--range takes one MIN-MAX for each of the 2 numbers, top first"}},
        {{"--digits", "2,2", "--across", "5"},
         {"--type is needed: addition, subtraction, multiplication, division or variety"}},
        {{"--type", "addition", "--across", "5"},
         {"--digits is needed: the digits of each number, top first, such as 2,2"}},
    };
    for (const Refused& c : cases) {
        std::string expected;
        for (const std::string& line : c.lines)
            expected += "sumcraft1: " + line + "\n";
        for (const std::string_view verb : {"print", "save"}) {
            std::vector<std::string> arguments = {std::string(verb)};
            if (verb == "save")
                arguments.emplace_back("Week 1");
            arguments.insert(arguments.end(), c.options.begin(), c.options.end());
            const CommandRun refused = runCommandLine(arguments);
            EXPECT_EQ(refused.status, ExitStatus::Refused) << expected;
            EXPECT_EQ(refused.err, expected);
            EXPECT_EQ(refused.out, "");
        }
    }
    // Nothing was written: no format, no output, no journal.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace

}  // namespace sumcraft
