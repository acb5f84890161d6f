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
#include "cli/saved_formats.h"
#include "cli/worksheet_file.h"
#include "model/installed_printer.h"
#include "model/page_marks.h"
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

// The format to print, or how the command ends without one.
struct FormatLookup {
    std::optional<WorksheetFormat> format;
    ExitStatus ending = ExitStatus::Done;
};

FormatLookup refusedLookup(ErrorReport& report, const std::string& line) {
    report.say(line);
    return {std::nullopt, ExitStatus::Refused};
}

// The saved format of the name, when it exists and passes its check.
FormatLookup findPrintableFormat(const std::string& name, ErrorReport& report) {
    FormatsTable table;
    switch (loadSavedFormats(report, table)) {
        case FormatsFound::NoFile:
            return refusedLookup(report, "No saved formats: there is no " +
                                             std::string(kFormatsFileName) + " in this folder");
        case FormatsFound::Failed:
            return {std::nullopt, ExitStatus::JobFailed};
        case FormatsFound::Loaded:
            break;
    }
    const std::string shown = trimBlanks(name);
    const std::optional<std::string> stored = cp437::fromUtf8(name);
    const FormatMatch match = stored ? findFormatByName(table, *stored) : FormatMatch{};
    if (!match.found)
        return refusedLookup(report, "no saved format is named \"" + shown + "\"");
    const FormatCheck check = checkSavedFormat(table, match.index);
    if (!check.valid)
        return refusedLookup(report,
                             "the format \"" + shown + "\" is damaged: " + shownRefusal(check));
    return {decodeFormat(table.slots[static_cast<std::size_t>(match.index)]).settings,
            ExitStatus::Done};
}

// Which pages of which run the command prints.
struct PrintPlan {
    int runCode = kLowestPageCode;
    int firstPage = 1;
    int lastPage = 1;
    int pageMode = kEachPageDifferent;
    bool rebuilt = false;  // one page rebuilt from its mark: the run's page count is not known
};

PrintPlan planOf(const PrintOptions& options, RandomSource& random) {
    const int pageMode = options.allTheSame ? kAllPagesSame : kEachPageDifferent;
    if (options.mark) {
        const PageMark& mark = *options.mark;
        return {runCodeOf(mark), mark.page, mark.page, pageMode, true};
    }
    return {drawRunCode(random, secondsSinceMidnight(localTimeNow())), 1, options.pageCount,
            pageMode};
}

// The printout of the plan's pages as the menus start it: the default answer line or division
// format, the installed printer's codes.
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

}  // namespace

ExitStatus printCommand(const PrintOptions& options, const Settings& environment,
                        ErrorReport& report) {
    if (!options.outputFile.empty()) {
        if (const std::string refusal = outputRefusalText(options.outputFile, environment);
            !refusal.empty()) {
            report.say(refusal);
            return ExitStatus::Refused;
        }
    }
    // The option's design stands over the setting's.
    Settings settings = environment;
    settings.design = options.design.value_or(environment.design);
    const FormatLookup lookup = findPrintableFormat(options.formatName, report);
    if (!lookup.format)
        return lookup.ending;
    const WorksheetFormat& format = *lookup.format;

    UniformRandom random;
    const PrintPlan plan = planOf(options, random);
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
    OutputBackEnd& out = toFile ? static_cast<OutputBackEnd&>(kept) : *printer;
    report.doing(toFile ? "writing " + options.outputFile : printingTo(settings));
    WorksheetPrintout printout(request, out, report, [&] { return todaysHeader(report); });
    if (!printedWhole(printout, options.answers))
        return ExitStatus::JobFailed;
    if (!toFile)
        return ExitStatus::Done;
    return filedWhole(kept, options.outputFile, kind, settings, title, report)
               ? ExitStatus::Done
               : ExitStatus::JobFailed;
}

}  // namespace sumcraft
