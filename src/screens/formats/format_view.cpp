#include "screens/formats/format_view.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/key.h"
#include "base/number_text.h"
#include "base/text.h"
#include "model/format_check.h"
#include "model/saved_format.h"
#include "model/worksheet_format.h"
#include "screens/formats/formats_rows.h"
#include "screens/print/print_run.h"
#include "screens/program.h"
#include "ui/colors.h"
#include "ui/console.h"
#include "ui/windows.h"

namespace sumcraft {

namespace {

constexpr int kFromSavedFormat = 2;  // the print run's caller code for a saved format

constexpr std::array<std::string_view, 4> kDivisionOptions = {"", "Allow Remainders",
                                                              "Integer only", "Division tables"};
constexpr std::array<std::string_view, 5> kVarietyOptions = {"", "Add + Subtract", "Add + Multiply",
                                                             "Sub + Multiply", "Add + Sub + Mult"};
constexpr std::array<std::string_view, 3> kMultiplicationOptions = {"", ">= bottom", "< bottom"};

template <std::size_t N>
std::string_view optionText(const std::array<std::string_view, N>& texts, int option) {
    return option >= 1 && option < static_cast<int>(N) ? texts[static_cast<std::size_t>(option)]
                                                       : "";
}

// The last column inside the view's window.
constexpr int kViewRight = 28;

// Writes a text inside the view's window; what a damaged record has beyond it is cut off.
void writeInView(Console& console, int row, int col, std::string_view text, ColorPair pair) {
    const auto room = static_cast<std::size_t>(std::max(0, kViewRight + 1 - col));
    console.writeAt(row, col, text.substr(0, room), pair);
}

// A label in black on cyan followed by its value in blue on cyan.
void writeField(Console& console, int row, int col, std::string_view label,
                std::string_view value) {
    writeInView(console, row, col, label, colors::kWindowText);
    writeInView(console, row, col + static_cast<int>(label.size()), value, colors::kWindowFrame);
}

std::string rangeValue(const WorksheetFormat& format, int slot) {
    const auto index = static_cast<std::size_t>(slot);
    return integerItem(format.rangeMin[index]) + "-" + integerItem(format.rangeMax[index]);
}

std::string uniqueValue(const WorksheetFormat& format, std::optional<ProblemType> type) {
    if (type == ProblemType::Division && format.typeOption == 2 && format.uniqueCount > 300)
        return " > 300";
    if (format.uniqueCount > 1000)
        return " > 1000";
    return integerItem(format.uniqueCount);
}

// The option line of the view: its label and text, or an empty label for none.
struct OptionLine {
    std::string_view label;
    std::string_view text;
};

OptionLine optionLine(const WorksheetFormat& format, std::optional<ProblemType> type) {
    if (type == ProblemType::Division)
        return {" Ans:", optionText(kDivisionOptions, format.typeOption)};
    if (type == ProblemType::Variety)
        return {" Mix:", optionText(kVarietyOptions, format.typeOption)};
    if (type == ProblemType::Multiplication && (format.typeOption == 1 || format.typeOption == 2))
        return {" Top digits:", optionText(kMultiplicationOptions, format.typeOption)};
    // Additions and subtractions have no option line of their own; Any needs no line.
    if (type && offersRegrouping(*type) && format.regrouping != Regrouping::Any)
        return {" Regroup:", regroupingName(format.regrouping)};
    return {};
}

// A record as it is, damaged or not: the type as stored, its fields by what that type names.
void drawView(Console& console, const DecodedFormat& decoded) {
    const WorksheetFormat& format = decoded.settings;
    const auto type = decoded.type;
    const bool division = type == ProblemType::Division;
    const bool threeNumbers = type && isThreeNumberAddition(format);
    drawWindow(console, 9, 5, 25, 12, colors::kWindowFrame);
    writeHintBar(console, blankRun(3) + "<Esc> - exit" + blankRun(36) +
                              "<Enter> - print worksheets" + blankRun(3));
    writeInView(console, 10, 7, decoded.typeText, colors::kWindowText);
    writeField(console, 12, 7, "Prob horiz.: ", integerItem(format.acrossCount));
    writeField(console, 13, 7, "Prob vert. : ", integerItem(format.downCount));
    writeInView(console, 15, 7, "Ranges", colors::kWindowText);
    writeField(console, 16, 6, division ? " Divisor :" : " Top    :", rangeValue(format, 1));
    const std::string_view second = division       ? " Dividend:"
                                    : threeNumbers ? " Middle :"
                                                   : " Bottom :";
    writeField(console, 17, 6, second, rangeValue(format, 2));
    if (threeNumbers)
        writeField(console, 18, 6, " Bottom :", rangeValue(format, 3));
    const OptionLine option = optionLine(format, type);
    if (!option.label.empty())
        writeField(console, 19, 6, option.label, " " + std::string(option.text));
    writeField(console, 20, 7, "Unique :", uniqueValue(format, type));
}

// What row 25 says about a record that must not reach the print run; the bad field's bytes may
// be anything, so its control codes show escaped, as everywhere a file's text is quoted.
std::string damageMessage(const FormatCheck& check) {
    return (" Damaged format: " + escapeControls(refusalText(check)) + " ").substr(0, 80);
}

}  // namespace

ListResult viewFormat(Program& program) {
    Console& console = program.console;
    const FormatsTable& table = program.formats;
    const int slot = table.currentFormat;
    const DecodedFormat decoded = decodeFormat(recordAt(table, slot));
    drawView(console, decoded);
    console.flushKeys();
    for (;;) {
        const Key key = console.nextKey();
        if (keys::is(key, keys::kEsc)) {
            clearArea(console, 9, 5, 13, 26, colors::kBody);
            return ListResult::Cancel;
        }
        if (!keys::is(key, keys::kEnter))
            continue;
        const FormatCheck check = checkSavedFormat(table, slot);
        if (check.valid) {
            printWorksheets(program, decoded.settings, kFromSavedFormat);
            return ListResult::Done;
        }
        // A damaged record stays on view; only its settings never reach the print run.
        const std::string message = damageMessage(check);
        showRowMessage(console, 1 + (80 - static_cast<int>(message.size())) / 2, message);
    }
}

}  // namespace sumcraft
