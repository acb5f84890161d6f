#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The settings of one saved format as its 71-byte record of SUMCRFT1.DAT holds them.
struct FormatFields {
    std::string_view name;
    std::string_view type;
    int across = 4;
    int down = 5;
    int topDigits = 2;
    int option = 0;
    int bottomDigits = 2;
    std::array<int, 3> rangeMin{};  // slots 1..3
    std::array<int, 3> rangeMax{};
    int uniqueCount = 1;
};

// The record of the fields: texts blank-padded, numbers 16-bit little-endian, reserved bytes 0.
inline std::string formatRecord(const FormatFields& fields) {
    std::string record(71, '\0');
    const auto text = [&](std::size_t offset, std::size_t width, std::string_view value) {
        std::string field(value);
        field.resize(width, ' ');
        record.replace(offset, width, field);
    };
    const auto number = [&](std::size_t offset, int value) {
        record[offset] = static_cast<char>(value & 0xff);
        record[offset + 1] = static_cast<char>((value >> 8) & 0xff);
    };
    text(0, 20, fields.name);
    text(20, 15, fields.type);
    number(35, fields.across);
    number(37, fields.down);
    number(39, fields.topDigits);
    number(41, fields.option);
    number(43, fields.bottomDigits);
    for (std::size_t slot = 0; slot < 3; ++slot) {
        number(51 + 4 * slot, fields.rangeMin[slot]);
        number(53 + 4 * slot, fields.rangeMax[slot]);
    }
    number(67, fields.uniqueCount);
    return record;
}

// One saved two-digit subtraction named `name`, 4 across and 5 down, whose top numbers run from
// topMin to topMax and bottom numbers from bottomMin to bottomMax, with its unique count, as a
// 71-byte record of SUMCRFT1.DAT.
inline std::string subtractionRecord(std::string_view name, int topMin, int topMax, int bottomMin,
                                     int bottomMax, int uniqueCount) {
    // Slot 2 copies the bottom's slot 3.
    return formatRecord({name,
                         "Subtraction",
                         4,
                         5,
                         2,
                         0,
                         2,
                         {topMin, bottomMin, bottomMin},
                         {topMax, bottomMax, bottomMax},
                         uniqueCount});
}

// One saved two-digit subtraction named `name` (4 across, 5 down, 0 to 99 in every slot).
inline std::string subtractionRecord(std::string_view name) {
    return subtractionRecord(name, 0, 99, 0, 99, 1001);
}

// The records of `count` such subtractions, "Format 1" to "Format <count>", as SUMCRFT1.DAT holds
// them.
inline std::string subtractionRecords(int count) {
    std::string records;
    for (int i = 1; i <= count; ++i)
        records += subtractionRecord("Format " + std::to_string(i));
    return records;
}
