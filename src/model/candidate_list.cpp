#include "model/candidate_list.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "model/number_range.h"
#include "model/regrouping_space.h"
#include "model/worksheet_format.h"

namespace sumcraft {

namespace {

// Adds one entry; false once the list is full, which ends every listing loop.
bool add(CandidateList& list, int top, int middle, int bottom) {
    return list.append({static_cast<std::int16_t>(top), static_cast<std::int16_t>(middle),
                        static_cast<std::int16_t>(bottom)});
}

// The largest number with at most the given digit count.
int largestWithDigits(int digits) {
    return kLargestOfDigits[static_cast<std::size_t>(std::clamp(digits, 1, 4))];
}

// Tops from the maximum down, bottoms from the minimum up; with the top-digit rule only bottoms
// with no more digits than the top, which are exactly those up to the top's largest width.
void listMultiplication(CandidateList& list, const ProblemRanges& r, bool topNotShorter) {
    for (int top = r.top.high; top >= r.top.low; --top) {
        const int last = topNotShorter ? std::min(r.bottom.high, largestWithDigits(digitCount(top)))
                                       : r.bottom.high;
        for (int bottom = r.bottom.low; bottom <= last; ++bottom)
            if (!add(list, top, 0, bottom))
                return;
    }
}

void listAddition(CandidateList& list, const ProblemRanges& r, bool threeNumbers) {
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

void listSubtraction(CandidateList& list, const ProblemRanges& r) {
    for (int top = r.top.high; top >= r.top.low; --top)
        for (int bottom = r.bottom.low; bottom <= std::min(r.bottom.high, top); ++bottom)
            if (!add(list, top, 0, bottom))
                return;
}

// Dividends from the maximum down; divisors from the minimum up to the dividend. A divisor of 0
// is never listed.
void listDivisionWithRemainders(CandidateList& list, const ProblemRanges& r) {
    const int firstDivisor = std::max(r.top.low, 1);
    for (int dividend = r.bottom.high; dividend >= r.bottom.low; --dividend)
        for (int divisor = firstDivisor; divisor <= std::min(r.top.high, dividend); ++divisor)
            if (!add(list, divisor, 0, dividend))
                return;
}

// The same order for dividends that are multiples of the divisor. The next multiple of every
// divisor waits in a heap, so the work grows with the divisors and the entries listed, never
// with the dividends that have no divisor in range (a few large divisors over a long range).
void listIntegerDivision(CandidateList& list, const ProblemRanges& r) {
    struct NextMultiple {
        int dividend;
        int divisor;
    };
    // The heap's top is the largest dividend and, among equal ones, the smallest divisor.
    const auto comesLater = [](const NextMultiple& a, const NextMultiple& b) {
        return a.dividend != b.dividend ? a.dividend < b.dividend : a.divisor > b.divisor;
    };
    const auto inRange = [&r](const NextMultiple& m) {
        return m.dividend >= std::max(m.divisor, r.bottom.low);
    };
    std::vector<NextMultiple> heap;
    for (int divisor = std::max(r.top.low, 1); divisor <= r.top.high; ++divisor) {
        const NextMultiple first{r.bottom.high / divisor * divisor, divisor};
        if (inRange(first))
            heap.push_back(first);
    }
    std::make_heap(heap.begin(), heap.end(), comesLater);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), comesLater);
        NextMultiple& next = heap.back();
        if (!add(list, next.divisor, 0, next.dividend))
            return;
        next.dividend -= next.divisor;
        if (inRange(next))
            std::push_heap(heap.begin(), heap.end(), comesLater);
        else
            heap.pop_back();
    }
}

// Per divisor the products from the first that reaches the dividend minimum, walking on only
// while the product is below both the dividend maximum and 11 times the divisor.
void listDivisionTables(CandidateList& list, const ProblemRanges& r) {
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

// The problems that keep a regrouping choice, taken by their ranks from the counting (so that a
// few kept problems among 10^12 are found at once), then put in the order of the type: tops up
// and bottoms up (the middles innermost) for an addition, tops down and bottoms up for a
// subtraction.
void listKeepingRegrouping(CandidateList& list, const RegroupingProblems& problems,
                           Regrouping regrouping) {
    const RegroupingSpace space(problems.operation, problems.numbers, regrouping);
    std::vector<CandidateEntry> entries;
    for (const std::array<int, 3>& n : space.firstProblems(CandidateList::kFillLimit))
        entries.push_back({static_cast<std::int16_t>(n[0]), static_cast<std::int16_t>(n[2]),
                           static_cast<std::int16_t>(n[1])});
    const bool subtraction = problems.operation == RegroupingOperation::Subtraction;
    std::sort(entries.begin(), entries.end(), [subtraction](const auto& a, const auto& b) {
        if (a.top != b.top)
            return subtraction ? a.top > b.top : a.top < b.top;
        return a.bottom != b.bottom ? a.bottom < b.bottom : a.middle < b.middle;
    });
    for (const CandidateEntry& entry : entries)
        list.append(entry);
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

CandidateList buildCandidateList(ProblemType type, int typeOption,
                                 const std::array<std::int16_t, 4>& rangeMin,
                                 const std::array<std::int16_t, 4>& rangeMax,
                                 Regrouping regrouping) {
    CandidateList list;
    const ProblemRanges r{
        {rangeMin[1], rangeMax[1]}, {rangeMin[2], rangeMax[2]}, {rangeMin[3], rangeMax[3]}};
    if (regrouping != Regrouping::Any) {
        const bool threeNumbers = type == ProblemType::Addition && typeOption != 0;
        if (const auto problems =
                regroupingProblemsOf(type, threeNumbers, r.top, r.middle, r.bottom)) {
            listKeepingRegrouping(list, *problems, regrouping);
            return list;
        }
    }
    switch (type) {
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
            if (typeOption == 1)
                listDivisionWithRemainders(list, r);
            else if (typeOption == 2)
                listIntegerDivision(list, r);
            else if (typeOption == 3)
                listDivisionTables(list, r);
            break;
    }
    return list;
}

}  // namespace sumcraft
