#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "base/random_source.h"
#include "model/candidate_list.h"
#include "model/worksheet_format.h"

namespace sumcraft {

// The problems of one print run, chosen at random under the worksheet settings.

// One problem of a page. For a division top is the divisor, bottom the dividend, middle the
// quotient and answer the remainder.
struct Problem {
    std::int16_t top = 0;
    std::int16_t middle = 0;
    std::int16_t bottom = 0;
    std::string opText;
    std::int32_t answer = 0;

    bool operator==(const Problem&) const = default;
};

// The problems of all pages: pages 1..5, rows 1..12, columns 1..10; index 0 of each dimension
// exists and stays empty.
class ProblemGrid {
  public:
    static constexpr int kPages = 5;
    static constexpr int kRows = 12;
    static constexpr int kColumns = 10;

    // The problem at a position; throws std::out_of_range outside 0..5, 0..12, 0..10.
    Problem& at(int page, int row, int col);
    // The problem at a position; throws std::out_of_range outside 0..5, 0..12, 0..10.
    const Problem& at(int page, int row, int col) const;

  private:
    static std::size_t indexOf(int page, int row, int col);
    std::array<Problem, (kPages + 1) * (kRows + 1) * (kColumns + 1)> cells_{};
};

// pageMode values chosen in the print run.
inline constexpr int kEachPageDifferent = 1;
inline constexpr int kAllPagesSame = 2;

// 0..count-1, each equally likely: floor(RND x count); no draw is taken for a count of 0.
int randomBelowOf(RandomSource& random, int count);

// The operations a Variety draws, low..high by their numbers (1 addition, 2 subtraction,
// 3 multiplication), and whether a subtraction is drawn again ("Add + Multiply").
struct VarietyDraws {
    int low = 1;
    int high = 3;
    bool withoutSubtraction = false;
};

// The random draws of one run under fixed settings (which must pass validateFormat).
class ProblemGenerator {
  public:
    // The random source stays referenced for the life of the generator.
    ProblemGenerator(const WorksheetFormat& settings, RandomSource& random);

    // One random number for slot 1, 2 or 3: first a digit count between those of the slot's
    // minimum and maximum, each equally likely, then a value of that many digits in the range.
    int drawNumber(int slot);
    // The numbers of slots 1, 2 and 3, as drawNumber(1), drawNumber(2) and drawNumber(3) in that
    // order draw them, from one call of the random source. Inline: a worksheet whose draws
    // mostly miss their regrouping choice takes thousands a page.
    void drawNumbers(int& top, int& middle, int& bottom) {
        if (!twoDrawsEach_) {
            top = drawNumber(1);
            middle = drawNumber(2);
            bottom = drawNumber(3);
            return;
        }
        const std::span<const float> draws = random_.units(6);
        top = numberOf(laws_[1], draws[0], draws[1]);
        middle = numberOf(laws_[2], draws[2], draws[3]);
        bottom = numberOf(laws_[3], draws[4], draws[5]);
    }
    // The operation of one Variety problem under the mix: 1 addition, 2 subtraction,
    // 3 multiplication.
    int drawVarietyType();

  private:
    // How a slot's numbers are drawn, worked out once: a digit count from firstDigits on (one of
    // digitCounts), then one of the values of that count within the range.
    struct NumberLaw {
        int firstDigits = 1;
        int digitCounts = 1;
        std::array<int, 5> low{};     // the lowest value by digit count
        std::array<int, 5> values{};  // how many values by digit count
    };

    RandomSource& random_;
    std::array<NumberLaw, 4> laws_{};
    // Every number takes exactly two draws (no count of digits or of values is 0, as in settings
    // that pass the check), so that drawNumbers may take its six at once.
    bool twoDrawsEach_ = true;
    VarietyDraws variety_;

    int randomBelow(int count);
    // The number two draws give: the first picks the digit count (when there is a choice), the
    // second the value.
    static int numberOf(const NumberLaw& law, float digitsDraw, float valueDraw) {
        const int digits = law.digitCounts == 1
                               ? law.firstDigits
                               : law.firstDigits + drawBelow(digitsDraw, law.digitCounts);
        return law.low[static_cast<std::size_t>(digits)] +
               drawBelow(valueDraw, law.values[static_cast<std::size_t>(digits)]);
    }
};

// The seed of each page's problems, by page number 1..5.
using PageSeeds = std::function<double(int page)>;

// Fills pages 1..pageCount (at most 5) of a new grid, rows 1..downCount and columns
// 1..acrossCount, reseeding the random source with seedOfPage(page) at the start of every page,
// so that a page depends on its seed alone. With pageMode kAllPagesSame every page repeats
// page 1. Settings that fail validateFormat give an empty grid. Always ends: see the
// generator's notes on pages that cannot be filled.
ProblemGrid generateProblems(const WorksheetFormat& settings, int pageCount, int pageMode,
                             RandomSource& random, const PageSeeds& seedOfPage);

}  // namespace sumcraft
