#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "e2e/format_records.h"
#include "e2e/program_run.h"
#include "e2e/pty_screen.h"
#include "e2e/scratch_folder.h"
#include "support/file_bytes.h"
#include "support/poppler.h"
#include "support/print_service_setup.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr std::string_view kEnter = "\r";
constexpr std::string_view kEsc = "\033";

// One problem only (57 - 23), so that every run prints the same pages but for their page codes,
// and the bytes of a run can be known exactly.
const std::string kFormat = subtractionRecord("Fixed", 57, 57, 23, 23, 1);
// The numbers after "Set Page" are the decimal bytes of kSetPageCodes: 27 is the escape character,
// 38 is "&", 108 is "l", and 54, 54, 80 are "66P".
constexpr std::string_view kInstalledPrinter = "HP LaserJet\r\nSet Page,27,38,108,54,54,80\r\n";
constexpr std::string_view kSetPageCodes = "\x1b&l66P";
constexpr int kSheetLines = 66;
// The 5 must match the rows down in kFormat. Two pages with answers then make 2 * 66 + 2 * 9 = 150
// lines.
constexpr int kAnswerLines = 4 + 5;  // 5 rows down
constexpr int kPages = 2;

// Bytes that end in CR LF give no extra empty line, while a cut-off last line is kept and marked:
// "a\r\nb" becomes "a" and "b<no line end>".
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    if (start < bytes.size())
        lines.push_back(bytes.substr(start) + "<no line end>");
    return lines;
}

// The page codes of a printout (three digits before "-" and the page number, drawn afresh in
// every run) as "###".
std::string withoutPageCodes(const std::string& text) {
    // "482-1" becomes "###-1": the page number stays, so pages in the wrong order still differ.
    static const std::regex kPageMark(R"(\b\d{3}-(\d)\b)");
    return std::regex_replace(text, kPageMark, "###-$1");
}

