#include "output/worksheet_printout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "model/header_record.h"
#include "output/pdf_file_output.h"
#include "output/printer_output.h"
#include "output/text_file_output.h"
#include "output/worksheet_page.h"
#include "support/fake_printer.h"
#include "support/file_size_limit.h"
#include "support/golden_pages.h"
#include "support/poppler.h"
#include "support/sample_grids.h"
#include "support/scripted_faults.h"
#include "support/temp_folder.h"

namespace sumcraft {

// The print pipeline on its own: no terminal, no console, no error trap. The front end is a
// recording progress with scripted answers to faults.

namespace {

// The run code of the golden pages: page 1 carries it as its code.
constexpr int kRunCode = 532;
// The blanks at both ends tell the destinations apart: the printer has to get them, a file must
// not.
const std::string kLaserSetPage = " \x1b&l66P ";

// A back end that keeps what it was handed, text and codes apart, and can fail one text write.
class RecordingBackEnd final : public OutputBackEnd {
  public:
    ErrorNumber start() override {
        log.push_back("start");
        return errors::kNone;
    }
    ErrorNumber writeText(std::string_view bytes, std::size_t& written) override {
        written = 0;
        if (++textWrites == failingTextWrite)
            return errors::kDiskFull;
        text += bytes;
        written = bytes.size();
        return errors::kNone;
    }
    ErrorNumber writeCodes(std::string_view bytes, std::size_t& written) override {
        log.push_back("codes " + std::string(bytes));
        written = bytes.size();
        return errors::kNone;
    }
    ErrorNumber finish() override {
        log.push_back("finish");
        return errors::kNone;
    }
    void takePage(const WorksheetPage& page) override {
        pages.push_back(page);
        linesBeforePage.push_back(splitLines(text).size());
    }

    std::vector<std::string> log;  // start, codes and finish, in order
    std::vector<WorksheetPage> pages;
    std::vector<std::size_t> linesBeforePage;  // the lines of text each page came after
    std::string text;
    int textWrites = 0;
    int failingTextWrite = 0;
};

class WorksheetPrintoutTest : public ::testing::Test {
  protected:
    PrintoutRequest request(const ProblemGrid& grid, int pages, Destination destination,
                            ProblemType type = ProblemType::Addition) {
        return PrintoutRequest{.problemType = type,
                               .grid = grid,
                               .pageCount = pages,
                               .destination = destination,
                               .runCode = kRunCode};
    }
    // The header source notes when it is asked, among the progress shown.
    HeaderSource marks(std::string header = {}) {
        return [this, header] {
            progress.shown.push_back("header");
            return header;
        };
    }
    // Both passes and the end, as a front end that wants the answers runs them.
    void printAll(WorksheetPrintout& printout) {
        ASSERT_EQ(printout.writeWorksheetPages(), StepOutcome::Done);
        ASSERT_EQ(printout.writeAnswerPages(), StepOutcome::Done);
        ASSERT_EQ(printout.close(), StepOutcome::Done);
    }

