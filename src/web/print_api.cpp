#include "web/print_api.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/random_source.h"
#include "base/text.h"
#include "model/formats_table.h"
#include "model/marked_runs.h"
#include "model/page_marks.h"
#include "model/saved_format.h"
#include "model/worksheet_entries.h"
#include "output/configured_printer.h"
#include "output/kept_printout.h"
#include "output/printout_pdf.h"
#include "output/set_page_codes.h"
#include "output/worksheet_printout.h"
#include "platform/local_time.h"
#include "storage/formats_file.h"
#include "storage/header_file.h"
#include "storage/installed_printer_file.h"
#include "storage/print_journal_file.h"
#include "web/settings_json.h"

namespace sumcraft {

namespace {

enum class FileKind { Pdf, Text };

// One run as a request names it.
struct RunRequest {
    WorksheetFormat format;  // finished settings; the name of a saved format
    std::optional<PageMark> mark;
    int runCode = kLowestPageCode;
    int pages = 1;
    bool same = false;
    bool answers = false;
    int header = 1;
    PageDesign design = PageDesign::Classroom;
    FileKind kind = FileKind::Pdf;
    // The answer line and division layout: a run of the journal's, as it printed them.
    char answerLine = kDefaultLineChar;
    int divisionFormat = kDefaultDivisionFormat;
    // What the journal said of the mark's code: the other runs that had it.
    std::vector<std::string> notes;

