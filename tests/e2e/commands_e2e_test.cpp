#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "e2e/format_records.h"
#include "e2e/printed_lines.h"
#include "e2e/program_run.h"
#include "e2e/scratch_folder.h"
#include "support/poppler.h"

// The commands through the real program, with no terminal: what each writes where, its exit
// status, and the files it leaves.

namespace {

namespace fs = std::filesystem;

constexpr int kWorksheetLines = 66;

class CommandsE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        writeFile(
            "SUMCRFT1.DAT",
            subtractionRecord("Sub2digits") +
                formatRecord({"Tables", "Division", 5, 4, 1, 3, 2, {2, 2, 2}, {9, 99, 99}, 88}) +
                formatRecord({"Broken", "Division", 5, 4, 1, 1, 2, {0, 1, 1}, {9, 99, 99}, 88}) +
                formatRecord(
                    {"Caf\x82 4\xF6", "Variety", 5, 4, 1, 4, 1, {0, 0, 0}, {9, 9, 9}, 100}) +
                formatRecord(
                    {"Huge", "Addition", 10, 11, 4, 0, 4, {0, 0, 0}, {9999, 9999, 9999}, 1001}));
    }

    ProgramRun run(const std::vector<std::string>& arguments, const RunOptions& options = {}) {
        return runProgramIn(folder.path(), arguments, options);
    }
    void writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder.path() / name, std::ios::binary) << bytes;
    }
    std::string readFile(const std::string& name) const {
        std::ifstream in(folder.path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            names.insert(entry.path().filename().string());
        return names;
    }

    ScratchFolder folder{"sumcraft-commands"};
};

