/*
 * Tests the browser server by starting the real program in a scratch folder, sending it HTTP
 * requests and comparing the answers with the data files and with what the command line does in
 * that folder. The fixture starts the server at the first request, or earlier through start() when
 * a test needs options or settings, so files a test writes first are in place by then. Changes to
 * the formats carry the version of the list they were based on, and runs carry a run code and
 * marks from which a page can be made again. The last tests cover starting: refused options, the
 * key file and opening the browser.
 */
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <arpa/inet.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/format_records.h"
#include "e2e/program_run.h"
#include "e2e/scratch_folder.h"
#include "e2e/served_program.h"
#include "support/file_bytes.h"
#include "support/run_command.h"

// The browser's server of the real program on a free port, through HTTP as a browser speaks it:
// every page and call, the run's files beside the command line's, and a table of bad requests,
// each refused with its status and words while the data files stay as they were.

namespace {

using Json = nlohmann::json;

// A two-number subtraction of two-digit numbers, 5 across and 6 down, as the format page sends.
Json subtractionForm(int bottomMin = 0) {
    // The ranges hold 90 tops and 51 bottoms, far over the 1000 up to which problems are counted
    // exactly. Tests copy this form and change one entry, so that a refusal or another count comes
    // from that entry.
    return {{"type", "Subtraction"}, {"topDigits", 2},
            {"bottomDigits", 2},     {"topMin", 10},
            {"topMax", 99},          {"bottomMin", bottomMin},
            {"bottomMax", 50},       {"regrouping", 0},
            {"across", 5},           {"down", 6}};
}

// What the server answered, its JSON read.
struct Answer : HttpAnswer {
    // Parsing without exceptions turns a body that is no JSON into a discarded value, for which
    // is_object() is false; the table of bad requests needs this, as some refusals are plain text.
    Json json() const { return Json::parse(body, nullptr, false); }
};

// The order of the members matters: server_ is declared after folder and so destroyed before it,
// which ends the server while its folder still exists.
class WebServerE2E : public ::testing::Test {
  protected:
    void start(const std::vector<std::string>& arguments = {},
               const std::vector<std::pair<std::string, std::string>>& settings = {}) {
        // The new server is started before the old object is let go, so a test that starts a
        // second one on the same files calls stop() first.
        server_ = std::make_unique<ServedProgram>(folder.path(), arguments, settings);
    }
    ServedProgram& server() {
        // Started with no options at the first use. A test that wants its own must call start()
        // before anything that gets here, which includes send(), version() and save().
        if (!server_)
            start();
        return *server_;
    }

    Answer send(const std::string& method, const std::string& path, const std::string& body = {},
                const std::map<std::string, std::string>& headers = {}) {
        return {server().send(method, path, body, headers)};
    }
    Answer get(const std::string& path, const std::map<std::string, std::string>& headers = {}) {
        return send("GET", path, {}, headers);
    }
    Answer post(const std::string& path, const Json& body,
                const std::map<std::string, std::string>& headers = {}) {
        return send("POST", path, body.dump(), headers);
    }
    // Asked of the server at each call, so it is the version of the list as it stands now; keep
    // the result to make a request on an old view.
    std::string version() { return get("/api/formats").json()["version"]; }
    Answer save(const std::string& name, const Json& form, bool replace = false) {
        // The version is fetched just before the save, so a refusal comes from the name or the
        // entries and not from an outdated view. Without replace, a name already in the list is
        // refused.
        return post(
            "/api/save",
            {{"version", version()}, {"name", name}, {"entries", form}, {"replace", replace}});
    }
    std::string formats() const { return fileBytes(folder.path() / "SUMCRFT1.DAT"); }
    // The command line in the same folder.
    ProgramRun command(const std::vector<std::string>& arguments) {
        return runProgramIn(folder.path(), arguments);
    }

    ScratchFolder folder{"sumcraft-web"};
    std::unique_ptr<ServedProgram> server_;
};

TEST_F(WebServerE2E, PrintsTheAddressWithItsKeyAndEndsCleanlyOnSigterm) {
    EXPECT_EQ(server().line(),
              "Open " + server().address() + " in a browser (Ctrl-C ends the server)\n");
    // stop() comes before messages(), because standard error is collected only once the server has
    // ended. The server exits with 0 on the signal, not with 128 and the signal's number.
    EXPECT_EQ(server().stop(SIGTERM), 0);
    EXPECT_EQ(server().messages(), "");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "SUMCRFT1.DAT"));  // nothing is made
}

TEST_F(WebServerE2E, SigintEndsItToo) {
    EXPECT_EQ(server().stop(SIGINT), 0);
}

TEST_F(WebServerE2E, TheKeyInTheAddressBecomesAStrictCookieAndLeavesTheAddress) {
    // The empty Cookie leaves that header out, so the key in the address is all that lets the
    // request in. The whole query is gone from the redirect, slot=2 as well as the key.
    const Answer exchange = get("/format?key=" + server().key() + "&slot=2", {{"Cookie", ""}});
    EXPECT_EQ(exchange.status, 303);
    EXPECT_EQ(exchange.header("Location"), "/format");
    EXPECT_EQ(exchange.header("Set-Cookie"),
              server().cookie() + "; Path=/; HttpOnly; SameSite=Strict");
    // send() adds the cookie by itself, so this request shows that the value just set is enough
    // without a key in the address.
    EXPECT_EQ(get("/format").status, 200);
}

