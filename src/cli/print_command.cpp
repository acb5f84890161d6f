#include "cli/print_command.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/random_source.h"
#include "base/text.h"
#include "cli/formats_listing.h"
#include "cli/journal_runs.h"
#include "cli/saved_formats.h"
#include "cli/settings_options.h"
#include "cli/worksheet_file.h"
#include "model/installed_printer.h"
#include "model/page_marks.h"
#include "model/print_journal.h"
#include "model/saved_format.h"
#include "model/worksheet_format.h"
#include "output/configured_printer.h"
#include "output/kept_printout.h"
#include "output/output_file.h"
#include "output/paper_size.h"
#include "output/printout_pdf.h"
#include "output/set_page_codes.h"
#include "output/worksheet_printout.h"
#include "platform/local_time.h"
#include "storage/formats_file.h"
#include "storage/header_file.h"

namespace sumcraft {

namespace {

// The format to print, or how the command ends without one and why.
struct FormatLookup {
    std::optional<WorksheetFormat> format;
    ExitStatus ending = ExitStatus::Done;
    std::string refusal;  // the line of a refused lookup
};

FormatLookup refusedLookup(const std::string& line) {
    return {std::nullopt, ExitStatus::Refused, line};
}

// The saved format of the name, when it exists and passes its check; a failure to read the
// file is reported, a refusal left to the caller.
FormatLookup findPrintableFormat(const std::string& name, ErrorReport& report) {
    FormatsTable table;
    switch (loadSavedFormats(report, table)) {
        case FormatsFound::NoFile:
            return refusedLookup("No saved formats: there is no " + std::string(kFormatsFileName) +
                                 " in this folder");
        case FormatsFound::Failed:
            return {std::nullopt, ExitStatus::JobFailed, {}};
        case FormatsFound::Loaded:
            break;
    }
    const std::string shown = escapeControls(trimBlanks(name));
    const std::optional<std::string> stored = cp437::fromUtf8(name);
    const FormatMatch match = stored ? findFormatByName(table, *stored) : FormatMatch{};
    if (!match.found)
        return refusedLookup("no saved format is named \"" + shown + "\"");
    const FormatCheck check = checkSavedFormat(table, match.index);
    if (!check.valid)
        return refusedLookup("the format \"" + shown + "\" is damaged: " + shownRefusal(check));
    return {decodeFormat(table.slots[static_cast<std::size_t>(match.index)]).settings,
            ExitStatus::Done,
            {}};
}

// What the command prints: the settings, with the run's choices that a page's mark rebuilds.
struct PrintSource {
    WorksheetFormat settings;
    std::optional<PrintedRun> journalRun;  // the journal's run whose page a mark rebuilds
};

// Which pages of which run the command prints.
struct PrintPlan {
    int runCode = kLowestPageCode;
    int firstPage = 1;
    int lastPage = 1;
    int pageMode = kEachPageDifferent;
    bool rebuilt = false;  // one page rebuilt from its mark: the run's page count is not known
    char answerLine = kDefaultLineChar;
    int divisionFormat = kDefaultDivisionFormat;
};

// The plan of the options; a mark the journal holds rebuilds its page as the run printed it.
PrintPlan planOf(const PrintOptions& options, const PrintSource& source, RandomSource& random) {
    PrintPlan plan;
    plan.pageMode = options.allTheSame ? kAllPagesSame : kEachPageDifferent;
    if (const std::optional<PrintedRun>& run = source.journalRun) {
        plan.pageMode = run->pageMode;
        plan.answerLine = run->answerLine;
        plan.divisionFormat = run->divisionFormat;
    }
    plan.answerLine = options.answerLine.value_or(plan.answerLine);
    plan.divisionFormat = options.divisionFormat.value_or(plan.divisionFormat);
    if (options.mark) {
        const PageMark& mark = *options.mark;
        plan.runCode = runCodeOf(mark);
        plan.firstPage = plan.lastPage = mark.page;
        plan.rebuilt = true;
        return plan;
    }
    plan.runCode = drawRunCode(random, secondsSinceMidnight(localTimeNow()));
    plan.lastPage = options.pageCount;
    return plan;
}

// The printout of the plan's pages as the menus start it, with the installed printer's codes.
PrintoutRequest requestOf(const WorksheetFormat& format, const ProblemGrid& grid,
                          const PrintPlan& plan, Destination destination,
                          const SetPageCodes& codes) {
    return PrintoutRequest{.problemType = format.problemType,
                           .grid = grid,
                           .acrossCount = format.acrossCount,
                           .downCount = format.downCount,
                           .typeOption = format.typeOption,
                           .pageCount = plan.lastPage,
                           .destination = destination,
                           .answerLine = plan.answerLine,
                           .divisionFormat = plan.divisionFormat,
                           .setPageCodes = codes.bytes,
                           .setPageStopped = codes.stopped,
                           .runCode = plan.runCode,
                           .firstPage = plan.firstPage,
                           .pageCountKnown = !plan.rebuilt};
}

// Record 1 of the headers for today; none without a header file (a command makes none), and
// none, said so, when it cannot be read.
std::string todaysHeader(ErrorReport& report) {
    std::error_code unknown;
    if (!std::filesystem::exists(kHeaderFileName, unknown))
        return {};
    GoingWithout faults(report, kHeaderFileName, "the pages have no header");
    return readActiveHeader(faults, dateText(localTimeNow()));
}

// Writes the worksheet pages and, when asked, the answer pages, then ends the printout; false
// when a step was abandoned.
bool printedWhole(WorksheetPrintout& printout, bool answers) {
    const bool written = printout.writeWorksheetPages() == StepOutcome::Done &&
                         (!answers || printout.writeAnswerPages() == StepOutcome::Done);
    return printout.close() == StepOutcome::Done && written;
}

// The file's bytes of the kept printout, written whole; false when that failed.
bool filedWhole(const KeptPrintout& kept, const std::filesystem::path& path, FileKind kind,
                const Settings& settings, const std::string& title, ErrorReport& report) {
    std::string bytes = kept.bytes();
    if (kind == FileKind::Pdf) {
        const std::vector<std::string> lines = kept.lines();
        PdfDocument pdf =
            printoutPdfOf({lines, kept.pages()}, paperFor(settings.paper), settings.design, title);
        if (pdf.failure != errors::kNone) {
            report.answerWithReason(pdf.failure, pdf.reason);
            return false;
        }
        bytes = std::move(pdf.bytes);
    }
    return writeOutputFile(report, path, bytes) == FileChange::Made;
}

// Why the command does not write the output file it names; empty when it may.
std::string outputRefusalText(const std::string& name, const Settings& settings) {
    const OutputRefusal refusal = outputRefusalOf(name, settings);
    switch (refusal.kind) {
        case OutputRefusalKind::None:
            break;
        case OutputRefusalKind::Folder:
            return "--output " + name + " is a folder: name a file";
        case OutputRefusalKind::DataFile:
            return "--output " + name + " would overwrite " + std::string(refusal.dataFile) +
                   ", a data file of the program: choose another name";
        case OutputRefusalKind::NotAFile:
            return "--output " + name + " is neither a file, a character device nor a pipe";
    }
    return {};
}

// What a run is printed from, or how the command ends before it prints.
struct SourceLookup {
    std::optional<PrintSource> source;
    ExitStatus ending = ExitStatus::Done;
};

SourceLookup refusedSource(ErrorReport& report, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        report.say(line);
    return {std::nullopt, ExitStatus::Refused};
}

SourceLookup fromFormat(const FormatLookup& lookup, ErrorReport& report) {
    if (!lookup.format)
        return lookup.refusal.empty() ? SourceLookup{std::nullopt, lookup.ending}
                                      : refusedSource(report, {lookup.refusal});
    return {PrintSource{*lookup.format, std::nullopt}, ExitStatus::Done};
}

SourceLookup fromOptions(const SettingsOptions& options, ErrorReport& report) {
    const OptionSettings made = settingsOfOptions(options);
    if (!made.settings)
        return refusedSource(report, made.refusals);
    return {PrintSource{*made.settings, std::nullopt}, ExitStatus::Done};
}

// The run of the journal that printed the mark. With a format's name, a mark the journal does
// not know is a page of a run from before the journal, which the saved format rebuilds: then
// `beforeJournal` is set and nothing is looked up.
SourceLookup fromJournal(const PrintOptions& options, const JournalRead& journal,
                         ErrorReport& report, bool& beforeJournal) {
    const RunOfMark found = runOfMark(journal, *options.mark);
    const bool named = !options.formatName.empty();
    beforeJournal = named && found.found == MarkFound::NoRun;
    if (beforeJournal)
        return {};
    if (found.found != MarkFound::Run) {
        std::string refusal = found.refusal;
        if (!named && found.found == MarkFound::NoRun)
            refusal +=
                "; for a page printed before the journal, name its format: sumcraft1 "
                "print NAME --mark " +
                markText(*options.mark);
        return refusedSource(report, {refusal});
    }
    if (named) {
        // A run of settings never saved is the format's only when the format holds them.
        FormatLookup saved;
        if (found.run->settings.formatName.empty()) {
            saved = findPrintableFormat(options.formatName, report);
            if (!saved.format && saved.refusal.empty())
                return {std::nullopt, saved.ending};
        }
        const std::string other =
            refusalOfOtherFormat(*found.run, *options.mark, options.formatName, saved.format);
        if (!other.empty())
            return refusedSource(report, {other});
    }
    for (const std::string& note : found.notes)
        report.say(note);
    return {PrintSource{found.run->settings, found.run}, ExitStatus::Done};
}

// What the command prints from: the settings options, the journal's run of a mark, or the
// saved format.
SourceLookup sourceOf(const PrintOptions& options, ErrorReport& report) {
    if (options.settings.any())
        return fromOptions(options.settings, report);
    if (options.mark) {
        const std::optional<JournalRead> journal = readJournalRuns(report);
        if (!journal && options.formatName.empty())
            return {std::nullopt, ExitStatus::JobFailed};
        bool beforeJournal = !journal.has_value();
        if (journal) {
            SourceLookup found = fromJournal(options, *journal, report, beforeJournal);
            if (!beforeJournal)
                return found;
        } else {
            report.say(
                "the page is rebuilt from the saved format, as for a run printed before "
                "the journal");
        }
    }
    return fromFormat(findPrintableFormat(options.formatName, report), report);
}

// Why the answer-line option or the division-format option does not fit the worksheet: a
// division has no answer line, the column layout no division format. Empty when they fit.
std::string refusalOfStyle(const PrintOptions& options, const WorksheetFormat& settings) {
    const bool division = settings.problemType == ProblemType::Division;
    if (division && options.answerLine)
        return "--line is for the answer line of the column layout: a division takes "
               "--division-format 1 to 6";
    if (!division && options.divisionFormat)
        return "--division-format is for a division: " +
               std::string(problemTypeName(settings.problemType)) + " takes --line";
    return {};
}

RunOutput runOutputOf(bool toFile, FileKind kind) {
    if (!toFile)
        return RunOutput::Printer;
    return kind == FileKind::Pdf ? RunOutput::Pdf : RunOutput::TextFile;
}

// What --dry-run shows: the settings and the count, then the run it would print.
void showDryRun(std::ostream& out, const WorksheetFormat& settings, const PrintOptions& options,
                const PrintPlan& plan, const Settings& environment) {
    for (const std::string& line : settingsLines(settings))
        out << line << '\n';
    std::string pages;
    if (plan.rebuilt) {
        pages = "page " + std::to_string(plan.firstPage) + " of the run " +
                std::to_string(plan.runCode) + " (" +
                markText({pageCodeOf(plan.runCode, plan.firstPage), plan.firstPage}) + ")";
    } else {
        pages =
            std::to_string(plan.lastPage) + (plan.lastPage == 1               ? ""
                                             : plan.pageMode == kAllPagesSame ? ", all the same"
                                                                              : ", each different");
    }
    out << "Pages:      " << pages << (options.answers ? ", with answers" : "") << '\n';
    if (settings.problemType == ProblemType::Division)
        out << "Division:   format " << plan.divisionFormat << '\n';
    else
        out << "Line:       " << answerLineWord(plan.answerLine) << '\n';
    const bool toFile = !options.outputFile.empty();
    std::string output = toFile                        ? options.outputFile
                         : environment.printer.empty() ? "the default print queue"
                                                       : environment.printer;
    if (toFile && fileKindOf(options.outputFile) == FileKind::Pdf)
        output += " (PDF, " + std::string(pageDesignName(environment.design)) + " design)";
    out << "Output:     " << escapeControls(output) << '\n';
}

}  // namespace

ExitStatus printCommand(const PrintOptions& options, const Settings& environment,
                        ErrorReport& report, std::ostream& out) {
    if (!options.outputFile.empty()) {
        if (const std::string refusal = outputRefusalText(options.outputFile, environment);
            !refusal.empty()) {
            report.say(refusal);
            return ExitStatus::Refused;
        }
    }
    const SourceLookup lookup = sourceOf(options, report);
    if (!lookup.source)
        return lookup.ending;
    const PrintSource& source = *lookup.source;
    const WorksheetFormat& format = source.settings;
    if (const std::string refusal = refusalOfStyle(options, format); !refusal.empty()) {
        report.say(refusal);
        return ExitStatus::Refused;
    }
    // The option's design stands over the run's, which stands over the setting's.
    Settings settings = environment;
    if (source.journalRun)
        settings.design = source.journalRun->design;
    settings.design = options.design.value_or(settings.design);

    UniformRandom random;
    const PrintPlan plan = planOf(options, source, random);
    if (options.dryRun) {
        showDryRun(out, format, options, plan, settings);
        return ExitStatus::Done;
    }
    const ProblemGrid grid =
        generateRunProblems(format, plan.runCode, plan.lastPage, plan.pageMode, random);

    const bool toFile = !options.outputFile.empty();
    const FileKind kind = fileKindOf(options.outputFile);
    // A PDF shows the printer's pages; a text file has its own shape.
    const Destination destination =
        toFile && kind == FileKind::Text ? Destination::File : Destination::Printer;
    GoingWithout reading(report, kInstalledPrinterFile, "the pages go without its codes");
    const SetPageCodes codes = installedSetPageCodes(
        reading, [&](const std::string& line) { report.say(line); }, !toFile);
    const PrintoutRequest request = requestOf(format, grid, plan, destination, codes);

    // As a print job is titled: "SUM-CRAFT 1 Subtraction 437", the code of the first page.
    const std::string title = "SUM-CRAFT 1 " + std::string(problemTypeName(format.problemType)) +
                              " " + std::to_string(pageCodeOf(plan.runCode, plan.firstPage));
    KeptPrintout kept;
    const std::unique_ptr<OutputBackEnd> printer =
        toFile ? nullptr : configuredPrinter(settings, title);
    OutputBackEnd& output = toFile ? static_cast<OutputBackEnd&>(kept) : *printer;
    report.doing(toFile ? "writing " + options.outputFile : printingTo(settings));
    WorksheetPrintout printout(request, output, report, [&] { return todaysHeader(report); });
    if (!printedWhole(printout, options.answers))
        return ExitStatus::JobFailed;
    if (toFile && !filedWhole(kept, options.outputFile, kind, settings, title, report))
        return ExitStatus::JobFailed;
    // A page rebuilt from its mark is no new run: its run is in the journal, or was printed
    // before it.
    if (!plan.rebuilt) {
        const LocalTime now = localTimeNow();
        journalRun(report, PrintedRun{.time = {now.year, now.month, now.day, now.hour, now.minute,
                                               now.second},
                                      .runCode = plan.runCode,
                                      .settings = format,
                                      .pageCount = plan.lastPage,
                                      .pageMode = plan.pageMode,
                                      .answers = options.answers,
                                      .output = runOutputOf(toFile, kind),
                                      .design = settings.design,
                                      .answerLine = plan.answerLine,
                                      .divisionFormat = plan.divisionFormat});
    }
    return ExitStatus::Done;
}

}  // namespace sumcraft
