/*
 * Draws the problems of a print run and stores them in a grid by page, row and column. The
 * generator's constructor turns each slot's range into a table by digit count, from which the
 * later draws pick a count and then a value. generateProblems checks the settings, reseeds the
 * source for each page and lets one PageFiller fill the pages, or copies page 1.
 */
#include "model/problem_generator.h"

#include <algorithm>
#include <stdexcept>

#include "model/format_check.h"
#include "model/page_filling.h"
#include "model/variety_rules.h"

namespace sumcraft {

namespace {

// Redraws of a Variety type that must not be a subtraction; a uniform source needs a few.
constexpr int kVarietyRedraws = 1000;

void copyPage(ProblemGrid& grid, int from, int to) {
    for (int row = 1; row <= ProblemGrid::kRows; ++row)
        for (int col = 1; col <= ProblemGrid::kColumns; ++col)
            grid.at(to, row, col) = grid.at(from, row, col);
}

}  // namespace

int randomBelowOf(RandomSource& random, int count) {
    if (count <= 0)
        return 0;
    return drawBelow(random.unit(), count);
}

Problem& ProblemGrid::at(int page, int row, int col) {
    return cells_[indexOf(page, row, col)];
}

const Problem& ProblemGrid::at(int page, int row, int col) const {
    return cells_[indexOf(page, row, col)];
}

std::size_t ProblemGrid::indexOf(int page, int row, int col) {
    // Index 0 is accepted in each dimension, as the array has room for it.
    if (page < 0 || page > kPages || row < 0 || row > kRows || col < 0 || col > kColumns)
        throw std::out_of_range("problem grid position out of range");
    // Page 1, row 2, column 3 gives (1 * 13 + 2) * 11 + 3 = 168.
    return static_cast<std::size_t>((page * (kRows + 1) + row) * (kColumns + 1) + col);
}

ProblemGenerator::ProblemGenerator(const WorksheetFormat& settings, RandomSource& random)
    : random_(random) {
    // Valid ranges have at most 4 digits; the clamp keeps the bands in bounds for any others.
    const auto digits = [](int value) { return std::min(digitCount(value), 4); };
    for (std::size_t slot = 1; slot <= 3; ++slot) {
        const auto first = static_cast<std::size_t>(digits(settings.rangeMin[slot]));
        const auto last = static_cast<std::size_t>(digits(settings.rangeMax[slot]));
        std::array<int, 5> low = kSmallestOfDigits;
        std::array<int, 5> high = kLargestOfDigits;
        // Only the two end counts are narrowed to the range; counts between them keep the whole
        // span of the tables. A range of 12 to 40 has low[2] = 12 and high[2] = 40, so 29 values.
        low[first] = settings.rangeMin[slot];
        high[last] = settings.rangeMax[slot];
        NumberLaw& law = laws_[slot];
        law.firstDigits = static_cast<int>(first);
        law.digitCounts = static_cast<int>(last) - static_cast<int>(first) + 1;
        law.low = low;
        for (std::size_t count = 1; count < low.size(); ++count)
            law.values[count] = high[count] - low[count] + 1;
        // randomBelowOf takes no draw for a count of 0 or less. One such count in any slot sends
        // drawNumbers back to single draws, which keeps the sequence of draws the same.
        twoDrawsEach_ = twoDrawsEach_ && law.digitCounts > 0 &&
                        std::all_of(law.values.begin() + law.firstDigits,
                                    law.values.begin() + law.firstDigits + law.digitCounts,
                                    [](int values) { return values > 0; });
    }
    if (settings.problemType == ProblemType::Variety)
        variety_ = varietyDrawsOf(settings.typeOption);
}

int ProblemGenerator::randomBelow(int count) {
    return randomBelowOf(random_, count);
}

int ProblemGenerator::drawNumber(int slot) {
    const NumberLaw& law = laws_[static_cast<std::size_t>(std::clamp(slot, 1, 3))];
    const auto digits = static_cast<std::size_t>(law.firstDigits + randomBelow(law.digitCounts));
    return law.low[digits] + randomBelow(law.values[digits]);
}

int ProblemGenerator::drawVarietyType() {
    const auto draw = [this] {
        return variety_.low + randomBelow(variety_.high - variety_.low + 1);
    };
    int type = draw();
    if (variety_.withoutSubtraction) {
        // The limit ends the loop even when the source keeps giving 2; an addition then takes its
        // place.
        for (int redraws = 0; type == 2 && redraws < kVarietyRedraws; ++redraws)
            type = draw();
        if (type == 2)
            type = 1;
    }
    return type;
}

ProblemGrid generateProblems(const WorksheetFormat& settings, int pageCount, int pageMode,
                             RandomSource& random, const PageSeeds& seedOfPage) {
    ProblemGrid grid;
    if (!validateFormat(settings).valid)
        return grid;
    PageFiller filler(settings, random);
    // A count of 7 gives 5 pages; 0 or less leaves the grid empty.
    const int pages = std::clamp(pageCount, 0, ProblemGrid::kPages);
    for (int page = 1; page <= pages; ++page) {
        // Reseeding before the page is filled keeps the draws of earlier pages from changing this
        // one.
        random.reseed(seedOfPage(page));
        if (pageMode == kAllPagesSame && page > 1)
            copyPage(grid, 1, page);
        else
            filler.fillPage(grid, page);
    }
    return grid;
}

}  // namespace sumcraft
