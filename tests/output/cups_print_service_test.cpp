/*
 * Runs CupsPrintService against a private CUPS scheduler, and against addresses where no scheduler
 * answers. A fixture test starts the service, points the environment at it, submits a document
 * through the client and then reads what the queue's printer received, comparing it with what was
 * sent: words and positions for a PDF, exact bytes for the raw queue. The two tests at the end
 * start no scheduler; they set CUPS_SERVER themselves to a closed port, an absent socket or a
 * listener that stays silent. Failures are expected as errors::kPrinterFault with a readable
 * reason.
 */
#include "output/cups_print_service.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <map>
#include <thread>

#include "pdf_module/pdf_printout.h"
#include "support/poppler.h"
#include "support/print_service_setup.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

using namespace std::chrono_literals;

constexpr const char* kDriverless = PrivatePrintService::kDriverlessQueue;
constexpr const char* kRaw = PrivatePrintService::kRawQueue;

// What the printer path sends for a small printout: a laser printer's "Set Page" codes, then
// CR LF lines.
constexpr std::string_view kPrinterBytes =
    " \x1b&l66P \r\n\r\n      Mrs Smith's class\r\n      437-1\r\n\r\n"
    "                    12\r\n                  + 34\r\n                   ---\r\n";

// Two pages of a worksheet printout, as the composer lays them out.
std::vector<std::string> printoutLines() {
    // A page is 66 lines, 5 of heading and 61 rows, so page 2 begins at lines[66]. The test that
    // cuts the printout back into pages counts on this total.
    std::vector<std::string> lines;
    for (int page = 1; page <= 2; ++page) {
        lines.insert(lines.end(),
                     {"", "", "      Mrs Smith's class", "      437-" + std::to_string(page), ""});
        // Every fourth row holds a problem and the others are blank: row 8 of page 2 becomes "
        // 208 + 7". The numbers differ between the pages, so swapped pages would show.
        for (int row = 0; row < 61; ++row)
            lines.push_back(row % 4 == 0 ? "    " + std::to_string(page * 100 + row) + " + 7"
                                         : std::string());
    }
    return lines;
}

// Members are destroyed in reverse order, so the client goes first, then the environment is
// restored, and the service and its folder go last. The client is built before SetUp points the
// environment at the service, so these tests hold only if it does not settle on a server when
// constructed.
class CupsPrintServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        requireStarted(service);
        // A skip or fatal failure inside requireStarted returns from that helper alone, so SetUp
        // has to look for it before it uses the service.
        if (IsSkipped() || HasFatalFailure())
            return;
        pointAtService(environment, service, home.path());
    }

    // Raw jobs carry no paper, hence the empty last field; the bytes are expected to lay out the
    // page themselves.
    ServiceOutcome printRaw(std::string_view queue, std::string_view bytes) {
        return client.print({queue, "SUM-CRAFT 1 Addition 437", QueueFormat::RawBytes, bytes, {}});
    }

    TempFolder home;
    PrivatePrintService service;
    ScopedEnvironment environment;
    CupsPrintService client;
};

