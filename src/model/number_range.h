#pragma once

#include <cstdint>

namespace sumcraft {

// Inclusive limits of one number of a problem, within 0..9999.
struct NumberRange {
    int low = 0;
    int high = 0;

    // How many values the range holds; 0 when it is empty.
    std::int64_t size() const { return high >= low ? std::int64_t{high} - low + 1 : 0; }
    bool operator==(const NumberRange&) const = default;
};

// The ranges of a problem's three numbers: the top (divisor), the middle, the bottom (dividend).
struct ProblemRanges {
    NumberRange top;
    NumberRange middle;
    NumberRange bottom;
};

}  // namespace sumcraft