TEST_F(WebServerE2E, EveryPageIsServedWithItsTypeAndTheGuardingHeaders) {
    // The content types are compared whole, including the charset, so a changed charset fails here
    // as a wrong type does.
    const std::vector<std::pair<std::string, std::string>> pages = {
        {"/", "text/html; charset=utf-8"},
        {"/format", "text/html; charset=utf-8"},
        {"/history", "text/html; charset=utf-8"},
        {"/style.css", "text/css; charset=utf-8"},
        {"/common.js", "text/javascript; charset=utf-8"},
        {"/formats.js", "text/javascript; charset=utf-8"},
        {"/format.js", "text/javascript; charset=utf-8"},
        {"/history.js", "text/javascript; charset=utf-8"},
        {"/favicon.svg", "image/svg+xml"}};
    for (const auto& [path, type] : pages) {
        const Answer page = get(path);
        EXPECT_EQ(page.status, 200) << path;
        EXPECT_EQ(page.header("Content-Type"), type) << path;
        EXPECT_EQ(page.header("Referrer-Policy"), "no-referrer") << path;
        EXPECT_EQ(page.header("X-Content-Type-Options"), "nosniff") << path;
        EXPECT_EQ(page.header("Cache-Control"), "no-store") << path;
        // Only this directive of the policy is looked for; the others may change without touching
        // the test.
        EXPECT_NE(page.header("Content-Security-Policy").find("default-src 'none'"),
                  std::string::npos)
            << path;
    }
    EXPECT_NE(get("/").body.find("<title>Formats - SUM-CRAFT 1</title>"), std::string::npos);
}

TEST_F(WebServerE2E, AFormatIsCountedSavedListedRenamedAndDeleted) {
    const Json check = post("/api/check", {{"entries", subtractionForm()}}).json();
    EXPECT_EQ(check["finished"], true);
    EXPECT_EQ(check["unique"], "> 1000");
    EXPECT_EQ(check["limits"]["acrossMax"], 10);
    EXPECT_EQ(check["questions"]["regrouping"], true);
    // A range small enough to count by hand: tops 10 to 12 and bottoms 0 to 3 make 3 x 4 = 12
    // problems, none of them with a bottom above its top.
    Json small = subtractionForm();
    small["topMax"] = 12;
    small["bottomMax"] = 3;
    EXPECT_EQ(post("/api/check", {{"entries", small}}).json()["unique"], "12");

    const Answer saved = save("Week 1", subtractionForm());
    ASSERT_EQ(saved.status, 200) << saved.body;
    EXPECT_EQ(saved.json()["slot"], 1);
    // The command line reads the same data file, so its list shows that the save reached the disk
    // in the form the rest of the program uses.
    const ProgramRun list = command({"list"});
    EXPECT_EQ(list.out, "Week 1                Subtraction       5 x 6   > 1000\n");

    const Json listed = get("/api/formats").json();
    ASSERT_EQ(listed["formats"].size(), 1u);
    EXPECT_EQ(listed["formats"][0]["name"], "Week 1");
    EXPECT_EQ(listed["formats"][0]["unique"], "> 1000");
    // Slots count from 1 while the JSON array counts from 0, so slot 1 is formats[0].
    const Json opened = get("/api/format?slot=1").json();
    EXPECT_EQ(opened["name"], "Week 1");
    EXPECT_EQ(opened["entries"]["bottomMax"], 50);
    EXPECT_EQ(opened["outcome"]["finished"], true);

    // The versions form a chain: the rename sends the one from the listing, and the deletion below
    // sends the one the rename answered with. The listing's version would be out of date by then.
    const Answer renamed =
        post("/api/rename", {{"version", listed["version"]}, {"slot", 1}, {"name", "Week 2"}});
    ASSERT_EQ(renamed.status, 200) << renamed.body;
    EXPECT_EQ(command({"list"}).out.substr(0, 6), "Week 2");
    const Answer deleted =
        post("/api/delete", {{"version", renamed.json()["version"]}, {"slot", 1}});
    ASSERT_EQ(deleted.status, 200) << deleted.body;
    // Deleting the last format leaves no bytes behind, neither a header nor an empty record.
    EXPECT_EQ(formats(), "");
}

TEST_F(WebServerE2E, ASavedNameIsReplacedOnlyWhenAskedAsTheMenusAsk) {
    ASSERT_EQ(save("Week 1", subtractionForm()).status, 200);
    const std::string before = formats();
    // The bottom minimum of 5 makes this record differ from the saved one, so an overwrite would
    // show in the bytes compared below.
    const Answer taken = save("Week 1", subtractionForm(5));
    EXPECT_EQ(taken.status, 409);
    EXPECT_EQ(taken.json()["error"], "Name <Week 1> already exists");
    EXPECT_EQ(taken.json()["exists"], true);
    EXPECT_EQ(formats(), before);
    ASSERT_EQ(save("Week 1", subtractionForm(5), true).status, 200);
    // Still one record of 71 bytes: the format was replaced in its place and not added beside the
    // old one.
    EXPECT_EQ(formats().size(), 71u);
    EXPECT_NE(formats(), before);
}

