#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text.h"
#include "model/problem_type.h"
#include "model/regrouping.h"

namespace sumcraft {

// The worksheet settings and their 71-byte record in SUMCRFT1.DAT.

// The number of decimal digits of a value, without sign; 0 has one digit.
int digitCount(int value);

// The smallest and the largest value of each digit count 1..4 (index 0 unused): the bands a
// number of that many digits lies in.
inline constexpr std::array<int, 5> kSmallestOfDigits = {0, 0, 10, 100, 1000};
inline constexpr std::array<int, 5> kLargestOfDigits = {0, 9, 99, 999, 9999};

// One worksheet's settings. Range slots are indexed 1..3 (0 unused): 1 the top number or divisor,
// 2 the middle number (three-number addition) or the bottom range, 3 the bottom number or
// dividend (a copy of slot 2 for two-number problems).
struct WorksheetFormat {
    std::string formatName;
    ProblemType problemType = ProblemType::Addition;
    std::int16_t acrossCount = 0;
    std::int16_t downCount = 0;
    std::int16_t topDigits = 0;
    std::int16_t typeOption = 0;
    std::int16_t bottomDigits = 0;
    std::array<std::int16_t, 4> rangeMin{};
    std::array<std::int16_t, 4> rangeMax{};
    std::int16_t uniqueCount = 0;
    // Additions and subtractions only: which problems of the ranges a worksheet takes. Stored in
    // the record's first reserved field, where records written before it hold 0 (Any).
    Regrouping regrouping = Regrouping::Any;

    bool operator==(const WorksheetFormat&) const = default;
};

// True for an addition with a middle number (typeOption 1..4), the only three-number problem.
bool isThreeNumberAddition(const WorksheetFormat& settings);

inline constexpr std::size_t kFormatRecordSize = 71;
inline constexpr std::size_t kFormatNameWidth = 20;
inline constexpr std::size_t kProblemTypeWidth = 15;
using FormatRecord = std::array<std::uint8_t, kFormatRecordSize>;

// What a record holds. A damaged record may hold any text in its type field: `type` is the
// type that text names, none when it names none of the five, and `typeText` the text itself
// (trimmed), for showing the record as it is. Without a type the settings serve only to show
// the record's other fields (their problemType is then Addition and means nothing).
struct DecodedFormat {
    WorksheetFormat settings;
    std::optional<ProblemType> type;
    std::string typeText;
};

// A new record of the settings: texts blank-padded or cut to width, reserved bytes zero.
FormatRecord encodeFormat(const WorksheetFormat& settings);
// The fields of a record; the texts come back without leading and trailing blanks.
DecodedFormat decodeFormat(const FormatRecord& record);
// The name held by a record, without leading and trailing blanks.
std::string formatNameOf(const FormatRecord& record);
// Replaces every field of the record but the name; the reserved bytes stay as they are.
void writeSettingsInto(FormatRecord& record, const WorksheetFormat& settings);
// Replaces only the name of the record, blank-padded or cut to 20 bytes.
void writeNameInto(FormatRecord& record, std::string_view name);

}  // namespace sumcraft