    TempFolder folder;
    RecordingProgress progress;
};

TEST_F(WorksheetPrintoutTest, GoldenPagesComeOutWithoutATerminal) {
    struct Case {
        std::string golden;
        ProblemGrid grid;
        int pages;
        char answerLine;
        int divisionFormat;
        ProblemType type;
        std::string setPageCodes;
    };
    const Case cases[] = {
        {"composed_addition.txt", additionGrid(2), 2, '-', 5, ProblemType::Addition, ""},
        {"composed_division.txt", divisionGrid(), 1, '-', 5, ProblemType::Division, kLaserSetPage},
    };
    for (const Case& c : cases) {
        PrintoutRequest toFile = request(c.grid, c.pages, Destination::File, c.type);
        toFile.answerLine = c.answerLine;
        toFile.divisionFormat = c.divisionFormat;
        toFile.setPageCodes = c.setPageCodes;
        TextFileOutput file("PAGES.TXT");
        WorksheetPrintout printout(toFile, file, progress, marks());
        printAll(printout);
        expectGolden(c.golden, folder.readFile("PAGES.TXT"));
    }
    EXPECT_EQ(progress.faults.asked, std::vector<ErrorNumber>{});
}

TEST_F(WorksheetPrintoutTest, ProgressIsShownBeforeEachPageAndTheHeaderReadOnce) {
    const ProblemGrid grid = additionGrid(2);
    const PrintoutRequest toPrinter = request(grid, 2, Destination::Printer);
    FakePrinter printer;
    PrinterOutput out(printer);
    WorksheetPrintout printed(toPrinter, out, progress, marks());
    printAll(printed);
    // Page 1 is announced before the header is asked for, and the answer pass goes through both
    // pages again without asking a second time.
    EXPECT_EQ(progress.shown, (std::vector<std::string>{"printer 1", "header", "printer 2",
                                                        "printer 1", "printer 2"}));

    progress.shown.clear();
    const PrintoutRequest toFile = request(grid, 2, Destination::File);
    TextFileOutput file("PAGES.TXT");
    WorksheetPrintout filed(toFile, file, progress, [this] {
        progress.shown.push_back("header");
        EXPECT_FALSE(std::filesystem::exists("PAGES.TXT")) << "the file is created after the marks";
        return std::string();
    });
    printAll(filed);
    // For a file each pass first notes the file and then its pages, and the header is asked for
    // between the two.
    EXPECT_EQ(progress.shown, (std::vector<std::string>{"file 1", "header", "page 1", "page 2",
                                                        "file 1", "page 1", "page 2"}));
}

TEST_F(WorksheetPrintoutTest, PrinterAndFileGetTheirOwnTitleLines) {
    const ProblemGrid grid = additionGrid(1);
    const std::string header = fitToWidth("Class 4B", HeaderFile::kRecordSize);
    FakePrinter printer;
    PrinterOutput toPrinter(printer);
    const PrintoutRequest printerRun = request(grid, 1, Destination::Printer);
    WorksheetPrintout printed(printerRun, toPrinter, progress, marks(header));
    printAll(printed);
    TextFileOutput file("PAGES.TXT");
    const PrintoutRequest fileRun = request(grid, 1, Destination::File);
    WorksheetPrintout filed(fileRun, file, progress, marks(header));
    printAll(filed);

    ASSERT_EQ(printed.marks().pageCodes, filed.marks().pageCodes) << "same run, same codes";
    const std::string mark = std::to_string(printed.marks().pageCodes[1]) + "-1";
    EXPECT_TRUE(
        printer.printed.starts_with("\r\n\r\n      " + header + "\r\n      " + mark + "\r\n\r\n"));
    // In the file 4 + 6 + 8 + 2 = 20 characters come before the mark line; on the printer the
    // header is padded from 8 to 70 characters, which makes 82. The offsets 21 and 83 below
    // therefore meet at the same place, one character into the indent of the mark line.
    EXPECT_TRUE(folder.readFile("PAGES.TXT")
                    .starts_with("\r\n\r\n      Class 4B\r\n      " + mark + "\r\n\r\n"));
    // The rest of the two printouts is the same.
    EXPECT_EQ(printer.printed.substr(5 + 70 + 6 + 2),
              folder.readFile("PAGES.TXT").substr(5 + 14 + 2));
}

TEST_F(WorksheetPrintoutTest, BackEndGetsTheCodesApartFromTheText) {
    const ProblemGrid grid = additionGrid(1);
    for (const Destination destination : {Destination::Printer, Destination::File}) {
        PrintoutRequest run = request(grid, 1, destination);
        run.setPageCodes = kLaserSetPage;
        RecordingBackEnd out;
        WorksheetPrintout printout(run, out, progress, marks());
        printAll(printout);
        // The printer gets the codes as they are, a file its first line without the blanks.
        const std::string codes = destination == Destination::Printer ? kLaserSetPage : "\x1b&l66P";
        // Text is not logged, so this shows a single send of codes between start and finish, but
        // not its place before the text.
        EXPECT_EQ(out.log, (std::vector<std::string>{"start", "codes " + codes, "finish"}));
        // What a back end without codes keeps: page 1 starts with two empty lines either way.
        EXPECT_TRUE(out.text.starts_with("\r\n\r\n")) << int(destination);
        EXPECT_EQ(out.text.find('\x1b'), std::string::npos) << int(destination);
        // One page gives 66 worksheet lines and then 4 + 3 = 7 answer lines, 73 in all; the codes
        // add no line to the text.
        EXPECT_EQ(splitLines(out.text).size(), 66u + 4 + 3);
    }
}

// A page rebuilt from its mark is a printout of its own: it opens as every printout does and
// keeps its number and mark; otherwise it is the page as the whole run printed it.
TEST_F(WorksheetPrintoutTest, APrintoutOfALaterPageAloneIsThatPageOfTheWholeRun) {
    const ProblemGrid grid = additionGrid(2);
    const PrintoutRequest whole = request(grid, 2, Destination::File);
    RecordingBackEnd run;
    WorksheetPrintout printedWhole(whole, run, progress, marks());
    printAll(printedWhole);
    PrintoutRequest second = whole;
    // The page count stays 2: it is the number of the last page, not a count from firstPage, so
    // just page 2 is printed.
    second.firstPage = 2;
    RecordingBackEnd page;
    WorksheetPrintout printedAlone(second, page, progress, marks());
    printAll(printedAlone);

    const std::vector<std::string> runLines = splitLines(run.text);
    std::vector<std::string> expected(runLines.begin() + 66, runLines.begin() + 2 * 66);
    expected.insert(expected.end(), runLines.begin() + 2 * 66 + 7, runLines.end());
    EXPECT_EQ(splitLines(page.text), expected);
    EXPECT_EQ(expected[3], "      " + std::to_string(pageCodeOf(kRunCode, 2)) + "-2");

    second.setPageCodes = kLaserSetPage;
    RecordingBackEnd withCodes;
    WorksheetPrintout opened(second, withCodes, progress, marks());
    printAll(opened);
    EXPECT_EQ(withCodes.log, (std::vector<std::string>{"start", "codes \x1b&l66P", "finish"}));
}

TEST_F(WorksheetPrintoutTest, PrinterGetsTheSetPageCodesFirstInTheSameJob) {
    const ProblemGrid grid = additionGrid(1);
    PrintoutRequest run = request(grid, 1, Destination::Printer);
    run.setPageCodes = kLaserSetPage;
    FakePrinter printer;
    PrinterOutput out(printer);
    WorksheetPrintout printout(run, out, progress, marks());
    printAll(printout);
    // No line end stands between the codes and the first empty line, and the empty header still
    // leaves a line of six blanks.
    EXPECT_TRUE(printer.printed.starts_with(kLaserSetPage + "\r\n\r\n      \r\n      "));
    EXPECT_EQ(printer.jobsEnded, 1);
}

TEST_F(WorksheetPrintoutTest, AStoppedCodeSendEndsTheRunAfterItsBytes) {
    const ProblemGrid grid = additionGrid(1);
    PrintoutRequest run = request(grid, 1, Destination::Printer);
    run.setPageCodes = "\x01";
    run.setPageStopped = true;
    FakePrinter printer;
    PrinterOutput out(printer);
    WorksheetPrintout printout(run, out, progress, marks());
    // The flag alone ends the run, with no back end failure scripted: the code bytes go out first,
    // then the pass stops before any page is announced or the header is asked for. Closing still
    // reports Done.
    EXPECT_EQ(printout.writeWorksheetPages(), StepOutcome::Abandoned);
    EXPECT_EQ(printout.close(), StepOutcome::Done);
    EXPECT_EQ(printer.printed, "\x01");
    EXPECT_EQ(progress.shown, std::vector<std::string>{}) << "no page was started";
}

TEST_F(WorksheetPrintoutTest, AnAbandonedWriteEndsThePassWithWhatWasWritten) {
    const ProblemGrid grid = additionGrid(2);
    const PrintoutRequest run = request(grid, 2, Destination::File);
    RecordingBackEnd out;
    // Each line is one text write, so number 70 is the fourth line of page 2, and 66 + 3 = 69
    // lines get out. The fixture's progress has no scripted answer, and the fault then ends the
    // pass.
    out.failingTextWrite = 70;  // a line of page 2
    WorksheetPrintout printout(run, out, progress, marks());
    EXPECT_EQ(printout.writeWorksheetPages(), StepOutcome::Abandoned);
    EXPECT_EQ(printout.close(), StepOutcome::Done);
    EXPECT_EQ(splitLines(out.text).size(), 69u);
    EXPECT_EQ(progress.faults.asked, std::vector<ErrorNumber>{errors::kDiskFull});
    EXPECT_EQ(out.log.back(), "finish");
}

// The back end gets each page's problems right after the page's lines, with its mark and the
// run's header; a page whose lines were abandoned is not handed.
TEST_F(WorksheetPrintoutTest, EachPagesProblemsFollowItsLines) {
    const ProblemGrid grid = additionGrid(2);
    PrintoutRequest run = request(grid, 2, Destination::Printer);
    RecordingBackEnd out;
    WorksheetPrintout printout(run, out, progress,
                               marks(fitToWidth("  Caf\x82 4B", HeaderFile::kRecordSize)));
    printAll(printout);
    ASSERT_EQ(out.pages.size(), 4u);
    EXPECT_EQ(out.linesBeforePage, (std::vector<std::size_t>{66, 132, 139, 146}));
    const PageKind kinds[] = {PageKind::Worksheet, PageKind::Worksheet, PageKind::Answer,
                              PageKind::Answer};
    for (std::size_t i = 0; i < out.pages.size(); ++i) {
        const WorksheetPage& page = out.pages[i];
        const int number = static_cast<int>(i % 2) + 1;
        EXPECT_EQ(page.kind, kinds[i]);
        EXPECT_EQ(page.page, number);
        EXPECT_EQ(page.pageCount, 2);
        EXPECT_EQ(page.mark, markText({pageCodeOf(kRunCode, number), number}));
        EXPECT_EQ(page.header, "Caf\u00e9 4B");
        EXPECT_EQ(page.problemType, ProblemType::Addition);
        ASSERT_EQ(page.problemCount(), 9);
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col <= 3; ++col)
                EXPECT_EQ(page.at(row, col), grid.at(number, row, col));
    }