TEST_F(WebServerE2E, PagesOpenedAsLocalhostChangeFormatsToo) {
    const std::string localhost = "localhost:" + std::to_string(server().port());
    // Host and Origin have to change together, since send() would otherwise fill in the numeric
    // address for the one left out.
    const std::map<std::string, std::string> asLocalhost = {{"Host", localhost},
                                                            {"Origin", "http://" + localhost}};
    const Json saving = {
        {"version", version()}, {"name", "Week 1"}, {"entries", subtractionForm()}};
    const Answer saved = post("/api/save", saving, asLocalhost);
    EXPECT_EQ(saved.status, 200) << saved.body;
    EXPECT_EQ(formats().size(), 71u);
    // A page of the other name is another origin for the browser, and refused as one.
    const Answer crossed = post("/api/save", saving, {{"Host", localhost}});
    // "Week 1" is taken by now, so a request that got past the origin check would meet a 409; the
    // 403 shows that the origin is judged first.
    EXPECT_EQ(crossed.status, 403) << crossed.body;
}

TEST_F(WebServerE2E, TheHeadersOfTheHeaderFileAreOffered) {
    // Two records of 70 characters with nothing between them: 18 + 52 and 17 + 53. A text of
    // another length needs its padding adjusted, or the second record starts in the wrong place.
    std::string records = std::string("Mrs. Smith's class") + std::string(52, ' ');
    records += std::string("@DATE----| Room 4") + std::string(53, ' ');
    std::ofstream(folder.path() / "SUMCRFT1.HDR", std::ios::binary) << records;
    const Json headers = get("/api/headers").json()["headers"];
    ASSERT_EQ(headers.size(), 2u);
    // The padding is not part of the text offered. The number counts from 1, so the second header
    // has number 2.
    EXPECT_EQ(headers[0]["text"], "Mrs. Smith's class");
    EXPECT_EQ(headers[1]["number"], 2);
}

// What is previewed is what is downloaded: the run code the preview drew is sent back, and the
// command line rebuilds the same pages from their marks.
TEST_F(WebServerE2E, APreviewedRunIsDownloadedAsTheCommandLineRebuildsItsMarks) {
    ASSERT_EQ(save("Week 1", subtractionForm()).status, 200);
    const Json listed = get("/api/formats").json()["formats"][0];
    // A saved format is named by its name together with its record from the listing, which lets
    // the server notice that it has changed since.
    const Json source = {{"saved", {{"name", "Week 1"}, {"record", listed["record"]}}}};
    const Json preview =
        post("/api/preview",
             {{"source", source}, {"pages", 2}, {"answers", true}, {"design", "classroom"}})
            .json();
    // Two pages with answers make four sheets, the worksheets first: 0 and 1 are the pages, 2 and
    // 3 their answers. Sheet 3 therefore carries the mark of the second page.
    ASSERT_EQ(preview["sheets"].size(), 4u);
    EXPECT_EQ(preview["sheets"][0]["label"], "Worksheet " + preview["marks"][0].get<std::string>());
    EXPECT_EQ(preview["sheets"][3]["label"], "Answers " + preview["marks"][1].get<std::string>());
    EXPECT_NE(preview["sheets"][0]["svg"].get<std::string>().find("<svg"), std::string::npos);
    const int run = preview["run"];

    // Run and mark together pick one page out of the run, here the second, with its answers.
    const Answer text = post("/api/download", {{"source", source},
                                               {"run", run},
                                               {"mark", preview["marks"][1]},
                                               {"answers", true},
                                               {"kind", "text"}});
    ASSERT_EQ(text.status, 200) << text.body;
    const std::string mark = preview["marks"][1];
    EXPECT_EQ(text.header("Content-Disposition"),
              "attachment; filename=\"worksheet-" + mark + ".txt\"");
    // The command line gets nothing but the format's name and the mark, so equal bytes mean that
    // both ways deal the same problems and lay them out alike.
    const ProgramRun rebuilt =
        command({"print", "Week 1", "--mark", mark, "--answers", "--output", "page.txt"});
    ASSERT_EQ(rebuilt.status, 0) << rebuilt.err;
    EXPECT_EQ(text.body, fileBytes(folder.path() / "page.txt"));

    const Answer pdf =
        post("/api/download",
             {{"source", source}, {"run", run}, {"pages", 2}, {"answers", true}, {"kind", "pdf"}});
    ASSERT_EQ(pdf.status, 200) << pdf.body;
    EXPECT_EQ(pdf.header("Content-Type"), "application/pdf");
    std::ofstream(folder.path() / "run.pdf", std::ios::binary) << pdf.body;
    // pdfinfo has to be installed where the test runs, and it reads a file, so the answer's body
    // is written out first. The four pages are the two worksheets and their two answer sheets.
    const CommandRun info = runCommand({"pdfinfo", (folder.path() / "run.pdf").string()});
    EXPECT_NE(info.output.find("Pages:           4"), std::string::npos) << info.output;
}

