/*
 * Converts worksheet settings to and from a fixed-size byte record. Encoding starts from a zeroed
 * record and fills in the name and the settings separately, so either part can also be replaced
 * alone in an existing record. Decoding reads the same offsets through the matching get helpers,
 * so both directions must change together. Texts are held at a fixed width, and integers as two
 * bytes, low byte first.
 */
#include "model/worksheet_format.h"

#include <algorithm>
#include <cstdlib>

namespace sumcraft {

namespace {

constexpr std::size_t kNameOffset = 0;
constexpr std::size_t kTypeOffset = 20;

// Where each integer field lives in the record; the ranges are interleaved min/max per slot.
struct IntegerFields {
    // Each field takes two bytes. Bytes 47-50, 63-66 and 69-70 belong to no field here.
    std::size_t acrossCount = 35;
    std::size_t downCount = 37;
    std::size_t topDigits = 39;
    std::size_t typeOption = 41;
    std::size_t bottomDigits = 43;
    std::size_t regrouping = 45;
    // Index 0 is a filler: offset 0 is where the name starts, so loops over the slots must begin
    // at 1.
    std::array<std::size_t, 4> rangeMin = {0, 51, 55, 59};
    std::array<std::size_t, 4> rangeMax = {0, 53, 57, 61};
    std::size_t uniqueCount = 67;
};
constexpr IntegerFields kOffsets{};

void putText(FormatRecord& record, std::size_t offset, std::size_t width, std::string_view text) {
    const std::string fitted = fitToWidth(text, width);
    std::copy(fitted.begin(), fitted.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::string getText(const FormatRecord& record, std::size_t offset, std::size_t width) {
    const auto* first = reinterpret_cast<const char*>(record.data() + offset);
    // The field has no terminator, so the view is bounded by the width.
    return trimBlanks(std::string_view(first, width));
}

void putInteger(FormatRecord& record, std::size_t offset, std::int16_t value) {
    // Going through the unsigned type keeps the bit pattern of a negative value: 855 (0x0357) is
    // stored as 57 03 in hex, -1 as FF FF.
    const auto bits = static_cast<std::uint16_t>(value);
    record[offset] = static_cast<std::uint8_t>(bits & 0xFF);
    record[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

std::int16_t getInteger(const FormatRecord& record, std::size_t offset) {
    return static_cast<std::int16_t>(record[offset] | (record[offset + 1] << 8));
}

}  // namespace

int digitCount(int value) {
    int magnitude = std::abs(value);
    int digits = 1;
    // Each division by ten drops one digit: 1000 goes to 100, 10, 1, three steps, giving 4.
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

bool isThreeNumberAddition(const WorksheetFormat& settings) {
    // The type must be tested too, because other problem types keep their own answers in
    // typeOption.
    return settings.problemType == ProblemType::Addition && settings.typeOption > 0;
}

FormatRecord encodeFormat(const WorksheetFormat& settings) {
    FormatRecord record{};
    writeNameInto(record, settings.formatName);
    writeSettingsInto(record, settings);
    return record;
}

DecodedFormat decodeFormat(const FormatRecord& record) {
    DecodedFormat decoded;
    decoded.typeText = getText(record, kTypeOffset, kProblemTypeWidth);
    decoded.type = problemTypeFromName(decoded.typeText);
    WorksheetFormat& settings = decoded.settings;
    settings.formatName = formatNameOf(record);
    // The fallback only fills the field; callers tell an unknown type by the empty decoded.type.
    settings.problemType = decoded.type.value_or(ProblemType::Addition);
    settings.acrossCount = getInteger(record, kOffsets.acrossCount);
    settings.downCount = getInteger(record, kOffsets.downCount);
    settings.topDigits = getInteger(record, kOffsets.topDigits);
    settings.typeOption = getInteger(record, kOffsets.typeOption);
    settings.bottomDigits = getInteger(record, kOffsets.bottomDigits);
    for (std::size_t slot = 1; slot <= 3; ++slot) {
        settings.rangeMin[slot] = getInteger(record, kOffsets.rangeMin[slot]);
        settings.rangeMax[slot] = getInteger(record, kOffsets.rangeMax[slot]);
    }
    settings.uniqueCount = getInteger(record, kOffsets.uniqueCount);
    settings.regrouping = static_cast<Regrouping>(getInteger(record, kOffsets.regrouping));
    return decoded;
}

std::string formatNameOf(const FormatRecord& record) {
    return getText(record, kNameOffset, kFormatNameWidth);
}

// Works in place, so a record read earlier keeps its name and the bytes no field covers.
void writeSettingsInto(FormatRecord& record, const WorksheetFormat& settings) {
    putText(record, kTypeOffset, kProblemTypeWidth, problemTypeName(settings.problemType));
    putInteger(record, kOffsets.acrossCount, settings.acrossCount);
    putInteger(record, kOffsets.downCount, settings.downCount);
    putInteger(record, kOffsets.topDigits, settings.topDigits);
    putInteger(record, kOffsets.typeOption, settings.typeOption);
    putInteger(record, kOffsets.bottomDigits, settings.bottomDigits);
    for (std::size_t slot = 1; slot <= 3; ++slot) {
        putInteger(record, kOffsets.rangeMin[slot], settings.rangeMin[slot]);
        putInteger(record, kOffsets.rangeMax[slot], settings.rangeMax[slot]);
    }
    putInteger(record, kOffsets.uniqueCount, settings.uniqueCount);
    putInteger(record, kOffsets.regrouping, static_cast<std::int16_t>(settings.regrouping));
}

void writeNameInto(FormatRecord& record, std::string_view name) {
    putText(record, kNameOffset, kFormatNameWidth, name);
}

}  // namespace sumcraft
