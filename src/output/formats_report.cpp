#include "output/formats_report.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "model/worksheet_format.h"
#include "output/output_channel.h"

namespace sumcraft {

namespace {

constexpr char kFormFeed = 12;

// A text of the report's heading that starts at a column of one of its lines.
struct HeadingPiece {
    int line;
    int column;
    std::string_view text;
};

// Stands in the heading table for the date of printing.
constexpr std::string_view kToday = "mm-dd-yyyy";
constexpr int kHeadingLines = 17;

constexpr std::array<HeadingPiece, 19> kHeading = {{
    {3, 5, kToday},
    {3, 33, "SAVED FORMATS"},
    {6, 5, "MIDDLE NUMBER - Used as follows:"},
    {8, 5, "Addition - used for range of middle number in 3 number problems"},
    {9, 5, "Multiply - indicates if # of digits in top number must be >= bottom digits"},
    {10, 5, "Division - indicates remainder, integer or division table problems"},
    {11, 5, "Variety  - indicates mix of problems: A + S (addition + subtraction), etc."},
    {14, 5, "NAME"},
    {14, 26, "TYP"},
    {14, 30, "NPH"},
    {14, 34, "NPV"},
    {14, 39, "UNIQUE"},
    {14, 47, "____________RANGES_____________"},
    {15, 50, "TOP"},
    {15, 59, "MIDDLE"},
    {15, 70, "BOTTOM"},
    {16, 47, "min - max"},
    {16, 58, "min - max"},
    {16, 69, "min - max"},
}};

// The middle column's text for a type's option, by typeOption 1..4 (index 0 unused).
constexpr std::array<std::string_view, 5> kMultiplicationMiddle = {"", ">=bottom ", "< bottom ", "",
                                                                   ""};
constexpr std::array<std::string_view, 5> kDivisionMiddle = {"", "Allow Rem", "Int only",
                                                             "Div table", ""};
constexpr std::array<std::string_view, 5> kVarietyMiddle = {"", "A + S", "A + M", "S + M",
                                                            "A + S + M"};

// A text that starts at a column of a format's line.
struct LinePiece {
    int column;
    std::string text;
};

std::string_view optionText(const std::array<std::string_view, 5>& texts, int option) {
    return option >= 1 && option <= 4 ? texts[static_cast<std::size_t>(option)] : "";
}

std::string rangeText(const WorksheetFormat& format, int slot) {
    const auto index = static_cast<std::size_t>(slot);
    return std::to_string(format.rangeMin[index]) + "-" + std::to_string(format.rangeMax[index]);
}

std::string uniqueText(const WorksheetFormat& format, std::optional<ProblemType> type) {
    if (type == ProblemType::Division && format.typeOption == 2 && format.uniqueCount > 300)
        return ">300";
    if (format.uniqueCount > 1000)
        return ">1000";
    return std::to_string(format.uniqueCount);
}

std::string middleText(const WorksheetFormat& format, std::optional<ProblemType> type) {
    if (!type)
        return "";
    switch (*type) {
        case ProblemType::Addition:
            return format.typeOption > 0 ? rangeText(format, 2) : "";
        case ProblemType::Subtraction:
            return "";
        case ProblemType::Multiplication:
            return std::string(optionText(kMultiplicationMiddle, format.typeOption));
        case ProblemType::Division:
            return std::string(optionText(kDivisionMiddle, format.typeOption));
        case ProblemType::Variety:
            return std::string(optionText(kVarietyMiddle, format.typeOption));
    }
    return "";
}

// The name field as stored; a control byte of a damaged record would act on the printer (a
// form feed in the middle of the report), so it is printed as a blank.
std::string printableName(const FormatRecord& record) {
    std::string name(record.begin(), record.begin() + kFormatNameWidth);
    for (char& c : name) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code == 127)
            c = ' ';
    }
    return name;
}

