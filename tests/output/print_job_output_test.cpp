/*
 * Checks what a print queue receives when a printout is closed. The same stream of codes and lines
 * is sent to a fake print service, which keeps each job with its queue, title, format and
 * document. A raw queue must get the bytes as they were written, and a PDF queue must get pages,
 * which are saved to a file and read back. The rest covers the classroom design, refused jobs and
 * printouts that leave nothing to print.
 */
#include "output/print_job_output.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "output/output_channel.h"
#include "output/worksheet_page.h"
#include "support/fake_print_service.h"
#include "support/poppler.h"
#include "support/sample_grids.h"
#include "support/scripted_faults.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

// A laser printer's "Set Page" codes, whose printable bytes would show on a page.
constexpr std::string_view kSetPage = "\x1b&l66P";

class PrintJobOutputTest : public ::testing::Test {
  protected:
    // The printer's line stream of a printout of 70 numbered lines: the codes, then the lines.
    // The title is settled only after the last line, as a worksheet's page code is.
    StepOutcome writePrintout(OutputBackEnd& out, FaultHandler& handler) {
        OutputChannel channel(out, handler);
        if (channel.start() == StepOutcome::Abandoned ||
            channel.codes(kSetPage) == StepOutcome::Abandoned)
            return StepOutcome::Abandoned;
        for (int line = 1; line <= 70; ++line) {
            if (channel.line("Line " + std::to_string(line)) == StepOutcome::Abandoned)
                return StepOutcome::Abandoned;
        }
        // Set after the last line but before the close. A job that asked for its title any earlier
        // would carry the starting value instead.
        title = "SUM-CRAFT 1 Addition 437";
        return channel.close();
    }

    // The bytes a raw queue should receive for the printout above. The two have to be changed
    // together.
    static std::string printerBytes() {
        std::string bytes(kSetPage);
        for (int line = 1; line <= 70; ++line)
            bytes += "Line " + std::to_string(line) + "\r\n";
        return bytes;
    }

    // The title is handed over as a function, not as text, so the output reads the fixture's
    // current title when it needs it.
    PrintJobOutput output(const std::string& queue) {
        return PrintJobOutput(service, queue, PaperSetting::A4, [this] { return title; });
    }

    FakePrintService service;
    ScriptedFaults faults;
    // A value that shows up in a job's title if the title is read too soon.
    std::string title = "not yet";
    TempFolder folder;
};

// The codes stay in the document here, since a raw queue passes them on to a printer that
// understands them.
TEST_F(PrintJobOutputTest, ARawQueueGetsThePrintersOwnBytesAsOneJob) {
    service.addQueue("office", QueueFormat::RawBytes);
    PrintJobOutput out = output("office");
    ASSERT_EQ(writePrintout(out, faults), StepOutcome::Done);
    ASSERT_EQ(service.jobs.size(), 1u);
    EXPECT_EQ(service.jobs[0].queue, "office");
    EXPECT_EQ(service.jobs[0].title, "SUM-CRAFT 1 Addition 437");
    EXPECT_EQ(service.jobs[0].format, QueueFormat::RawBytes);
    EXPECT_EQ(service.jobs[0].document, printerBytes());
    EXPECT_TRUE(faults.asked.empty());
}

TEST_F(PrintJobOutputTest, AnyOtherQueueGetsThePagesAsAPdfWithoutTheCodes) {
    service.addQueue("lab", QueueFormat::Pdf);
    PrintJobOutput out = output("lab");
    ASSERT_EQ(writePrintout(out, faults), StepOutcome::Done);
    ASSERT_EQ(service.jobs.size(), 1u);
    EXPECT_EQ(service.jobs[0].format, QueueFormat::Pdf);
    EXPECT_EQ(service.jobs[0].paper.name, "a4") << "the job asks for the PDF's paper";
    const auto pdf = folder.path() / "job.pdf";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is read.
    std::ofstream(pdf, std::ios::binary) << service.jobs[0].document;
    const PdfInfo info = pdfInfo(pdf);
    EXPECT_EQ(info.pages, 2);
    EXPECT_EQ(info.title, "SUM-CRAFT 1 Addition 437");
    const std::string first = pdfLayoutText(pdf, 1);
    EXPECT_NE(first.find("Line 66"), std::string::npos);
    EXPECT_EQ(first.find("Line 67"), std::string::npos);
    // This is the printable end of the code sequence, which would show up as text if only the
    // escape character were dropped.
    EXPECT_EQ(first.find("66P"), std::string::npos) << "a code reached the page";
}