// The program printing a saved format through the print service of the test's own.
class PrintingE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        requireStarted(service);
        // A skip or fatal failure inside requireStarted returns from that function alone, so SetUp
        // has to stop here by itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        pointAtService(environment, service, home.path());
        environment.set("SUMCRAFT_PAPER", "letter");
        // A printer set in the shell that runs the tests would otherwise take the place of the
        // default queue. Runs that need a device pass the variable to start.
        environment.unset("SUMCRAFT_PRINTER");
        // Each temporary stream closes at the end of its statement, so the files are complete
        // before a program reads them.
        std::ofstream(folder.path() / "SUMCRFT1.DAT", std::ios::binary) << kFormat;
        std::ofstream(folder.path() / "SUMCRFT1.PRN", std::ios::binary) << kInstalledPrinter;
        std::string header = "Room 4";
        // The header is stored as 70 characters: "Room 4" and 64 blanks, which come back in the
        // printed header line.
        header.resize(70, ' ');
        std::ofstream(folder.path() / "SUMCRFT1.HDR", std::ios::binary) << header;
    }
    // Ends the program while the service and the folders it uses still exist.
    void TearDown() override { pty_.reset(); }

    void start(const std::vector<std::pair<std::string, std::string>>& extra = {}) {
        pty_ = std::make_unique<PtyScreen>(SUMCRAFT_PROGRAM, folder.path().string(),
                                           PtyOptions{25, 80, "xterm-256color", extra});
        ASSERT_TRUE(waitForAnywhere(" SUM-CRAFT 1 v2.51 ", 5s));
    }

    bool showsAnywhere(std::string_view text) const {
        // Rows are searched one by one, so a text that runs over a row's end is not found.
        for (int row = 1; row <= 25; ++row)
            if (pty_->rowText(row).find(text) != std::string::npos)
                return true;
        return false;
    }
    bool waitForAnywhere(std::string_view text, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            // The screen is looked at between short waits, so a text that comes and goes within
            // one of them can be missed.
            pty_->settle(50ms, 200ms);
            if (showsAnywhere(text))
                return true;
        }
        return false;
    }
    void press(std::string_view keys, std::string_view shows) {
        pty_->sendKeys(keys);
        ASSERT_TRUE(waitForAnywhere(shows, 10s)) << "waiting for \"" << shows << "\":\n"
                                                 << screen();
    }
    std::string screen() const {
        std::string rows;
        for (int row = 1; row <= 25; ++row)
            rows += pty_->rowText(row) + "\n";
        return rows;
    }

    // From the main menu: the saved format, viewed, printed on 2 different pages to the printer
    // with answers.
    void printTheFormat() {
        press(kEnter, "Recall");
        // "Recall" is on screen already, so this wait proves little; the next step does, as "View
        // list" opens only if Down reached Recall.
        press("\033OB", "Recall");
        press(kEnter, "View list");
        press(kEnter, "Fixed");
        press(kEnter, "View");
        press(kEnter, "<Enter> - print worksheets");
        press(kEnter, "Number of pages to print (1 to 5)");
        press("2", "Each different");
        press(kEnter, "DESTINATION");
        press("P", " ANSWERS ");
        // No wait here, because what follows depends on the test: the run ends, or the printer is
        // reported as not ready.
        pty_->sendKeys(kEnter);
    }
    // Waits until the print run has ended (its windows are gone), then leaves the program.
    void quitAfterPrinting() {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        // Either window means that the run is still going on. The deadline keeps a stuck run from
        // hanging the test, and the check after the loop then shows the screen.
        while ((showsAnywhere("Prob horiz.") || showsAnywhere(" ANSWERS ")) &&
               std::chrono::steady_clock::now() < deadline)
            pty_->settle(100ms, 300ms);
        ASSERT_FALSE(showsAnywhere("Prob horiz.")) << screen();
        press(kEsc, "Arrow keys");
        press(kEsc, "Exit program: Y/N ? ");
        pty_->sendKeys("Y");
        const auto status = pty_->waitForExit(5s);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(status->code, 0);
    }

    // The one PDF the default driverless queue received when the run was printed from the menus,
    // with the extra settings; empty when there was none.
    fs::path printedOnTheDriverlessQueue(
        const std::vector<std::pair<std::string, std::string>>& extra = {}) {
        EXPECT_TRUE(service.makeDefault(PrivatePrintService::kDriverlessQueue))
            << service.failure();
        start(extra);
        printTheFormat();
        const std::vector<fs::path> documents = service.driverlessDocuments(1, 30s);
        quitAfterPrinting();
        EXPECT_EQ(documents.size(), 1u) << service.schedulerLog();
        return documents.size() == 1 ? documents[0] : fs::path();
    }

    // The printer's bytes of the run as a device gets them, for the same settings.
    std::string printedOnADevice() {
        const fs::path device = folder.path() / "device";
        // Creates the file empty, so that the program finds an existing file to print to.
        std::ofstream{device};
        start({{"SUMCRAFT_PRINTER", device.string()}});
        printTheFormat();
        // The program has ended before the file is read, so the bytes are complete.
        quitAfterPrinting();
        return fileBytes(device);
    }

    ScratchFolder home{"sumcraft-home"};
    ScratchFolder folder{"sumcraft-printing"};
    // Members are destroyed from the last to the first, so the service is gone before the home
    // folder it was pointed at.
    PrivatePrintService service;
    ScopedEnvironment environment;
    std::unique_ptr<PtyScreen> pty_;
};