    int firstPage() const { return mark ? mark->page : 1; }
    int lastPage() const { return mark ? mark->page : pages; }
    int pageMode() const { return same ? kAllPagesSame : kEachPageDifferent; }
};

// A request read, or the answer that refuses it.
struct RunRead {
    RunRequest run;
    std::optional<Reply> refusal;
};

RunRead refusedRun(Reply reply) {
    RunRead read;
    read.refusal = std::move(reply);
    return read;
}

// The settings of a saved format as the request names it: its name and the fingerprint of its
// record as the page showed it, so that the formats may change around it meanwhile (another
// teacher's save) but a format changed or gone since is refused.
std::optional<Reply> savedSettings(const Json& saved, WorksheetFormat& format) {
    JsonFields fields(saved, "source.saved.");
    const std::optional<std::string> name = fields.text("name", true);
    const std::optional<std::string> record = fields.text("record", true);
    if (!fields.ok())
        return errorReply(400, fields.error());
    const std::optional<std::uint64_t> fingerprint = versionOf(*record);
    const std::optional<std::string> stored = cp437::fromUtf8(*name);
    if (!fingerprint || !stored)
        return errorReply(400, "source.saved must name a format as the formats list gives it");
    RequestFaults faults;
    FormatsTable table;
    if (readFormatsFile(faults, table) == StepOutcome::Abandoned)
        return errorReply(500, faults.words() + " (" + std::string(kFormatsFileName) + ")");
    const FormatMatch match = findFormatByName(table, *stored);
    const FormatRecord* found =
        match.found ? &table.slots[static_cast<std::size_t>(match.index)] : nullptr;
    if (!found || recordVersion(*found) != *fingerprint)
        return errorReply(409, kChangedElsewhere, {{"changedElsewhere", true}});
    const FormatCheck check = checkSavedFormat(table, match.index);
    if (!check.valid)
        return errorReply(409, "The format \"" + *name + "\" is damaged: " +
                                   cp437::toUtf8(escapeControls(refusalText(check))));
    format = decodeFormat(*found).settings;
    return std::nullopt;
}

// The run of the journal that printed the mark: its settings, page mode and answer line, and
// what the journal says of other runs of its code. A mark of no run, or of a page past its
// run's, is refused in the journal's words (404).
std::optional<Reply> journalRun(RunRequest& run) {
    RequestFaults faults;
    JournalRead journal;
    if (readPrintJournal(faults, journal) == StepOutcome::Abandoned)
        return errorReply(500, faults.words() + " (" + std::string(kJournalFileName) + ")");
    const RunOfMark found =
        runOfMark(journal.text.runs, journal.exists, kJournalFileName, *run.mark);
    if (found.found != MarkFound::Run)
        return errorReply(404, found.refusal);
    const PrintedRun& printed = *found.run;
    run.format = printed.settings;
    run.same = printed.pageMode == kAllPagesSame;
    run.answerLine = printed.answerLine;
    run.divisionFormat = printed.divisionFormat;
    run.notes = found.notes;
    return std::nullopt;
}

std::optional<Reply> sourceSettings(JsonFields& fields, WorksheetFormat& format) {
    const Json* source = fields.object("source", true);
    if (!fields.ok())
        return errorReply(400, fields.error());
    JsonFields sourceFields(*source, "source.");
    const Json* entries = sourceFields.object("entries", false);
    const Json* saved = sourceFields.object("saved", false);
    if (!sourceFields.ok())
        return errorReply(400, sourceFields.error());
    if ((entries == nullptr) == (saved == nullptr))
        return errorReply(400, "source must hold entries or saved");
    if (saved)
        return savedSettings(*saved, format);
    const EntriesRead read = entriesFromJson(*entries);
    if (!read.error.empty())
        return errorReply(400, read.error);
    const SettingsOutcome outcome = finishSettings(read.entries);
    if (!outcome.finished())
        return errorReply(400, outcome.refusals.front().message);
    format = outcome.settings;
    return std::nullopt;
}

RunRead readRun(const Json& request, bool download) {
    RunRead read;
    RunRequest& run = read.run;
    JsonFields fields(request);
    const std::optional<std::string> mark = fields.text("mark", false);
    // A mark alone names its run in the journal; with a source, a run printed before it.
    const bool fromJournal = mark && !request.contains("source");
    if (!fromJournal) {
        if (std::optional<Reply> refusal = sourceSettings(fields, run.format))
            return refusedRun(std::move(*refusal));
    }
    const std::optional<int> runCode =
        fields.integer("run", false, kLowestPageCode, kHighestPageCode);
    run.pages = fields.integer("pages", false, 1, kMostMarkedPages).value_or(1);
    run.same = fields.flag("same", false).value_or(false);
    run.answers = fields.flag("answers", false).value_or(false);
    run.header = fields.integer("header", false, 0, HeaderFile::kMostHeaders).value_or(1);
    const std::string design = fields.text("design", false).value_or("classroom");
    const std::string kind = download ? fields.text("kind", true).value_or("") : "pdf";
    if (!fields.ok())
        return refusedRun(errorReply(400, fields.error()));
    if (design != "classroom" && design != "printer")
        return refusedRun(errorReply(400, "design must be classroom or printer"));
    run.design = design == "printer" ? PageDesign::Printer : PageDesign::Classroom;
    if (kind != "pdf" && kind != "text")
        return refusedRun(errorReply(400, "kind must be pdf or text"));
    run.kind = kind == "text" ? FileKind::Text : FileKind::Pdf;
    if (mark) {
        run.mark = parsePageMark(*mark);
        if (!run.mark)
            return refusedRun(errorReply(400,
                                         "mark must be a page's mark as printed, such as "
                                         "437-2 (page 1 to 5)"));
        run.runCode = runCodeOf(*run.mark);
        if (fromJournal) {
            if (std::optional<Reply> refusal = journalRun(run))
                return refusedRun(std::move(*refusal));
        }
    } else if (runCode) {
        run.runCode = *runCode;
    } else {
        UniformRandom random;
        run.runCode = drawRunCode(random, secondsSinceMidnight(localTimeNow()));
    }
    return read;
}

// The header the run prints, its date that of today; none for header 0, or when the file has
// no such record (a server makes no header file).
std::string chosenHeader(int number) {
    std::error_code unknown;
    if (number == 0 || !std::filesystem::exists(kHeaderFileName, unknown))
        return {};
    RequestFaults faults;
    std::vector<HeaderRecord> records;
    if (readHeaderFile(faults, records) == StepOutcome::Abandoned ||
        number > static_cast<int>(records.size()))
        return {};
    return replaceDatePlaceholder(records[static_cast<std::size_t>(number) - 1],
                                  dateText(localTimeNow()));
}

std::vector<std::string> marksOf(const RunRequest& run) {
    std::vector<std::string> marks;
    for (int page = run.firstPage(); page <= run.lastPage(); ++page)
        marks.push_back(markText({pageCodeOf(run.runCode, page), page}));
    return marks;
}

// "SUM-CRAFT 1 Subtraction 437", the code of the first page, as a print job is titled.
std::string titleOf(const RunRequest& run) {
    return "SUM-CRAFT 1 " + std::string(problemTypeName(run.format.problemType)) + " " +
           std::to_string(pageCodeOf(run.runCode, run.firstPage()));
}

// Writes the run's worksheet pages and, when asked, its answer pages to `out`; the failure in
// words, empty when every page was written.
std::string writeRun(const RunRequest& run, Destination destination, OutputBackEnd& out,
                     RequestFaults& faults) {
    UniformRandom random;
    const ProblemGrid grid =
        generateRunProblems(run.format, run.runCode, run.lastPage(), run.pageMode(), random);
    std::string notes;
    RequestFaults reading;
    const SetPageCodes codes = installedSetPageCodes(
        reading, [&](const std::string& line) { notes = line; },
        destination == Destination::Printer);
    const PrintoutRequest request{.problemType = run.format.problemType,
                                  .grid = grid,
                                  .acrossCount = run.format.acrossCount,
                                  .downCount = run.format.downCount,
                                  .typeOption = run.format.typeOption,
                                  .pageCount = run.lastPage(),
                                  .destination = destination,
                                  .answerLine = run.answerLine,
                                  .divisionFormat = run.divisionFormat,
                                  .setPageCodes = codes.bytes,
                                  .setPageStopped = codes.stopped,
                                  .runCode = run.runCode,
                                  .firstPage = run.firstPage(),
                                  .pageCountKnown = !run.mark};
    WorksheetPrintout printout(request, out, faults, [&] { return chosenHeader(run.header); });
    const bool written = printout.writeWorksheetPages() == StepOutcome::Done &&
                         (!run.answers || printout.writeAnswerPages() == StepOutcome::Done);
    if (printout.close() != StepOutcome::Done || !written)
        return faults.words().empty() ? std::string("the printout was not finished")
                                      : faults.words();
    return {};
}

// A run sent to an output goes into the journal, as every front end's runs do; a page rebuilt
// from its mark is no new run. A journal that cannot be written stops nothing: the answer says
// so.
std::string journaled(const RunRequest& run, RunOutput output) {
    if (run.mark)
        return {};
    const LocalTime now = localTimeNow();
    const PrintedRun printed{
        .time = {now.year, now.month, now.day, now.hour, now.minute, now.second},
        .runCode = run.runCode,
        .settings = run.format,
        .pageCount = run.pages,
        .pageMode = run.pageMode(),
        .answers = run.answers,
        .output = output,
        .design = run.design,
        .answerLine = run.answerLine,
        .divisionFormat = run.divisionFormat};
    RequestFaults faults;
    if (appendPrintRun(faults, printed) == StepOutcome::Abandoned)
        return "The run is not in the journal: " + faults.words() + " (" +
               std::string(kJournalFileName) + ")";
    return {};
}

Json runJson(const RunRequest& run, const std::string& journal) {
    Json reply = {{"run", run.runCode},
                  {"marks", marksOf(run)},
                  {"name", cp437::toUtf8(escapeControls(run.format.formatName))},
                  {"notes", run.notes}};
    if (!journal.empty())
        reply["journal"] = journal;
    return reply;
}

// The label of each sheet: a classroom sheet is one page of the run; the printer's sheets are
// its line stream cut every 66 lines.
std::string sheetLabel(const RunRequest& run, const KeptPrintout& kept, std::size_t sheet,
                       std::size_t sheets) {
    if (run.design == PageDesign::Classroom && sheet < kept.pages().size()) {
        const WorksheetPage& page = kept.pages()[sheet];
        return (page.kind == PageKind::Answer ? "Answers " : "Worksheet ") + page.mark;
    }
    return "Sheet " + std::to_string(sheet + 1) + " of " + std::to_string(sheets);
}

}  // namespace

Reply previewRun(const Json& request, const PrintSetup& setup) {
    RunRead read = readRun(request, false);
    if (read.refusal)
        return *read.refusal;
    const RunRequest& run = read.run;
    KeptPrintout kept;
    RequestFaults faults;
    if (const std::string failure = writeRun(run, Destination::Printer, kept, faults);
        !failure.empty())
        return errorReply(500, failure);
    const std::vector<std::string> lines = kept.lines();
    const PrintoutPreview preview =
        printoutPreviewOf({lines, kept.pages()}, setup.paper, run.design);
    if (preview.failure != errors::kNone)
        return errorReply(500, failureText(preview.failure) + ": " + preview.reason);
    Json sheets = Json::array();
    for (std::size_t sheet = 0; sheet < preview.pages.size(); ++sheet)
        sheets.push_back({{"label", sheetLabel(run, kept, sheet, preview.pages.size())},
                          {"svg", preview.pages[sheet]}});
    Json reply = runJson(run, journaled(run, RunOutput::Preview));
    reply["sheets"] = sheets;
    return jsonReply(reply);
}

Reply downloadRun(const Json& request, const PrintSetup& setup) {
    RunRead read = readRun(request, true);
    if (read.refusal)
        return *read.refusal;
    const RunRequest& run = read.run;
    const bool text = run.kind == FileKind::Text;
    KeptPrintout kept;
    RequestFaults faults;
    if (const std::string failure =
            writeRun(run, text ? Destination::File : Destination::Printer, kept, faults);
        !failure.empty())
        return errorReply(500, failure);
    const std::string stem =
        run.mark ? "worksheet-" + markText(*run.mark) : "worksheets-" + std::to_string(run.runCode);
    if (text) {
        Reply file{200, kept.bytes(), "text/plain", stem + ".txt", {}};
        file.journalFailure = journaled(run, RunOutput::TextFile);
        return file;
    }
    const std::vector<std::string> lines = kept.lines();
    PdfDocument pdf = printoutPdfOf({lines, kept.pages()}, setup.paper, run.design, titleOf(run));
    if (pdf.failure != errors::kNone)
        return errorReply(500, failureText(pdf.failure) + ": " +
                                   (pdf.reason.empty() ? "the PDF could not be made" : pdf.reason));
    Reply file{200, std::move(pdf.bytes), "application/pdf", stem + ".pdf", {}};
    file.journalFailure = journaled(run, RunOutput::Pdf);
    return file;
}

Reply rebuildRun(const Json& request, const PrintSetup& setup) {
    if (!request.contains("mark"))
        return errorReply(400, "mark is missing");
    return previewRun(request, setup);
}

Reply printRun(const Json& request, const PrintSetup& setup) {
    RunRead read = readRun(request, false);
    if (read.refusal)
        return *read.refusal;
    const RunRequest& run = read.run;
    Settings settings = setup.settings;
    settings.design = run.design;
    const std::unique_ptr<OutputBackEnd> printer = configuredPrinter(settings, titleOf(run));
    RequestFaults faults;
    if (const std::string failure = writeRun(run, Destination::Printer, *printer, faults);
        !failure.empty())
        return errorReply(502, failure + " (" + printingTo(settings) + ")");
    Json reply = runJson(run, journaled(run, RunOutput::Printer));
    reply["printed"] = true;
    return jsonReply(reply);
}

}  // namespace sumcraft
