#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/problem_type.h"
#include "model/regrouping.h"

namespace sumcraft {

// Every problem of a small problem space, listed so that a page can be dealt without repeats.

// The numbers of one listed problem; top is the divisor and bottom the dividend of a division.
struct CandidateEntry {
    std::int16_t top = 0;
    std::int16_t middle = 0;
    std::int16_t bottom = 0;

    bool operator==(const CandidateEntry&) const = default;
};

class CandidateList {
  public:
    static constexpr int kCapacity = 210;
    // Listing stops at this entry; a list this long is too long to deal from.
    static constexpr int kFillLimit = 201;
    // The number of used-marks, so the longest list that can be dealt from.
    static constexpr int kMarkCount = 200;

    // The number of entries, at most kFillLimit.
    int size() const { return size_; }
    // True when the list is short enough to deal from (at most kMarkCount entries).
    bool usable() const { return size_ <= kMarkCount; }
    // True once the list holds kFillLimit entries and takes no more.
    bool full() const { return size_ >= kFillLimit; }
    // Entry k, numbered from 1; throws std::out_of_range outside 1..size().
    const CandidateEntry& entry(int k) const;
    // Appends an entry unless the list is full; returns false when it is full afterwards.
    bool append(CandidateEntry entry);

  private:
    std::array<CandidateEntry, kCapacity> entries_{};
    int size_ = 0;
};

// Lists the problems that the type, its option and the 1-based ranges allow, in the fixed order
// of each type, stopping after kFillLimit entries. Two-number problems take their bottom range
// from slot 3; the middle is 0 except for a three-number addition. An addition or a subtraction
// lists only the problems that keep the regrouping choice, in the same order; when more than
// kFillLimit keep it, the list holds kFillLimit of them, not necessarily the first.
CandidateList buildCandidateList(ProblemType type, int typeOption,
                                 const std::array<std::int16_t, 4>& rangeMin,
                                 const std::array<std::int16_t, 4>& rangeMax,
                                 Regrouping regrouping = Regrouping::Any);

}  // namespace sumcraft
