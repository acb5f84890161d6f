#include "model/page_marks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace sumcraft {

namespace {

constexpr int kCodeCount = kHighestPageCode - kLowestPageCode + 1;  // 900 = 2^2 3^2 5^2

// Page p's code is lowest + ((run - lowest) x multiplier + offset) mod 900. Each multiplier is 1
// more than a multiple of 30, so it shares no factor with 900 (the mapping is one-to-one) and
// two pages' mappings differ by a multiple of 30; the offsets differ from each other mod 30, so
// no run can give two of its pages the same code.
struct PageMapping {
    int multiplier;
    int offset;
};
constexpr std::array<PageMapping, kMostMarkedPages + 1> kMappings = {{
    {1, 0},  // unused
    {1, 0},
    {31, 307},
    {61, 523},
    {91, 719},
    {121, 241},
}};

// The number that undoes a multiplication by `multiplier` mod 900.
constexpr int inverseOf(int multiplier) {
    for (int candidate = 1; candidate < kCodeCount; ++candidate) {
        if (multiplier * candidate % kCodeCount == 1)
            return candidate;
    }
    return 0;
}

// The seeds of a run's pages stay apart from each other and from every other run's.
constexpr int kSeedsPerRun = 8;

int validPage(int page) {
    return std::clamp(page, 1, kMostMarkedPages);
}

int offsetOf(int code) {
    return ((code - kLowestPageCode) % kCodeCount + kCodeCount) % kCodeCount;
}

}  // namespace

int drawRunCode(RandomSource& random, double secondsSinceMidnight) {
    random.reseed(secondsSinceMidnight);
    return kLowestPageCode +
           static_cast<int>(std::floor(static_cast<double>(random.unit()) * kCodeCount));
}

int pageCodeOf(int runCode, int page) {
    const PageMapping& mapping = kMappings[static_cast<std::size_t>(validPage(page))];
    return kLowestPageCode + (offsetOf(runCode) * mapping.multiplier + mapping.offset) % kCodeCount;
}

int runCodeOf(const PageMark& mark) {
    const PageMapping& mapping = kMappings[static_cast<std::size_t>(validPage(mark.page))];
    const int shifted = (offsetOf(mark.code) - mapping.offset + kCodeCount) % kCodeCount;
    return kLowestPageCode + shifted * inverseOf(mapping.multiplier) % kCodeCount;
}

double pageSeedOf(int runCode, int page) {
    return static_cast<double>(runCode * kSeedsPerRun + validPage(page));
}

std::optional<PageMark> parsePageMark(std::string_view text) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.size() != 5 || text[3] != '-' || !std::all_of(text.begin(), text.begin() + 3, isDigit))
        return std::nullopt;
    const int code = (text[0] - '0') * 100 + (text[1] - '0') * 10 + (text[2] - '0');
    const int page = text[4] - '0';
    if (code < kLowestPageCode || !isDigit(text[4]) || page < 1 || page > kMostMarkedPages)
        return std::nullopt;
    return PageMark{code, page};
}

std::string markText(const PageMark& mark) {
    return std::to_string(mark.code) + "-" + std::to_string(mark.page);
}

ProblemGrid generateRunProblems(const WorksheetFormat& settings, int runCode, int pageCount,
                                int pageMode, RandomSource& random) {
    return generateProblems(settings, pageCount, pageMode, random,
                            [runCode](int page) { return pageSeedOf(runCode, page); });
}

}  // namespace sumcraft
