#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/random_source.h"
#include "model/problem_generator.h"
#include "model/worksheet_format.h"

namespace sumcraft {

// The marks printed on every page ("437-2": a page code, "-", the page number) and what they
// hold. A print run draws one run code; each page's printed code is the run code carried through
// a fixed one-to-one mapping of 100..999 for its page number, so that the marks of a run look
// different from page to page and any one of them gives the run code back. The problems of a
// page are seeded from the run code and the page number alone, so a page's mark and its format
// rebuild the page.

inline constexpr int kLowestPageCode = 100;
inline constexpr int kHighestPageCode = 999;
inline constexpr int kMostMarkedPages = 5;

// A page's mark as printed: its code 100..999 and its page number 1..5.
struct PageMark {
    int code = kLowestPageCode;
    int page = 1;

    bool operator==(const PageMark&) const = default;
};

// The run code of a new print run, 100..999: drawn from the random source after seeding it with
// the time of day, so that two runs differ.
int drawRunCode(RandomSource& random, double secondsSinceMidnight);
// The code printed on page 1..5 of the run: the run code itself on page 1; for every page, each
// run code gives a different code, and the five codes of a run differ from each other.
int pageCodeOf(int runCode, int page);
// The run code of the run that printed the mark.
int runCodeOf(const PageMark& mark);
// The seed of the problems of page 1..5 of the run.
double pageSeedOf(int runCode, int page);
// The mark as printed: three digits making 100..999, "-", a page number 1..5; none for any
// other text.
std::optional<PageMark> parsePageMark(std::string_view text);
// The mark as printed: "437-2".
std::string markText(const PageMark& mark);

// The problems of pages 1..pageCount of the run with this code, each page seeded from the run
// code and its page number: what the run printed, and what a page's mark rebuilds.
ProblemGrid generateRunProblems(const WorksheetFormat& settings, int runCode, int pageCount,
                                int pageMode, RandomSource& random);

}  // namespace sumcraft
