#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// One saved two-digit subtraction named `name`, 4 across and 5 down, whose top numbers run from
// topMin to topMax and bottom numbers from bottomMin to bottomMax, with its unique count, as a
// 71-byte record of SUMCRFT1.DAT.
inline std::string subtractionRecord(std::string_view name, int topMin, int topMax, int bottomMin,
                                     int bottomMax, int uniqueCount) {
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
    text(0, 20, name);
    text(20, 15, "Subtraction");
    number(35, 4);  // across
    number(37, 5);  // down
    number(39, 2);  // top digits
    number(41, 0);  // option
    number(43, 2);  // bottom digits
    number(51, topMin);
    number(53, topMax);
    for (std::size_t slot = 1; slot < 3; ++slot) {  // slot 2 copies the bottom's slot 3
        number(51 + 4 * slot, bottomMin);
        number(53 + 4 * slot, bottomMax);
    }
    number(67, uniqueCount);
    return record;
}

// One saved two-digit subtraction named `name` (4 across, 5 down, 0 to 99 in every slot).
inline std::string subtractionRecord(std::string_view name) {
    return subtractionRecord(name, 0, 99, 0, 99, 1001);
}