TEST_F(CupsPrintServiceTest, TheDriverlessQueueIsTheDefaultAndReceivesThePrintoutAsPdf) {
    // Asked before makeDefault, so the answer without a default queue is covered by the same
    // scheduler that later has one.
    const DefaultQueueAnswer none = client.defaultQueue();
    EXPECT_EQ(none.outcome.error, errors::kPrinterFault);
    EXPECT_EQ(none.outcome.reason, "no default queue");
    ASSERT_TRUE(service.makeDefault(kDriverless)) << service.failure();

    const DefaultQueueAnswer answer = client.defaultQueue();
    ASSERT_TRUE(answer.outcome.ok()) << answer.outcome.reason;
    EXPECT_EQ(answer.queue, kDriverless);
    const QueueFormatAnswer format = client.queueFormat(answer.queue);
    ASSERT_TRUE(format.outcome.ok()) << format.outcome.reason;
    EXPECT_EQ(format.format, QueueFormat::Pdf);

    const std::vector<std::string> lines = printoutLines();
    const PageFont font = PageFont::locate();
    const PdfRendering pdf = renderPdf(lines, a4Paper(), font, "SUM-CRAFT 1 Addition 437");
    const ServiceOutcome printed = client.print(
        {answer.queue, "SUM-CRAFT 1 Addition 437", QueueFormat::Pdf, pdf.bytes, a4Paper()});
    ASSERT_TRUE(printed.ok()) << printed.reason << service.schedulerLog();

    const auto documents = service.driverlessDocuments(1, 30s);
    ASSERT_EQ(documents.size(), 1u) << service.schedulerLog();
    // The scheduler side names the file after the job title, in lower case and with underscores
    // for blanks, so this shows that the title travelled with the job.
    EXPECT_NE(documents[0].filename().string().find("sum-craft_1_addition_437"), std::string::npos)
        << documents[0];
    ASSERT_EQ(pdfInfo(documents[0]).pages, 2);
    for (int page = 1; page <= 2; ++page) {
        std::string expected;
        for (int line = 0; line < 66; ++line)
            expected += lines[static_cast<std::size_t>((page - 1) * 66 + line)] + "\n";
        EXPECT_EQ(wordsOf(pdfLayoutText(documents[0], page)), wordsOf(expected)) << page;
    }
}

// The keyword attributes of the newest job of the queue, as the scheduler keeps them.
std::map<std::string, std::string> newestJobKeywords(const std::string& queue) {
    std::map<std::string, std::string> keywords;
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users, and CUPS_WHICHJOBS_ALL includes finished ones: the job
    // has normally been printed by the time a test asks.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    // Job ids rise as jobs are created, so the highest id is the newest job whatever the order of
    // the list.
    int newest = 0;
    for (int i = 0; i < count; ++i)
        newest = std::max(newest, jobs[i].id);
    cupsFreeJobs(count, jobs);
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const std::string uri =
        "ipp://localhost:" + std::to_string(ippPort()) + "/jobs/" + std::to_string(newest);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    // cupsDoRequest frees the request, which leaves only the response to delete here.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    // Only the first value of a keyword attribute is kept. Without a response the loop does not
    // run and the map comes back empty, which the caller reports as "none given".
    for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute != nullptr;
         attribute = ippNextAttribute(response))
        if (ippGetValueTag(attribute) == IPP_TAG_KEYWORD && ippGetName(attribute) != nullptr)
            keywords[ippGetName(attribute)] = ippGetString(attribute, 0, nullptr);
    ippDelete(response);
    return keywords;
}

// The driverless queue's default paper is Letter: a PDF on A4 would be fitted to it, shrunk to
// about 90%, unless the job asks for its own paper and no scaling. The printer gets the page at
// the PDF's size, its text where the PDF has it.
TEST_F(CupsPrintServiceTest, APdfJobPrintsOnItsOwnPaperUnscaled) {
    // Text at the extremes of the 66-line page: an 80-character first line (X, 78 dashes, X) and a
    // word on the last. Any scaling or shift shows in their positions.
    std::vector<std::string> lines(66);
    lines[0] = "X" + std::string(78, '-') + "X";
    lines[65] = "BOTTOM";
    const PageFont font = PageFont::locate();
    const struct {
        PaperSize paper;
        const char* media;
    } cases[] = {{a4Paper(), "iso_a4_210x297mm"}, {letterPaper(), "na_letter_8.5x11in"}};
    // The service keeps the documents of earlier cases, so the second case waits for two documents
    // and looks at the last.
    std::size_t sent = 0;
    for (const auto& [paper, media] : cases) {
        SCOPED_TRACE(paper.name);
        const PdfRendering pdf = renderPdf(lines, paper, font, "SUM-CRAFT 1 Addition 437");
        const std::filesystem::path own = home.path() / ("sent-" + paper.name + ".pdf");
        // The PDF as sent is saved so that pdfWords can read it the same way as the received one.
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read.
        std::ofstream(own, std::ios::binary) << pdf.bytes;
        const ServiceOutcome printed = client.print(
            {kDriverless, "SUM-CRAFT 1 Addition 437", QueueFormat::Pdf, pdf.bytes, paper});
        ASSERT_TRUE(printed.ok()) << printed.reason;
        const auto documents = service.driverlessDocuments(++sent, 30s);
        ASSERT_EQ(documents.size(), sent) << service.schedulerLog();

        const std::map<std::string, std::string> job = newestJobKeywords(kDriverless);
        // Looking with count first turns a missing attribute into a readable mismatch, where at()
        // alone would throw.
        EXPECT_EQ(job.count("media") ? job.at("media") : "none given", media);
        EXPECT_EQ(job.count("print-scaling") ? job.at("print-scaling") : "none given", "none");
        const PdfInfo info = pdfInfo(documents.back());
        EXPECT_NEAR(info.width, paper.width, 0.5);
        EXPECT_NEAR(info.height, paper.height, 0.5);
        const std::vector<PdfWord> expected = pdfWords(own, 1);
        const std::vector<PdfWord> received = pdfWords(documents.back(), 1);
        // Must stop the test here: the loop below indexes both lists by the same number.
        ASSERT_EQ(received.size(), expected.size());
        for (std::size_t word = 0; word < expected.size(); ++word) {
            // Half a unit allows for rounding. A fit to 90% would narrow the 80-character line by
            // a tenth, far beyond that.
            EXPECT_NEAR(received[word].xMin, expected[word].xMin, 0.5) << expected[word].text;
            EXPECT_NEAR(received[word].xMax, expected[word].xMax, 0.5) << expected[word].text;
            EXPECT_NEAR(received[word].yMin, expected[word].yMin, 0.5) << expected[word].text;
        }
    }
}