TEST_F(CommandsE2E, ListShowsEveryFormatInFileOrderDamagedOnesWithTheirBadField) {
    const ProgramRun list = run({"list"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.err, "");
    EXPECT_EQ(list.out,
              "Sub2digits            Subtraction       4 x 5   > 1000\n"
              "Tables                Division          5 x 4   88\n"
              "Broken                Division          5 x 4   damaged: rangeMin[1] 0 is outside "
              "1 to 9999\n"
              "Caf\u00E9 4\u00F7               Variety           5 x 4   100\n"
              "Huge                  Addition         10 x 11  > 1000\n");
}

TEST_F(CommandsE2E, AListThatCannotBeWrittenFails) {
    RunOptions fullDisk;
    fullDisk.outputFile = "/dev/full";
    const ProgramRun list = run({"list"}, fullDisk);
    EXPECT_EQ(list.status, 1);
    EXPECT_EQ(list.err, "sumcraft1: cannot write to standard output: No space left on device\n");
}

TEST_F(CommandsE2E, AFolderWithoutFormatsIsOneLineAndGetsNoFile) {
    fs::remove(folder.path() / "SUMCRFT1.DAT");
    const ProgramRun list = run({"list"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, "");
    EXPECT_EQ(list.err, "sumcraft1: No saved formats: there is no SUMCRFT1.DAT in this folder\n");
    const ProgramRun print = run({"print", "Sub2digits", "--output", "week1.txt"});
    EXPECT_EQ(print.status, 2);
    EXPECT_EQ(print.err, "sumcraft1: No saved formats: there is no SUMCRFT1.DAT in this folder\n");
    EXPECT_EQ(files(), std::set<std::string>{});

    writeFile("SUMCRFT1.DAT", "");
    const ProgramRun empty = run({"list"});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
    EXPECT_EQ(empty.err, "sumcraft1: No saved formats\n");
}

struct Refusal {
    std::vector<std::string> arguments;
    std::string line;
};

TEST_F(CommandsE2E, ABadCommandLineAnUnknownOrDamagedFormatIsRefusedWithOneLine) {
    const Refusal refusals[] = {
        {{"print", "--output", "out.txt"}, "print needs the name of a saved format (try --help)"},
        {{"print", "Sub2digits", "--colour", "--output", "out.txt"},
         "unknown option --colour (try --help)"},
        {{"print", "Sub2digits", "Tables", "--output", "out.txt"},
         "print takes one format name; quote a name with blanks in it"},
        {{"print", "Sub2digits", "--pages", "6", "--output", "out.txt"},
         "--pages takes 1 to 5, not \"6\""},
        {{"print", "Sub2digits", "--pages=0", "--output", "out.txt"},
         "--pages takes 1 to 5, not \"0\""},
        {{"print", "Sub2digits", "--output", "out.txt", "--pages"}, "--pages needs a value"},
        {{"print", "Sub2digits", "--mark", "4372", "--output", "out.txt"},
         "--mark takes a page's mark as printed, such as 437-2 (page 1 to 5), not \"4372\""},
        {{"print", "Sub2digits", "--mark", "437-6", "--output", "out.txt"},
         "--mark takes a page's mark as printed, such as 437-2 (page 1 to 5), not \"437-6\""},
        {{"print", "Sub2digits", "--mark", "437-2", "--pages", "2", "--output", "out.txt"},
         "--mark prints the one page it names: --pages cannot go with it"},
        {{"print", "Nobody", "--output", "out.txt"}, "no saved format is named \"Nobody\""},
        {{"print", "sub2digits", "--output", "out.txt"}, "no saved format is named \"sub2digits\""},
        {{"print", "Broken", "--output", "out.txt"},
         "the format \"Broken\" is damaged: rangeMin[1] 0 is outside 1 to 9999"},
        {{"list", "--output", "out.txt"}, "list takes no arguments (try --help)"},
        {{"lsit"}, "unknown command lsit (try --help)"},
    };
    for (const Refusal& refusal : refusals) {
        const ProgramRun refused = run(refusal.arguments);
        EXPECT_EQ(refused.status, 2) << refusal.line;
        EXPECT_EQ(refused.out, "") << refusal.line;
        EXPECT_EQ(refused.err, "sumcraft1: " + refusal.line + "\n");
        EXPECT_EQ(files(), std::set<std::string>{"SUMCRFT1.DAT"}) << refusal.line;
    }
}

TEST_F(CommandsE2E, PrintWritesTheFileAsTheMenusDoAndNothingElse) {
    const ProgramRun print =
        run({"print", "  Sub2digits ", "--pages", "3", "--answers", "--output", "week1.txt"});
    EXPECT_EQ(print.status, 0);
    EXPECT_EQ(print.out, "");
    EXPECT_EQ(print.err, "");
    EXPECT_EQ(files(), (std::set<std::string>{"SUMCRFT1.DAT", "week1.txt"}));
    const std::vector<std::string> lines = printedLines(readFile("week1.txt"));
    const int answerLines = 4 + 5;
    ASSERT_EQ(lines.size(), std::size_t(3 * kWorksheetLines + 3 * answerLines));
    std::set<std::string> codes;
    for (int page = 1; page <= 3; ++page) {
        const std::string& codeLine = lines[(page - 1) * kWorksheetLines + 3];
        ASSERT_EQ(codeLine.size(), 11u) << codeLine;
        EXPECT_EQ(codeLine.substr(9), "-" + std::to_string(page));
        codes.insert(codeLine.substr(6, 3));
        EXPECT_EQ(lines[3 * kWorksheetLines + (page - 1) * answerLines + 2],
                  "      ANSWER SHEET  " + codeLine.substr(6) + "  Subtraction");
    }
    EXPECT_EQ(codes.size(), 3u) << "each page has a code of its own";
    EXPECT_NE(lines[5], lines[kWorksheetLines + 5]) << "each page different";

    const ProgramRun same =
        run({"print", "Sub2digits", "--pages=2", "--same", "--output", "week1.txt"});
    EXPECT_EQ(same.status, 0);
    const std::vector<std::string> sameLines = printedLines(readFile("week1.txt"));
    ASSERT_EQ(sameLines.size(), std::size_t(2 * kWorksheetLines));
    for (int line = 5; line < kWorksheetLines; ++line)
        EXPECT_EQ(sameLines[line], sameLines[kWorksheetLines + line]) << "line " << line;
}

TEST_F(CommandsE2E, AFileNamedPdfInAnyCaseGetsThePrintersPagesAsPdf) {
    const ProgramRun print =
        run({"print", "Tables", "--pages", "2", "--answers", "--output", "Week1.Pdf"});
    EXPECT_EQ(print.status, 0);
    EXPECT_EQ(print.err, "");
    const std::string pdf = readFile("Week1.Pdf");
    ASSERT_TRUE(pdf.starts_with("%PDF-")) << pdf.substr(0, 20);
    const std::string command = "pdfinfo '" + (folder.path() / "Week1.Pdf").string() + "'";
    FILE* info = ::popen(command.c_str(), "r");
    ASSERT_NE(info, nullptr);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, info) != nullptr)
        text += buffer;
    ::pclose(info);
    // Two worksheet pages; the two 4 + 4 x 4 + 2 line division answer pages share a sheet.
    EXPECT_NE(text.find("Pages:           3\n"), std::string::npos) << text;
}

