/*
 * Checks the numbers that tie a printed page to its problems: the page codes made from a run code,
 * the seeds made from a run and a page, and the text of a mark such as 437-2. A mark is read with
 * parsePageMark, runCodeOf turns its code back into the run code, and the run code, the page
 * number and the format lead to the page's problems again. The later tests follow that whole path
 * for tables of formats and compare the page texts with golden files, so a change in the
 * generator, the seeding or the code arithmetic shows there.
 */
#include "model/page_marks.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "model/format_check.h"
#include "model/unique_count.h"
#include "support/golden_pages.h"
#include "support/sample_formats.h"

namespace sumcraft {

namespace {

TEST(PageMarks, EveryPageCodeComesFromOneRunAndARunsCodesDiffer) {
    // One place more than there are pages, so that a page number serves as its own index; place 0
    // stays empty.
    std::array<std::set<int>, kMostMarkedPages + 1> codesOfPage;
    for (int run = kLowestPageCode; run <= kHighestPageCode; ++run) {
        EXPECT_EQ(pageCodeOf(run, 1), run);
        std::set<int> codesOfRun;
        for (int page = 1; page <= kMostMarkedPages; ++page) {
            const int code = pageCodeOf(run, page);
            ASSERT_GE(code, kLowestPageCode);
            ASSERT_LE(code, kHighestPageCode);
            // The code needs its page to lead back to the run: the same code on another page
            // belongs to a different run.
            EXPECT_EQ(runCodeOf(PageMark{code, page}), run) << code << "-" << page;
            codesOfPage[page].insert(code);
            codesOfRun.insert(code);
        }
        EXPECT_EQ(codesOfRun.size(), std::size_t(kMostMarkedPages)) << "run " << run;
    }
    // The 900 runs, 100 to 999, must give 900 codes on a page. Codes that stay in the range and do
    // not collide make the step from run code to page code reversible.
    for (int page = 1; page <= kMostMarkedPages; ++page)
        EXPECT_EQ(codesOfPage[page].size(), 900u) << "page " << page;
}

TEST(PageMarks, ARunsPagesAndTwoRunsHaveSeedsOfTheirOwn) {
    std::set<double> seeds;
    for (int run = kLowestPageCode; run <= kHighestPageCode; ++run)
        for (int page = 1; page <= kMostMarkedPages; ++page)
            seeds.insert(pageSeedOf(run, page));
    // Seeds are compared as exact doubles: 900 runs by 5 pages must leave 4500 different values.
    EXPECT_EQ(seeds.size(), 900u * kMostMarkedPages);
}

TEST(PageMarks, TheRunCodeComesFromTheTimeOfDay) {
    UniformRandom random;
    std::set<int> codes;
    for (double seconds : {0.0, 36000.25, 36000.5, 36001.0, 86399.75}) {
        const int code = drawRunCode(random, seconds);
        EXPECT_GE(code, kLowestPageCode);
        EXPECT_LE(code, kHighestPageCode);
        // The source has been drawn from since the first call, so an equal code shows that the
        // time decides it and not the state the source was left in.
        EXPECT_EQ(drawRunCode(random, seconds), code) << "the same time, the same code";
        codes.insert(code);
    }
    // Five times must give at least four codes; one chance meeting among them is allowed.
    EXPECT_GT(codes.size(), 3u);
}

struct MarkTextCase {
    std::string text;
    bool valid;
    PageMark mark;
};

TEST(PageMarks, OnlyAMarkAsPrintedIsRead) {
    // The refused texts sit close to valid ones: 099 lies below the lowest code, pages 6 and 0 lie
    // outside 1 to 5, and the others lack a part or hold a character too many or of the wrong
    // kind.
    const MarkTextCase cases[] = {
        {"437-2", true, {437, 2}}, {"100-1", true, {100, 1}}, {"999-5", true, {999, 5}},
        {"099-1", false, {}},      {"437-6", false, {}},      {"437-0", false, {}},
        {"437-", false, {}},       {"4372", false, {}},       {"437-22", false, {}},
        {" 437-2", false, {}},     {"43a-2", false, {}},      {"437+2", false, {}},
        {"437-x", false, {}},      {"", false, {}},           {"1437-2", false, {}},
    };
    for (const MarkTextCase& c : cases) {
        const auto mark = parsePageMark(c.text);
        // This ends the test on a mismatch, because the mark is dereferenced below when the case
        // is valid.
        ASSERT_EQ(mark.has_value(), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(*mark, c.mark) << c.text;
            EXPECT_EQ(markText(*mark), c.text);
        }
    }
}

// The problems of a page as text, one row a line: what the marks of old printouts stand for.
std::string pageText(const ProblemGrid& grid, const WorksheetFormat& s, int page) {
    std::string text;
    for (int row = 1; row <= s.downCount; ++row) {
        for (int col = 1; col <= s.acrossCount; ++col) {
            const Problem& p = grid.at(page, row, col);
            text += col > 1 ? "  " : "";
            if (p.opText == "div") {
                // A division keeps the divisor in top, the quotient in middle, the dividend in
                // bottom and the remainder in answer: 7, 8, 56 and 0 become 56/7=8r0.
                text += std::to_string(p.bottom) + "/" + std::to_string(p.top) + "=" +
                        std::to_string(p.middle) + "r" + std::to_string(p.answer);
            } else {
                // The middle is written just for a three-number addition. A two-number problem
                // drawn at random can hold a middle that is no part of its sum.
                text += std::to_string(p.top) + p.opText +
                        (isThreeNumberAddition(s) ? std::to_string(p.middle) + "+" : "") +
                        std::to_string(p.bottom) + "=" + std::to_string(p.answer);
            }
        }
        text += "\n";
    }
    return text;
}

struct GoldenMark {
    std::string name;
    WorksheetFormat settings;
    std::string mark;
    int pageMode;
};

// Each case's marked page, headed by its name, its count and its mark.
template <std::size_t N>
std::string markedPagesText(const GoldenMark (&cases)[N]) {
    std::string pages;
    for (const GoldenMark& c : cases) {
        EXPECT_TRUE(validateFormat(c.settings).valid)
            << c.name << ": " << refusalText(validateFormat(c.settings));
        // Dereferenced without a test, so each mark in a table must be readable: a code from 100
        // to 999 and a page from 1 to 5.
        const PageMark mark = *parsePageMark(c.mark);
        // A new source for each case keeps its problems independent of the cases before it.
        UniformRandom random;
        // The number in a mark is the page's code, not the run's: in 437-2 it belongs to page 2
        // and the run code is another number, so it has to go through runCodeOf first.
        const ProblemGrid grid =
            generateRunProblems(c.settings, runCodeOf(mark), mark.page, c.pageMode, random);
        // The unique count is part of the heading, so a change in the counting shows in the golden
        // text even where the problems stay the same.
        pages += c.name + " (unique " + std::to_string(c.settings.uniqueCount) + "), " + c.mark +
                 (c.pageMode == kAllPagesSame ? " all the same" : " each different") + "\n" +
                 pageText(grid, c.settings, mark.page) + "\n";
    }
    return pages;
}

// A page's mark and its format stand for its problems for good: a change of the generator or of
// the seeding that would give an old mark other problems fails here. Each type is dealt from the
// list of its problems and drawn at random, and so are an addition and a subtraction with a
// regrouping choice.
TEST(PageMarks, MarksOfOldPrintoutsRebuildTheirProblems) {
    // Names and order of the cases are part of the golden text too; renaming or moving a case
    // changes the expected file without a change in any problem.
    const GoldenMark cases[] = {
        {"addition, dealt", editedSettings(ProblemType::Addition, 1, {1, 4}, {1, 5}, 5, 4, {1, 3}),
         "437-2", kEachPageDifferent},
        {"addition, drawn", editedSettings(ProblemType::Addition, 0, {0, 99}, {0, 99}, 6, 4),
         "812-5", kEachPageDifferent},
        {"subtraction, dealt", editedSettings(ProblemType::Subtraction, 0, {0, 9}, {0, 9}, 5, 4),
         "150-3", kEachPageDifferent},
        {"subtraction, drawn",
         editedSettings(ProblemType::Subtraction, 0, {10, 999}, {0, 99}, 4, 3), "999-1",
         kEachPageDifferent},
        {"multiplication, dealt",
         editedSettings(ProblemType::Multiplication, 1, {1, 9}, {1, 9}, 5, 4), "264-4",
         kAllPagesSame},
        {"multiplication, drawn",
         editedSettings(ProblemType::Multiplication, 0, {10, 99}, {1, 99}, 4, 3), "100-2",
         kEachPageDifferent},
        {"division tables, dealt", editedSettings(ProblemType::Division, 3, {2, 9}, {2, 99}, 5, 4),
         "573-2", kEachPageDifferent},
        {"division, drawn", editedSettings(ProblemType::Division, 1, {1, 9}, {1, 99}, 5, 4),
         "321-4", kEachPageDifferent},
        {"variety, dealt", editedSettings(ProblemType::Variety, 4, {0, 9}, {0, 9}, 5, 4), "705-1",
         kEachPageDifferent},
        {"variety, drawn", editedSettings(ProblemType::Variety, 3, {0, 99}, {0, 99}, 5, 4), "648-3",
         kAllPagesSame},
        {"addition without carries, drawn",
         regrouped(editedSettings(ProblemType::Addition, 0, {10, 99}, {10, 99}, 6, 4),
                   Regrouping::None),
         "233-3", kEachPageDifferent},
        {"subtraction borrowing, dealt",
         regrouped(editedSettings(ProblemType::Subtraction, 0, {10, 19}, {0, 9}, 5, 4),
                   Regrouping::EveryProblem),
         "917-2", kEachPageDifferent},
    };
    expectGolden("marked_problems.txt", markedPagesText(cases));
}

// A regrouping choice whose draws mostly miss it (or mostly repeat the page's few problems that
// keep it) draws many times a cell and then by rank; those pages, and the lists of the few
// problems that keep a choice, stand for their marks too.
TEST(PageMarks, MarksOfRegroupingPagesOfManyMissesRebuildTheirProblems) {
    const auto none = Regrouping::None;
    const auto every = Regrouping::EveryProblem;
    // In the second case a bottom of 992 to 999 has 9 in its tens and hundreds, so a top that
    // avoids carries needs 0 in both. That leaves 7 thousands digits by 36 pairs of unit digits,
    // at most 252 pairs out of 6520 x 8 = 52160.
    const GoldenMark cases[] = {
        {"three numbers without carries, few draws keep it",
         regrouped(editedSettings(ProblemType::Addition, 3, {85, 89}, {9, 989}, 10, 10, {4, 34}),
                   none),
         "318-4", kEachPageDifferent},
        {"two numbers without carries, few draws keep it",
         regrouped(editedSettings(ProblemType::Addition, 0, {0, 6519}, {992, 999}, 10, 11), none),
         "702-2", kEachPageDifferent},
        {"subtraction without borrows, most draws repeat",
         regrouped(editedSettings(ProblemType::Subtraction, 0, {999, 9990}, {98, 99}, 10, 11),
                   none),
         "455-5", kEachPageDifferent},
        {"three numbers with carries, drawn",
         regrouped(
             editedSettings(ProblemType::Addition, 4, {0, 9999}, {0, 9999}, 10, 10, {0, 9999}),
             every),
         "129-1", kEachPageDifferent},
        {"three numbers without carries, dealt",
         regrouped(
             editedSettings(ProblemType::Addition, 4, {0, 9999}, {9991, 9999}, 10, 10, {0, 9999}),
             none),
         "866-3", kEachPageDifferent},
        {"subtraction borrowing, dealt",
         regrouped(editedSettings(ProblemType::Subtraction, 0, {9998, 9999}, {10, 1001}, 10, 11),
                   every),
         "540-2", kEachPageDifferent},
    };
    expectGolden("regrouping_marks.txt", markedPagesText(cases));
}

}  // namespace

}  // namespace sumcraft
