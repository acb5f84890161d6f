#include "model/header_record.h"

#include "base/text.h"

namespace sumcraft {

namespace {

constexpr std::size_t kRecordSize = HeaderFile::kRecordSize;

// The placeholder at the very start or the very end stands for the date; anywhere else it is
// text. Worksheet pages put a blank after a leading date, the sample print does not.
std::string replacePlaceholder(std::string_view record, std::string_view date, bool blankAfter) {
    // The start is tested first, so a record with the placeholder at both ends gets only the
    // leading one replaced.
    if (record.substr(0, kDatePlaceholder.size()) == kDatePlaceholder) {
        std::string result = std::string(date) + (blankAfter ? " " : "");
        result += record.substr(kDatePlaceholder.size());
        // A 10-character date plus the blank makes 71 characters, so the last one is cut off.
        if (result.size() > kRecordSize)
            result.resize(kRecordSize);
        return result;
    }
    const std::size_t rightEnd = kRecordSize - kDatePlaceholder.size();
    // Testing the size first keeps substr from throwing on a record shorter than 60 characters.
    if (record.size() == kRecordSize && record.substr(rightEnd) == kDatePlaceholder)
        return std::string(record.substr(0, rightEnd)) + std::string(date);
    return std::string(record);
}

}  // namespace

std::vector<HeaderRecord> splitHeaderRecords(std::string_view bytes) {
    std::vector<HeaderRecord> records;
    for (std::size_t offset = 0;
         offset + kRecordSize <= bytes.size() &&
         records.size() < static_cast<std::size_t>(HeaderFile::kMostHeaders);
         offset += kRecordSize)
        records.emplace_back(bytes.substr(offset, kRecordSize));
    return records;
}

HeaderRecord headerRecordOf(std::string_view text) {
    return fitToWidth(isBlank(text) ? kBlankHeader : text, kRecordSize);
}

std::string printedHeaderOf(std::string_view record) {
    // Stored records are padded to 70, so the comparison needs the trailing blanks removed; any
    // other header is returned with its padding.
    return withoutTrailingBlanks(record) == kBlankHeader ? std::string() : std::string(record);
}

std::string replaceDatePlaceholder(std::string_view record, std::string_view date) {
    return replacePlaceholder(record, date, true);
}

std::string replaceDatePlaceholderForSample(std::string_view record, std::string_view date) {
    return replacePlaceholder(record, date, false);
}

}  // namespace sumcraft
