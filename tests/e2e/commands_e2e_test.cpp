/*
 * Runs the list and print commands of the built program in a scratch folder and compares statuses,
 * messages and the names left there. The fixture puts a file of five formats in the folder; a test
 * changes what it needs, runs the program, then reads back the result. Printouts are checked by
 * position: worksheets of 66 lines come first, answer pages after them, and the mark printed on a
 * page ties the two together and can rebuild the page. Later tests swap files for links, devices
 * and FIFOs, run two programs at once, or send signals. Here status 2 goes with a refused request
 * and 1 with work that failed.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e/format_records.h"
#include "e2e/printed_lines.h"
#include "e2e/program_run.h"
#include "e2e/scratch_folder.h"
#include "support/device_node.h"
#include "support/file_bytes.h"
#include "support/not_a_file.h"
#include "support/poppler.h"
#include "support/process_state.h"

// The commands through the real program, with no terminal: what each writes where, its exit
// status, and the files it leaves.

namespace {

namespace fs = std::filesystem;

// Page p, counted from 1, starts at index (p - 1) * 66 of the printed lines: page 3 starts at 132.
// Its code stands three lines further down.
constexpr int kWorksheetLines = 66;

// googletest builds a new fixture object for each test, so the folder and the format file are not
// shared between tests and a test may remove or replace them freely.
class CommandsE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        // The list test relies on this order. The Broken record differs from a sound division by
        // the 0 that starts its minimums, which the program calls rangeMin[1]; Variety and
        // Addition are accepted with zeros there. The fourth name holds the code page 437 bytes
        // for an accented e and a division sign.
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

    // Relative names in the arguments lead into the scratch folder, which is why tests can pass
    // plain names such as week1.txt and find them with readFile.
    ProgramRun run(const std::vector<std::string>& arguments, const RunOptions& options = {}) {
        return runProgramIn(folder.path(), arguments, options);
    }
    // Replaces the whole content. The stream is a temporary that closes at the end of the
    // statement, so the bytes are in the file before the next run starts; binary mode keeps line
    // ends and odd bytes as given.
    void writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder.path() / name, std::ios::binary) << bytes;
    }
    std::string readFile(const std::string& name) const { return fileBytes(folder.path() / name); }
    // Gives the names directly in the folder, without looking into subfolders. A link counts under
    // its own name, and the set makes the order of the directory listing irrelevant.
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
    // The name column is 22 characters wide, counted after conversion to UTF-8 text and not in
    // bytes, so the accented name still lines up. A stored limit of 1001 is shown as "> 1000",
    // while 88 and 100 appear as numbers. A damaged format keeps its place and shows its bad field
    // instead of the limit.
    EXPECT_EQ(list.out,
              "Sub2digits            Subtraction       4 x 5   > 1000\n"
              "Tables                Division          5 x 4   88\n"
              "Broken                Division          5 x 4   damaged: rangeMin[1] 0 is outside "
              "1 to 9999\n"
              "Caf\u00E9 4\u00F7               Variety           5 x 4   100\n"
              "Huge                  Addition         10 x 11  > 1000\n");
}

TEST_F(CommandsE2E, AListThatCannotBeWrittenFails) {
    MAKE_DEVICE_OR_SKIP(folder.path() / "full", kFullDevice);
    RunOptions fullDisk;
    // Standard output goes to the full device, where a write fails with ENOSPC; the system's text
    // for that error ends the expected message.
    fullDisk.outputFile = (folder.path() / "full").string();
    const ProgramRun list = run({"list"}, fullDisk);
    EXPECT_EQ(list.status, 1);
    EXPECT_EQ(list.err, "sumcraft1: cannot write to standard output: No space left on device\n");
}

TEST_F(CommandsE2E, AFolderWithoutFormatsIsOneLineAndGetsNoFile) {
    fs::remove(folder.path() / "SUMCRFT1.DAT");
    const ProgramRun list = run({"list"});
    // An empty folder is a valid answer for list, so it succeeds with the message on standard
    // error and nothing on standard output. The same message ends print with 2, because the format
    // it was asked for cannot be found.
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, "");
    EXPECT_EQ(list.err, "sumcraft1: No saved formats: there is no SUMCRFT1.DAT in this folder\n");
    const ProgramRun print = run({"print", "Sub2digits", "--output", "week1.txt"});
    EXPECT_EQ(print.status, 2);
    EXPECT_EQ(print.err, "sumcraft1: No saved formats: there is no SUMCRFT1.DAT in this folder\n");
    EXPECT_EQ(files(), std::set<std::string>{});

    // An empty file is told apart from a missing one: the status is the same, but the message no
    // longer says that the file is not there.
    writeFile("SUMCRFT1.DAT", "");
    const ProgramRun empty = run({"list"});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
    EXPECT_EQ(empty.err, "sumcraft1: No saved formats\n");
}

// A command line and the message expected for it. The line is kept without the "sumcraft1: " in
// front and the newline behind, which the tests add when they compare.
struct Refusal {
    std::vector<std::string> arguments;
    std::string line;
};

TEST_F(CommandsE2E, ABadCommandLineAnUnknownOrDamagedFormatIsRefusedWithOneLine) {
    // The page counts 0 and 6 lie just outside 1 to 5, and marks are held to the same range, so
    // 437-6 is refused like the dashless 4372. An option in the place of a value is not taken as
    // the file name. Names are matched with their case: sub2digits is not Sub2digits.
    const Refusal refusals[] = {
        {{"print", "--output", "out.txt"},
         "print needs the name of a saved format, settings options (--type ...) or --mark "
         "CODE-P (try --help)"},
        {{"print", "Sub2digits", "--colour", "--output", "out.txt"},
         "unknown option --colour (try --help)"},
        {{"print", "Sub2digits", "Tables", "--output", "out.txt"},
         "print takes one format name; quote a name with blanks in it"},
        {{"print", "Sub2digits", "--pages", "6", "--output", "out.txt"},
         "--pages takes 1 to 5, not \"6\""},
        {{"print", "Sub2digits", "--pages=0", "--output", "out.txt"},
         "--pages takes 1 to 5, not \"0\""},
        {{"print", "Sub2digits", "--output", "out.txt", "--pages"}, "--pages needs a value"},
        {{"print", "Sub2digits", "--output", "--pages=5"},
         "--output needs a file name, not \"--pages=5\" (write --output=./--pages=5 for a file "
         "of that name)"},
        {{"print", "Sub2digits", "--output", "-"},
         "--output needs a file name, not \"-\" (write --output=./- for a file of that name)"},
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
        // Checked after each command, so a stray file is blamed on the one that left it. The set
        // also shows that a refused print makes no journal.
        EXPECT_EQ(files(), std::set<std::string>{"SUMCRFT1.DAT"}) << refusal.line;
    }
}

TEST_F(CommandsE2E, PrintWritesTheFileAsTheMenusDoAndNothingElse) {
    // The blanks around the name are deliberate: the format is found without them.
    const ProgramRun print =
        run({"print", "  Sub2digits ", "--pages", "3", "--answers", "--output", "week1.txt"});
    EXPECT_EQ(print.status, 0);
    EXPECT_EQ(print.out, "");
    EXPECT_EQ(print.err, "");
    // The run is in the journal of print runs, which the print made.
    EXPECT_EQ(files(), (std::set<std::string>{"SUMCRFT1.DAT", "SUMCRFT1.RUN", "week1.txt"}));
    const std::vector<std::string> lines = printedLines(readFile("week1.txt"));
    // An answer page of this format has 9 lines, so three pages with answers make 3 * 66 + 3 * 9 =
    // 225 lines.
    const int answerLines = 4 + 5;
    ASSERT_EQ(lines.size(), std::size_t(3 * kWorksheetLines + 3 * answerLines));
    std::set<std::string> codes;
    for (int page = 1; page <= 3; ++page) {
        // The line is six blanks, a three-character code, a dash and the page number, 11
        // characters such as "      437-2". From index 6 it is the whole mark, from index 9 "-2".
        // For page 2 it stands at index 69, and the matching answer title at 198 + 9 + 2 = 209.
        const std::string& codeLine = lines[(page - 1) * kWorksheetLines + 3];
        ASSERT_EQ(codeLine.size(), 11u) << codeLine;
        EXPECT_EQ(codeLine.substr(9), "-" + std::to_string(page));
        codes.insert(codeLine.substr(6, 3));
        EXPECT_EQ(lines[3 * kWorksheetLines + (page - 1) * answerLines + 2],
                  "      ANSWER SHEET  " + codeLine.substr(6) + "  Subtraction");
    }
    EXPECT_EQ(codes.size(), 3u) << "each page has a code of its own";
    EXPECT_NE(lines[5], lines[kWorksheetLines + 5]) << "each page different";

    // Prints over the file of the first run. The shorter result, 2 * 66 = 132 lines, shows that
    // nothing of the earlier 225 is left behind.
    const ProgramRun same =
        run({"print", "Sub2digits", "--pages=2", "--same", "--output", "week1.txt"});
    EXPECT_EQ(same.status, 0);
    const std::vector<std::string> sameLines = printedLines(readFile("week1.txt"));
    ASSERT_EQ(sameLines.size(), std::size_t(2 * kWorksheetLines));
    // Starts at 5 to pass over the code line at index 3, which differs between the pages even with
    // --same because it carries the page number.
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
    // Asks poppler's pdfinfo for the page count, so the file must be a PDF that another program
    // can open, not just one that begins with the right bytes.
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
    // This text page, made without a design, is the reference for the comparison near the end of
    // the test, where the setting is classroom.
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
    // Comparing words instead of lines keeps the checks free of the exact spacing in the extracted
    // text. Page 1 is the worksheet and page 2 its key.
    const std::vector<std::string> sheet = wordsOf(pdfLayoutText(pdf, 1));
    const std::vector<std::string> key = wordsOf(pdfLayoutText(pdf, 2));
    ASSERT_FALSE(sheet.empty());
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(sheet.front(), "Division");
    EXPECT_EQ(key.front(), "Answers");
    // A rebuilt page does not know how many pages its run had.
    const std::vector<std::string> foot = {"page", "2", "437-2"};
    // Compares the last three words, so a foot that went on with a page total after "page 2" would
    // fail here.
    EXPECT_TRUE(std::equal(foot.begin(), foot.end(), sheet.end() - 3)) << sheet.back();
    EXPECT_TRUE(std::equal(foot.begin(), foot.end(), key.end() - 3)) << key.back();

    RunOptions classroomSetting;
    classroomSetting.environment = {{"SUMCRAFT_DESIGN", "classroom"}};
    ASSERT_EQ(run({"print", "Tables", "--mark", "437-2", "--answers", "--output", "set.pdf"},
                  classroomSetting)
                  .status,
              0);
    // The setting alone must give the same worksheet text as the option did.
    EXPECT_EQ(pdfLayoutText(folder.path() / "set.pdf", 1), pdfLayoutText(pdf, 1));
    ASSERT_EQ(run({"print", "Tables", "--mark", "437-2", "--answers", "--design", "printer",
                   "--output", "printer.pdf"},
                  classroomSetting)
                  .status,
              0);
    const std::vector<std::string> answerSheet =
        wordsOf(pdfLayoutText(folder.path() / "printer.pdf", 2));
    const std::vector<std::string> title = {"ANSWER", "SHEET", "437-2", "Division"};
    // Looks for the four words in a row. This title belongs to the printer's answer page, so
    // finding it shows that --design printer won over the classroom setting.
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
    // A bad setting ends the command with 1, unlike a bad option on the command line, which ends
    // it with 2, and no output file is begun.
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "sumcraft1: SUMCRAFT_DESIGN=poster is not a page design it knows: use printer or "
              "classroom\n");
    EXPECT_FALSE(fs::exists(folder.path() / "b.pdf"));
}

TEST_F(CommandsE2E, AFullDiskLeavesTheOldFileAsItWasAndNoScratchFile) {
    writeFile("week1.txt", "last week's sheets");
    RunOptions fullDisk;
    // A limit of 4000 bytes, less than five pages need, makes the write fail partway, which the
    // program reports as a full disk.
    fullDisk.fileSizeLimit = 4000;
    const ProgramRun print =
        run({"print", "Huge", "--pages", "5", "--output", "week1.txt"}, fullDisk);
    EXPECT_EQ(print.status, 1);
    EXPECT_EQ(print.out, "");
    EXPECT_EQ(print.err, "sumcraft1: DISK IS FULL writing week1.txt\n");
    // The old text can survive only if the new pages did not go straight into the file. The set of
    // names below adds that the partial file was removed and that a failed print is not entered in
    // a journal.
    EXPECT_EQ(readFile("week1.txt"), "last week's sheets");
    EXPECT_EQ(files(), (std::set<std::string>{"SUMCRFT1.DAT", "week1.txt"}));

    // The same failure on the PDF path, this time with no earlier file: the name must not appear
    // at all.
    const ProgramRun pdf = run({"print", "Huge", "--pages", "5", "--output", "new.pdf"}, fullDisk);
    EXPECT_EQ(pdf.status, 1);
    EXPECT_EQ(pdf.err, "sumcraft1: DISK IS FULL writing new.pdf\n");
    EXPECT_EQ(files(), (std::set<std::string>{"SUMCRFT1.DAT", "week1.txt"}));
}

TEST_F(CommandsE2E, AFileThatCannotBeMadeIsNamedInTheProgramsWords) {
    // The missing folder is not created on the way, and the message repeats the path as it was
    // typed.
    const Refusal failures[] = {
        {{"print", "Tables", "--output", "missing/week1.txt"},
         "PATH NOT FOUND writing missing/week1.txt"},
    };
    for (const Refusal& failure : failures) {
        const ProgramRun print = run(failure.arguments);
        EXPECT_EQ(print.status, 1) << failure.line;
        EXPECT_EQ(print.err, "sumcraft1: " + failure.line + "\n");
        EXPECT_EQ(files(), std::set<std::string>{"SUMCRFT1.DAT"});
    }
}

// The program's own files, by any name that leads to them, and folders are never written: the
// command is refused before it prints, and every file stays as it was.
TEST_F(CommandsE2E, AnOutputThatIsADataFileOrAFolderIsRefused) {
    writeFile("SUMCRFT1.PRN", "HP LaserJet\r\n");
    // The ways to reach a data file differ in what gives them away. A link can be followed, even a
    // dangling one by the name it points to, but a hard link has an unrelated name and shows
    // itself only as the same file on disk.
    fs::create_symlink("SUMCRFT1.PRN", folder.path() / "printer.txt");
    fs::create_symlink("SUMCRFT1.HDR", folder.path() / "headers.txt");  // leads nowhere yet
    fs::create_hard_link(folder.path() / "SUMCRFT1.DAT", folder.path() / "formats.txt");
    fs::create_directory(folder.path() / "week1");
    // For a scratch folder named x this is "../x/./SUMCRFT1.DAT", which reaches the same file
    // while sharing no leading text with the plain name.
    const std::string otherSpelling = "../" + folder.path().filename().string() + "/./SUMCRFT1.DAT";
    // Pairs the name given with the data file the message must mention. Several of these files do
    // not exist, and week1/SUMCRFT1.HDR lies in another folder, so the file name alone is enough
    // for a refusal.
    const struct {
        std::string name;
        std::string dataFile;
    } refusals[] = {
        {"SUMCRFT1.DAT", "SUMCRFT1.DAT"}, {otherSpelling, "SUMCRFT1.DAT"},
        {"printer.txt", "SUMCRFT1.PRN"},  {"headers.txt", "SUMCRFT1.HDR"},
        {"SUMCRFT1.HLP", "SUMCRFT1.HLP"}, {"TEMP.DAT", "TEMP.DAT"},
        {"TEMP.PRN", "TEMP.PRN"},         {"week1/SUMCRFT1.HDR", "SUMCRFT1.HDR"},
        {"formats.txt", "SUMCRFT1.DAT"},
    };
    const std::set<std::string> before = files();
    const std::string formats = readFile("SUMCRFT1.DAT");
    for (const auto& [name, dataFile] : refusals) {
        const ProgramRun print = run({"print", "Tables", "--output", name});
        EXPECT_EQ(print.status, 2) << name;
        EXPECT_EQ(print.err, "sumcraft1: --output " + name + " would overwrite " + dataFile +
                                 ", a data file of the program: choose another name\n");
    }
    for (const std::string name : {".", "week1", "week1/"}) {
        const ProgramRun print = run({"print", "Tables", "--output", name});
        EXPECT_EQ(print.status, 2) << name;
        EXPECT_EQ(print.err, "sumcraft1: --output " + name + " is a folder: name a file\n");
    }
    EXPECT_EQ(files(), before);
    EXPECT_EQ(readFile("SUMCRFT1.DAT"), formats);
    EXPECT_EQ(readFile("SUMCRFT1.PRN"), "HP LaserJet\r\n");
    // The set of names does not look inside week1, so a file left there needs this check of its
    // own.
    EXPECT_TRUE(fs::is_empty(folder.path() / "week1"));
}

// A device or a FIFO, or a link to one, is written in place and stays what it was: a full
// device's failure is a full disk, a FIFO's reader gets the pages, a FIFO nobody reads fails at
// once instead of waiting.
TEST_F(CommandsE2E, AnOutputThatIsADeviceOrAFifoIsWrittenInPlace) {
    MAKE_DEVICE_OR_SKIP(folder.path() / "full", kFullDevice);
    MAKE_DEVICE_OR_SKIP(folder.path() / "null", kNullDevice);
    // The link target is relative to the folder of the link, so it leads to the device made above.
    fs::create_symlink("full", folder.path() / "full.txt");
    ASSERT_EQ(::mkfifo((folder.path() / "pages").c_str(), 0600), 0);

    for (const std::string name : {"full", "full.txt", "full.pdf"}) {
        // The third name leads to the same device but ends in pdf, which sends the PDF output
        // through the same failure.
        if (name == "full.pdf")
            fs::create_symlink("full", folder.path() / name);
        const ProgramRun print = run({"print", "Tables", "--output", name});
        EXPECT_EQ(print.status, 1) << name;
        EXPECT_EQ(print.err, "sumcraft1: DISK IS FULL writing " + name + "\n");
    }
    const ProgramRun toNull = run({"print", "Tables", "--answers", "--output", "null"});
    EXPECT_EQ(toNull.status, 0);
    EXPECT_EQ(toNull.err, "");

    // Opening a FIFO for writing without waiting fails when it has no reader. A waiting open would
    // hang the test here.
    const ProgramRun unread = run({"print", "Tables", "--output", "pages"});
    EXPECT_EQ(unread.status, 1);
    EXPECT_EQ(unread.err, "sumcraft1: DEVICE UNAVAILABLE writing pages\n");
    // Reads on a thread of its own, because opening the FIFO blocks until a writer comes and the
    // writer is started from this thread.
    std::future<std::string> reader = std::async(std::launch::async, [&] {
        std::ifstream in(folder.path() / "pages", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    // The reader's open waits for a writer; the program's waits for nothing, so it is retried
    // until the reader is there.
    ProgramRun read;
    // Tries up to 200 times with 10 ms between, about two seconds of pauses. Status 1 is what a
    // FIFO without a reader gives; any other status ends the loop, and the checks below judge it.
    for (int attempt = 0; attempt < 200; ++attempt) {
        read = run({"print", "Tables", "--output", "pages"});
        if (read.status != 1)
            break;
        ::usleep(10000);
    }
    EXPECT_EQ(read.status, 0) << read.err;
    // With no successful run the reader is still blocked in its open, and reader.get() would wait
    // for good. Opening and closing the write end gives it an end of file.
    if (read.status != 0)
        ::close(::open((folder.path() / "pages").c_str(), O_WRONLY));  // lets the reader end
    EXPECT_EQ(printedLines(reader.get()).size(), std::size_t(kWorksheetLines));

    for (const char* node : {"full", "null"})
        EXPECT_TRUE(isCharacterDevice(folder.path() / node)) << node;
    // symlink_status looks at the name itself, so a FIFO replaced by a link or a regular file
    // would be noticed.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(folder.path() / "pages")));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "full.txt"));
    EXPECT_EQ(files(), (std::set<std::string>{"SUMCRFT1.DAT", "SUMCRFT1.RUN", "full", "full.pdf",
                                              "full.txt", "null", "pages"}));
}

// Each command has a scratch file of its own: two writing one file at once both succeed, the
// file is one whole printout, no scratch file is left, and both runs are in the journal.
TEST_F(CommandsE2E, TwoCommandsWritingOneFileAtOnceBothSucceed) {
    // The overlap depends on timing, so it is tried 20 times. One run goes on another thread and
    // one on this; run only reads the fixture, so both may use it at once.
    for (int round = 0; round < 20; ++round) {
        auto first = std::async(std::launch::async, [&] {
            return run({"print", "Huge", "--pages", "5", "--output", "week1.txt"});
        });
        const ProgramRun second = run({"print", "Huge", "--pages", "5", "--output", "week1.txt"});
        const ProgramRun other = first.get();
        ASSERT_EQ(other.status, 0) << other.err;
        ASSERT_EQ(second.status, 0) << second.err;
        // One whole printout is 5 * 66 = 330 lines. Two mixed together, or one cut short, would
        // give another count.
        ASSERT_EQ(printedLines(readFile("week1.txt")).size(), std::size_t(5 * kWorksheetLines));
        ASSERT_EQ(files(), (std::set<std::string>{"SUMCRFT1.DAT", "SUMCRFT1.RUN", "week1.txt"}));
        // A run adds one line to the journal and a round adds two: 2 after the first round, 40
        // after the last. A lower count would mean that one run overwrote the other's entry.
        ASSERT_EQ(printedLines(readFile("SUMCRFT1.RUN")).size(), std::size_t(2 * round + 2));
    }
}

TEST_F(CommandsE2E, ThePrinterGetsTheSetPageCodesThenThePrintersPages) {
    // The eight Set Page codes are the bytes of a blank, ESC, "&l66P" and another blank. The
    // blanks at both ends show where codes are trimmed and where they are not.
    writeFile("SUMCRFT1.PRN",
              "HP LaserJet\r\nReset,27,69\r\nSet Page, 32,27,38,108,54,54,80,32\r\n");
    writeFile("printer.out", "");
    RunOptions printer;
    printer.environment = {{"SUMCRAFT_PRINTER", (folder.path() / "printer.out").string()}};
    const ProgramRun print = run({"print", "Sub2digits", "--answers"}, printer);
    EXPECT_EQ(print.status, 0);
    EXPECT_EQ(print.err, "");
    const std::string printed = readFile("printer.out");
    // The printer gets the codes with both blanks, and the blank third line keeps its six spaces.
    // In the file further down, the codes are trimmed and that line is empty.
    ASSERT_TRUE(printed.starts_with(" \x1b&l66P \r\n\r\n      \r\n      "))
        << printed.substr(0, 40);
    // Skips the eight code bytes so that the first page starts at index 0; what is left is 66
    // worksheet lines and 9 answer lines.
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
    // 300 does not fit in a byte, whose largest value is 255. The codes on either side are sound:
    // the file gets 27 and 38, ESC and "&", while the printer gets 27 and then nothing more.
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
    // The message is the same as for the file, but here no page came out, so the status is 1
    // instead of 0.
    EXPECT_EQ(printed.status, 1);
    EXPECT_EQ(printed.err, badCode);
    EXPECT_EQ(readFile("printer.out"), "\x1b");
}

TEST_F(CommandsE2E, APrinterThatFailsIsNamedAndTheStatusSaysSo) {
    // The folder in this path does not exist, so the printer cannot be opened, and the message
    // must give the path as the setting has it.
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
    // Neither failure leaves a file: no PDF, and no journal, since nothing was printed.
    EXPECT_EQ(files(), std::set<std::string>{"SUMCRFT1.DAT"});
}

// A print command that ends before it read the whole printout printed part of it, or nothing:
// the command fails, whatever the timing, with the reason.
TEST_F(CommandsE2E, APrintCommandThatEndsBeforeReadingEveryByteFails) {
    // The bar makes the rest of the setting a command that is fed the printout. Both commands end
    // with status 0 themselves, true without reading and head after ten bytes, so their own
    // success must not count as a finished print. The rounds vary the timing, as a pipe can accept
    // bytes that nobody will read.
    for (const std::string printer : {"|true", "|head -c 10"}) {
        for (int round = 0; round < 5; ++round) {
            RunOptions options;
            options.environment = {{"SUMCRAFT_PRINTER", printer}};
            const ProgramRun print = run({"print", "Sub2digits", "--answers"}, options);
            EXPECT_EQ(print.status, 1) << printer;
            EXPECT_EQ(print.err, "sumcraft1: PRINTER NOT READY printing to " + printer +
                                     ": the print command ended before it took the whole "
                                     "printout\n");
        }
    }
}

// A signal that ends the command ends its print command and what that started (its process
// group), before the program is gone; the program ends as the signal says.
TEST_F(CommandsE2E, AnEndingSignalStopsThePrintCommandAndWhatItStarted) {
    // The script starts a child, writes the child's process id first and its own second, then
    // waits. Once command.pid holds a number, started.pid is complete as well.
    writeFile("spooler",
              "#!/bin/sh\nsleep 1000 &\necho $! > started.pid\necho $$ > command.pid\nwait\n");
    fs::permissions(folder.path() / "spooler", fs::perms::owner_all);
    // Gives 0 when the file is missing or still empty, which the callers take as "not yet".
    const auto pidIn = [this](const std::string& name) {
        std::ifstream in(folder.path() / name);
        pid_t pid = 0;
        in >> pid;
        return pid;
    };
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // An id from the round before would be taken for this round's command. started.pid may
        // stay, because the script rewrites it before command.pid.
        fs::remove(folder.path() / "command.pid");
        pid_t command = 0;
        pid_t started = 0;
        RunOptions options;
        options.environment = {{"SUMCRAFT_PRINTER", "|./spooler"}};
        // Sends the signal only after the script has reported itself, or after 500 tries of 10 ms,
        // about five seconds. The signal goes out even then, so a script that does not start
        // cannot keep the program running.
        options.whileRunning = [&](pid_t program) {
            for (int tries = 0; tries < 500 && command == 0; ++tries) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                command = pidIn("command.pid");
            }
            started = pidIn("started.pid");
            ::kill(program, signal);
        };
        const ProgramRun print = run({"print", "Sub2digits"}, options);
        // Both answers are taken before the SIGKILL below, which would end the processes and hide
        // that they had been left. The tests for a positive id matter there too: kill with 0 would
        // reach the test's own process group.
        const bool commandLeft = command > 0 && !endsSoon(command);
        const bool startedLeft = started > 0 && !endsSoon(started);
        for (const pid_t pid : {command, started})
            if (pid > 0)
                ::kill(pid, SIGKILL);  // never left behind, even when the test fails
        ASSERT_GT(command, 0) << "the print command did not start";
        // The program must be reported as ended by this very signal; catching it and exiting with
        // a code would not do.
        EXPECT_EQ(print.signal, signal) << print.err;
        EXPECT_FALSE(commandLeft) << "the print command was left running, signal " << signal;
        EXPECT_FALSE(startedLeft) << "what it started was left running, signal " << signal;
    }
}

TEST_F(CommandsE2E, EveryPageOfACommandsPrintoutIsRebuiltFromItsMark) {
    // Runs once with different pages and once with --same, and the rebuilding command is given the
    // same choice as the printout.
    for (const bool same : {false, true}) {
        std::vector<std::string> print = {"print",     "Tables",   "--pages",  "4",
                                          "--answers", "--output", "week1.txt"};
        if (same)
            print.push_back("--same");
        ASSERT_EQ(run(print).status, 0);
        const std::vector<std::string> lines = printedLines(readFile("week1.txt"));
        // 22 lines for an answer page of this format, so the printout has 4 * 66 + 4 * 22 = 352
        // lines.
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
            // Puts together what the rebuilt file must hold, the worksheet and then its answers.
            // For page 3 these start at 2 * 66 = 132 and at 264 + 2 * 22 = 308.
            const auto first = lines.begin() + (page - 1) * kWorksheetLines;
            std::vector<std::string> expected(first, first + kWorksheetLines);
            const auto answers = lines.begin() + 4 * kWorksheetLines + (page - 1) * answerLines;
            expected.insert(expected.end(), answers, answers + answerLines);
            EXPECT_EQ(printedLines(readFile("page.txt")), expected)
                << mark << (same ? " same" : "");
        }
    }
}

// A data file that is no file is refused at once, in words: the formats, which a command cannot
// do without, end it with status 1; the headers and the installed printer, which a print can
// do without, are said to be unreadable and the pages are written without them.
TEST_F(CommandsE2E, ADataFileThatIsNoFileIsNamedAtOnce) {
    const std::string formats = readFile("SUMCRFT1.DAT");
    fs::remove(folder.path() / "SUMCRFT1.DAT");
    // Nobody writes to this FIFO, so a plain open for reading would block. The command can end
    // only if it finds out what the name is without waiting on it.
    ASSERT_EQ(::mkfifo((folder.path() / "SUMCRFT1.DAT").c_str(), 0644), 0);
    const std::string refusal =
        "sumcraft1: BAD FILE NAME reading SUMCRFT1.DAT: SUMCRFT1.DAT is a pipe, not a file\n";
    for (const auto& arguments :
         {std::vector<std::string>{"list"},
          std::vector<std::string>{"print", "Sub2digits", "--output", "week1.txt"}}) {
        const ProgramRun refused = run(arguments);
        EXPECT_EQ(refused.status, 1) << arguments[0];
        EXPECT_EQ(refused.out, "") << arguments[0];
        EXPECT_EQ(refused.err, refusal) << arguments[0];
    }
    EXPECT_FALSE(fs::exists(folder.path() / "week1.txt"));

    // The formats are put back first, so the second half tests the two optional files alone, both
    // made unreadable at once.
    fs::remove(folder.path() / "SUMCRFT1.DAT");
    writeFile("SUMCRFT1.DAT", formats);
    fs::create_directory(folder.path() / "SUMCRFT1.HDR");
    ASSERT_EQ(::mkfifo((folder.path() / "SUMCRFT1.PRN").c_str(), 0644), 0);
    const ProgramRun print = run({"print", "Sub2digits", "--output", "week1.txt"});
    EXPECT_EQ(print.status, 0);
    // Both problems are told in a single run, the printer file before the headers, and the command
    // still ends with 0.
    EXPECT_EQ(print.err,
              "sumcraft1: BAD FILE NAME reading SUMCRFT1.PRN: SUMCRFT1.PRN is a pipe, not a file; "
              "the pages go without its codes\n"
              "sumcraft1: BAD FILE NAME reading SUMCRFT1.HDR: SUMCRFT1.HDR is a folder, not a "
              "file; the pages have no header\n");
    EXPECT_EQ(printedLines(readFile("week1.txt")).size(), std::size_t(kWorksheetLines));
    EXPECT_TRUE(fs::is_directory(folder.path() / "SUMCRFT1.HDR"));
    EXPECT_TRUE(fs::is_fifo(folder.path() / "SUMCRFT1.PRN"));
}

// An installed printer linked to a device that never ends is refused as no file; one whose lines
// run on past what the file can hold is refused as damaged. Neither is read whole.
TEST_F(CommandsE2E, AnInstalledPrinterWithoutAnEndIsNotReadWhole) {
    // makeNotAFile returns a reason when it cannot set up the device link, and that reason becomes
    // the skip message; an empty one means the link is there.
    if (const std::string why = makeNotAFile(NotAFile::DeviceLink, folder.path() / "SUMCRFT1.PRN");
        !why.empty())
        GTEST_SKIP() << why;
    const ProgramRun linked = run({"print", "Sub2digits", "--output", "week1.txt"});
    EXPECT_EQ(linked.status, 0);
    EXPECT_EQ(linked.err,
              "sumcraft1: BAD FILE NAME reading SUMCRFT1.PRN: SUMCRFT1.PRN is a device, not a "
              "file; the pages go without its codes\n");
    // The link has to go first: writeFile would follow it and write to the device.
    fs::remove(folder.path() / "SUMCRFT1.PRN");
    // The first line ends properly and the second runs on for ten million zero bytes without a
    // line end, so the limit of 3341 bytes is passed long before a 13th line could end.
    writeFile("SUMCRFT1.PRN", "Endless\r\n" + std::string(10'000'000, '\0'));
    const ProgramRun damaged = run({"print", "Sub2digits", "--output", "week1.txt"});
    EXPECT_EQ(damaged.status, 0);
    EXPECT_EQ(damaged.err,
              "sumcraft1: DISK MEDIA ERROR reading SUMCRFT1.PRN: SUMCRFT1.PRN is damaged: more "
              "than 3341 bytes before its 13th line ends; the pages go without its codes\n");
}

// Formats past the hundredth are never listed, and the command says they are there.
TEST_F(CommandsE2E, AListOfMoreThanAHundredFormatsSaysSo) {
    std::string file;
    // Names the formats Sub1 to Sub150, fifty more than are used.
    for (int n = 1; n <= 150; ++n)
        file += subtractionRecord("Sub" + std::to_string(n));
    writeFile("SUMCRFT1.DAT", file);
    const ProgramRun list = run({"list"});
    EXPECT_EQ(list.status, 0);
    // One line for each format used. The notice about the others goes to standard error, so it
    // does not disturb this count.
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 100);
    EXPECT_EQ(list.err,
              "sumcraft1: SUMCRFT1.DAT holds 150 formats: 100 are used, the rest left as they "
              "are\n");
    // Listing leaves the file byte for byte as it was, the fifty unused formats included.
    EXPECT_EQ(readFile("SUMCRFT1.DAT"), file);
}

// A name from a hostile file, or an argument, never reaches the terminal raw.
TEST_F(CommandsE2E, ControlBytesFromAFileOrAnArgumentAreEscaped) {
    // The first record is sound apart from the control bytes in its name. The second carries them
    // in its problem type, so they would come out twice, in the type column and in the damage
    // message.
    writeFile(
        "SUMCRFT1.DAT",
        formatRecord(
            {"Bell\a\x1b]0;x\a", "Subtraction", 4, 5, 2, 0, 2, {0, 0, 0}, {99, 99, 99}, 1001}) +
            formatRecord({"Odd", "\x1b[2J\nX", 4, 5, 2, 0, 2, {0, 0, 0}, {99, 99, 99}, 1}));
    const ProgramRun list = run({"list"});
    EXPECT_EQ(list.status, 0);
    // Columns are padded by the escaped text: the first name takes 20 characters once escaped and
    // gets two blanks to reach 22. The escaped newline keeps the second format on one line.
    EXPECT_EQ(list.out,
              "Bell\\x07\\x1b]0;x\\x07  Subtraction       4 x 5   > 1000\n"
              "Odd                   \\x1b[2J\\x0aX      4 x 5   damaged: problemType: "
              "\"\\x1b[2J\\x0aX\" is not a problem type\n");
    // The name given on the command line is repeated in the error, so it needs the same escaping
    // as names from the file.
    const ProgramRun print = run({"print", "Odd\n\x1b[31m", "--output", "week1.txt"});
    EXPECT_EQ(print.status, 2);
    EXPECT_EQ(print.err, "sumcraft1: no saved format is named \"Odd\\x0a\\x1b[31m\"\n");
}

}  // namespace
