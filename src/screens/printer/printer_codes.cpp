#include "screens/printer/printer_codes.h"

#include <array>
#include <string_view>
#include <vector>

#include "model/code_line.h"
#include "model/installed_printer.h"
#include "model/printer_database.h"
#include "model/text_lines.h"
#include "platform/file_io.h"
#include "platform/settings.h"
#include "screens/program.h"
#include "storage/custom_printer_file.h"
#include "ui/console.h"
#include "ui/error_trap.h"
#include "ui/pick_list.h"
#include "ui/windows.h"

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

constexpr int kAbandonedSend = 3;
constexpr ColorPair kSendingLine{0, 3};
// The new installed printer is written here first and renamed over the old one, so that an
// abandoned install leaves the previous printer installed.
constexpr std::string_view kInstallScratchFile = "TEMP.PRN";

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

// Runs one file or printer step under the area's trap with abandonFlag cleared first.
bool guarded(Program& program, TrapArea area, const GuardedStep& step) {
    program.abandonFlag = 0;
    return trapOf(program, area).guard(step);
}

// Reads the installed printer file, creating it empty when it is missing; false when a step
// was abandoned (abandonFlag 1).
bool readInstalledFile(Program& program, TrapArea area, std::string& bytes) {
    const std::filesystem::path path{std::string(kInstalledPrinterFile)};
    DataFile file;
    return guarded(program, area, [&] { return file.open(path, OpenMode::Append); }) &&
           guarded(program, area, [&] { return file.close(); }) &&
           guarded(program, area, [&] { return file.open(path, OpenMode::Read); }) &&
           guarded(program, area, [&] { return file.readAll(bytes); }) &&
           guarded(program, area, [&] { return file.close(); });
}

// A code that cannot be a byte is reported; the user can only acknowledge it.
void reportBadCode(Program& program) {
    trapOf(program, TrapArea::Printing).handle(errors::kBadControlCode, [] {
        return errors::kBadControlCode;
    });
}

// Sends a function line's bytes one by one to the printer, or appends them to `collected`
// when given. False after an abandoned printer write or a bad code sent to the printer; then
// abandonFlag is 3 and the rest is not sent.
bool sendLine(Program& program, std::string_view line, std::string* collected) {
    for (const long value : parseCodeLine(line).codes) {
        if (!isByteCode(value)) {
            reportBadCode(program);
            if (collected) {
                program.abandonFlag = 0;  // only this byte is left out
                continue;
            }
            program.abandonFlag = kAbandonedSend;
            return false;
        }
        const char byte = static_cast<char>(value);
        if (collected) {
            *collected += byte;
            continue;
        }
        if (!guarded(program, TrapArea::Printing,
                     [&] { return program.printer.write(std::string_view(&byte, 1)); })) {
            program.abandonFlag = kAbandonedSend;
            return false;
        }
    }
    return true;
}

// Sends a function picked from a list (a placeholder item has no line and sends nothing) and
// ends the print job, so that the codes reach the printer now rather than with the next
// printout.
bool sendPickedFunction(Program& program, std::string_view line) {
    program.console.writeAt(25, 1, blankRun(28) + "sending codes to printer" + blankRun(28),
                            kSendingLine);
    if (!sendLine(program, line, nullptr))
        return false;
    if (parseCodeLine(line).codes.empty())
        return true;  // nothing went out
    if (!guarded(program, TrapArea::Printing, [&] { return program.printer.endJob(); })) {
        program.abandonFlag = kAbandonedSend;
        return false;
    }
    return true;
}

// Offers the installed printer's functions at the mode's place until Esc (menu) or one send.
void offerFunctions(Program& program, CodeSendMode mode, const InstalledPrinter& printer) {
    const ListPlace& place = placeOf(mode);
    for (;;) {
        const int item = pickFromList(program.console, place.top, place.left, printer.items,
                                      printer.title, ListMode, 1);
        if (item == pick_result::kEsc)
            return;
        if (!sendPickedFunction(program, printer.functionOf(item)))
            return;
        if (mode != CodeSendMode::SendFromMenu)
            return;
    }
}

void endListScreen(Program& program, CodeSendMode mode) {
    Console& console = program.console;
    const ListPlace& place = placeOf(mode);
    console.setColors(colors::kBody);
    if (place.clearDepth > 0) {
        clearArea(console, place.clearTop, place.clearLeft, place.clearDepth, place.clearWidth,
                  colors::kBody.fg, colors::kBody.bg);
    }
    console.setColors(colors::kHintBar);
    console.moveHidden(25, 1);
}

