/*
 * Runs the saved formats list from its Y/N question to its form feed and checks both the screen
 * and the printed bytes. A test writes SUMCRFT1.DAT, queues the keys and perhaps some printer
 * failures, and then starts the run that uses them up. The fake printer collects the output, which
 * is compared whole or cut into lines by printedLines(). The heading takes 17 lines, a format two
 * and the form feed one, so n formats make 18 + 2n lines; the line counts and indexes in the tests
 * rest on this sum.
 */
#include "screens/formats/formats_printout.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/worksheet_format.h"
#include "output/printer_choice.h"
#include "screens/formats/formats_table_io.h"
#include "support/fake_print_service.h"
#include "support/poppler.h"
#include "support/sample_formats.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

// Puts the records end to end with nothing between them, which is the form in which the tests hand
// a formats file to the program. An empty list gives an empty file.
std::string fileOf(std::initializer_list<WorksheetFormat> formats) {
    std::string file;
    for (const WorksheetFormat& format : formats)
        file += recordBytes(format);
    return file;
}

// A printed line built from texts that start at the given columns.
std::string laidOut(std::initializer_list<std::pair<int, std::string_view>> pieces) {
    std::string line;
    for (const auto& [column, text] : pieces) {
        // Pads with blanks up to the column before the piece: after NAME at column 5 the line has
        // 8 characters, and TYP at 26 first grows it to 25. The pieces must come in rising column
        // order and must not overlap, because resize() would cut the end off a line that is
        // already longer.
        line.resize(static_cast<std::size_t>(column - 1), ' ');
        line += text;
    }
    return line;
}