TEST_F(PrintingE2E, TheDefaultRawQueueReceivesThePrintersOwnBytes) {
    const std::string onDevice = printedOnADevice();
    const std::vector<std::string> lines = linesOf(onDevice);
    // 150 lines: two sheets of 66, then two answer blocks of 9.
    ASSERT_EQ(lines.size(), std::size_t(kPages * kSheetLines + kPages * kAnswerLines)) << onDevice;
    ASSERT_EQ(lines[0], kSetPageCodes);
    // The printout puts a margin of 6 blanks before the 70-character header.
    EXPECT_EQ(lines[2], "      Room 4" + std::string(64, ' '));

    ASSERT_TRUE(service.makeDefault(PrivatePrintService::kRawQueue)) << service.failure();
    start();
    printTheFormat();
    const std::vector<std::string> received = service.rawDocuments(1, 30s);
    quitAfterPrinting();
    ASSERT_EQ(received.size(), 1u) << service.schedulerLog();
    EXPECT_EQ(withoutPageCodes(received[0]), withoutPageCodes(onDevice));
    // Each worksheet page and its answer page carry the same code.
    const std::vector<std::string> got = linesOf(received[0]);
    ASSERT_EQ(got.size(), lines.size());
    for (int page = 0; page < kPages; ++page) {
        const std::string& mark = got[page * kSheetLines + 3];
        const std::string& answerTitle = got[kPages * kSheetLines + page * kAnswerLines + 2];
        EXPECT_EQ(answerTitle, "      ANSWER SHEET  " + mark.substr(6) + "  Subtraction");
    }
}

TEST_F(PrintingE2E, TheDefaultDriverlessQueueReceivesTheWorksheetAndAnswersAsAPdf) {
    std::vector<std::string> lines = linesOf(printedOnADevice());
    ASSERT_EQ(lines.size(), std::size_t(kPages * kSheetLines + kPages * kAnswerLines));
    lines[0].clear();  // the "Set Page" codes mean nothing on a page

    const fs::path pdf = printedOnTheDriverlessQueue();
    ASSERT_FALSE(pdf.empty());
    const PdfInfo info = pdfInfo(pdf);
    ASSERT_EQ(info.pages, 3);  // two worksheet sheets, and the two answer pages on one
    EXPECT_DOUBLE_EQ(info.width, 612);
    EXPECT_DOUBLE_EQ(info.height, 792);
    EXPECT_NE(pdfFonts(pdf).find("DejaVuSansMono"), std::string::npos) << pdfFonts(pdf);
    for (int sheet = 1; sheet <= info.pages; ++sheet) {
        std::string expected;
        for (std::size_t line = (sheet - 1) * kSheetLines;
             line < lines.size() && line < std::size_t(sheet) * kSheetLines; ++line)
            expected += lines[line] + "\n";
        EXPECT_EQ(wordsOf(withoutPageCodes(pdfLayoutText(pdf, sheet))),
                  wordsOf(withoutPageCodes(expected)))
            << "sheet " << sheet;
    }
    // The job is named after the worksheet and the code of its first page.
    const std::vector<std::string> first = wordsOf(pdfLayoutText(pdf, 1));
    ASSERT_GE(first.size(), 3u);
    EXPECT_NE(pdf.filename().string().find("sum-craft_1_subtraction_" + first[2].substr(0, 3)),
              std::string::npos)
        << pdf.filename() << " " << first[2];
}

// With SUMCRAFT_DESIGN=classroom the queue gets classroom sheets and their keys, under the
// header as the title, with the marks a raw queue would have got.
TEST_F(PrintingE2E, TheClassroomDesignSendsADriverlessQueueClassroomSheets) {
    const fs::path pdf = printedOnTheDriverlessQueue({{"SUMCRAFT_DESIGN", "classroom"}});
    ASSERT_FALSE(pdf.empty());
    const PdfInfo info = pdfInfo(pdf);
    ASSERT_EQ(info.pages, 2 * kPages);
    EXPECT_DOUBLE_EQ(info.width, 612);
    EXPECT_NE(pdfFonts(pdf).find("Andika"), std::string::npos) << pdfFonts(pdf);
    for (int page = 1; page <= kPages; ++page) {
        const std::vector<std::string> sheet = wordsOf(pdfLayoutText(pdf, page));
        const std::vector<std::string> key = wordsOf(pdfLayoutText(pdf, kPages + page));
        ASSERT_GE(sheet.size(), 4u);
        ASSERT_GE(key.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(sheet.begin(), sheet.begin() + 3),
                  (std::vector<std::string>{"Room", "4", "Name"}));
        EXPECT_EQ(key.front(), "Answers");
        EXPECT_EQ(sheet.back(), key.back()) << "page " << page;
        EXPECT_TRUE(sheet.back().ends_with("-" + std::to_string(page))) << sheet.back();
        EXPECT_EQ(std::count(key.begin(), key.end(), "34"), 20) << "the 20 answers of 57 - 23";
    }
}