// A saved format is named by its name and its record as the page showed it: other formats may
// change meanwhile (another teacher's save), but not the format itself.
TEST_F(WebServerE2E, ASavedFormatPrintsAsItWasShownOrIsRefused) {
    ASSERT_EQ(save("Week 1", subtractionForm()).status, 200);
    const Json shown = get("/api/formats").json()["formats"][0];
    // No version goes with the request, only the name and record shown, so the save of another
    // format that follows does not make it outdated.
    const Json run = {{"source", {{"saved", {{"name", "Week 1"}, {"record", shown["record"]}}}}}};
    ASSERT_EQ(save("Another", subtractionForm(5)).status, 200);
    EXPECT_EQ(post("/api/preview", run).status, 200);
    // Same name, other bottom minimum: the record in the file no longer equals the one in the
    // request, and the run is refused instead of printing something that was not shown.
    ASSERT_EQ(save("Week 1", subtractionForm(5), true).status, 200);
    const Answer refused = post("/api/preview", run);
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.json()["error"], "The formats were changed elsewhere - reload");
}

// Every run the browser sends out is a line of the journal, as the other front ends' runs are;
// a mark alone then rebuilds its page from the run the journal holds, also after its format was
// deleted, and the rebuild is no new run.
TEST_F(WebServerE2E, EveryRunGoesIntoTheJournalAndAMarkAloneRebuildsItsPage) {
    ASSERT_EQ(save("Week 1", subtractionForm()).status, 200);
    const Json listed = get("/api/formats").json()["formats"][0];
    const Json source = {{"saved", {{"name", "Week 1"}, {"record", listed["record"]}}}};
    const Json preview =
        post("/api/preview", {{"source", source}, {"pages", 2}, {"answers", true}}).json();
    ASSERT_TRUE(preview.contains("run")) << preview.dump();
    // The field appears only when the run could not be written to the journal; the test with the
    // unwritable journal looks for its text.
    EXPECT_FALSE(preview.contains("journal"));
    // The run code from the preview goes back with the same pages and answers, which makes the PDF
    // the same run sent out a second time.
    const Answer pdf = post("/api/download", {{"source", source},
                                              {"run", preview["run"]},
                                              {"pages", 2},
                                              {"answers", true},
                                              {"kind", "pdf"}});
    ASSERT_EQ(pdf.status, 200);
    const Json runs = get("/api/history").json()["runs"];
    // Preview and PDF are two lines of the journal although they share one run code, and so the
    // same marks.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]["to"], "pdf");  // newest first
    EXPECT_EQ(runs[1]["to"], "preview");
    EXPECT_EQ(runs[0]["name"], "Week 1");
    EXPECT_EQ(runs[0]["marks"], preview["marks"]);
    const ProgramRun history = command({"history"});
    // The preview request named no design, so the design in this line is the default one.
    EXPECT_NE(history.out.find("browser preview (classroom)"), std::string::npos) << history.out;

    const std::string mark = preview["marks"][1];
    // There is no source here: the format has to come from the run the journal keeps.
    const Json rebuild = {{"mark", mark}, {"answers", true}, {"kind", "text"}};
    const Answer page = post("/api/download", rebuild);
    ASSERT_EQ(page.status, 200) << page.body;
    const ProgramRun printed =
        command({"print", "--mark", mark, "--answers", "--output", "page.txt"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.err, "");  // the preview and its PDF are one run, not two of one code
    EXPECT_EQ(page.body, fileBytes(folder.path() / "page.txt"));

    // With its format gone from the list, the page can come only from the journal, and it must
    // still be the same to the byte.
    ASSERT_EQ(post("/api/delete", {{"version", version()}, {"slot", 1}}).status, 200);
    EXPECT_EQ(post("/api/download", rebuild).body, page.body);
    const Json sheets = post("/api/rebuild", {{"mark", mark}, {"answers", true}}).json();
    EXPECT_EQ(sheets["sheets"].size(), 2u);                    // the page and its answer sheet
    EXPECT_EQ(get("/api/history").json()["runs"].size(), 2u);  // a rebuild is no new run

    const Answer unknown = post("/api/rebuild", {{"mark", "999-1"}});
    EXPECT_EQ(unknown.status, 404);
    EXPECT_NE(unknown.json()["error"].get<std::string>().find(
                  "no print run in the journal printed the mark 999-1"),
              std::string::npos)
        << unknown.body;
    // Page 3's code of the run (docs/ARCHITECTURE.md, "Page marks"): the run printed two.
    const int run = preview["run"];
    // For a run code of 437 this is 337 x 61 + 523 = 21080, which leaves 380 when divided by 900,
    // so the mark is 480-3. Adding 100 keeps the code between 100 and 999, always three digits. If
    // the program's way of coding pages changes, this formula must follow, or the mark will belong
    // to no run at all and bring the other error.
    const std::string pastPages = std::to_string(100 + ((run - 100) * 61 + 523) % 900) + "-3";
    const Answer past = post("/api/rebuild", {{"mark", pastPages}});
    EXPECT_EQ(past.status, 404);
    EXPECT_NE(past.json()["error"].get<std::string>().find("is on no page"), std::string::npos)
        << past.body;
}

TEST_F(WebServerE2E, AJournalThatCannotBeWrittenStopsNoRunAndIsSaid) {
    // A folder under the journal's name cannot be opened for writing as a file, whatever rights
    // the user running the test has.
    std::filesystem::create_directory(folder.path() / "SUMCRFT1.RUN");
    // The entries are sent directly instead of a saved format, and the run code is fixed, so the
    // test needs no save and no preview to draw one.
    const Json run = {{"source", {{"entries", subtractionForm()}}}, {"run", 437}};
    const Answer preview = post("/api/preview", run);
    ASSERT_EQ(preview.status, 200) << preview.body;
    // A preview is JSON and has room for the message in a field. A download's body is the file
    // itself, so there the message travels in a header.
    EXPECT_NE(preview.json()["journal"].get<std::string>().find("The run is not in the journal"),
              std::string::npos)
        << preview.body;
    for (const char* kind : {"pdf", "text"}) {
        Json download = run;
        download["kind"] = kind;
        const Answer file = post("/api/download", download);
        ASSERT_EQ(file.status, 200) << kind << ": " << file.body;
        EXPECT_FALSE(file.body.empty()) << kind;
        EXPECT_NE(file.header("X-Journal-Failure").find("The run is not in the journal"),
                  std::string::npos)
            << kind;
    }
    // A journal that takes the run says nothing beside the file.
    std::filesystem::remove(folder.path() / "SUMCRFT1.RUN");
    // The same request as in the loop, so the journal is the only difference. header() also gives
    // an empty string for a header that is absent.
    Json download = run;
    download["kind"] = "text";
    EXPECT_EQ(post("/api/download", download).header("X-Journal-Failure"), "");
}

TEST_F(WebServerE2E, APrintGoesToThePrinterAsConfiguredAndItsRefusalIsSaid) {
    const std::filesystem::path printer = folder.path() / "printer.out";
    std::ofstream{printer};  // a device stands where a printer is set
    // The setting must be there when the server starts, so start() is called before the first
    // request; by itself the fixture would start a server without a printer.
    start({}, {{"SUMCRAFT_PRINTER", printer.string()}});
    const Json run = {{"source", {{"entries", subtractionForm()}}}, {"run", 437}};
    const Answer printed = post("/api/print", run);
    ASSERT_EQ(printed.status, 200) << printed.body;
    // The first page carries the run code itself, so run 437 has the mark 437-1, and the same mark
    // must stand in what reached the printer.
    EXPECT_EQ(printed.json()["marks"], Json::array({"437-1"}));
    EXPECT_NE(fileBytes(printer).find("437-1"), std::string::npos);

    // The printer setting belongs to the process, so another one takes a second server. The first
    // is stopped to keep two from working in one folder.
    server().stop();
    // The folder "no" does not exist, so nothing can be opened or created at this path.
    start({}, {{"SUMCRAFT_PRINTER", (folder.path() / "no" / "printer").string()}});
    const Answer refused = post("/api/print", run);
    EXPECT_EQ(refused.status, 502);
    // The 17 characters are the fixed start of the message; what follows them is left open.
    EXPECT_EQ(refused.json()["error"].get<std::string>().substr(0, 17), "PRINTER NOT READY")
        << refused.body;
}

TEST_F(WebServerE2E, APrintCommandGetsTheEndingSignalsBack) {
    // The command keeps the signals it blocks, and takes the whole printout.
    const std::filesystem::path kept = folder.path() / "blocked.txt";
    const std::filesystem::path script = folder.path() / "print.py";
    // The script reads its input to the end before it writes anything, and takes the mask of
    // blocked signals from its own process status.
    std::ofstream(script) << "import sys\n"
                          << "sys.stdin.buffer.read()\n"
                          << "blocked = [l for l in open('/proc/self/status') if "
                             "l.startswith('SigBlk')]\n"
                          << "open('" << kept.string() << "', 'w').write(blocked[0])\n";
    // The leading bar makes the setting a command that is given the printout, in place of a device
    // or file.
    start({}, {{"SUMCRAFT_PRINTER", "|/usr/bin/python3 " + script.string()}});
    const Answer printed =
        post("/api/print", {{"source", {{"entries", subtractionForm()}}}, {"run", 437}});
    // The file is read right after this answer, so the test relies on the server answering only
    // when the command has finished. A mask of zeros means that no signal is blocked.
    ASSERT_EQ(printed.status, 200) << printed.body;
    // Blocked, a command the server starts could not be ended by Ctrl-C or SIGTERM.
    EXPECT_EQ(fileBytes(kept), "SigBlk:\t0000000000000000\n");
}

// A bad request: what it sends, and the status and words it is refused with.
struct BadRequest {
    // Names the row in a failure message; it is never sent.
    std::string what;
    std::string method;
    std::string path;
    std::string body;
    // Laid over the valid headers that send() fills in, so a row lists just what is wrong with it.
    // An empty value takes a header away.
    std::map<std::string, std::string> headers;
    int status;
    // Searched for anywhere in the text, so a row may give just the telling part of a longer
    // message.
    std::string words;  // in the body (the error of a JSON answer, the text of another)
};

TEST_F(WebServerE2E, BadRequestsAreRefusedWithTheirStatusAndWordsAndChangeNothing) {
    // 100 formats, and a header file: what the refusals must leave as it was.
    std::ofstream(folder.path() / "SUMCRFT1.DAT", std::ios::binary) << subtractionRecords(100);
    std::ofstream(folder.path() / "SUMCRFT1.HDR", std::ios::binary) << std::string(70, 'h');
    // The contents are kept before the first request, and version() then starts the server on the
    // files already written.
    const std::string dat = formats();
    const std::string seen = version();
    // Takes the current version and a name that is free, so the form or the name handed in is the
    // only thing left to refuse.
    const auto saving = [&](const Json& form, const std::string& name = "New one") {
        return Json{{"version", seen}, {"name", name}, {"entries", form}}.dump();
    };
    Json outOfRange = subtractionForm();
    // The top has two digits, so 99 is the largest value it can hold.
    outOfRange["topMax"] = 100;
    Json wrongType = subtractionForm();
    wrongType["across"] = "5";
    Json acrossTooMany = subtractionForm();
    acrossTooMany["across"] = 11;
    // The bottom range of 45 to 50 is in order by itself; it is the top's maximum of 40 below it
    // that makes the two ranges clash. A minimum above its own maximum is a row of its own, with
    // 60 and 50.
    Json bottomAboveTop = subtractionForm(45);
    bottomAboveTop["topMax"] = 40;
    Json noType = subtractionForm();
    noType.erase("type");
    // The version is current and slot 1 exists, so the name, which another of the 100 formats has,
    // is the one reason to refuse.
    const std::string renaming = Json{{"version", seen}, {"slot", 1}, {"name", "Format 2"}}.dump();
    // Well formed but not the version of this list, unlike the "zz" of a later row, which is
    // refused as no version at all. The rows about key, origin and content type reuse it because
    // their refusal must come before the version is looked at.
    const std::string stale = Json{{"version", "0000000000000001"}, {"slot", 1}}.dump();
    // The right address with a port one off, so the check has to compare the port as well.
    const std::string wrongHost = "127.0.0.1:" + std::to_string(server().port() + 1);
    // clang-format off
    const std::vector<BadRequest> table = {
        {"no key", "GET", "/api/formats", "", {{"Cookie", ""}}, 403, "Open the address"},
        {"no key for a change", "POST", "/api/delete", stale, {{"Cookie", ""}}, 403,
         "Open the address"},
        {"a wrong key in the address", "GET", "/?key=" + std::string(32, '0'), "", {}, 403,
         "That is not this server's key"},
        {"a wrong key in the cookie", "GET", "/", "",
         {{"Cookie", "sumcraft1_key_" + std::to_string(server().port()) + "=" + std::string(32, 'a')}},
         403, "Open the address"},
        {"another host (DNS rebinding)", "GET", "/api/formats", "",
         {{"Host", "evil.example:" + std::to_string(server().port())}}, 403,
         "This server answers only at " + server().origin() + "/"},
        {"another port in the Host", "GET", "/", "", {{"Host", wrongHost}}, 403,
         "This server answers only at"},
        {"a cross-site Origin", "POST", "/api/save", saving(subtractionForm()),
         {{"Origin", "http://evil.example"}}, 403, "A change must come from this server's own"},
        {"no Origin", "POST", "/api/delete", stale, {{"Origin", ""}}, 403,
         "A change must come from this server's own"},
        {"GET for a change", "GET", "/api/delete", "", {}, 405, "This is sent with POST"},
        {"PUT for a change", "PUT", "/api/save", saving(subtractionForm()), {}, 405,
         "This is sent with POST"},
        {"a change sent as a form", "POST", "/api/delete", stale,
         {{"Content-Type", "application/x-www-form-urlencoded"}}, 415, "This is sent as JSON"},
        {"an oversize body", "POST", "/api/check", std::string(65 * 1024, ' '), {}, 413, ""},
        {"bad JSON", "POST", "/api/check", "{\"entries\": ", {}, 400, "The request is not JSON"},
        {"JSON that is no object", "POST", "/api/check", "[1, 2]", {}, 400,
         "The request must be a JSON object"},
        {"JSON nested deep", "POST", "/api/check", std::string(40, '[') + std::string(40, ']'), {},
         400, "The request nests its fields too deeply"},
        {"a field of the wrong type", "POST", "/api/save", saving(wrongType), {}, 400,
         "across must be a whole number"},
        {"a missing field", "POST", "/api/save", saving(noType), {}, 400, "type is missing"},
        {"a value wider than its field", "POST", "/api/save", saving(outOfRange), {}, 400,
         "Top max must be 0 to 99"},
        {"ranges the editor refuses", "POST", "/api/save", saving(bottomAboveTop), {}, 400,
         "The bottom min must be less than the top max (please reselect)"},
        {"a minimum above its maximum", "POST", "/api/save", saving(subtractionForm(60)), {}, 400,
         "Bottom has the min greater than the max (please reselect)"},
        {"more across than the page takes", "POST", "/api/save", saving(acrossTooMany), {}, 400,
         "Input number of problems across page ( 3 to 10 )"},
        {"a name of 21 characters", "POST", "/api/save",
         saving(subtractionForm(), std::string(21, 'n')), {}, 400,
         "A format's name has at most 20 characters"},
        {"a blank name", "POST", "/api/save", saving(subtractionForm(), "   "), {}, 400,
         "A format's name cannot be blank"},
        {"a name with a tab", "POST", "/api/save", saving(subtractionForm(), "Tab\there"), {}, 400,
         "A format's name can hold only the characters the program can show"},
        {"a 101st format", "POST", "/api/save", saving(subtractionForm()), {}, 409,
         "You have reached the maximum of 100 formats"},
        {"a rename to a taken name", "POST", "/api/rename", renaming, {}, 409,
         "Name <Format 2> already exists"},
        {"a change on an old view", "POST", "/api/delete", stale, {}, 409,
         "The formats were changed elsewhere - reload"},
        {"a version that is none", "POST", "/api/delete", Json{{"version", "zz"}, {"slot", 1}}.dump(),
         {}, 400, "version must be"},
        {"a slot past the formats", "POST", "/api/delete",
         Json{{"version", seen}, {"slot", 101}}.dump(), {}, 400, "slot must be 1 to 100"},
        {"a mark that is none", "POST", "/api/preview",
         Json{{"source", {{"entries", subtractionForm()}}}, {"mark", "1000-9"}}.dump(), {}, 400,
         "mark must be a page's mark"},
        {"six pages", "POST", "/api/preview",
         Json{{"source", {{"entries", subtractionForm()}}}, {"pages", 6}}.dump(), {}, 400,
         "pages must be 1 to 5"},
        {"a path of no page", "GET", "/SUMCRFT1.DAT", "", {}, 404, "There is no such page"},
        {"a path that climbs", "GET", "/../SUMCRFT1.DAT", "", {}, 404, ""},
    };
    // clang-format on
    for (const BadRequest& bad : table) {
        // All rows go to the same server one after another, so a refused request must not upset
        // the next.
        const Answer answer = send(bad.method, bad.path, bad.body, bad.headers);
        EXPECT_EQ(answer.status, bad.status) << bad.what << ": " << answer.body;
        const Json json = answer.json();
        // Refusals come in two forms, JSON with an error field and plain text; the words are taken
        // from whichever this one is.
        const std::string words = json.is_object() && json.contains("error")
                                      ? json["error"].get<std::string>()
                                      : answer.body;
        EXPECT_NE(words.find(bad.words), std::string::npos) << bad.what << ": " << answer.body;
        if (bad.status == 403) {  // nothing but the refusal
            // A refusal without the key or from elsewhere stays short, which leaves no room for a
            // page or a list of formats in it.
            EXPECT_LT(answer.body.size(), 120u) << bad.what;
        }
        if (bad.status == 405) {
            EXPECT_EQ(answer.header("Allow"), "POST") << bad.what;
        }
        // Compared after each row and not once at the end, so a failure names the request that
        // changed the file.
        EXPECT_EQ(formats(), dat) << bad.what;
        EXPECT_EQ(fileBytes(folder.path() / "SUMCRFT1.HDR"), std::string(70, 'h')) << bad.what;
    }
    // Nothing but the data files the test made.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename());
    // A folder is listed in no particular order, so the names are sorted before the comparison.
    // The exact list also shows that the refused previews left no journal behind.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"SUMCRFT1.DAT", "SUMCRFT1.HDR"}));
}

TEST_F(WebServerE2E, APortThatIsTakenIsOneLineAndExitOne) {
    // server() is running while the command asks for its port, and goes on holding it until the
    // test ends. The second start must end by itself, because command() returns its exit status.
    const ProgramRun taken = command({"serve", "--port", std::to_string(server().port())});
    EXPECT_EQ(taken.status, 1);
    EXPECT_EQ(taken.out, "");
    EXPECT_EQ(taken.err,
              "sumcraft1: cannot listen on " + server().host() + ": Address already in use\n");
}

struct StartRefusal {
    std::vector<std::string> arguments;
    // In the table below, 1 stands for an address the server cannot use and 2 for a command line
    // it does not accept.
    int status;
    std::string line;
};

TEST_F(WebServerE2E, AddressesAndOptionsItCannotUseAreOneLineEach) {
    // These starts fail, so they go through command() and not through ServedProgram, which throws
    // when no address is printed. The row for an address this machine lacks gives no port, so the
    // default port stands in its line. The lines are compared whole, with the newline, so a second
    // line of output fails too.
    const std::vector<StartRefusal> table = {
        {{"--listen", "999.1.1.1"},
         1,
         "sumcraft1: --listen takes an address of this machine as numbers, such as "
         "192.168.1.10, not \"999.1.1.1\"\n"},
        {{"--listen", "school.example"},
         1,
         "sumcraft1: --listen takes an address of this machine as numbers, such as "
         "192.168.1.10, not \"school.example\"\n"},
        {{"--listen", "0.0.0.0"},
         1,
         "sumcraft1: --listen needs the address the browsers will open, such as "
         "192.168.1.10, not 0.0.0.0: every request's Host is checked against it\n"},
        {{"--listen", "192.0.2.1"},
         1,
         "sumcraft1: cannot listen on 192.0.2.1:8151: Cannot assign requested address\n"},
        {{"--port", "70000"},
         2,
         "sumcraft1: --port takes 0 to 65535 (0 for a free port), not \"70000\"\n"},
        {{"--verbose"},
         2,
         "sumcraft1: serve does not take --verbose (try sumcraft1 serve --help)\n"},
    };
    for (const StartRefusal& refusal : table) {
        std::vector<std::string> arguments{"serve"};
        arguments.insert(arguments.end(), refusal.arguments.begin(), refusal.arguments.end());
        const ProgramRun run = command(arguments);
        // The first argument labels the row; the table has no field for that, so a row needs at
        // least one argument.
        EXPECT_EQ(run.status, refusal.status) << refusal.arguments[0];
        EXPECT_EQ(run.err, refusal.line) << refusal.arguments[0];
        EXPECT_EQ(run.out, "");
    }
}

// An address of this machine that is not the loopback, if it has one.
std::optional<std::string> networkAddress() {
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0)
        return std::nullopt;
    std::optional<std::string> found;
    // The loop stops at the first address that fits, in the order the system lists its interfaces.
    for (ifaddrs* at = all; at != nullptr && !found; at = at->ifa_next) {
        // An interface can be listed without an address, so the pointer is checked before the
        // family is read. IPv6 addresses are passed over.
        if (at->ifa_addr == nullptr || at->ifa_addr->sa_family != AF_INET)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(at->ifa_addr);
        inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
        // The whole 127 range is loopback, so the first four characters are enough to tell.
        if (std::string_view(text).substr(0, 4) != "127.")
            found = text;
    }
    // The list is freed only after the loop; found holds a copy of the text and stays valid.
    freeifaddrs(all);
    return found;
}

