/*
 * Turns the printer file's text into a title and a list of items, and leads from a chosen item
 * back to its full line.
 */
#include "model/installed_printer.h"

#include "model/code_line.h"
#include "model/text_lines.h"

namespace sumcraft {

namespace {

std::string shown(std::string_view text) {
    return std::string(text.substr(0, InstalledPrinter::kShownLength));
}

// With no function to offer, the list holds one item that says why.
std::string_view placeholderFor(const std::vector<std::string>& lines) {
    if (lines.empty() || lines[0].empty() || lines[0] == "None")
        return kNoInstalledPrinter;
    return kNoPrinterCodes;
}

}  // namespace

std::string_view InstalledPrinter::functionOf(int item) const {
    if (item < 1 || static_cast<std::size_t>(item) >= lines.size())
        return {};
    return lines[static_cast<std::size_t>(item)];
}

bool holdsInstalledPrinter(std::string_view start, bool whole) {
    return whole || splitTextLines(wholeLinesOf(start), InstalledPrinter::kMostLines).size() ==
                        InstalledPrinter::kMostLines;
}

InstalledPrinter readInstalledPrinter(std::string_view bytes) {
    InstalledPrinter printer;
    printer.lines = splitTextLines(bytes, InstalledPrinter::kMostLines);
    if (!printer.lines.empty())
        printer.title = shown(printer.lines[0]);
    for (std::size_t j = 1; j < printer.lines.size(); ++j) {
        printer.items.push_back(shown(codeLineName(printer.lines[j])));
        // The cut to 15 characters cannot make a longer name equal to this one of 8. A later match
        // replaces an earlier one.
        if (printer.items.back() == kSetPageName)
            printer.setPageItem = static_cast<int>(j);
    }
    // Filled only after the loop, so a placeholder never counts as the "Set Page" item.
    if (printer.items.empty())
        printer.items.emplace_back(placeholderFor(printer.lines));
    return printer;
}

}  // namespace sumcraft
