#include "model/unique_count.h"

#include <algorithm>
#include <cstdint>

#include "model/number_range.h"
#include "model/regrouping_space.h"
#include "model/worksheet_format.h"

namespace sumcraft {

namespace {

// Inclusive limits of one number of a problem.
constexpr int kLimit = 1000;
constexpr int kIntegerDivisionLimit = 300;

// Bottom values from e up to `upTo`; never negative, so a count only ever grows and the early
// stop stays valid for any ranges.
int valuesUpTo(int upTo, int low) {
    return std::max(0, upTo - low + 1);
}

int countSubtraction(const ProblemRanges& r) {
    int count = 0;
    for (int t = r.top.high; t >= r.top.low && count <= kLimit; --t)
        count += valuesUpTo(std::min(r.bottom.high, t), r.bottom.low);
    return count;
}

// An estimate: the bottom limit only ever drops to a top value.
int countMultiplicationTopNotShorter(const ProblemRanges& r) {
    int count = 0;
    int limit = r.bottom.high;
    for (int t = r.top.high; t >= r.top.low && count <= kLimit; --t) {
        if (digitCount(limit) > digitCount(t))
            limit = t;
        count += valuesUpTo(limit, r.bottom.low);
    }
    return count;
}

// Every pair (times every middle value for three numbers); the product form gives the same
// result as counting one by one up to the cap, without the long loop.
int countEveryCombination(const ProblemRanges& r, bool threeNumbers) {
    std::int64_t count = r.top.size() * r.bottom.size();
    if (threeNumbers)
        count *= r.middle.size();
    return static_cast<int>(std::min<std::int64_t>(count, kLimit + 1));
}

int countDivisionWithRemainders(const ProblemRanges& r) {
    int count = 0;
    for (int v = r.bottom.high; v >= r.bottom.low && count <= kLimit; --v)
        count += valuesUpTo(std::min(r.top.high, v), r.top.low);
    return count;
}

// Multiples of t among the dividends low..high (low >= 0).
int multiplesWithin(int t, int low, int high) {
    if (high < low)
        return 0;
    return high / t - (low == 0 ? -1 : (low - 1) / t);
}

// Pairs whose dividend is a multiple of the divisor, summed per divisor rather than tested pair
// by pair: the same result up to the cap in a loop over the divisors only.
int countDivisionIntegerOnly(const ProblemRanges& r) {
    int count = 0;
    const int low = std::max(r.bottom.low, 0);
    for (int t = std::max(r.top.low, 1); t <= r.top.high && count <= kIntegerDivisionLimit; ++t)
        count += multiplesWithin(t, low, r.bottom.high);
    return count;
}

// Per divisor the multipliers from the first whose product reaches the dividend minimum, up to
// 11, while the product stays within the dividend maximum.
int countDivisionTables(const ProblemRanges& r) {
    int count = 0;
    for (int t = std::max(r.top.low, 1); t <= r.top.high && count <= kLimit; ++t) {
        int k = std::max(1, (r.bottom.low + t - 1) / t);
        while (true) {
            const int product = k * t;
            if (product <= r.bottom.high)
                ++count;
            if (product >= r.bottom.high || product >= 11 * t)
                break;
            ++k;
        }
    }
    return count;
}

// Additions and subtractions that keep a regrouping choice, counted column by column.
int countKeepingRegrouping(ProblemType type, bool threeNumbers, const ProblemRanges& r,
                           Regrouping regrouping) {
    const auto problems = regroupingProblemsOf(type, threeNumbers, r.top, r.middle, r.bottom);
    if (!problems)
        return 0;
    const std::int64_t count =
        countRegroupingProblems(problems->operation, problems->numbers, regrouping);
    return static_cast<int>(std::min<std::int64_t>(count, kLimit + 1));
}

int countFor(ProblemType type, int option, const ProblemRanges& r) {
    switch (type) {
        case ProblemType::Subtraction:
            return countSubtraction(r);
        case ProblemType::Multiplication:
            return option == 1 ? countMultiplicationTopNotShorter(r)
                               : countEveryCombination(r, false);
        case ProblemType::Addition:
            return countEveryCombination(r, option > 0);
        case ProblemType::Variety:
            return countEveryCombination(r, false);
        case ProblemType::Division:
            if (option == 1)
                return countDivisionWithRemainders(r);
            if (option == 2)
                return countDivisionIntegerOnly(r);
            if (option == 3)
                return countDivisionTables(r);
            return 0;
    }
    return 0;
}

}  // namespace

int countUniqueProblems(ProblemType type, int option, const std::array<std::int16_t, 4>& rangeMin,
                        const std::array<std::int16_t, 4>& rangeMax, Regrouping regrouping) {
    // The bottom range sits in slot 2 until the range editor copies it into slot 3, except for an
    // addition with a middle number, whose slot 2 is the middle number.
    const bool middleInSlotTwo = type == ProblemType::Addition && option != 0;
    const std::size_t bottomSlot = middleInSlotTwo ? 3 : 2;
    const ProblemRanges ranges{{rangeMin[1], rangeMax[1]},
                               {rangeMin[2], rangeMax[2]},
                               {rangeMin[bottomSlot], rangeMax[bottomSlot]}};
    const int count = regrouping != Regrouping::Any && offersRegrouping(type)
                          ? countKeepingRegrouping(type, middleInSlotTwo, ranges, regrouping)
                          : countFor(type, option, ranges);
    if (type == ProblemType::Division && option == 2)
        return std::min(count, kIntegerDivisionCountCap);
    return std::min(count, kUniqueCountCap);
}

}  // namespace sumcraft
