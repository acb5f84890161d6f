/*
 * Drives the built program as a separate process and compares the files it leaves behind with what
 * it later reprints. The fixture gives a test its own folder holding two saved formats; runs come
 * from the command line through run() or from the menus through printTables(), and pagesOf() cuts
 * the printed file into marks and pages. Those values are then fed back as `--mark` arguments or
 * compared with the output of `history`. The tests share the working folder as their only state,
 * so they steer the program by rewriting, deleting or blocking SUMCRFT1.DAT and SUMCRFT1.RUN
 * between calls. Printing has to come before pagesOf(), because the marks are not known until a
 * page carries them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/format_records.h"
#include "e2e/printed_lines.h"
#include "e2e/program_run.h"
#include "e2e/pty_screen.h"
#include "e2e/scratch_folder.h"
#include "support/file_bytes.h"

// The journal of print runs through the real program: runs printed from the menus in a
// pseudo-terminal and from the command line are listed in order by `history`, and every page of
// every run is rebuilt byte for byte from its mark alone, also after its format was changed and
// after it was deleted; what the journal cannot answer is refused naming what it holds.

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::string_view kEnter = "\r";
// The Down arrow as a terminal sends it in application cursor mode (ESC O B, not ESC [ B).
constexpr std::string_view kDown = "\033OB";
// Lines in one worksheet page of a text printout. It is an int, so comparisons with a container's
// size cast it to std::size_t.
constexpr int kWorksheetLines = 66;

// The values fill FormatFields by position: 5 across, 4 down, 1 top digit, option 3, 2 bottom
// digits, slot ranges 2-9, 2-99 and 2-99, unique count 88. Reordering the fields of that struct
// would change this record without a compile error where the types agree.
const std::string kTables =
    formatRecord({"Tables", "Division", 5, 4, 1, 3, 2, {2, 2, 2}, {9, 99, 99}, 88});

// One run as printed into a file, with its answer pages: its marks and each page's lines.
struct PrintedRun {
    // Runs parallel to `pages`: marks[i] is the mark printed on the worksheet of pages[i].
    std::vector<std::string> marks;
    std::vector<std::vector<std::string>> pages;  // a worksheet page and its answer page
};

class JournalE2E : public ::testing::Test {
  protected:
    // Tables must stay the first record: printTables() picks it with a plain Enter on the list,
    // without moving the cursor. Sub2digits is the format the command line prints by name.
    void SetUp() override { writeFile("SUMCRFT1.DAT", kTables + subtractionRecord("Sub2digits")); }

    ProgramRun run(const std::vector<std::string>& arguments) {
        return runProgramIn(folder.path(), arguments);
    }
    // Opening the stream truncates the file, so writing SUMCRFT1.DAT again replaces all its
    // formats; the tests delete formats this way. Binary mode keeps the \r\n of journal lines as
    // given.
    void writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder.path() / name, std::ios::binary) << bytes;
    }
    std::string readFile(const std::string& name) const { return fileBytes(folder.path() / name); }

    // The pages of a file of `pages` worksheet pages followed by their answer pages.
    PrintedRun pagesOf(const std::string& file, int pages) const {
        const std::vector<std::string> lines = printedLines(readFile(file));
        // Whatever exceeds the worksheets is shared out evenly as answer pages. With 2 pages and
        // 176 lines, (176 - 132) / 2 gives 22 lines an answer page; a run without answers gives 0.
        // `pages` must be the count the file was printed with.
        const std::size_t answerLines = (lines.size() - pages * kWorksheetLines) / pages;
        // The division above drops a remainder, so this catches a file whose answer pages are not
        // all of one length.
        EXPECT_EQ(lines.size(), pages * (kWorksheetLines + answerLines)) << file;
        PrintedRun printed;
        for (int page = 0; page < pages; ++page) {
            const auto worksheet = lines.begin() + page * kWorksheetLines;
            // All worksheets come first and the answer pages follow in the same order. In a 3-page
            // run with 22-line answers, the answers of page index 1 start at line index 3 * 66 +
            // 22 = 220.
            const auto answers = lines.begin() + pages * kWorksheetLines +
                                 static_cast<std::ptrdiff_t>(page * answerLines);
            std::vector<std::string> both(worksheet, worksheet + kWorksheetLines);
            both.insert(both.end(), answers, answers + static_cast<std::ptrdiff_t>(answerLines));
            // The mark is what follows the first six characters of the worksheet's fourth line,
            // for example 437-1.
            printed.marks.push_back(worksheet[3].substr(6));
            printed.pages.push_back(both);
        }
        return printed;
    }

    // Worksheets > Recall > View list, the first format (Tables), `pages` pages each different
    // with answers into FILENAME.EXT, in the program on `pty`.
    static void printTables(PtyScreen& pty, int pages) {
        // Sends keys only after the previous screen has shown its text and settled, so that no key
        // reaches a screen that is not ready for it. The ASSERT returns from this lambda alone:
        // after a failed wait, printTables() still goes on to its next step.
        const auto press = [&pty](std::string_view keys, std::string_view shows) {
            pty.sendKeys(keys);
            ASSERT_TRUE(pty.waitForTextAnywhere(shows, 10s)) << "waiting for \"" << shows << "\"";
            pty.settle(50ms, 200ms);
        };
        ASSERT_TRUE(pty.waitForTextAnywhere(" SUM-CRAFT 1 v2.51 ", 10s));
        press(kEnter, "Recall");
        // "Recall" was already awaited in the step before, so its presence does not prove that the
        // cursor moved; the settling after it gives the Down key time to act before the next
        // Enter.
        press(kDown, "Recall");
        press(kEnter, "View list");
        press(kEnter, "Tables");
        press(kEnter, "Locate");
        press(kEnter, "<Enter> - print worksheets");
        press(kEnter, "Number of pages to print (1 to 5) ");
        // The question whether pages differ comes up only for more than one page, and Enter takes
        // its "Each different" choice. A single page goes straight on to the destination.
        if (pages > 1) {
            press(std::to_string(pages), "Each different");
            press(kEnter, "DESTINATION");
        } else {
            press("1", "DESTINATION");
        }
        press("F", "Input file name");
        press(kEnter, " ANSWERS ");
        // The last Enter starts the printing and nothing is awaited here, because the callers
        // expect different endings: the formats list, or the message that the run is not in the
        // journal. A caller must wait for its own text before it reads FILENAME.EXT.
        pty.sendKeys(kEnter);
    }

    // The same, until the formats list is back.
    void printFromTheMenus(int pages) {
        PtyScreen pty(SUMCRAFT_PROGRAM, folder.path().string());
        printTables(pty, pages);
        EXPECT_TRUE(pty.waitForText(25, 1, "   <Esc> - exit           Arrow keys", 10s))
            << pty.rowText(25);
    }

    // Every page of the run, rebuilt from its mark alone, is the printed page and its answers.
    void expectRebuiltFromTheMarks(const PrintedRun& printed, std::string_view when) {
        for (std::size_t page = 0; page < printed.pages.size(); ++page) {
            const std::string& mark = printed.marks[page];
            const ProgramRun rebuilt =
                run({"print", "--mark", mark, "--answers", "--output", "page.txt"});
            ASSERT_EQ(rebuilt.status, 0) << rebuilt.err << " " << mark << " " << when;
            EXPECT_EQ(rebuilt.err, "") << mark << " " << when;
            EXPECT_EQ(printedLines(readFile("page.txt")), printed.pages[page])
                << mark << " " << when;
        }
    }

    ScratchFolder folder{"sumcraft-journal"};
};

TEST_F(JournalE2E, RunsOfBothFrontEndsAreListedAndEveryPageIsRebuiltFromItsMarkAlone) {
    ASSERT_EQ(
        run({"print", "Sub2digits", "--pages", "2", "--answers", "--output", "one.txt"}).status, 0);
    printFromTheMenus(3);
    // The menus print into the fixed name FILENAME.EXT; the new name keeps this run's pages beside
    // those of the other two.
    fs::rename(folder.path() / "FILENAME.EXT", folder.path() / "two.txt");
    ASSERT_EQ(run({"print", "--type", "multiplication", "--digits", "2,1", "--across", "4",
                   "--down", "5", "--pages", "2", "--same", "--answers", "--output", "three.txt"})
                  .status,
              0);
    // Oldest first, in the order of printing, while `history` lists the newest first; hence runs[2
    // - i] below, and `details` and `names` written in the order of the listing.
    const std::vector<PrintedRun> runs = {pagesOf("one.txt", 2), pagesOf("two.txt", 3),
                                          pagesOf("three.txt", 2)};

    const ProgramRun history = run({"history"});
    ASSERT_EQ(history.status, 0) << history.err;
    std::vector<std::string> listed;
    for (std::size_t start = 0; start < history.out.size();) {
        const std::size_t end = history.out.find('\n', start);
        listed.push_back(history.out.substr(start, end - start));
        start = end + 1;
    }
    ASSERT_EQ(listed.size(), 3u) << history.out;
    const std::vector<std::string> details = {"2 pages all the same, answers, text file",
                                              "3 pages each different, answers, text file",
                                              "2 pages each different, answers, text file"};
    const std::vector<std::string> names = {"(not saved)", "Tables", "Sub2digits"};
    for (std::size_t i = 0; i < 3; ++i) {
        const PrintedRun& printed = runs[2 - i];  // newest first
        std::string marks;
        for (const std::string& mark : printed.marks)
            marks += (marks.empty() ? "" : " ") + mark;
        // The marks start at column 21, after the 19 characters of date and time and two spaces,
        // and are joined by single spaces, as in "437-1 954-2".
        EXPECT_EQ(listed[i].substr(21, marks.size()), marks) << listed[i];
        EXPECT_NE(listed[i].find("  " + names[i] + " "), std::string::npos) << listed[i];
        EXPECT_TRUE(listed[i].ends_with(details[i])) << listed[i];
    }
    EXPECT_EQ(run({"history", "--format", "Tables"}).out, listed[1] + "\n");
    EXPECT_EQ(run({"history", "--last", "2"}).out, listed[0] + "\n" + listed[1] + "\n");

    for (const PrintedRun& printed : runs)
        expectRebuiltFromTheMarks(printed, "as printed");
    // The format's name may go with its mark.
    const ProgramRun named =
        run({"print", "Tables", "--mark", runs[1].marks[1], "--answers", "--output", "page.txt"});
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(printedLines(readFile("page.txt")), runs[1].pages[1]);

    // Tables becomes a one-digit subtraction, 3 by 3, in place of a division. A rebuild that read
    // the saved format instead of the journal would now print other problems for runs[1].
    const ProgramRun changed = run({"save", "Tables", "--replace", "--type", "subtraction",
                                    "--digits", "1,1", "--across", "3", "--down", "3"});
    ASSERT_EQ(changed.status, 0) << changed.err;
    for (const PrintedRun& printed : runs)
        expectRebuiltFromTheMarks(printed, "after the format changed");
    // The file now holds only "Other", so neither Tables nor Sub2digits can be looked up any more.
    writeFile("SUMCRFT1.DAT", subtractionRecord("Other"));
    for (const PrintedRun& printed : runs)
        expectRebuiltFromTheMarks(printed, "after the formats were deleted");
    // A rebuilt page is no new run.
    EXPECT_EQ(run({"history"}).out, history.out);
}

TEST_F(JournalE2E, WhatTheJournalCannotAnswerIsRefusedNamingWhatItHolds) {
    ASSERT_EQ(run({"print", "Sub2digits", "--pages", "3", "--output", "one.txt"}).status, 0);
    const PrintedRun printed = pagesOf("one.txt", 3);
    // The first 19 characters of the only history line are the date and time of the run, which the
    // refusals quote. They are read back because the clock sets them.
    const std::string time = run({"history"}).out.substr(0, 19);
    const std::string code = printed.marks[0].substr(0, 3);
    const std::string runText = "the run of " + time + " (\"Sub2digits\": " + printed.marks[0] +
                                " " + printed.marks[1] + " " + printed.marks[2] + ")";
    // The mark of page 4 of that run: the run code carried to page 4.
    const int runCode = std::stoi(code);
    // The modulo and the added 100 keep the result within 100 to 999. A run code of 437 gives 337
    // * 91 + 719 = 31386, which leaves 786 modulo 900, so page 4 would carry 886-4.
    const int page4 = 100 + ((runCode - 100) * 91 + 719) % 900;

    // `line` leaves out the "sumcraft1: " prefix and the newline, which the loop adds before it
    // compares the whole error output.
    struct Refusal {
        std::vector<std::string> arguments;
        std::string line;
    };
    // Three ways to miss: page 1's code joined to page number 2, a code that fits the run but lies
    // past its 3 pages, and a mark that exists but belongs to a format other than the one named.
    // Tables is a saved format, so the last refusal is about the mismatch and not about an unknown
    // name.
    const Refusal refusals[] = {
        {{"print", "--mark", code + "-2"},
         "no print run in the journal printed the mark " + code +
             "-2: SUMCRFT1.RUN holds one run, of " + time + "; " + code +
             " is the code of page 1 (" + code + "-1) of " + runText +
             "; for a page printed before the journal, name its format: sumcraft1 print NAME "
             "--mark " +
             code + "-2"},
        {{"print", "--mark", std::to_string(page4) + "-4"},
         "the mark " + std::to_string(page4) + "-4 is on no page: " + runText + " printed 3 pages"},
        {{"print", "Tables", "--mark", printed.marks[1]},
         "the mark " + printed.marks[1] + " is of " + runText +
             ", not of \"Tables\": sumcraft1 print --mark " + printed.marks[1] + " rebuilds it"},
    };
    for (const Refusal& refusal : refusals) {
        const ProgramRun refused = run(refusal.arguments);
        EXPECT_EQ(refused.status, 2) << refusal.line;
        EXPECT_EQ(refused.err, "sumcraft1: " + refusal.line + "\n");
        EXPECT_FALSE(fs::exists(folder.path() / "page.txt"));
    }
    // Without its journal the folder looks like one whose pages were printed before there was any.
    // The mark alone is then refused, while the mark with its format's name still rebuilds the
    // page.
    fs::remove(folder.path() / "SUMCRFT1.RUN");
    const ProgramRun none = run({"print", "--mark", printed.marks[1]});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "sumcraft1: no print run in the journal printed the mark " +
                            printed.marks[1] +
                            ": there is no SUMCRFT1.RUN in this folder; for a page printed "
                            "before the journal, name its format: sumcraft1 print NAME --mark " +
                            printed.marks[1] + "\n");
    // A run from before the journal: its format rebuilds the page, as before.
    const ProgramRun before =
        run({"print", "Sub2digits", "--mark", printed.marks[1], "--output", "page.txt"});
    ASSERT_EQ(before.status, 0) << before.err;
    // The run was printed without answers, so pages[1] holds just the 66 worksheet lines and this
    // range covers all of it.
    EXPECT_EQ(printedLines(readFile("page.txt")),
              std::vector<std::string>(printed.pages[1].begin(),
                                       printed.pages[1].begin() + kWorksheetLines));
}

TEST_F(JournalE2E, TwoRunsOfOneCodeAreBothListedAndTheNewestIsRebuiltWithANote) {
    // Shares run code 437 with `newer`, so the mark 437-1 names a page in both. The two differ in
    // type, layout and line style, which lets the rebuilt page show which of them was used.
    const std::string older =
        "2025-03-01 10:00:00 run=437 pages=1 mode=each answers=no to=text design=printer "
        "line=dash division=5 type=Subtraction across=4 down=5 top-digits=2 option=0 "
        "bottom-digits=2 min=0,0,0 max=99,99,99 unique=1001 regrouping=any name=Sub2digits\r\n";
    const std::string newer =
        "2025-03-14 09:30:05 run=437 pages=2 mode=same answers=yes to=pdf design=classroom "
        "line=underline division=5 type=Addition across=3 down=3 top-digits=1 option=0 "
        "bottom-digits=1 min=0,0,0 max=9,9,9 unique=55 regrouping=none name=\r\n";
    // A name as the code page writes it, with a control character, shows in UTF-8, escaped.
    const std::string coded =
        "2025-03-10 08:00:00 run=500 pages=1 mode=each answers=no to=printer design=printer "
        "line=dash division=5 type=Subtraction across=4 down=5 top-digits=2 option=0 "
        "bottom-digits=2 min=0,0,0 max=99,99,99 unique=1001 regrouping=any "
        "name=Caf\xC3\xA9 \\x1B[2J\r\n";
    // A damaged line and a last line cut short are passed over.
    writeFile("SUMCRFT1.RUN",
              older + coded + "2025-03-02 not a run\r\n" + newer + newer.substr(0, 50));
    // One damaged line is reported although two lines are unusable: the one cut short after 50
    // characters at the end of the file is passed over without being counted.
    const ProgramRun history = run({"history"});
    EXPECT_EQ(history.status, 0);
    EXPECT_EQ(history.err, "sumcraft1: SUMCRFT1.RUN has 1 damaged line, passed over\n");
    // The newest first, with the marks of both its pages.
    ASSERT_EQ(history.out.substr(0, 33), "2025-03-14 09:30:05  437-1 954-2 ");
    EXPECT_NE(history.out.find("\n2025-03-01 10:00:00  437-1  "), std::string::npos) << history.out;
    // The journal holds the control character as the text \x1B, and the listing shows it as text
    // too, with lower-case hex digits.
    EXPECT_NE(history.out.find("  Caf\u00e9 \\x1b[2J  "), std::string::npos) << history.out;
    // A raw escape byte followed by [2J would clear the user's terminal, so none may reach the
    // output.
    EXPECT_EQ(history.out.find('\x1b'), std::string::npos);

    const ProgramRun rebuilt = run({"print", "--mark", "437-1", "--output", "page.txt"});
    ASSERT_EQ(rebuilt.status, 0) << rebuilt.err;
    // Both notes go to the error output while the status stays 0: neither the damaged line nor the
    // shared code stops the rebuild.
    EXPECT_EQ(rebuilt.err,
              "sumcraft1: SUMCRFT1.RUN has 1 damaged line, passed over\n"
              "sumcraft1: another run had the code of 437-1 too: the run of 2025-03-01 10:00:00 "
              "(\"Sub2digits\": 437-1); the newest is rebuilt (sumcraft1 history lists both)\n");
    // The newest: an addition, three by three, with the underline it was printed with.
    const std::vector<std::string> page = printedLines(readFile("page.txt"));
    // The journal records this run with answers and as a PDF, yet the result is a text page of 66
    // lines: the answers and the output file follow the options of this call.
    ASSERT_EQ(page.size(), std::size_t(kWorksheetLines));
    EXPECT_NE(page[5].find_first_of("0123456789"), std::string::npos);
    EXPECT_NE(page[6].find('+'), std::string::npos);
    // `newer` was recorded with line=underline and `older` with line=dash, so the underscores
    // below the plus sign point to the newer run.
    EXPECT_NE(page[7].find("__"), std::string::npos);
}

TEST_F(JournalE2E, AJournalThatCannotBeWrittenStopsNoPrintout) {
    // A folder at the journal's name makes the write fail while the rest of the working folder
    // stays writable.
    fs::create_directory(folder.path() / "SUMCRFT1.RUN");
    const ProgramRun print = run({"print", "Sub2digits", "--output", "one.txt"});
    EXPECT_EQ(print.status, 0);
    EXPECT_EQ(print.err,
              "sumcraft1: BAD FILE NAME writing SUMCRFT1.RUN: SUMCRFT1.RUN is a folder, not a "
              "file; the run is not in the journal\n");
    EXPECT_EQ(printedLines(readFile("one.txt")).size(), std::size_t(kWorksheetLines));

    PtyScreen pty(SUMCRAFT_PROGRAM, folder.path().string());
    printTables(pty, 1);
    const std::string message = " This run is not in the journal SUMCRFT1.RUN: BAD FILE NAME ";
    // Centres the message on the 80-column row: it is 60 characters long, so 10 blanks go on
    // either side. Matching the blanks as well checks that nothing else is left on row 25.
    const std::string blanks((80 - message.size()) / 2, ' ');
    EXPECT_TRUE(pty.waitForText(25, 1, blanks + message + blanks, 10s)) << pty.rowText(25);
    // One worksheet of 66 lines and its answer page of 22, so the printout is complete although
    // the journal could not be written.
    EXPECT_EQ(printedLines(readFile("FILENAME.EXT")).size(), std::size_t(kWorksheetLines + 22));
}

}  // namespace