// Also covers a queue the scheduler does not have: the reason has to begin its detail with the
// queue's name, while the scheduler's own wording after it is left open.
TEST_F(CupsPrintServiceTest, TheRawQueueReceivesThePrintersOwnBytes) {
    const QueueFormatAnswer format = client.queueFormat(kRaw);
    ASSERT_TRUE(format.outcome.ok()) << format.outcome.reason;
    EXPECT_EQ(format.format, QueueFormat::RawBytes);

    const ServiceOutcome printed = printRaw(kRaw, kPrinterBytes);
    ASSERT_TRUE(printed.ok()) << printed.reason;
    const auto received = service.rawDocuments(1, 30s);
    ASSERT_EQ(received.size(), 1u) << service.schedulerLog();
    EXPECT_EQ(received[0], kPrinterBytes);

    const QueueFormatAnswer unknown = client.queueFormat("office");
    EXPECT_EQ(unknown.outcome.error, errors::kPrinterFault);
    EXPECT_NE(unknown.outcome.reason.find("queue office: "), std::string::npos)
        << unknown.outcome.reason;
}

TEST_F(CupsPrintServiceTest, AStoppedQueueIsNotReadyWithItsReasonAndPrintsOnceStarted) {
    // The text given when stopping the queue is what must come back to the user, after the queue's
    // name and state.
    ASSERT_TRUE(service.stopQueue(kRaw, "Out of paper in tray 2")) << service.failure();
    const ServiceOutcome stopped = printRaw(kRaw, kPrinterBytes);
    EXPECT_EQ(stopped.error, errors::kPrinterFault);
    EXPECT_EQ(stopped.reason, "queue raw stopped: Out of paper in tray 2");

    ASSERT_TRUE(service.startQueue(kRaw)) << service.failure();
    const ServiceOutcome retried = printRaw(kRaw, kPrinterBytes);
    ASSERT_TRUE(retried.ok()) << retried.reason;
    // Waits for the retried job first, so that the pause after it measures only whether a second
    // document follows.
    const auto received = service.rawDocuments(1, 30s);
    std::this_thread::sleep_for(500ms);  // a second job, had the first been kept, would be here
    ASSERT_EQ(service.rawDocuments(1, 0s).size(), 1u);
    EXPECT_EQ(received[0], kPrinterBytes);
}

