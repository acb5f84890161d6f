#include "screens/printer/printer_codes.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "model/code_line.h"
#include "model/installed_printer.h"
#include "model/printer_database.h"
#include "output/output_back_end.h"
#include "output/printer_choice.h"
#include "platform/settings.h"
#include "screens/program.h"
#include "storage/custom_printer_file.h"
#include "storage/installed_printer_file.h"
#include "storage/printer_database_file.h"
#include "ui/console.h"
#include "ui/error_trap.h"
#include "ui/pick_list.h"
#include "ui/windows.h"

namespace sumcraft {

namespace {

// Where a mode's function list stands and the area it blanks when it is done (depth 0: none).
struct ListPlace {
    CodeSendMode mode;
    int top, left;
    int clearTop, clearLeft, clearDepth, clearWidth;
};

constexpr std::array<ListPlace, 3> kListPlaces{{
    {CodeSendMode::SendFromMenu, 5, 54, 0, 0, 0, 0},
    {CodeSendMode::SendPickRight, 5, 52, 5, 51, 13, 27},
    {CodeSendMode::SendPickLeft, 9, 8, 9, 8, 13, 25},
}};

constexpr ColorPair kSendingLine{0, 3};

// Said instead of sending to a queue that takes PDF, where codes would mean nothing.
constexpr std::string_view kNoCodesForPdf = " NO PRINTER CODES FOR A PDF QUEUE ";
constexpr std::string_view kAnyKey = "any key to continue";

const ListPlace& placeOf(CodeSendMode mode) {
    for (const auto& place : kListPlaces) {
        if (place.mode == mode)
            return place;
    }
    return kListPlaces[0];
}

bool isScreenless(CodeSendMode mode) {
    return mode == CodeSendMode::SendSetPage || mode == CodeSendMode::CollectSetPage;
}

// Runs one step of the printout under the printing trap, with the printer's reason for a
// failure; true when it succeeded.
bool printed(Program& program, const OutputBackEnd& printer, const GuardedStep& step) {
    ErrorTrap trap = trapOf(program, TrapArea::Printing);
    return runGuarded(trap, step, [&] { return printer.failureReason(); }) == StepOutcome::Done;
}

// A printout of printer codes alone.
std::unique_ptr<OutputBackEnd> codesPrintout(Program& program) {
    return program.printer.printout([] { return "SUM-CRAFT 1 printer codes"; });
}

// A code that cannot be a byte is reported; the user can only acknowledge it.
void reportBadCode(Program& program) {
    trapOf(program, TrapArea::Printing).handle(errors::kBadControlCode, [] {
        return errors::kBadControlCode;
    });
}

// Sends a function line's bytes one by one to the printout, or appends them to `collected`
// when given. False after an abandoned printer write or a bad code sent to the printer; the
// rest is then not sent.
bool sendLine(Program& program, std::string_view line, OutputBackEnd* printer,
              std::string* collected) {
    for (const long value : parseCodeLine(line).codes) {
        if (!isByteCode(value)) {
            reportBadCode(program);
            if (collected)
                continue;  // only this byte is left out
            return false;
        }
        const char byte = static_cast<char>(value);
        if (collected) {
            *collected += byte;
            continue;
        }
        std::string_view rest(&byte, 1);
        const bool sent = printed(program, *printer, [&] {
            std::size_t written = 0;
            const ErrorNumber number = printer->writeCodes(rest, written);
            rest.remove_prefix(written);
            return number;
        });
        if (!sent)
            return false;
    }
    return true;
}

// Sends a function picked from a list (a placeholder item has no line and sends nothing) and
// ends the print job, so that the codes reach the printer now rather than with the next
// printout.
bool sendPickedFunction(Program& program, std::string_view line) {
    program.console.writeAt(25, 1, blankRun(28) + "sending codes to printer" + blankRun(28),
                            kSendingLine);
    if (parseCodeLine(line).codes.empty())
        return true;  // nothing to send
    const auto printer = codesPrintout(program);
    return printed(program, *printer, [&] { return printer->start(); }) &&
           sendLine(program, line, printer.get(), nullptr) &&
           printed(program, *printer, [&] { return printer->finish(); });
}

// Row 25 says that a queue which takes PDF gets no codes, until a key.
void sayNoCodesForPdf(Console& console) {
    console.writeAt(25, 1, blankRun(3), colors::kHintBar);
    console.writeAt(25, 4, kNoCodesForPdf, colors::kErrorLine);
    const int after = 4 + static_cast<int>(kNoCodesForPdf.size());
    console.writeAt(25, after,
                    blankRun(3) + std::string(kAnyKey) +
                        blankRun(81 - after - 3 - static_cast<int>(kAnyKey.size())),
                    colors::kHintBar);
    console.flushKeys();
    console.nextKey();
}

// Offers the installed printer's functions at the mode's place until Esc (menu) or one send;
// false when a send was abandoned.
bool offerFunctions(Program& program, CodeSendMode mode, const InstalledPrinter& printer) {
    const ListPlace& place = placeOf(mode);
    for (;;) {
        const Pick pick = pickFromList(program.console, place.top, place.left, printer.items,
                                       printer.title, PickMode::List, 1);
        if (!pick.chosen())
            return true;
        if (!sendPickedFunction(program, printer.functionOf(pick.item)))
            return false;
        if (mode != CodeSendMode::SendFromMenu)
            return true;
    }
}

// Offers the functions where the printer takes codes; to a queue that takes PDF it only says
// so. False when a send was abandoned.
bool offerFunctionsWhereTaken(Program& program, CodeSendMode mode,
                              const InstalledPrinter& printer) {
    // Asking the print service may take a moment: "PLEASE WAIT" is shown meanwhile.
    program.console.refresh();
    if (program.printer.codeAcceptance() == CodeAcceptance::PdfOnly) {
        sayNoCodesForPdf(program.console);
        return true;
    }
    return offerFunctions(program, mode, printer);
}

// The "Set Page" codes, collected into `codes` or sent within the printout under way (whose
// job goes on: the printout is not ended).
bool sendSetPage(Program& program, std::string_view line, CodeSendMode mode, std::string& codes) {
    if (mode == CodeSendMode::CollectSetPage)
        return sendLine(program, line, nullptr, &codes);
    const auto printer = codesPrintout(program);
    return printed(program, *printer, [&] { return printer->start(); }) &&
           sendLine(program, line, printer.get(), nullptr);
}

void endListScreen(Program& program, CodeSendMode mode) {
    Console& console = program.console;
    const ListPlace& place = placeOf(mode);
    console.setColors(colors::kBody);
    if (place.clearDepth > 0) {
        clearArea(console, place.clearTop, place.clearLeft, place.clearDepth, place.clearWidth,
                  colors::kBody);
    }
    console.setColors(colors::kHintBar);
    console.moveHidden(25, 1);
}

std::vector<std::string> entryNames(const PrinterDatabase& database) {
    std::vector<std::string> names;
    for (const auto& entry : database.entries)
        names.push_back(installListItem(entry.displayName));
    return names;
}

}  // namespace

CodeSendOutcome sendPrinterCodes(Program& program, CodeSendMode mode, std::string& codes) {
    const bool screenless = isScreenless(mode);
    program.console.setColors(colors::kBody);
    codes.clear();
    writePleaseWait(program.console);
    std::string bytes;
    ErrorTrap readTrap = trapOf(program, screenless ? TrapArea::Silent : TrapArea::Printing);
    const bool read = readInstalledPrinterFile(readTrap, bytes) == StepOutcome::Done;
    const InstalledPrinter printer = readInstalledPrinter(read ? bytes : std::string_view{});
    bool sent = true;
    if (screenless) {
        if (read && printer.setPageItem > 0)
            sent = sendSetPage(program, printer.functionOf(printer.setPageItem), mode, codes);
    } else {
        if (read)
            sent = offerFunctionsWhereTaken(program, mode, printer);
        endListScreen(program, mode);
    }
    if (!read)
        return CodeSendOutcome::ReadFailed;
    return sent ? CodeSendOutcome::Done : CodeSendOutcome::SendAbandoned;
}

void installPrinter(Program& program) {
    Console& console = program.console;
    writePleaseWait(console);
    ErrorTrap trap = trapOf(program, TrapArea::Printing);
    PrinterDatabase database;
    const Settings& settings = program.settings;
    if (readPrinterDatabaseFile(trap, deliveredFile(settings, kPrinterDatabaseFile), database, [&] {
            return deliveredFileMissing(settings, kPrinterDatabaseFile);
        }) == StepOutcome::Abandoned)
        return;
    const Pick pick =
        pickFromList(console, 5, 54, entryNames(database), "Select Printer", PickMode::List, 1);
    const int choice = pick.chosen() ? pick.item : 0;
    if (choice < 1 || choice > static_cast<int>(database.entries.size()))
        return;  // Esc: the installed printer stays as it was
    writePleaseWait(console);
    std::vector<std::string> lines;
    if (choice == database.customEntry) {
        std::vector<std::string> records;
        if (readCustomPrinterFile(trap, records) == StepOutcome::Abandoned)
            return;
        lines = customInstallLines(records);
    } else {
        const PrinterEntry& entry = database.entries[static_cast<std::size_t>(choice - 1)];
        lines.push_back(entry.displayName);
        const auto codeLines = installableCodeLines(entry);
        lines.insert(lines.end(), codeLines.begin(), codeLines.end());
    }
    if (writeInstalledPrinterFile(trap, lines) != FileChange::Made)
        return;
    console.setColors(colors::kHintBar);
    console.moveHidden(25, 1);
}

}  // namespace sumcraft
