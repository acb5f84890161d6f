#include "cli/formats_listing.h"

#include <cstddef>

#include "base/cp437.h"
#include "base/text.h"
#include "model/saved_format.h"
#include "model/unique_count.h"
#include "model/worksheet_format.h"

namespace sumcraft {

namespace {

constexpr std::size_t kGap = 2;
constexpr std::size_t kAcrossWidth = 2;
constexpr std::size_t kDownWidth = 2;
constexpr std::size_t kCountWidth = 6;  // "> 1000"

// A stored text field, trimmed, its control bytes escaped, made as wide as the field, in UTF-8.
std::string column(std::string_view stored, std::size_t width) {
    return cp437::toUtf8(fitToWidth(escapeControls(trimBlanks(stored)), width));
}

std::string rightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string leftAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The count as the view of a format shows it: above the cap, "more than" the counted limit.
std::string uniqueText(const WorksheetFormat& format) {
    const bool integerOnly = format.problemType == ProblemType::Division && format.typeOption == 2;
    const int cap = integerOnly ? kIntegerDivisionCountCap : kUniqueCountCap;
    return format.uniqueCount >= cap ? "> " + std::to_string(cap - 1)
                                     : std::to_string(format.uniqueCount);
}

// The count, and after it the regrouping choice of an addition or a subtraction that has one.
std::string countColumn(const WorksheetFormat& format) {
    if (format.regrouping == Regrouping::Any)
        return uniqueText(format);
    // Padding the count lines up the choices: "24" gets four blanks and then the gap.
    return leftAligned(uniqueText(format), kCountWidth) + std::string(kGap, ' ') +
           "regrouping: " + std::string(regroupingName(format.regrouping));
}

std::string listingLine(const FormatsTable& table, int slot) {
    const FormatRecord& record = table.slots[static_cast<std::size_t>(slot)];
    const std::string_view bytes(reinterpret_cast<const char*>(record.data()), record.size());
    const WorksheetFormat format = decodeFormat(record).settings;
    const FormatCheck check = checkSavedFormat(table, slot);
    const std::string gap(kGap, ' ');
    return column(bytes.substr(0, kFormatNameWidth), kFormatNameWidth) + gap +
           column(bytes.substr(kFormatNameWidth, kProblemTypeWidth), kProblemTypeWidth) + gap +
           rightAligned(std::to_string(format.acrossCount), kAcrossWidth) + " x " +
           leftAligned(std::to_string(format.downCount), kDownWidth) + gap +
           (check.valid ? countColumn(format) : "damaged: " + shownRefusal(check));
}

}  // namespace

std::string shownRefusal(const FormatCheck& check) {
    return cp437::toUtf8(escapeControls(refusalText(check)));
}

std::vector<std::string> formatsListing(const FormatsTable& table) {
    std::vector<std::string> lines;
    for (int slot = 1; slot <= table.formatCount; ++slot)
        lines.push_back(listingLine(table, slot));
    return lines;
}

}  // namespace sumcraft