// The fault that sent nothing to paper while reporting success: raw bytes to a driverless
// printer, which refuses their format while CUPS marks the job completed.
TEST_F(CupsPrintServiceTest, ADocumentThePrinterRefusesIsReportedNotShownAsSuccess) {
    const ServiceOutcome refused = printRaw(kDriverless, kPrinterBytes);
    EXPECT_EQ(refused.error, errors::kPrinterFault);
    // rfind with position 0 tests for a prefix; the words after it come from the print service and
    // are not fixed here.
    EXPECT_EQ(refused.reason.rfind("document refused", 0), 0u) << refused.reason;
    EXPECT_TRUE(service.driverlessDocuments(1, 0s).empty());
}

// A socket on a free port of 127.0.0.1 that listens, or is only bound so that nothing answers;
// the port as "127.0.0.1:PORT".
std::pair<int, std::string> socketOnFreePort(bool listening) {
    // The caller owns the descriptor and closes it. Keeping it open holds the port, so no other
    // program can begin listening there during the test.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed address leaves the port at 0, which makes the system choose a free one at bind;
    // getsockname then reads back which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    if (listening) {
        EXPECT_EQ(::listen(fd, 8), 0);
    }
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return {fd, "127.0.0.1:" + std::to_string(ntohs(address.sin_port))};
}

TEST(CupsPrintServiceWithoutScheduler, NoSchedulerIsNoPrintService) {
    TempFolder folder;
    // A port nobody listens on, and a socket path that does not exist.
    const auto [closed, closedPort] = socketOnFreePort(false);
    // The system's own reason, not the errno libcups leaves behind ("Bad file descriptor").
    const std::pair<std::string, std::string> servers[] = {
        {closedPort, "Connection refused"},
        {(folder.path() / "cups.sock").string(), "No such file or directory"}};
    // Both calls must give the same reason for each address. The queue name and the "%PDF" bytes
    // do not matter, because the connection fails before they could.
    for (const auto& [server, why] : servers) {
        ScopedEnvironment environment;
        environment.set("CUPS_SERVER", server);
        CupsPrintService client;
        const DefaultQueueAnswer answer = client.defaultQueue();
        EXPECT_EQ(answer.outcome.error, errors::kPrinterFault) << server;
        EXPECT_EQ(answer.outcome.reason, "no print service at " + server + ": " + why);
        const ServiceOutcome printed =
            client.print({"office", "t", QueueFormat::Pdf, "%PDF", a4Paper()});
        EXPECT_EQ(printed.error, errors::kPrinterFault) << server;
        EXPECT_EQ(printed.reason, answer.outcome.reason);
    }
    ::close(closed);
}

// A scheduler that takes the connection and never answers: every step ends with its time limit.
TEST(CupsPrintServiceWithoutScheduler, ASchedulerThatNeverAnswersCannotHangTheProgram) {
    // The system completes connections to a listening socket even though nothing here accepts
    // them, so the client connects, sends its request and then waits for an answer that does not
    // come.
    const auto [silent, silentPort] = socketOnFreePort(true);
    ScopedEnvironment environment;
    environment.set("CUPS_SERVER", silentPort);

    ServiceTimeouts timeouts;
    timeouts.answer = 500ms;
    // The steps run on a thread of their own, so that a hang fails the test instead of
    // stopping it.
    auto answered = std::make_shared<std::promise<std::pair<ServiceOutcome, ServiceOutcome>>>();
    auto outcomes = answered->get_future();
    std::thread([answered, timeouts] {
        CupsPrintService client(timeouts);
        answered->set_value({client.defaultQueue().outcome,
                             client.print({"office", "t", QueueFormat::Pdf, "%PDF", a4Paper()})});
    }).detach();
    // The limit of 60 s is far above the 500 ms allowed for an answer, so a slow machine does not
    // fail the test while a real hang does.
    ASSERT_EQ(outcomes.wait_for(60s), std::future_status::ready) << "a print step hung";
    const auto [queueAnswer, printAnswer] = outcomes.get();
    for (const ServiceOutcome& outcome : {queueAnswer, printAnswer}) {
        EXPECT_EQ(outcome.error, errors::kPrinterFault);
        EXPECT_NE(outcome.reason.find("does not answer: Connection timed out"), std::string::npos)
            << outcome.reason;
    }
    ::close(silent);
}

}  // namespace

}  // namespace sumcraft