TEST_F(WebServerE2E, ListeningOnTheNetworkIsSaidAndWarnedOf) {
    const std::optional<std::string> address = networkAddress();
    // A machine that is offline has nothing to listen on, so the test is skipped there and does
    // not fail.
    if (!address)
        GTEST_SKIP() << "this machine has no network address but the loopback";
    // A server of the test's own, of which only the printed line is read: send() connects to the
    // loopback, not to the address given here.
    ServedProgram shared(folder.path(), {"--listen", *address});
    EXPECT_NE(shared.line().find(" - listening on " + *address +
                                 ": anyone with the key can change the formats"),
              std::string::npos)
        << shared.line();
}

TEST_F(WebServerE2E, AKeyFileKeepsTheKeyPrivateFromStartToStart) {
    const std::filesystem::path keyFile = folder.path() / "server.key";
    start({"--key-file", keyFile.string()});
    // Copied before the next start(), which replaces the object that the reference points into.
    const std::string first = server().key();
    EXPECT_EQ(server().stop(), 0);
    EXPECT_EQ(server().messages(), "sumcraft1: the key is kept in " + keyFile.string() + "\n");
    // Compared for equality, so an added right for the group or others fails as much as a missing
    // one for the owner.
    EXPECT_EQ(std::filesystem::status(keyFile).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(fileBytes(keyFile), first + "\n");
    start({"--key-file", keyFile.string()});
    // The second server finds the file and takes its key from it, so addresses and cookies keep
    // the same key over a restart.
    EXPECT_EQ(server().key(), first);
    server().stop();

    ::chmod(keyFile.c_str(), 0644);
    // This start is meant to fail, so it runs as a plain command. Mode 0644 lets group and others
    // read the file, and the server refuses to start with it instead of correcting the mode.
    const ProgramRun open = command({"serve", "--port", "0", "--key-file", keyFile.string()});
    EXPECT_EQ(open.status, 1);
    EXPECT_EQ(open.err, "sumcraft1: " + keyFile.string() +
                            " can be read or written by others (mode 0644): chmod 600 " +
                            keyFile.string() + "\n");
}

TEST_F(WebServerE2E, OpenHandsTheAddressToTheDesktopsBrowserWithItsSignalsFree) {
    // A stand-in for xdg-open that keeps the address it was given and the signals it blocks.
    const std::filesystem::path tools = folder.path() / "tools";
    std::filesystem::create_directory(tools);
    // The script writes beside this name and renames at the end, so once the file exists it is
    // complete and the wait below cannot read half of it.
    const std::filesystem::path opened = folder.path() / "opened.txt";
    // (Not a shell script: dash unblocks every signal as it starts.)
    std::ofstream(tools / "xdg-open")
        << "#!/usr/bin/python3\n"
        << "import os, sys\n"
        << "kept = '" << opened.string() << "'\n"
        << "blocked = [l for l in open('/proc/self/status') if l.startswith('SigBlk')]\n"
        << "open(kept + '.part', 'w').write(sys.argv[1] + '\\n' + blocked[0])\n"
        << "os.rename(kept + '.part', kept)\n";
    std::filesystem::permissions(tools / "xdg-open", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    start({"--open"}, {{"PATH", tools.string() + ":" + (path ? path : "/usr/bin:/bin")}});
    // The browser is started beside the server, so the file may come late; up to 500 waits of 10
    // ms give it about 5 seconds.
    for (int wait = 0; wait < 500 && !std::filesystem::exists(opened); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A browser that xdg-open starts must still end on SIGINT and SIGTERM.
    EXPECT_EQ(fileBytes(opened), server().address() + "\nSigBlk:\t0000000000000000\n");
    EXPECT_EQ(server().stop(), 0);
    EXPECT_EQ(server().messages(), "");
}

}  // namespace