// The 17 heading lines as they should come out on 12-21-2026, each with its CR LF.
std::string heading() {
    // These lines take the indexes 0 to 16, so the first format stands at lines[17] in the tests
    // below. The date is written out, so the terminal's virtual clock has to stand on that day.
    const std::vector<std::string> lines = {
        "",
        "",
        laidOut({{5, "12-21-2026"}, {33, "SAVED FORMATS"}}),
        "",
        "",
        laidOut({{5, "MIDDLE NUMBER - Used as follows:"}}),
        "",
        laidOut({{5, "Addition - used for range of middle number in 3 number problems"}}),
        laidOut(
            {{5, "Multiply - indicates if # of digits in top number must be >= bottom digits"}}),
        laidOut({{5, "Division - indicates remainder, integer or division table problems"}}),
        laidOut(
            {{5, "Variety  - indicates mix of problems: A + S (addition + subtraction), etc."}}),
        "",
        "",
        laidOut({{5, "NAME"},
                 {26, "TYP"},
                 {30, "NPH"},
                 {34, "NPV"},
                 {39, "UNIQUE"},
                 {47, "____________RANGES_____________"}}),
        laidOut({{50, "TOP"}, {59, "MIDDLE"}, {70, "BOTTOM"}}),
        laidOut({{47, "min - max"}, {58, "min - max"}, {69, "min - max"}}),
        "",
    };
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The printed bytes split at CR LF (the text after the last one is dropped).
std::vector<std::string> printedLines(const std::string& printed) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Two CR LF in a row give an empty line between them, which is how the line after a format
    // shows up. The form feed has its own CR LF and so comes out as a last line "\f".
    for (std::size_t end; (end = printed.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(printed.substr(start, end - start));
    return lines;
}

// Shared by the plain tests and, through the two classes derived from it, by the parameterized
// ones, which add nothing but their case type.
class FormatsPrintoutTest : public ScreenTest {
  protected:
    // Drops the outcome of the run; the test that checks it calls printFormatsList() itself.
    void print() { printFormatsList(program); }
    void expectRow25(std::string_view text) { expectText(25, 1, text); }

    // The formats file goes in here before print() is called, because the list is read during the
    // run, once Y has been pressed.
    TempFolder folder;
};

TEST_F(FormatsPrintoutTest, AsksFirstUnderTheHintBar) {
    // No key is queued, so the run stops at the question and the screen can be examined there.
    runUntilScriptEnds([&] { print(); });
    // 16 + 15 + 15 + 18 + 16 = 80 characters: the hint bar is checked over the full width, so
    // leftovers at either end would fail the test.
    expectRow25(std::string(16, ' ') + "Turn on printer" + std::string(15, ' ') +
                "Set to top of form" + std::string(16, ' '));
    EXPECT_EQ(colorsAt(25, 1), (ColorPair{7, 1}));
    expectText(22, 22, "List of formats will be printed Y/N ");
    EXPECT_EQ(colorsAt(22, 22), (ColorPair{0, 7}));
    EXPECT_TRUE(console.screen().cursor.visible);
    // The question has 36 characters with its closing blank and starts at column 22, so the cursor
    // waits at 22 + 36 = 58.
    EXPECT_EQ(console.screen().cursor.col, 58);
}

TEST_F(FormatsPrintoutTest, NoReadsNoFileAndPrintsNothing) {
    folder.writeFile("SUMCRFT1.DAT", fileOf({sampleFormat("One", ProblemType::Addition, 0)}));
    press(keys::kEnter);  // only Y or N answers
    press('x');
    // A small n is an answer too. The formatsLoaded check below then shows that the question comes
    // before the read: with N the table is still not loaded.
    press('n');
    print();
    EXPECT_FALSE(formats.formatsLoaded);
    EXPECT_TRUE(printer.printed.empty());
    expectText(22, 1, std::string(78, ' '));
}

TEST_F(FormatsPrintoutTest, NoFormatsShowsTheWindowUntilEscAndLeavesThePrinterAlone) {
    press('y');
    press(keys::kEnter);
    // Enter does not close the window: the run is still waiting for a key when the script ends,
    // and so the window can be checked on the screen.
    runUntilScriptEnds([&] { print(); });
    expectText(11, 17, " No Saved Formats ");
    EXPECT_EQ(colorsAt(11, 17), (ColorPair{7, 4}));
    // The 18 characters of the text fill columns 17 to 34 of row 11; these two cells are opposite
    // corners of the frame around them.
    EXPECT_EQ(console.screen().at(10, 15).ch, 218);
    EXPECT_EQ(console.screen().at(12, 36).ch, 217);
    expectRow25("   <Esc> to exit " + std::string(63, ' '));
    expectText(22, 1, std::string(78, ' '));

    // The first run was broken off at the window, so this one begins at the question again. Its
    // Esc closes the window and lets the call return.
    press('Y');
    press(keys::kEsc);
    print();
    EXPECT_TRUE(printer.printed.empty());
    // The test never writes the file itself, so its presence shows that reading a missing formats
    // file creates it.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "SUMCRFT1.DAT"));
}

TEST_F(FormatsPrintoutTest, AnAbandonedReadReturnsAtOnce) {
    // A directory under the file's name makes the read fail, which is what brings up the error
    // trap.
    std::filesystem::create_directory(folder.path() / "SUMCRFT1.DAT");
    press('y');
    press(keys::kEsc);  // abandons the read at the error trap
    print();
    EXPECT_FALSE(formats.formatsLoaded);
    // A read given up is not the same as an empty list. If the window came up here, it would wait
    // for an Esc that the script no longer holds.
    EXPECT_NE(textAt(11, 17, 18), " No Saved Formats ");
    EXPECT_TRUE(printer.printed.empty());
}

TEST_F(FormatsPrintoutTest, TwoFormatsMakeTheHeadingFourLinesAndTheFormFeed) {
    folder.writeFile("SUMCRFT1.DAT",
                     fileOf({sampleFormat("First", ProblemType::Subtraction, 0),
                             sampleFormat("Second drill", ProblemType::Subtraction, 0)}));
    press('y');
    print();
    // A two-number problem has no middle range, so nothing is placed at column 58 and the bottom
    // range follows at 69. The type letter at 27 stands under the middle of TYP, which covers 26
    // to 28.
    const auto line = [](std::string_view name) {
        return laidOut({{5, name},
                        {27, "S"},
                        {30, " 6 "},
                        {34, " 8 "},
                        {40, "120"},
                        {47, "10-50"},
                        {69, "5-20"}});
    };
    // The output is compared as one string, so a stray byte, a missing CR LF or a form feed
    // between the two formats would fail as well.
    EXPECT_EQ(printer.printed, heading() + line("First               ") + "\r\n\r\n" +
                                   line("Second drill        ") + "\r\n\r\n\f\r\n");
    // Both formats and the form feed belong to one print job, not to one job per format.
    EXPECT_EQ(printer.jobsEnded, 1);
    expectRow25(std::string(29, ' ') + "Downloading to printer" + std::string(29, ' '));
}

// One format's line: what stands from column 27 to the end.
struct LineCase {
    std::string_view what;
    WorksheetFormat format;
    std::string_view fromColumn27;
};

// The cap on the unique count depends on the type: 1001 prints as ">1000" for subtraction, 301 as
// ">300" for integer division, yet 301 stays a number when remainders are allowed. Where a problem
// has no middle number, the middle column names the rule instead, or stays blank for rule 0;
// three-number addition prints its real middle range there.
const LineCase kLineCases[] = {
    {"more than 1000", withUniqueCount(sampleFormat("A", ProblemType::Subtraction, 0), 1001),
     "S   6   8    >1000  10-50                 5-20"},
    {"integer division over 300", withUniqueCount(sampleFormat("A", ProblemType::Division, 2), 301),
     "D   6   8    >300   10-50      Int only   5-20"},
    {"integer division counted", sampleFormat("A", ProblemType::Division, 2),
     "D   6   8    120    10-50      Int only   5-20"},
    {"remainders over 300", withUniqueCount(sampleFormat("A", ProblemType::Division, 1), 301),
     "D   6   8    301    10-50      Allow Rem  5-20"},
    {"division tables", sampleFormat("A", ProblemType::Division, 3),
     "D   6   8    120    10-50      Div table  5-20"},
    {"two-number addition", sampleFormat("A", ProblemType::Addition, 0),
     "A   6   8    120    10-50                 5-20"},
    {"three-number addition", sampleThreeNumberAddition("A"),
     "A   6   8    120    1-9        2-8        30-700"},
    {"multiplication, no rule", sampleFormat("A", ProblemType::Multiplication, 0),
     "M   6   8    120    10-50                 5-20"},
    {"multiplication, top >= bottom", sampleFormat("A", ProblemType::Multiplication, 1),
     "M   6   8    120    10-50      >=bottom   5-20"},
    {"multiplication, top < bottom", sampleFormat("A", ProblemType::Multiplication, 2),
     "M   6   8    120    10-50      < bottom   5-20"},
    {"variety A + S", sampleFormat("A", ProblemType::Variety, 1),
     "V   6   8    120    10-50      A + S      5-20"},
    {"variety A + M", sampleFormat("A", ProblemType::Variety, 2),
     "V   6   8    120    10-50      A + M      5-20"},
    {"variety S + M", sampleFormat("A", ProblemType::Variety, 3),
     "V   6   8    120    10-50      S + M      5-20"},
    {"variety A + S + M", sampleFormat("A", ProblemType::Variety, 4),
     "V   6   8    120    10-50      A + S + M  5-20"},
};

class FormatLineTest : public FormatsPrintoutTest,
                       public ::testing::WithParamInterface<LineCase> {};

TEST_P(FormatLineTest, PrintsItsColumns) {
    const LineCase& one = GetParam();
    folder.writeFile("SUMCRFT1.DAT", fileOf({one.format}));
    press('y');
    print();
    const std::vector<std::string> lines = printedLines(printer.printed);
    // 17 heading lines, two for the single format and one for the form feed. ASSERT stops the test
    // here, since the indexes below would run past a shorter vector.
    ASSERT_EQ(lines.size(), 20u);
    // The one-letter name and 19 blanks fill the 20-character name field at columns 5 to 24; two
    // more blanks lead to column 27.
    EXPECT_EQ(lines[17], "    A" + std::string(19, ' ') + "  " + std::string(one.fromColumn27));
    EXPECT_EQ(lines[18], "");
    EXPECT_EQ(lines[19], "\f");
}

INSTANTIATE_TEST_SUITE_P(Types, FormatLineTest, ::testing::ValuesIn(kLineCases));

// The columns have no room for the regrouping choice: the line after the format's line names
// it under the type letter, and stays empty for Any.
TEST_F(FormatsPrintoutTest, TheRegroupingChoiceIsNamedOnTheLineAfterTheFormat) {
    // Takes the format by value and changes that copy, so a sample can be altered inside the list
    // passed to fileOf().
    const auto withRegrouping = [](WorksheetFormat format, Regrouping regrouping) {
        format.regrouping = regrouping;
        return format;
    };
    folder.writeFile(
        "SUMCRFT1.DAT",
        fileOf({withRegrouping(sampleFormat("A", ProblemType::Addition, 0), Regrouping::None),
                withRegrouping(sampleThreeNumberAddition("A"), Regrouping::EveryProblem),
                withRegrouping(sampleFormat("S", ProblemType::Subtraction), Regrouping::Any)}));
    press('y');
    print();
    const std::vector<std::string> lines = printedLines(printer.printed);
    // 18 + 2 * 3 = 24 lines. The regrouping text takes the place of the empty line after a format
    // and adds none, so the count is the same with or without it.
    ASSERT_EQ(lines.size(), 24u);
    const std::string name = "    A" + std::string(19, ' ') + "  ";
    EXPECT_EQ(lines[17], name + "A   6   8    120    10-50                 5-20");
    EXPECT_EQ(lines[18], std::string(26, ' ') + "Regrouping: None");
    EXPECT_EQ(lines[19], name + "A   6   8    120    1-9        2-8        30-700");
    EXPECT_EQ(lines[20], std::string(26, ' ') + "Regrouping: Every problem");
    // Index 22 is the line after the third format, whose choice is Any: it is still printed, but
    // empty.
    EXPECT_EQ(lines[22], "");
    EXPECT_EQ(lines[23], "\f");
}

TEST_F(FormatsPrintoutTest, FullNameEndsAtColumn24AndTheTypeLetterStandsAt27) {
    folder.writeFile("SUMCRFT1.DAT",
                     fileOf({sampleFormat("ABCDEFGHIJKLMNOPQRST", ProblemType::Variety, 1),
                             sampleFormat(" Short", ProblemType::Multiplication, 1)}));
    press('y');
    print();
    const std::vector<std::string> lines = printedLines(printer.printed);
    ASSERT_EQ(lines.size(), 22u);
    // Four blanks, 20 characters of name, two blanks and the type letter make 27 characters. The
    // longest name therefore still leaves a gap before the type.
    EXPECT_EQ(lines[17].substr(0, 27), "    ABCDEFGHIJKLMNOPQRST  V");
    // The name field is printed as stored, a leading blank included.
    EXPECT_EQ(lines[19].substr(0, 27), "     Short                M");
}

TEST_F(FormatsPrintoutTest, ControlBytesOfADamagedNamePrintAsBlanks) {
    std::string file = recordBytes(sampleFormat("Page", ProblemType::Addition, 0));
    // The name begins at the first byte of the record, so offsets 2 and 3 turn the "g" and "e" of
    // "Page" into control bytes. Sent on as they are, they would eject the page or return the
    // carriage in the middle of a line.
    file[2] = '\f';
    file[3] = '\r';
    folder.writeFile("SUMCRFT1.DAT", file);
    press('y');
    print();
    const std::vector<std::string> lines = printedLines(printer.printed);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[17].substr(0, 27), "    Pa                    A");
}

TEST_F(FormatsPrintoutTest, RetryAtTheFirstLinePrintsTheWholeReport) {
    folder.writeFile("SUMCRFT1.DAT", fileOf({sampleFormat("One", ProblemType::Addition, 0)}));
    // The first write fails once. Enter at the error repeats that write, so the report must come
    // out with its first line neither missing nor doubled.
    printer.failNextWrites(1, errors::kPrinterFault);
    press('y');
    press(keys::kEnter);
    print();
    EXPECT_EQ(printedLines(printer.printed).size(), 20u);
    EXPECT_EQ(printer.printed.substr(0, heading().size()), heading());
}

// Where the printer fails, and what of the report is on paper after the user pressed Esc.
struct AbandonCase {
    std::string_view what;
    int failingWrite;
    std::size_t linesPrinted;
    bool formFeed;
};

class FormatsAbandonTest : public FormatsPrintoutTest,
                           public ::testing::WithParamInterface<AbandonCase> {};

TEST_P(FormatsAbandonTest, EscStopsOrSkipsAsTheLineSays) {
    const AbandonCase& one = GetParam();
    folder.writeFile("SUMCRFT1.DAT", fileOf({sampleFormat("One", ProblemType::Addition, 0),
                                             sampleFormat("Two", ProblemType::Addition, 0)}));
    printer.failWriteNumbers({one.failingWrite}, errors::kPrinterFault);
    press('y');
    // A single Esc is enough because a single write fails; a second error would find the script
    // empty.
    press(keys::kEsc);
    const StepOutcome outcome = printFormatsList(program);
    EXPECT_EQ(printedLines(printer.printed).size(), one.linesPrinted);
    // The form feed is the last write, so its presence tells a report that ran to its end from one
    // that was stopped.
    EXPECT_EQ(printer.printed.ends_with("\f\r\n"), one.formFeed);
    // A skipped heading line does not stop the report.
    EXPECT_EQ(outcome, one.formFeed ? StepOutcome::Done : StepOutcome::Abandoned);
    // The error text stays on row 25 even in the case where the report goes on after Esc, as the
    // download message is not written again.
    expectText(25, 19, " PRINTER NOT READY ");
}

INSTANTIATE_TEST_SUITE_P(Lines, FormatsAbandonTest,
                         ::testing::Values(AbandonCase{"the first line", 1, 0, false},
                                           AbandonCase{"a heading line", 6, 21, true},
                                           AbandonCase{"the first format line", 18, 17, false},
                                           AbandonCase{"the empty line after it", 19, 18, false},
                                           AbandonCase{"the last format line", 20, 19, false}));

// Another program may change the file after the table was read: the list prints what it holds.
TEST_F(FormatsPrintoutTest, PrintsWhatTheFileHoldsWhenAnotherProgramChangedIt) {
    folder.writeFile("SUMCRFT1.DAT", fileOf({sampleFormat("Old", ProblemType::Addition, 0)}));
    press('y');
    print();
    // The table in memory still holds "Old" from the first run; a second run that trusted
    // formatsLoaded would print that name.
    folder.writeFile("SUMCRFT1.DAT", fileOf({sampleFormat("New", ProblemType::Addition, 0)}));
    // The fake printer appends to what it has, so without this the indexes below would find the
    // first report.
    printer.printed.clear();
    press('y');
    print();
    const std::vector<std::string> lines = printedLines(printer.printed);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[17].substr(0, 7), "    New");
}

