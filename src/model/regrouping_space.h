#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/number_range.h"
#include "model/problem_type.h"
#include "model/regrouping.h"

namespace sumcraft {

// The additions or subtractions of some ranges that keep a regrouping choice: counted exactly,
// digit column by digit column, and each reachable by its rank, so that they can be listed or
// drawn evenly without trying the ranges' problems one by one (four-digit ranges hold 10^8 pairs
// and 10^12 triples).

// The two operations that regroup.
enum class RegroupingOperation { Addition, Subtraction };

class RegroupingSpace {
  public:
    // The problems with one number from each range that keep the choice: additions of two or
    // three numbers, or subtractions top - bottom (ranges top, bottom) with bottom <= top.
    RegroupingSpace(RegroupingOperation operation, std::span<const NumberRange> numbers,
                    Regrouping choice);

    // How many problems keep the choice.
    std::int64_t count() const { return count_; }
    // The numbers of problem `rank` (0..count() - 1) in the counting's own order, in the order of
    // the ranges; places past the last number are 0. Throws std::out_of_range for other ranks.
    // Each state's ways back are worked out at its first use and kept, so that many ranks of one
    // space cost a few steps each (a space is not shared between threads).
    std::array<int, 3> problem(std::int64_t rank) const;
    // The problems of ranks 0 to wanted - 1 (all of them when there are fewer), in rank order;
    // much faster than one problem() per rank.
    std::vector<std::array<int, 3>> firstProblems(std::int64_t wanted) const;

  private:
    // What the digits placed so far (every number's lower columns) have decided.
    struct State {
        int regrouped = 0;     // some finished column regrouped
        int topNotBelow = 1;   // subtraction: the top's lower part is not below the bottom's
        int notAboveHigh = 0;  // one bit per number: its lower part is not above its maximum's
        int notBelowLow = 0;   // one bit per number: its lower part is not below its minimum's
        int column = 0;        // the column so far: its digit sum up to 10 ("10 or more") for an
                               // addition, the top digit for a subtraction
    };

    // Where digit `step` goes: its column, its number and that number's bit in the masks, and
    // the digits of the number's minimum and maximum in that column.
    struct Place {
        int column = 0;
        int number = 0;
        int bit = 0;
        int low = 0;
        int high = 0;
    };

    Place placeOf(int step) const;
    int stateCount() const;
    // The ways to place the first `step` digits that end in the state of the index.
    std::uint64_t& pathsAt(int step, int index);
    std::uint64_t pathsAt(int step, int index) const;
    int indexOf(const State& s) const;
    // The state after placing `digit` as digit `step` (from 0: columns from the units up, the
    // numbers in order within a column); false when the choice forbids it.
    bool advance(int step, const State& before, int digit, State& after) const;
    // Calls visit(before) for every state that `digit` at `step` takes to `after`.
    template <typename Visit>
    void forEachBefore(int step, const State& after, int digit, Visit&& visit) const;
    bool accepted(const State& s) const;
    State stateAt(int index) const;

    // One way back from a state at a step: the digit, the state before it and the ranks of the
    // state's earlier ways, so that a rank finds its way by a binary search.
    struct WayBack {
        std::uint64_t ranksBefore = 0;
        int before = 0;
        int digit = 0;
    };
    // Where the ways back from a state start in wayBacks_ and how many there are.
    struct WaysOf {
        int first = -1;  // not worked out yet
        int count = 0;
    };
    const WaysOf& waysBack(int step, int index) const;

    RegroupingOperation operation_;
    Regrouping choice_;
    int numbers_ = 0;
    std::array<std::array<int, 4>, 3> lowDigits_{};   // [number][column]
    std::array<std::array<int, 4>, 3> highDigits_{};  // [number][column]
    int regroupedValues_ = 2;
    int topValues_ = 2;
    std::vector<std::uint64_t> paths_;  // by step, then state
    std::vector<int> acceptedStates_;   // the last step's states that keep the choice, in order
    std::int64_t count_ = 0;
    mutable std::vector<WaysOf> waysOf_;  // by step, then state; empty until the first rank
    mutable std::vector<WayBack> wayBacks_;
};

// How many problems of the ranges keep the choice (as RegroupingSpace counts them); faster for
// "Every problem", which is counted as all the problems less those in which nothing regroups.
std::int64_t countRegroupingProblems(RegroupingOperation operation,
                                     std::span<const NumberRange> numbers, Regrouping choice);

// The problems of a worksheet that may choose its regrouping: the operation and the ranges of
// the top, the bottom and, for a three-number addition, the middle, in that order.
struct RegroupingProblems {
    RegroupingOperation operation = RegroupingOperation::Addition;
    std::vector<NumberRange> numbers;
};

// The problems of a type from its ranges; none for a type other than Addition and Subtraction.
std::optional<RegroupingProblems> regroupingProblemsOf(ProblemType type, bool threeNumbers,
                                                       NumberRange top, NumberRange middle,
                                                       NumberRange bottom);

}  // namespace sumcraft