// Reads the printer database; false when the user abandoned it.
bool readDatabase(Program& program, PrinterDatabase& database) {
    const auto path = deliveredFile(program.settings, kPrinterDatabaseFile);
    DataFile file;
    std::string bytes;
    if (!guarded(program, TrapArea::Printing, [&] { return file.open(path, OpenMode::Read); }) ||
        !guarded(program, TrapArea::Printing, [&] { return file.readAll(bytes); }))
        return false;
    guarded(program, TrapArea::Printing, [&] { return file.close(); });  // everything is read
    database = parsePrinterDatabase(bytes);
    return true;
}

// The custom printer's lines from its record file (created empty when missing).
bool readCustomPrinter(Program& program, std::vector<std::string>& lines) {
    const std::filesystem::path path{std::string(kCustomPrinterFile)};
    DataFile file;
    std::vector<std::string> records;
    if (!guarded(program, TrapArea::Printing,
                 [&] { return file.open(path, OpenMode::ReadWrite); }) ||
        !guarded(program, TrapArea::Printing, [&] { return readCustomRecords(file, records); }))
        return false;
    guarded(program, TrapArea::Printing, [&] { return file.close(); });
    lines = customInstallLines(records);
    return true;
}

// Replaces the installed printer file in one step; false (old file kept) when abandoned.
bool writeInstalledFile(Program& program, std::string_view text) {
    const std::filesystem::path scratchPath{std::string(kInstallScratchFile)};
    const std::filesystem::path path{std::string(kInstalledPrinterFile)};
    DataFile scratch;
    const bool written =
        guarded(program, TrapArea::Printing,
                [&] { return scratch.open(scratchPath, OpenMode::CreateTruncate); }) &&
        guarded(program, TrapArea::Printing, [&] { return scratch.writeAt(0, text); }) &&
        guarded(program, TrapArea::Printing, [&] { return scratch.sync(); }) &&
        guarded(program, TrapArea::Printing, [&] { return scratch.close(); }) &&
        guarded(program, TrapArea::Printing, [&] { return renameFile(scratchPath, path); });
    if (!written) {
        scratch.close();
        removeFile(scratchPath);  // only a leftover; the installed printer is untouched
        return false;
    }
    guarded(program, TrapArea::Printing, [] { return syncFolder("."); });
    return true;
}

std::vector<std::string> entryNames(const PrinterDatabase& database) {
    std::vector<std::string> names;
    for (const auto& entry : database.entries)
        names.push_back(installListItem(entry.displayName));
    return names;
}

}  // namespace

void sendPrinterCodes(Program& program, CodeSendMode mode, std::string& codes) {
    const bool screenless = isScreenless(mode);
    program.abandonFlag = 0;
    program.console.setColors(colors::kBody);
    codes.clear();
    writePleaseWait(program.console);
    std::string bytes;
    const bool read =
        readInstalledFile(program, screenless ? TrapArea::Silent : TrapArea::Printing, bytes);
    const InstalledPrinter printer = readInstalledPrinter(read ? bytes : std::string_view{});
    if (screenless) {
        if (read && printer.setPageItem > 0) {
            sendLine(program, printer.functionOf(printer.setPageItem),
                     mode == CodeSendMode::CollectSetPage ? &codes : nullptr);
        }
        return;
    }
    if (read)
        offerFunctions(program, mode, printer);
    endListScreen(program, mode);
}

void installPrinter(Program& program) {
    Console& console = program.console;
    writePleaseWait(console);
    PrinterDatabase database;
    if (!readDatabase(program, database))
        return;
    const int choice =
        pickFromList(console, 5, 54, entryNames(database), "Select Printer", ListMode, 1);
    if (choice < 1 || choice > static_cast<int>(database.entries.size()))
        return;  // Esc: the installed printer stays as it was
    writePleaseWait(console);
    std::vector<std::string> lines;
    if (choice == database.customEntry) {
        if (!readCustomPrinter(program, lines))
            return;
    } else {
        const PrinterEntry& entry = database.entries[static_cast<std::size_t>(choice - 1)];
        lines.push_back(entry.displayName);
        const auto codeLines = installableCodeLines(entry);
        lines.insert(lines.end(), codeLines.begin(), codeLines.end());
    }
    if (!writeInstalledFile(program, joinTextLines(lines)))
        return;
    console.setColors(colors::kHintBar);
    console.moveHidden(25, 1);
}