    // A rebuilt page does not know its run's page count.
    run.firstPage = 2;
    run.pageCountKnown = false;
    RecordingBackEnd rebuilt;
    WorksheetPrintout one(run, rebuilt, progress, marks());
    printAll(one);
    ASSERT_EQ(rebuilt.pages.size(), 2u);
    EXPECT_EQ(rebuilt.pages[0].page, 2);
    EXPECT_EQ(rebuilt.pages[0].pageCount, 0);

    RecordingBackEnd failing;
    failing.failingTextWrite = 70;  // a line of page 2
    const PrintoutRequest toFile = request(grid, 2, Destination::File);
    WorksheetPrintout abandoned(toFile, failing, progress, marks());
    EXPECT_EQ(abandoned.writeWorksheetPages(), StepOutcome::Abandoned);
    ASSERT_EQ(failing.pages.size(), 1u);
    EXPECT_EQ(failing.pages[0].page, 1);
}

TEST_F(WorksheetPrintoutTest, ARetriedWriteLeavesThePrintoutWhole) {
    const ProblemGrid grid = additionGrid(2);
    const PrintoutRequest run = request(grid, 2, Destination::File);
    RecordingBackEnd failing;
    failing.failingTextWrite = 70;
    // One scripted answer is enough, because the repeated write carries the next number and
    // passes.
    RecordingProgress retrying({FaultAnswer::Retry});
    WorksheetPrintout retried(run, failing, retrying, marks());
    printAll(retried);
    RecordingBackEnd whole;
    WorksheetPrintout printed(run, whole, progress, marks());
    printAll(printed);
    EXPECT_EQ(failing.text, whole.text);
    EXPECT_EQ(retrying.faults.asked, std::vector<ErrorNumber>{errors::kDiskFull});
}

// The disk fills up in the middle of a problem row of page 1; the user frees it and retries:
// the file holds the pages exactly once.
TEST_F(WorksheetPrintoutTest, AFullDiskFreedBeforeTheRetryLeavesTheGoldenPages) {
    const ProblemGrid grid = additionGrid(2);
    const PrintoutRequest run = request(grid, 2, Destination::File);
    std::optional<FileSizeLimit> limit;
    // The limit counts bytes, so a write can stop inside a line with its first part already in the
    // file. The recording back end takes nothing on failure and cannot show this case: here the
    // retry must neither repeat nor drop the part that got through.
    limit.emplace(1000);
    RecordingProgress freeing({FaultAnswer::Retry}, [&limit] { limit->lift(); });
    TextFileOutput file("PAGES.TXT");
    WorksheetPrintout printout(run, file, freeing, marks());
    printAll(printout);
    limit.reset();
    EXPECT_EQ(freeing.faults.asked, std::vector<ErrorNumber>{errors::kDiskFull});
    expectGolden("composed_addition.txt", folder.readFile("PAGES.TXT"));
}

}  // namespace

