#include "model/regrouping_space.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "model/worksheet_format.h"

namespace sumcraft {

// The digits are placed one at a time, columns from the units up and the numbers in order within
// a column; a state holds all that the placed digits decide about the rest: whether a column has
// regrouped, whether each number stays within its range (its lower part compared with the same
// part of its minimum and maximum), for a subtraction whether the top stays at least the bottom,
// and the column being placed. No carry or borrow needs keeping: a problem regroups exactly when
// some column's own digits do (model/regrouping.cpp). Counting the ways to reach every state
// gives the count; walking back from the last digit to the first by those counts gives the
// problem of any rank.

namespace {

constexpr int kColumns = 4;
constexpr int kColumnValues = 11;  // an addition's column sum 0..9, and 10 for "10 or more"
constexpr std::array<int, kColumns> kPlaces = {1, 10, 100, 1000};

int digitOf(int value, int column) {
    return value / kPlaces[static_cast<std::size_t>(column)] % 10;
}

// The mask with one number's bit set or cleared.
int withBit(int mask, int bit, bool set) {
    return set ? mask | bit : mask & ~bit;
}

}  // namespace

RegroupingSpace::RegroupingSpace(RegroupingOperation operation,
                                 std::span<const NumberRange> numbers, Regrouping choice)
    : operation_(operation),
      choice_(choice),
      numbers_(static_cast<int>(std::min<std::size_t>(numbers.size(), 3))) {
    if (operation_ == RegroupingOperation::Subtraction)
        numbers_ = std::min(numbers_, 2);
    if (numbers_ < 2)
        return;
    for (int n = 0; n < numbers_; ++n)
        for (int column = 0; column < kColumns; ++column) {
            const NumberRange& range = numbers[static_cast<std::size_t>(n)];
            lowDigits_[static_cast<std::size_t>(n)][static_cast<std::size_t>(column)] =
                digitOf(range.low, column);
            highDigits_[static_cast<std::size_t>(n)][static_cast<std::size_t>(column)] =
                digitOf(range.high, column);
        }
    // Only what can vary takes room: nothing regroups under "None", and an addition has no top
    // to keep at least its bottom.
    regroupedValues_ = choice_ == Regrouping::None ? 1 : 2;
    topValues_ = operation_ == RegroupingOperation::Subtraction ? 2 : 1;
    const int steps = kColumns * numbers_;
    paths_.assign(static_cast<std::size_t>((steps + 1) * stateCount()), 0);
    const int all = (1 << numbers_) - 1;
    // Nothing placed: every number equals its minimum and maximum so far, the top the bottom.
    pathsAt(0, indexOf({0, 1, all, all, 0})) = 1;
    for (int step = 0; step < steps; ++step) {
        for (int index = 0; index < stateCount(); ++index) {
            const std::uint64_t ways = pathsAt(step, index);
            if (ways == 0)
                continue;
            const State before = stateAt(index);
            State after;
            for (int digit = 0; digit <= 9; ++digit)
                if (advance(step, before, digit, after))
                    pathsAt(step + 1, indexOf(after)) += ways;
        }
    }
    for (int index = 0; index < stateCount(); ++index)
        if (accepted(stateAt(index))) {
            acceptedStates_.push_back(index);
            count_ += static_cast<std::int64_t>(pathsAt(steps, index));
        }
}

int RegroupingSpace::stateCount() const {
    const int masks = 1 << numbers_;
    return regroupedValues_ * topValues_ * masks * masks * kColumnValues;
}

std::uint64_t& RegroupingSpace::pathsAt(int step, int index) {
    return paths_[static_cast<std::size_t>(step * stateCount() + index)];
}

std::uint64_t RegroupingSpace::pathsAt(int step, int index) const {
    return paths_[static_cast<std::size_t>(step * stateCount() + index)];
}

int RegroupingSpace::indexOf(const State& s) const {
    const int masks = 1 << numbers_;
    const int top = topValues_ == 2 ? s.topNotBelow : 0;
    return (((s.regrouped * topValues_ + top) * masks + s.notAboveHigh) * masks + s.notBelowLow) *
               kColumnValues +
           s.column;
}

RegroupingSpace::State RegroupingSpace::stateAt(int index) const {
    const int masks = 1 << numbers_;
    State s;
    s.column = index % kColumnValues;
    index /= kColumnValues;
    s.notBelowLow = index % masks;
    index /= masks;
    s.notAboveHigh = index % masks;
    index /= masks;
    s.topNotBelow = topValues_ == 2 ? index % 2 : 1;
    s.regrouped = index / topValues_;
    return s;
}

RegroupingSpace::Place RegroupingSpace::placeOf(int step) const {
    Place place;
    place.column = step / numbers_;
    place.number = step % numbers_;
    place.bit = 1 << place.number;
    const auto n = static_cast<std::size_t>(place.number);
    const auto c = static_cast<std::size_t>(place.column);
    place.low = lowDigits_[n][c];
    place.high = highDigits_[n][c];
    return place;
}

bool RegroupingSpace::advance(int step, const State& before, int digit, State& after) const {
    const auto [column, number, bit, low, high] = placeOf(step);
    after = before;
    if (digit != high)
        after.notAboveHigh = withBit(before.notAboveHigh, bit, digit < high);
    if (digit != low)
        after.notBelowLow = withBit(before.notBelowLow, bit, digit > low);
    if (operation_ == RegroupingOperation::Addition) {
        after.column = std::min(before.column + digit, 10);
        const bool regroups = after.column >= 10;
        if (regroups && choice_ == Regrouping::None)
            return false;
        if (number == numbers_ - 1) {
            after.regrouped = before.regrouped | (regroups ? 1 : 0);
            after.column = 0;
        }
        return true;
    }
    if (number == 0) {
        after.column = digit;
        return true;
    }
    const int top = before.column;
    if (top < digit && choice_ == Regrouping::None)
        return false;
    if (top != digit)
        after.topNotBelow = top > digit ? 1 : 0;
    if (top < digit)
        after.regrouped = 1;
    after.column = 0;
    return true;
}

template <typename Visit>
void RegroupingSpace::forEachBefore(int step, const State& after, int digit, Visit&& visit) const {
    const auto [column, number, bit, low, high] = placeOf(step);
    // A digit other than the limit's sets the number's bit, whatever it was before; the limit's
    // own digit leaves it as it was.
    std::array<int, 2> aboveMasks{after.notAboveHigh, after.notAboveHigh};
    int aboveCount = 1;
    if (digit != high) {
        if (((after.notAboveHigh & bit) != 0) != (digit < high))
            return;
        aboveMasks = {after.notAboveHigh & ~bit, after.notAboveHigh | bit};
        aboveCount = 2;
    }
    std::array<int, 2> belowMasks{after.notBelowLow, after.notBelowLow};
    int belowCount = 1;
    if (digit != low) {
        if (((after.notBelowLow & bit) != 0) != (digit > low))
            return;
        belowMasks = {after.notBelowLow & ~bit, after.notBelowLow | bit};
        belowCount = 2;
    }
    // The rest of the state before: its column and the flags the column may have set.
    const auto withFlags = [&](State before) {
        for (int a = 0; a < aboveCount; ++a)
            for (int b = 0; b < belowCount; ++b) {
                before.notAboveHigh = aboveMasks[static_cast<std::size_t>(a)];
                before.notBelowLow = belowMasks[static_cast<std::size_t>(b)];
                visit(before);
            }
    };
    // A column that regrouped sets the flag, which may or may not have been set already.
    const auto withRegrouped = [&](State before, bool regroups) {
        if (!regroups) {
            withFlags(before);
            return;
        }
        if (after.regrouped == 0 || choice_ == Regrouping::None)
            return;
        for (int regrouped = 0; regrouped <= 1; ++regrouped) {
            before.regrouped = regrouped;
            withFlags(before);
        }
    };
    State before = after;
    if (operation_ == RegroupingOperation::Addition) {
        if (number < numbers_ - 1) {
            // The column's sum stops at 10, which every sum of 10 or more reaches.
            const int first = after.column < 10 ? after.column - digit : std::max(0, 10 - digit);
            const int last = after.column < 10 ? after.column - digit : 10;
            for (int sum = std::max(first, 0); sum <= last; ++sum) {
                before.column = sum;
                withFlags(before);
            }
            return;
        }
        if (after.column != 0)
            return;
        for (int sum = 0; sum < kColumnValues; ++sum) {
            before.column = sum;
            withRegrouped(before, sum + digit >= 10);
        }
        return;
    }
    if (number == 0) {
        if (after.column != digit)
            return;
        before.column = 0;
        withFlags(before);
        return;
    }
    if (after.column != 0)
        return;
    for (int top = 0; top <= 9; ++top) {
        before.column = top;
        if (top == digit) {
            withFlags(before);
            continue;
        }
        if (after.topNotBelow != (top > digit ? 1 : 0))
            continue;
        for (int notBelow = 0; notBelow <= 1; ++notBelow) {
            State decided = before;
            decided.topNotBelow = notBelow;
            withRegrouped(decided, top < digit);
        }
    }
}

bool RegroupingSpace::accepted(const State& s) const {
    const int all = (1 << numbers_) - 1;
    if (s.notAboveHigh != all || s.notBelowLow != all || s.column != 0 || s.topNotBelow != 1)
        return false;
    switch (choice_) {
        case Regrouping::None:
            return s.regrouped == 0;
        case Regrouping::EveryProblem:
            return s.regrouped == 1;
        case Regrouping::Any:
            break;
    }
    return true;
}

const RegroupingSpace::WaysOf& RegroupingSpace::waysBack(int step, int index) const {
    if (waysOf_.empty())
        waysOf_.resize(paths_.size());
    WaysOf& ways = waysOf_[static_cast<std::size_t>(step * stateCount() + index)];
    if (ways.first >= 0)
        return ways;
    ways.first = static_cast<int>(wayBacks_.size());
    const State after = stateAt(index);
    std::uint64_t ranks = 0;
    for (int digit = 0; digit <= 9; ++digit)
        forEachBefore(step, after, digit, [&](const State& before) {
            const int beforeIndex = indexOf(before);
            const std::uint64_t w = pathsAt(step, beforeIndex);
            if (w == 0)
                return;
            wayBacks_.push_back({ranks, beforeIndex, digit});
            ranks += w;
        });
    ways.count = static_cast<int>(wayBacks_.size()) - ways.first;
    return ways;
}

std::array<int, 3> RegroupingSpace::problem(std::int64_t rank) const {
    if (rank < 0 || rank >= count_)
        throw std::out_of_range("regrouping problem rank out of range");
    auto left = static_cast<std::uint64_t>(rank);
    // The last state first, in the order of the states, then every digit back to the first.
    int current = 0;
    const int steps = kColumns * numbers_;
    for (const int index : acceptedStates_) {
        const std::uint64_t ways = pathsAt(steps, index);
        if (left < ways) {
            current = index;
            break;
        }
        left -= ways;
    }
    std::array<int, 3> numbers{};
    for (int step = steps - 1; step >= 0; --step) {
        const WaysOf ways = waysBack(step, current);
        const auto first = wayBacks_.begin() + ways.first;
        // The last way whose ranks start at or below the rank left.
        const auto way = std::prev(std::upper_bound(
            first + 1, first + ways.count, left,
            [](std::uint64_t rankLeft, const WayBack& w) { return rankLeft < w.ranksBefore; }));
        left -= way->ranksBefore;
        current = way->before;
        numbers[static_cast<std::size_t>(step % numbers_)] +=
            way->digit * kPlaces[static_cast<std::size_t>(step / numbers_)];
    }
    return numbers;
}

std::vector<std::array<int, 3>> RegroupingSpace::firstProblems(std::int64_t wanted) const {
    std::vector<std::array<int, 3>> found;
    const auto limit = static_cast<std::size_t>(std::clamp<std::int64_t>(wanted, 0, count_));
    found.reserve(limit);
    std::array<int, 3> numbers{};
    // Depth first from the last digit back, in the order problem() counts the ranks in, along
    // the ways back that lead anywhere only: each step's choices are looked at once for all the
    // problems below them.
    const auto walk = [&](const auto& self, int placed, int after) -> void {
        if (placed == 0) {
            found.push_back(numbers);
            return;
        }
        const int step = placed - 1;
        auto& number = numbers[static_cast<std::size_t>(step % numbers_)];
        const int place = kPlaces[static_cast<std::size_t>(step / numbers_)];
        const WaysOf ways = waysBack(step, after);
        for (int i = 0; i < ways.count && found.size() < limit; ++i) {
            const WayBack way = wayBacks_[static_cast<std::size_t>(ways.first + i)];
            number += way.digit * place;
            self(self, step, way.before);
            number -= way.digit * place;
        }
    };
    const int steps = kColumns * numbers_;
    for (const int index : acceptedStates_)
        if (found.size() < limit && pathsAt(steps, index) != 0)
            walk(walk, steps, index);
    return found;
}

std::int64_t countRegroupingProblems(RegroupingOperation operation,
                                     std::span<const NumberRange> numbers, Regrouping choice) {
    if (choice != Regrouping::EveryProblem)
        return RegroupingSpace(operation, numbers, choice).count();
    std::int64_t all = 1;
    if (operation == RegroupingOperation::Addition) {
        for (const NumberRange& range : numbers)
            all *= std::max(0, range.high - range.low + 1);
    } else {
        all = RegroupingSpace(operation, numbers, Regrouping::Any).count();
    }
    return all - RegroupingSpace(operation, numbers, Regrouping::None).count();
}

std::optional<RegroupingProblems> regroupingProblemsOf(ProblemType type, bool threeNumbers,
                                                       NumberRange top, NumberRange middle,
                                                       NumberRange bottom) {
    if (type == ProblemType::Subtraction)
        return RegroupingProblems{RegroupingOperation::Subtraction, {top, bottom}};
    if (type != ProblemType::Addition)
        return std::nullopt;
    RegroupingProblems problems{RegroupingOperation::Addition, {top, bottom}};
    if (threeNumbers)
        problems.numbers.push_back(middle);
    return problems;
}

}  // namespace sumcraft
