#pragma once

// What every fuzz target asks of the code it drives, besides not crashing: a broken promise
// ends the run with a message, so that libFuzzer keeps the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/random_source.h"
#include "model/format_check.h"
#include "model/page_layout.h"
#include "model/page_marks.h"
#include "model/problem_generator.h"
#include "model/unique_count.h"
#include "model/worksheet_format.h"
#include "support/sound_problems.h"

namespace sumcraft {

namespace fuzz {

// Ends the run when a promise does not hold.
inline void require(bool holds, std::string_view promise) {
    if (holds)
        return;
    std::fprintf(stderr, "broken promise: %.*s\n", static_cast<int>(promise.size()),
                 promise.data());
    std::abort();
}

// Reads the fuzz input from the front, a byte or a number at a time; zeros once it is used up.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}

    std::uint8_t byte() {
        if (bytes_.empty())
            return 0;
        const std::uint8_t value = bytes_.front();
        bytes_.remove_prefix(1);
        return value;
    }
    std::uint16_t number() { return static_cast<std::uint16_t>(byte() | (byte() << 8)); }
    std::string_view rest() const {
        return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
    }
    bool empty() const { return bytes_.empty(); }

  private:
    std::basic_string_view<std::uint8_t> bytes_;
};

// The blank-separated words of a line.
inline std::size_t wordCount(std::string_view line) {
    std::istringstream words{std::string(line)};
    std::size_t count = 0;
    for (std::string word; words >> word;)
        ++count;
    return count;
}

// Every filled cell keeps to its ranges and its type's rules and holds the right answer.
inline void requireSoundProblems(const WorksheetFormat& s, const ProblemGrid& grid, int pages) {
    for (int page = 1; page <= pages; ++page)
        for (int row = 1; row <= s.downCount; ++row)
            for (int col = 1; col <= s.acrossCount; ++col)
                if (const auto broken = brokenProblemRule(s, grid.at(page, row, col)))
                    require(false, *broken);
}

// The words one problem column puts on a division problem line: divisor, separator, dividend.
inline std::size_t divisionWords(int format) {
    const std::string sample = "7" + std::string(divisionFormat(format).separator) + "56";
    return wordCount(sample);
}

// Worksheet and answer bodies: the lines every page has, none wider than the paper's 80
// columns, and no two problems or answers run together.
inline void requireSoundPages(const WorksheetFormat& s, const ProblemGrid& grid, int pages,
                              char answerLine, int divisionStyle) {
    const PageLayout layout = layoutOf(grid);
    const PageShape shape{layout,      s.acrossCount,
                          s.downCount, hasMiddleLine(s.problemType, s.typeOption),
                          answerLine,  divisionStyle};
    const PageGeometry& geometry = pageGeometry(s.downCount);
    const auto across = static_cast<std::size_t>(s.acrossCount);
    for (int page = 1; page <= pages; ++page) {
        const std::vector<std::string> sheet = worksheetBodyLines(grid, page, shape);
        const std::vector<std::string> answers = answerBodyLines(grid, page, shape);
        require(sheet.size() == static_cast<std::size_t>(kWorksheetPageLines - kTitleLines),
                "66 lines a worksheet page");
        for (const auto* lines : {&sheet, &answers})
            for (const std::string& line : *lines)
                require(line.size() <= 80, "lines within 80 columns");
        std::size_t at = 0;
        for (int row = 1; row <= s.downCount; ++row) {
            if (layout == PageLayout::Division) {
                require(wordCount(sheet[at]) == across, "one bracket a problem");
                require(wordCount(sheet[at + 1]) == across * divisionWords(divisionStyle),
                        "division problems apart");
                at += 2 + static_cast<std::size_t>(geometry.rowGap + 1);
                continue;
            }
            require(wordCount(sheet[at++]) == across, "top numbers apart");
            if (shape.middleLine)
                require(wordCount(sheet[at++]) == across, "middle numbers apart");
            require(wordCount(sheet[at++]) == 2 * across, "operators and bottoms apart");
            require(wordCount(sheet[at++]) == across, "answer lines apart");
            at +=
                static_cast<std::size_t>(shape.middleLine ? geometry.rowGap - 1 : geometry.rowGap);
        }
        if (layout == PageLayout::Division) {
            require(answers.size() ==
                        static_cast<std::size_t>(4 * s.downCount + geometry.divisionAnswerEnd),
                    "the lines of a division answer page");
            for (std::size_t row = 0; row < static_cast<std::size_t>(s.downCount); ++row) {
                require(wordCount(answers[4 * row]) == 2 * across, "quotients R remainders apart");
                require(wordCount(answers[4 * row + 1]) == 2 * across, "fractions apart");
                require(wordCount(answers[4 * row + 2]) == across, "decimal quotients apart");
            }
        } else {
            require(
                answers.size() == static_cast<std::size_t>(s.downCount + geometry.columnAnswerEnd),
                "the lines of an answer page");
            for (std::size_t row = 0; row < static_cast<std::size_t>(s.downCount); ++row)
                require(wordCount(answers[row]) == across, "answers apart");
        }
    }
}

// Settings that pass the check: their count is the stored one, and generating and laying out
// pages from them keeps every promise.
inline void requireGoodWorksheets(const WorksheetFormat& s, Input& input) {
    const int option = s.problemType == ProblemType::Variety ? 0 : s.typeOption;
    require(countUniqueProblems(s.problemType, option, s.rangeMin, s.rangeMax, s.regrouping) ==
                s.uniqueCount,
            "the stored count is the ranges' count");
    const int pages = 1 + input.byte() % ProblemGrid::kPages;
    const int pageMode = input.byte() % 2 == 0 ? kEachPageDifferent : kAllPagesSame;
    UniformRandom random;
    const int runCode = kLowestPageCode + input.number() % 900;
    const ProblemGrid grid = generateRunProblems(s, runCode, pages, pageMode, random);
    requireSoundProblems(s, grid, pages);
    constexpr char kAnswerLines[] = {'-', '_', static_cast<char>(196), static_cast<char>(176)};
    const std::uint8_t style = input.byte();
    requireSoundPages(s, grid, pages, kAnswerLines[style % 4], 1 + style % 6);
}

}  // namespace fuzz

}  // namespace sumcraft