TEST_F(PrintingE2E, AStoppedQueueShowsTheServicesReasonAndARetryPrintsOnceItIsStarted) {
    ASSERT_TRUE(service.makeDefault(PrivatePrintService::kRawQueue)) << service.failure();
    ASSERT_TRUE(service.stopQueue(PrivatePrintService::kRawQueue, "Paper jam in tray 2"))
        << service.failure();
    start();
    printTheFormat();
    ASSERT_TRUE(waitForAnywhere(" PRINTER NOT READY ", 20s)) << screen();
    EXPECT_EQ(pty_->text(24, 19, 40), " queue raw stopped: Paper jam in tray 2 ") << screen();
    EXPECT_EQ(pty_->cellColors(24, 20), (CellColors{7, 4}));
    // A zero limit looks once without waiting: the stopped queue must not have passed anything on.
    EXPECT_TRUE(service.rawDocuments(1, 0s).empty());

    ASSERT_TRUE(service.startQueue(PrivatePrintService::kRawQueue)) << service.failure();
    pty_->sendKeys(" ");  // retry
    const std::vector<std::string> received = service.rawDocuments(1, 30s);
    quitAfterPrinting();
    std::this_thread::sleep_for(500ms);  // a second job, had the first been kept, would be here
    // The earlier call could return as soon as one document was there, so the count is taken again
    // after the pause.
    ASSERT_EQ(service.rawDocuments(1, 0s).size(), 1u) << service.schedulerLog();
    // The 6 code bytes and their CR LF open the document, so the retry sent the job from its
    // start.
    EXPECT_EQ(received[0].substr(0, kSetPageCodes.size() + 2), std::string(kSetPageCodes) + "\r\n");
    EXPECT_EQ(linesOf(received[0]).size(),
              std::size_t(kPages * kSheetLines + kPages * kAnswerLines));
}

// The command line prints through the same printer as configured: the default queue gets one job.
TEST_F(PrintingE2E, ACommandPrintsToTheDefaultQueueAsOneJob) {
    ASSERT_TRUE(service.makeDefault(PrivatePrintService::kDriverlessQueue)) << service.failure();
    const ProgramRun run = runProgramIn(folder.path(), {"print", "Fixed", "--answers"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<fs::path> documents = service.driverlessDocuments(1, 30s);
    ASSERT_EQ(documents.size(), 1u) << service.schedulerLog();
    EXPECT_EQ(pdfInfo(documents[0]).pages, 2);  // the worksheet sheet, then its answer page
    const std::vector<std::string> words = wordsOf(pdfLayoutText(documents[0], 1));
    // 57 is the top number of the format's one problem, so finding it shows that the saved ranges
    // were used.
    EXPECT_NE(std::find(words.begin(), words.end(), "57"), words.end());
}

// A stopped queue fails the command with the print service's reason, and nothing is printed.
TEST_F(PrintingE2E, ACommandToAStoppedQueueFailsWithTheServicesReason) {
    ASSERT_TRUE(service.makeDefault(PrivatePrintService::kRawQueue)) << service.failure();
    ASSERT_TRUE(service.stopQueue(PrivatePrintService::kRawQueue, "Paper jam in tray 2"))
        << service.failure();
    const ProgramRun run = runProgramIn(folder.path(), {"print", "Fixed"});
    EXPECT_EQ(run.status, 1);
    // The text after "queue" is the reason the full-screen program shows in row 24, here on one
    // line of the error output.
    EXPECT_EQ(run.err,
              "sumcraft1: PRINTER NOT READY printing to the default print queue: queue raw "
              "stopped: Paper jam in tray 2\n");
    EXPECT_TRUE(service.rawDocuments(1, 0s).empty());
}

}  // namespace