// The classroom design, from the option or the setting, draws the same page of a mark as
// classroom sheets; the option stands over the setting, and a text file stays as it was.
TEST_F(CommandsE2E, TheClassroomDesignDrawsAMarkedPageAsASheetAndItsKey) {
    ASSERT_EQ(
        run({"print", "Tables", "--mark", "437-2", "--answers", "--output", "page.txt"}).status, 0);
    const std::string text = readFile("page.txt");
    const ProgramRun classroom = run({"print", "Tables", "--mark", "437-2", "--answers", "--design",
                                      "classroom", "--output", "page.pdf"});
    ASSERT_EQ(classroom.status, 0) << classroom.err;
    EXPECT_EQ(classroom.err, "");
    const fs::path pdf = folder.path() / "page.pdf";
    ASSERT_EQ(pdfInfo(pdf).pages, 2);
    EXPECT_NE(pdfFonts(pdf).find("Andika"), std::string::npos) << pdfFonts(pdf);
    const std::vector<std::string> sheet = wordsOf(pdfLayoutText(pdf, 1));
    const std::vector<std::string> key = wordsOf(pdfLayoutText(pdf, 2));
    ASSERT_FALSE(sheet.empty());
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(sheet.front(), "Division");
    EXPECT_EQ(key.front(), "Answers");
    // A rebuilt page does not know how many pages its run had.
    const std::vector<std::string> foot = {"page", "2", "437-2"};
    EXPECT_TRUE(std::equal(foot.begin(), foot.end(), sheet.end() - 3)) << sheet.back();
    EXPECT_TRUE(std::equal(foot.begin(), foot.end(), key.end() - 3)) << key.back();

    RunOptions classroomSetting;
    classroomSetting.environment = {{"SUMCRAFT_DESIGN", "classroom"}};
    ASSERT_EQ(run({"print", "Tables", "--mark", "437-2", "--answers", "--output", "set.pdf"},
                  classroomSetting)
                  .status,
              0);
    EXPECT_EQ(pdfLayoutText(folder.path() / "set.pdf", 1), pdfLayoutText(pdf, 1));
    ASSERT_EQ(run({"print", "Tables", "--mark", "437-2", "--answers", "--design", "printer",
                   "--output", "printer.pdf"},
                  classroomSetting)
                  .status,
              0);
    const std::vector<std::string> answerSheet =
        wordsOf(pdfLayoutText(folder.path() / "printer.pdf", 2));
    const std::vector<std::string> title = {"ANSWER", "SHEET", "437-2", "Division"};
    EXPECT_NE(std::search(answerSheet.begin(), answerSheet.end(), title.begin(), title.end()),
              answerSheet.end());
    ASSERT_EQ(run({"print", "Tables", "--mark", "437-2", "--answers", "--output", "page.txt"},
                  classroomSetting)
                  .status,
              0);
    EXPECT_EQ(readFile("page.txt"), text);

    RunOptions badDesign;
    badDesign.environment = {{"SUMCRAFT_DESIGN", "poster"}};
    const ProgramRun refused = run({"print", "Tables", "--output", "b.pdf"}, badDesign);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "sumcraft1: SUMCRAFT_DESIGN=poster is not a page design it knows: use printer or "
              "classroom\n");
    EXPECT_FALSE(fs::exists(folder.path() / "b.pdf"));
}

