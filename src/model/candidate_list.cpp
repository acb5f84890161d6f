#include "model/candidate_list.h"

#include <algorithm>
#include <stdexcept>

#include "model/worksheet_format.h"

namespace {

struct Span {
    int low;
    int high;
};

struct Ranges {
    Span top;
    Span middle;
    Span bottom;
};

// Adds one entry; false once the list is full, which ends every listing loop.
bool add(CandidateList& list, int top, int middle, int bottom) {
    return list.append({static_cast<std::int16_t>(top), static_cast<std::int16_t>(middle),
                        static_cast<std::int16_t>(bottom)});
}

// The largest number with at most the given digit count.
int largestWithDigits(int digits) {
    constexpr std::array<int, 5> kLargest = {0, 9, 99, 999, 9999};
    return kLargest[static_cast<std::size_t>(std::clamp(digits, 1, 4))];
}

// Tops from the maximum down, bottoms from the minimum up; with the top-digit rule only bottoms
// with no more digits than the top, which are exactly those up to the top's largest width.
void listMultiplication(CandidateList& list, const Ranges& r, bool topNotShorter) {
    for (int top = r.top.high; top >= r.top.low; --top) {
        const int last = topNotShorter ? std::min(r.bottom.high, largestWithDigits(digitCount(top)))
                                       : r.bottom.high;
        for (int bottom = r.bottom.low; bottom <= last; ++bottom)
            if (!add(list, top, 0, bottom))
                return;
    }
}

void listAddition(CandidateList& list, const Ranges& r, bool threeNumbers) {
    for (int top = r.top.low; top <= r.top.high; ++top)
        for (int bottom = r.bottom.low; bottom <= r.bottom.high; ++bottom) {
            if (!threeNumbers) {
                if (!add(list, top, 0, bottom))
                    return;
                continue;
            }
            for (int middle = r.middle.low; middle <= r.middle.high; ++middle)
                if (!add(list, top, middle, bottom))
                    return;
        }
}

void listSubtraction(CandidateList& list, const Ranges& r) {
    for (int top = r.top.high; top >= r.top.low; --top)
        for (int bottom = r.bottom.low; bottom <= std::min(r.bottom.high, top); ++bottom)
            if (!add(list, top, 0, bottom))
                return;
}

// Divisors of the dividend within low..high, in increasing order, found in pairs up to its
// square root so that large sparse ranges stay quick.
int divisorsWithin(int dividend, int low, int high, std::array<int, 128>& found) {
    std::array<int, 64> larger{};
    int smallCount = 0;
    int largeCount = 0;
    for (int d = 1; d * d <= dividend; ++d) {
        if (dividend % d != 0)
            continue;
        if (d >= low && d <= high)
            found[static_cast<std::size_t>(smallCount++)] = d;
        const int pair = dividend / d;
        if (pair != d && pair >= low && pair <= high)
            larger[static_cast<std::size_t>(largeCount++)] = pair;
    }
    for (int i = largeCount - 1; i >= 0; --i)
        found[static_cast<std::size_t>(smallCount++)] = larger[static_cast<std::size_t>(i)];
    return smallCount;
}

// Dividends from the maximum down; divisors from the minimum up to the dividend. A divisor of 0
// is never listed.
void listDivision(CandidateList& list, const Ranges& r, bool integerOnly) {
    const int firstDivisor = std::max(r.top.low, 1);
    for (int dividend = r.bottom.high; dividend >= r.bottom.low; --dividend) {
        const int lastDivisor = std::min(r.top.high, dividend);
        if (!integerOnly) {
            for (int divisor = firstDivisor; divisor <= lastDivisor; ++divisor)
                if (!add(list, divisor, 0, dividend))
                    return;
            continue;
        }
        if (firstDivisor > lastDivisor)
            continue;
        std::array<int, 128> divisors{};
        const int count = divisorsWithin(dividend, firstDivisor, lastDivisor, divisors);
        for (int i = 0; i < count; ++i)
            if (!add(list, divisors[static_cast<std::size_t>(i)], 0, dividend))
                return;
    }
}

// Per divisor the products from the first that reaches the dividend minimum, walking on only
// while the product is below both the dividend maximum and 11 times the divisor.
void listDivisionTables(CandidateList& list, const Ranges& r) {
    for (int divisor = std::max(r.top.low, 1); divisor <= r.top.high; ++divisor) {
        int k = std::max(1, (r.bottom.low + divisor - 1) / divisor);
        while (true) {
            const int product = k * divisor;
            if (product <= r.bottom.high && !add(list, divisor, 0, product))
                return;
            if (product >= r.bottom.high || product >= 11 * divisor)
                break;
            ++k;
        }
    }
}

}  // namespace

const CandidateEntry& CandidateList::entry(int k) const {
    if (k < 1 || k > size_)
        throw std::out_of_range("candidate entry out of range");
    return entries_[static_cast<std::size_t>(k - 1)];
}

bool CandidateList::append(CandidateEntry entry) {
    if (full())
        return false;
    entries_[static_cast<std::size_t>(size_++)] = entry;
    return !full();
}

CandidateList buildCandidateList(std::string_view problemType, int typeOption,
                                 const std::array<std::int16_t, 4>& rangeMin,
                                 const std::array<std::int16_t, 4>& rangeMax) {
    CandidateList list;
    const auto type = problemTypeFromName(problemType);
    if (!type)
        return list;
    const Ranges r{
        {rangeMin[1], rangeMax[1]}, {rangeMin[2], rangeMax[2]}, {rangeMin[3], rangeMax[3]}};
    switch (*type) {
        case ProblemType::Multiplication:
            listMultiplication(list, r, typeOption == 1);
            break;
        case ProblemType::Addition:
            listAddition(list, r, typeOption != 0);
            break;
        case ProblemType::Variety:
            listAddition(list, r, false);
            break;
        case ProblemType::Subtraction:
            listSubtraction(list, r);
            break;
        case ProblemType::Division:
            if (typeOption == 1 || typeOption == 2)
                listDivision(list, r, typeOption == 2);
            else if (typeOption == 3)
                listDivisionTables(list, r);
            break;
    }
    return list;
}