// The first character of the type field as stored (trimmed), a control byte as a blank.
std::string typeLetter(const DecodedFormat& decoded) {
    const std::string& text = decoded.typeText;
    if (text.empty())
        return "";
    const auto code = static_cast<unsigned char>(text[0]);
    return code < 32 || code == 127 ? " " : text.substr(0, 1);
}

std::vector<LinePiece> formatLine(const FormatRecord& record) {
    const DecodedFormat decoded = decodeFormat(record);
    const WorksheetFormat& format = decoded.settings;
    const auto type = decoded.type;
    const bool threeNumbers = type && isThreeNumberAddition(format);
    return {
        {5, printableName(record)},
        {27, typeLetter(decoded)},
        {30, integerItem(format.acrossCount)},
        {34, integerItem(format.downCount)},
        {40, uniqueText(format, type)},
        {47, rangeText(format, 1)},
        {58, middleText(format, type)},
        {69, rangeText(format, threeNumbers ? 3 : 2)},
    };
}

// Writes one heading line; Abandoned when the user abandoned it.
StepOutcome writeHeadingLine(OutputChannel& channel, int line, std::string_view date) {
    for (const HeadingPiece& piece : kHeading) {
        if (piece.line != line)
            continue;
        if (channel.tabTo(piece.column) == StepOutcome::Abandoned)
            return StepOutcome::Abandoned;
        channel.text(piece.text == kToday ? date : piece.text);
    }
    return channel.endLine();
}

// The line after a format's line: empty, or, under the type letter, the regrouping choice of an
// addition or a subtraction that does not take every problem (the columns have no room for it).
std::vector<LinePiece> lineAfterFormat(const FormatRecord& record) {
    const DecodedFormat decoded = decodeFormat(record);
    const WorksheetFormat& format = decoded.settings;
    const std::string_view name = regroupingName(format.regrouping);
    if (!decoded.type || !offersRegrouping(*decoded.type) || format.regrouping == Regrouping::Any ||
        name.empty())
        return {};
    return {{27, "Regrouping: " + std::string(name)}};
}

// Writes pieces at their columns and ends the line; Abandoned when the user abandoned it.
StepOutcome writeLinePieces(OutputChannel& channel, const std::vector<LinePiece>& pieces) {
    for (const LinePiece& piece : pieces) {
        if (channel.tabTo(piece.column) == StepOutcome::Abandoned)
            return StepOutcome::Abandoned;
        channel.text(piece.text);
    }
    return channel.endLine();
}

// Writes a format's line and the line after it; Abandoned when the user abandoned either.
StepOutcome writeFormatLines(OutputChannel& channel, const FormatRecord& record) {
    if (writeLinePieces(channel, formatLine(record)) == StepOutcome::Abandoned)
        return StepOutcome::Abandoned;
    return writeLinePieces(channel, lineAfterFormat(record));
}

}  // namespace

StepOutcome writeFormatsReport(OutputBackEnd& out, FaultHandler& faults, const FormatsTable& table,
                               std::string_view date) {
    OutputChannel channel(out, faults);
    if (writeHeadingLine(channel, 1, date) == StepOutcome::Abandoned)
        return StepOutcome::Abandoned;
    // An abandoned heading line is only left out; the report goes on with the next one.
    for (int line = 2; line <= kHeadingLines; ++line)
        writeHeadingLine(channel, line, date);
    for (int slot = 1; slot <= table.formatCount; ++slot) {
        if (writeFormatLines(channel, table.slots[static_cast<std::size_t>(slot)]) ==
            StepOutcome::Abandoned)
            return StepOutcome::Abandoned;
    }
    // The form feed is a printer control: a PDF leaves it out rather than show its glyph.
    if (channel.codes(std::string(1, kFormFeed)) == StepOutcome::Abandoned ||
        channel.endLine() == StepOutcome::Abandoned)
        return StepOutcome::Abandoned;
    return channel.close();
}

}  // namespace sumcraft