// In the classroom design a queue that takes PDF gets the worksheet pages drawn from their
// problems; a raw queue still gets the printer's bytes, and a printout of no worksheet page
// (the formats list) the printer's pages.
TEST_F(PrintJobOutputTest, TheClassroomDesignDrawsAPdfQueuesPagesFromTheirProblems) {
    service.addQueue("lab", QueueFormat::Pdf);
    service.addQueue("office", QueueFormat::RawBytes);
    const ProblemGrid grid = additionGrid(1);
    PageTitleState marks;
    // Code 437 on page 1 gives the mark 437-1, which the test expects as the last word on the
    // page.
    marks.pageCodes[1] = 437;
    const WorksheetPage page =
        worksheetPageOf(grid, PageShape{}, PageKind::Worksheet, 1, 1, marks, ProblemType::Addition);
    // The order matters: the lab's PDF becomes job 0 and the office's raw bytes job 1.
    for (const std::string queue : {"lab", "office"}) {
        PrintJobOutput out(
            service, queue, PaperSetting::A4, [this] { return title; }, PageDesign::Classroom);
        OutputChannel channel(out, faults);
        ASSERT_EQ(channel.start(), StepOutcome::Done);
        ASSERT_EQ(channel.codes(kSetPage), StepOutcome::Done);
        for (int line = 1; line <= 70; ++line)
            ASSERT_EQ(channel.line("Line " + std::to_string(line)), StepOutcome::Done);
        // The page is handed over beside the lines and before the close, which sends the job. The
        // raw queue ignores it and still gets the lines.
        out.takePage(page);
        ASSERT_EQ(channel.close(), StepOutcome::Done);
    }
    ASSERT_EQ(service.jobs.size(), 2u);
    EXPECT_EQ(service.jobs[1].document, printerBytes());
    const auto pdf = folder.path() / "job.pdf";
    std::ofstream(pdf, std::ios::binary) << service.jobs[0].document;
    // The 70 lines would fill two pages, so a single page shows that the drawn worksheet took
    // their place.
    ASSERT_EQ(pdfInfo(pdf).pages, 1);
    const std::vector<std::string> words = wordsOf(pdfLayoutText(pdf, 1));
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.front(), "Addition");
    EXPECT_EQ(words.back(), "437-1");

    // No page is handed over this time, so even in the classroom design the lines themselves are
    // set out, 66 to a page, which makes two pages.
    PrintJobOutput list(
        service, "lab", PaperSetting::A4, [this] { return title; }, PageDesign::Classroom);
    ASSERT_EQ(writePrintout(list, faults), StepOutcome::Done);
    ASSERT_EQ(service.jobs.size(), 3u);
    // Opening the file again empties it first, so nothing of the earlier job is left in it.
    std::ofstream(pdf, std::ios::binary) << service.jobs[2].document;
    EXPECT_EQ(pdfInfo(pdf).pages, 2);
    EXPECT_NE(pdfLayoutText(pdf, 1).find("Line 66"), std::string::npos);
}

TEST_F(PrintJobOutputTest, ARefusedJobIsNotReadyForTheServicesReasonAndARetrySendsItOnce) {
    service.addQueue("office", QueueFormat::RawBytes);
    // Only the next job is refused, so the retry gets through.
    service.refuseNextJob("queue office stopped: Out of paper in tray 2");
    ScriptedFaults retrying({FaultAnswer::Retry});
    PrintJobOutput out = output("office");
    ASSERT_EQ(writePrintout(out, retrying), StepOutcome::Done);
    EXPECT_EQ(retrying.asked, std::vector<ErrorNumber>{errors::kPrinterFault});
    EXPECT_EQ(retrying.reasons,
              std::vector<std::string>{"queue office stopped: Out of paper in tray 2"});
    // The refused attempt leaves no job behind, and the retry sends the whole document, not just a
    // remainder.
    ASSERT_EQ(service.jobs.size(), 1u);
    EXPECT_EQ(service.jobs[0].document, printerBytes());
}

// The output can be made for an unknown queue. The fault comes up while printing, with the
// service's own words as its reason, and no job is left after it is abandoned.
TEST_F(PrintJobOutputTest, AQueueTheServiceDoesNotKnowIsNotReadyForItsReason) {
    PrintJobOutput out = output("attic");
    EXPECT_EQ(writePrintout(out, faults), StepOutcome::Abandoned);
    EXPECT_EQ(faults.reasons,
              std::vector<std::string>{"queue attic: The printer or class does not exist."});
    EXPECT_TRUE(service.jobs.empty());
}

// An empty printout is a success, not a fault: the close reports that it is done although nothing
// was sent.
TEST_F(PrintJobOutputTest, APrintoutWithNothingToPrintSendsNoJob) {
    service.addQueue("lab", QueueFormat::Pdf);
    PrintJobOutput out = output("lab");
    OutputChannel channel(out, faults);
    ASSERT_EQ(channel.start(), StepOutcome::Done);
    ASSERT_EQ(channel.codes(kSetPage), StepOutcome::Done);  // codes alone show nothing on a page
    ASSERT_EQ(channel.close(), StepOutcome::Done);
    EXPECT_TRUE(service.jobs.empty());
}

}  // namespace

}  // namespace sumcraft
