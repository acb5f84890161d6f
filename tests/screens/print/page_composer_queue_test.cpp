/*
 * Runs the composer with a raw print queue as its printer and compares the result with the same
 * run on the plain printer. The fixture holds two programs over one console: program prints to the
 * device, queued goes through the printer choice to the fake service, which keeps the jobs it
 * accepted. The run arrives as one job, so a refusal leaves no part of it behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/printer_choice.h"
#include "screens/print/page_composer.h"
#include "support/fake_print_service.h"
#include "support/golden_pages.h"
#include "support/sample_grids.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

constexpr std::string_view kLaserPrinter = "HP ^LaserJet\r\nSet Page, 32,27,38,108,54,54,80,32\r\n";

// The composer with its printer a raw queue of a print service.
class PageComposerQueueTest : public ScreenTest {
  protected:
    PageComposerQueueTest() { service.addQueue("office", QueueFormat::RawBytes); }

    ComposeRequest request() {
        return ComposeRequest{{.problemType = ProblemType::Addition, .grid = grid, .pageCount = 2}};
    }

    TempFolder folder;
    const ProblemGrid grid = additionGrid(2);
    FakePrintService service;
    // Declaration order matters: queued is given queue, and queue is given service, so each must
    // be built after the one it uses.
    PrinterChoice queue{"queue:office", printer, service, PaperSetting::A4};
    Program queued{console, queue, settings, formats};
};

TEST_F(PageComposerQueueTest, ARawQueueGetsTheRunAsOneJobOfThePrintersOwnBytes) {
    folder.writeFile("SUMCRFT1.PRN", kLaserPrinter);
    press(keys::kEnter);
    ASSERT_EQ(composePages(program, request()), ComposeEnding::Finished);  // the device
    press(keys::kEnter);
    ASSERT_EQ(composePages(queued, request()), ComposeEnding::Finished);
    ASSERT_EQ(service.jobs.size(), 1u);
    // Equal bytes include the codes line and the page marks, so both runs must come to the same
    // run code.
    EXPECT_EQ(service.jobs[0].document, printer.printed);
    const std::vector<std::string> lines = splitLines(printer.printed);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(service.jobs[0].title, "SUM-CRAFT 1 Addition " + lines[3].substr(6, 3));
}

TEST_F(PageComposerQueueTest, AStoppedQueueShowsTheServicesReasonAndARetryPrintsTheRunOnce) {
    console.writeAt(24, 1, std::string(80, 'X'), colors::kBody);
    service.refuseNextJob("queue office stopped: Paper jam");
    press(keys::kEnter);  // the answers
    runUntilScriptEnds([&] { composePages(queued, request()); });
    EXPECT_EQ(terminal.shown().text(24, 19, 33), " queue office stopped: Paper jam ");
    EXPECT_EQ(terminal.shown().text(25, 19, 19), " PRINTER NOT READY ");
    EXPECT_TRUE(service.jobs.empty());

    // A fresh run, refused once and continued by the key. Two pages of 66 lines and two answer
    // pages of 7 make 146, so the retry doubles nothing.
    service.refuseNextJob("queue office stopped: Paper jam");
    press(keys::kEnter);  // the answers
    press(' ');           // the jam is cleared: retry
    EXPECT_EQ(composePages(queued, request()), ComposeEnding::Finished);
    ASSERT_EQ(service.jobs.size(), 1u);
    EXPECT_EQ(splitLines(service.jobs[0].document).size(), 2u * 66 + 2u * 7);
    // Row 24 gets back what the service's reason covered.
    expectText(24, 1, std::string(80, 'X'));
}

}  // namespace

}  // namespace sumcraft