TEST_F(CommandsE2E, AFullDiskLeavesTheOldFileAsItWasAndNoScratchFile) {
    writeFile("week1.txt", "last week's sheets");
    RunOptions fullDisk;
    fullDisk.fileSizeLimit = 4000;
    const ProgramRun print =
        run({"print", "Huge", "--pages", "5", "--output", "week1.txt"}, fullDisk);
    EXPECT_EQ(print.status, 1);
    EXPECT_EQ(print.out, "");
    EXPECT_EQ(print.err, "sumcraft1: DISK IS FULL writing week1.txt\n");
    EXPECT_EQ(readFile("week1.txt"), "last week's sheets");
    EXPECT_EQ(files(), (std::set<std::string>{"SUMCRFT1.DAT", "week1.txt"}));

    const ProgramRun pdf = run({"print", "Huge", "--pages", "5", "--output", "new.pdf"}, fullDisk);
    EXPECT_EQ(pdf.status, 1);
    EXPECT_EQ(pdf.err, "sumcraft1: DISK IS FULL writing new.pdf\n");
    EXPECT_EQ(files(), (std::set<std::string>{"SUMCRFT1.DAT", "week1.txt"}));
}

TEST_F(CommandsE2E, AFileThatCannotBeMadeIsNamedInTheProgramsWords) {
    const Refusal failures[] = {
        {{"print", "Tables", "--output", "missing/week1.txt"},
         "PATH NOT FOUND writing missing/week1.txt"},
        {{"print", "Tables", "--output", "."}, "BAD FILE NAME writing ."},
    };
    for (const Refusal& failure : failures) {
        const ProgramRun print = run(failure.arguments);
        EXPECT_EQ(print.status, 1) << failure.line;
        EXPECT_EQ(print.err, "sumcraft1: " + failure.line + "\n");
        EXPECT_EQ(files(), std::set<std::string>{"SUMCRFT1.DAT"});
    }
}

TEST_F(CommandsE2E, ThePrinterGetsTheSetPageCodesThenThePrintersPages) {
    writeFile("SUMCRFT1.PRN",
              "HP LaserJet\r\nReset,27,69\r\nSet Page, 32,27,38,108,54,54,80,32\r\n");
    writeFile("printer.out", "");
    RunOptions printer;
    printer.environment = {{"SUMCRAFT_PRINTER", (folder.path() / "printer.out").string()}};
    const ProgramRun print = run({"print", "Sub2digits", "--answers"}, printer);
    EXPECT_EQ(print.status, 0);
    EXPECT_EQ(print.err, "");
    const std::string printed = readFile("printer.out");
    ASSERT_TRUE(printed.starts_with(" \x1b&l66P \r\n\r\n      \r\n      "))
        << printed.substr(0, 40);
    const std::vector<std::string> lines = printedLines(printed.substr(8));
    ASSERT_EQ(lines.size(), std::size_t(kWorksheetLines + 4 + 5));
    EXPECT_EQ(lines[kWorksheetLines + 2],
              "      ANSWER SHEET  " + lines[3].substr(6) + "  Subtraction");

    const ProgramRun filed = run({"print", "Sub2digits", "--output", "week1.txt"}, printer);
    EXPECT_EQ(filed.status, 0);
    EXPECT_TRUE(readFile("week1.txt").starts_with("\x1b&l66P\r\n\r\n\r\n      "))
        << "the codes trimmed";
}