namespace {

// The paper left and right of a PDF page's ink, in points.
std::pair<double, double> sideMargins(const std::filesystem::path& pdf, int page) {
    const std::vector<PdfWord> words = pdfWords(pdf, page);
    double left = 1e9;
    double right = 0;
    for (const PdfWord& word : words) {
        left = std::min(left, word.xMin);
        right = std::max(right, word.xMax);
    }
    return {left, pdfInfo(pdf).width - right};
}

// A division answer sheet stands centred on the sheet, as the worksheet pages do, whatever the
// number of problems across: as much paper is left of its widest line (the rule under each row)
// as right of it.
TEST_F(WorksheetPrintoutTest, ADivisionAnswerSheetStandsCentredOnThePaper) {
    for (const int across : {3, 6, 9}) {
        SCOPED_TRACE(std::to_string(across) + " across");
        ProblemGrid grid;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= across; ++c)
                grid.at(1, r, c) = makeProblem(7, 50 + 9 * c + r, "div");
        PrintoutRequest run = request(grid, 1, Destination::PdfFile, ProblemType::Division);
        run.acrossCount = across;
        const std::filesystem::path pdf = folder.path() / "week1.pdf";
        PdfFileOutput out(pdf, a4Paper(), "SUM-CRAFT 1 Division 532");
        WorksheetPrintout printout(run, out, progress, marks());
        printAll(printout);
        ASSERT_EQ(pdfInfo(pdf).pages, 2);
        const auto [left, right] = sideMargins(pdf, 2);
        EXPECT_NEAR(left, right, 1.0);
        EXPECT_GT(left, 40.0) << "centred by reaching both edges";
    }
}

}  // namespace

}  // namespace sumcraft
