// SUMCRFT1.PRN as any file may hold it: the function list's title and items, the line behind
// every item and the bytes it sends.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "model/code_line.h"
#include "model/installed_printer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const InstalledPrinter printer = readInstalledPrinter(bytes);
    fuzz::require(printer.lines.size() <= InstalledPrinter::kMostLines, "at most 13 lines");
    fuzz::require(printer.title.size() <= InstalledPrinter::kShownLength, "a title within 15");
    fuzz::require(
        !printer.items.empty() && printer.items.size() <= InstalledPrinter::kMostFunctions,
        "1 to 12 items");
    // Kept as an int because the last loop starts at -1: compared with an unsigned size, -1 would
    // turn into a huge value and the loop would never run.
    const int items = static_cast<int>(printer.items.size());
    // Items count from 1, so 0 is allowed as a value that points at none of them.
    fuzz::require(printer.setPageItem >= 0 && printer.setPageItem <= items,
                  "the Set Page item among the items");
    for (const std::string& item : printer.items)
        fuzz::require(item.size() <= InstalledPrinter::kShownLength || item == kNoPrinterCodes ||
                          item == kNoInstalledPrinter,
                      "function names within 15");
    // Asks one past the end and two below the first item as well: with 3 items it tries -1 to 4,
    // so numbers outside the list must also give a line that parses.
    for (int item = -1; item <= items + 1; ++item) {
        const CodeLine line = parseCodeLine(printer.functionOf(item));
        for (long code : line.codes)
            isByteCode(code);
    }
    return 0;
}