// A code that is no byte is named; a file goes on without it, as the menus leave it out, and the
// printer gets the codes before it and no page, as the menus stop there.
TEST_F(CommandsE2E, ASetPageCodeThatIsNoByteIsLeftOutOfAFileAndStopsThePrinter) {
    writeFile("SUMCRFT1.PRN", "Own printer\r\nSet Page,27,300,38\r\n");
    const std::string badCode =
        "sumcraft1: AN UNANTICIPATED ERROR HAS OCCURRED #5 in the Set Page codes of SUMCRFT1.PRN\n";
    const ProgramRun filed = run({"print", "Sub2digits", "--output", "week1.txt"});
    EXPECT_EQ(filed.status, 0);
    EXPECT_EQ(filed.err, badCode);
    EXPECT_TRUE(readFile("week1.txt").starts_with("\x1b&\r\n\r\n\r\n      "));

    writeFile("printer.out", "");
    RunOptions printer;
    printer.environment = {{"SUMCRAFT_PRINTER", (folder.path() / "printer.out").string()}};
    const ProgramRun printed = run({"print", "Sub2digits"}, printer);
    EXPECT_EQ(printed.status, 1);
    EXPECT_EQ(printed.err, badCode);
    EXPECT_EQ(readFile("printer.out"), "\x1b");
}

TEST_F(CommandsE2E, APrinterThatFailsIsNamedAndTheStatusSaysSo) {
    const std::string missing = (folder.path() / "missing" / "lp0").string();
    RunOptions printer;
    printer.environment = {{"SUMCRAFT_PRINTER", missing}};
    const ProgramRun print = run({"print", "Sub2digits"}, printer);
    EXPECT_EQ(print.status, 1);
    EXPECT_EQ(print.err, "sumcraft1: PRINTER NOT READY printing to " + missing + "\n");

    RunOptions paper;
    paper.environment = {{"SUMCRAFT_PAPER", "a5"}};
    const ProgramRun badPaper = run({"print", "Sub2digits", "--output", "a.pdf"}, paper);
    EXPECT_EQ(badPaper.status, 1);
    EXPECT_EQ(badPaper.err,
              "sumcraft1: SUMCRAFT_PAPER=a5 is not a paper it knows: use a4 or letter\n");
    EXPECT_EQ(files(), std::set<std::string>{"SUMCRFT1.DAT"});
}

TEST_F(CommandsE2E, EveryPageOfACommandsPrintoutIsRebuiltFromItsMark) {
    for (const bool same : {false, true}) {
        std::vector<std::string> print = {"print",     "Tables",   "--pages",  "4",
                                          "--answers", "--output", "week1.txt"};
        if (same)
            print.push_back("--same");
        ASSERT_EQ(run(print).status, 0);
        const std::vector<std::string> lines = printedLines(readFile("week1.txt"));
        const int answerLines = 4 + 4 * 4 + 2;
        ASSERT_EQ(lines.size(), std::size_t(4 * kWorksheetLines + 4 * answerLines));
        for (int page = 1; page <= 4; ++page) {
            const std::string mark = lines[(page - 1) * kWorksheetLines + 3].substr(6);
            std::vector<std::string> rebuild = {"print",     "Tables",   "--mark",  mark,
                                                "--answers", "--output", "page.txt"};
            if (same)
                rebuild.push_back("--same");
            const ProgramRun rebuilt = run(rebuild);
            ASSERT_EQ(rebuilt.status, 0) << rebuilt.err;
            const auto first = lines.begin() + (page - 1) * kWorksheetLines;
            std::vector<std::string> expected(first, first + kWorksheetLines);
            const auto answers = lines.begin() + 4 * kWorksheetLines + (page - 1) * answerLines;
            expected.insert(expected.end(), answers, answers + answerLines);
            EXPECT_EQ(printedLines(readFile("page.txt")), expected)
                << mark << (same ? " same" : "");
        }
    }
}

}  // namespace
