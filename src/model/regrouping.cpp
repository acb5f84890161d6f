#include "model/regrouping.h"

namespace sumcraft {

// A carry or a borrow only comes into a column from a column below that regrouped, so the lowest
// column that regroups has nothing coming in: a problem regroups exactly when some column's own
// digits do (add up to 10 or more, or have the top digit below the bottom one).

// A worksheet draws many problems for each one that keeps a regrouping choice, so the check
// works on all four columns at once: a number's digits packed one to a byte, units lowest, add up
// (or subtract) byte by byte without one byte spilling into the next.

namespace {

// The places of the four digits a number of the worksheets can have.
constexpr std::array<int, 4> kPlaces = {1, 10, 100, 1000};
constexpr int kPackedNumbers = 10000;
// The column sums of this many addends, 6 added, still fit in a byte: 27 x 9 + 6 = 249.
constexpr std::size_t kMostPackedAddends = 27;

int digitAt(int value, int place) {
    return value / place % 10;
}

constexpr std::array<std::uint32_t, kPackedNumbers> kPackedDigits = [] {
    std::array<std::uint32_t, kPackedNumbers> packed{};
    for (int value = 0; value < kPackedNumbers; ++value)
        packed[static_cast<std::size_t>(value)] =
            static_cast<std::uint32_t>((value % 10) | (value / 10 % 10) << 8 |
                                       (value / 100 % 10) << 16 | (value / 1000) << 24);
    return packed;
}();

bool packs(int value) {
    return value >= 0 && value < kPackedNumbers;
}

std::uint32_t packedDigits(int value) {
    return kPackedDigits[static_cast<std::size_t>(value)];
}

// Column by column, for numbers the packing does not hold.
bool additionRegroupsByColumns(std::span<const int> addends) {
    for (const int place : kPlaces) {
        int column = 0;
        for (const int addend : addends)
            column += digitAt(addend, place);
        if (column >= 10)
            return true;
    }
    return false;
}

}  // namespace

std::string_view regroupingName(Regrouping choice) {
    const auto value = static_cast<int>(choice);
    if (value < 0 || value >= static_cast<int>(kRegroupingNames.size()))
        return "";
    return kRegroupingNames[static_cast<std::size_t>(value)];
}

bool additionRegroups(std::span<const int> addends) {
    if (addends.size() > kMostPackedAddends)
        return additionRegroupsByColumns(addends);
    std::uint32_t columns = 0;
    for (const int addend : addends) {
        if (!packs(addend))
            return additionRegroupsByColumns(addends);
        columns += packedDigits(addend);
    }
    // A column sum of 10 or more reaches 16 with 6 added: its byte's high half is no longer 0.
    return ((columns + 0x06060606u) & 0xf0f0f0f0u) != 0;
}

bool subtractionRegroups(int top, int bottom) {
    if (!packs(top) || !packs(bottom)) {
        for (const int place : kPlaces)
            if (digitAt(top, place) < digitAt(bottom, place))
                return true;
        return false;
    }
    // Each byte becomes 16 + top digit - bottom digit, below 16 exactly where the column borrows.
    const std::uint32_t columns = (packedDigits(top) | 0x10101010u) - packedDigits(bottom);
    return (columns & 0x10101010u) != 0x10101010u;
}

}  // namespace sumcraft