// The list on a queue that takes PDF: one job of the printed lines, the form feed left out.
TEST_F(FormatsPrintoutTest, AQueueThatTakesPdfGetsTheListAsOneJobWithoutTheFormFeed) {
    folder.writeFile("SUMCRFT1.DAT", fileOf({sampleFormat("One", ProblemType::Addition, 0)}));
    press('y');
    // This run on the plain printer supplies the text that the PDF is compared with further down.
    print();
    FakePrintService service;
    service.addQueue("lab", QueueFormat::Pdf);
    PrinterChoice lab("queue:lab", printer, service, PaperSetting::A4);
    // Same console, settings and formats as the fixture's program; the printer alone is exchanged,
    // so a difference in the result comes from the queue.
    Program toLab{console, lab, settings, formats};
    press('y');
    printFormatsList(toLab);

    ASSERT_EQ(service.jobs.size(), 1u);
    EXPECT_EQ(service.jobs[0].title, "SUM-CRAFT 1 formats list");
    const auto pdf = folder.path() / "list.pdf";
    // The stream is a temporary and is closed at the end of this statement, so the whole document
    // is on disk before pdfInfo() opens it.
    std::ofstream(pdf, std::ios::binary) << service.jobs[0].document;
    ASSERT_EQ(pdfInfo(pdf).pages, 1);
    std::string expected;
    // The form feed line becomes an empty one, since the PDF has no such character. The comparison
    // goes by words, so the exact spacing of the extracted text does not matter.
    for (const std::string& line : printedLines(printer.printed))
        expected += (line == "\f" ? "" : line) + "\n";
    EXPECT_EQ(wordsOf(pdfLayoutText(pdf, 1)), wordsOf(expected));
}

}  // namespace

}  // namespace sumcraft
