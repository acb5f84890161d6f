/*
 * Checks the generator that fills a grid of pages, rows and columns with problems. A format whose
 * count of different problems fits the list has them dealt from it, so that none repeats before
 * the list is used up; above that count the numbers are drawn at random and repeats on a page are
 * drawn again. Scripted sources fix single draws to test one rule at a time, which ties those
 * tests to the order in which the generator asks for numbers. The property tests make random
 * formats of each type, and the last group covers regrouping choices that draws rarely or never
 * meet.
 */
#include "model/problem_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <random>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

#include "model/format_check.h"
#include "model/unique_count.h"
#include "support/model_printers.h"
#include "support/sample_formats.h"
#include "support/sound_problems.h"

namespace sumcraft {

namespace {

// Hands out a script of values first, then a seeded uniform sequence. Reseeding restarts only
// the uniform part, so a script spans the reseed at the start of a page.
class ScriptedRandom final : public RandomSource {
  public:
    // The script is consumed from the front, one value for each call of unit(), so its values must
    // stand in the order in which the generator draws.
    explicit ScriptedRandom(std::vector<float> script) : script_(script.begin(), script.end()) {}
    float unit() override {
        if (script_.empty())
            return uniform_.unit();
        const float value = script_.front();
        script_.pop_front();
        return value;
    }
    void reseed(double seed) override { uniform_.reseed(seed); }
    // True once each scripted value has been drawn. A test asks this to show that the generator
    // really went through the redraws it was scripted for.
    bool scriptUsed() const { return script_.empty(); }

  private:
    std::deque<float> script_;
    UniformRandom uniform_;
};

// The value that makes floor(RND x count) give `index`.
float pick(int index, int count) {
    // The half puts the value in the middle of its share, away from the borders where float
    // rounding could change the floor: pick(1, 3) is 0.5, and 0.5 x 3 = 1.5 gives 1.
    return (static_cast<float>(index) + 0.5f) / count;
}

// Gives each page the same seed, for tests that look at one page or script its draws.
PageSeeds fixedTime(double seconds = 36000.5) {
    return [seconds](int) { return seconds; };
}

PageSeeds advancingTime() {
    // The count of seconds lives in the lambda and grows with each call: 30001.25 for the first
    // page, 30002.5 for the second. Each call of advancingTime starts again, so two generations
    // from fresh ones get the same seeds.
    return [seconds = 30000.0](int) mutable { return seconds += 1.25; };
}

using Numbers = std::tuple<int, int, int>;

Numbers numbersOf(const Problem& p) {
    return {p.top, p.middle, p.bottom};
}

// Lists the cells row by row from the left. The tests on cycles through a list depend on this
// being the order in which the generator fills a page.
std::vector<Problem> pageCells(const ProblemGrid& grid, int page, const WorksheetFormat& s) {
    std::vector<Problem> cells;
    for (int row = 1; row <= s.downCount; ++row)
        for (int col = 1; col <= s.acrossCount; ++col)
            cells.push_back(grid.at(page, row, col));
    return cells;
}

bool pagesEqual(const ProblemGrid& grid, int a, int b) {
    // Index 0 is compared too, so cells outside the printed area count as well.
    for (int row = 0; row <= ProblemGrid::kRows; ++row)
        for (int col = 0; col <= ProblemGrid::kColumns; ++col)
            if (!(grid.at(a, row, col) == grid.at(b, row, col)))
                return false;
    return true;
}

}  // namespace

TEST(ProblemGrid, HasIndexZeroAndRefusesPositionsOutside) {
    ProblemGrid grid;
    EXPECT_EQ(grid.at(0, 0, 0), Problem{});
    // The largest valid position is page 5, row 12, column 10. Writing there must leave the
    // neighbouring column alone, which a wrong stride in the storage would not.
    grid.at(5, 12, 10).opText = "+";
    EXPECT_EQ(grid.at(5, 12, 10).opText, "+");
    EXPECT_EQ(grid.at(5, 12, 9).opText, "");
    EXPECT_THROW(grid.at(6, 1, 1), std::out_of_range);
    EXPECT_THROW(grid.at(1, 13, 1), std::out_of_range);
    EXPECT_THROW(grid.at(1, 1, 11), std::out_of_range);
    EXPECT_THROW(grid.at(-1, 1, 1), std::out_of_range);
}

TEST(DrawNumber, ChoosesTheDigitCountFirstThenTheValue) {
    // Slot 0 is not used; slot 1 holds the top range of 5 to 250, which spans one, two and three
    // digits.
    const WorksheetFormat s =
        editedSettingsBySlot(ProblemType::Addition, 0, {0, 5, 0, 0}, {0, 250, 9, 9});
    struct Case {
        float digitDraw, valueDraw;
        int expected;
    };
    // Each digit count has its own part of the range: 5 to 9, 10 to 99, 100 to 250. For the second
    // case pick(0, 3) chooses one digit, then 0.99999 x 5 = 4.99995 gives 4, and 5 + 4 = 9.
    for (const Case c : {Case{pick(0, 3), 0.0f, 5},
                         {pick(0, 3), 0.99999f, 9},
                         {pick(1, 3), 0.0f, 10},
                         {pick(1, 3), 0.99999f, 99},
                         {pick(2, 3), 0.0f, 100},
                         {pick(2, 3), 0.99999f, 250}}) {
        ScriptedRandom random({c.digitDraw, c.valueDraw});
        ProblemGenerator generator(s, random);
        EXPECT_EQ(generator.drawNumber(1), c.expected);
    }
}

TEST(DrawNumber, MakesEveryDigitCountEquallyLikely) {
    const WorksheetFormat s =
        editedSettingsBySlot(ProblemType::Addition, 0, {0, 5, 0, 0}, {0, 250, 9, 9});
    UniformRandom random(99.0);
    ProblemGenerator generator(s, random);
    std::array<int, 4> byDigits{};
    for (int i = 0; i < 30000; ++i) {
        const int value = generator.drawNumber(1);
        ASSERT_GE(value, 5);
        ASSERT_LE(value, 250);
        ++byDigits[static_cast<std::size_t>(digitCount(value))];
    }
    // A third of 30000 draws is 10000, with a standard deviation of about 82, so 500 leaves wide
    // room. Drawing evenly from 5 to 250 would give one-digit numbers just about 610 times.
    for (int digits = 1; digits <= 3; ++digits)
        EXPECT_NEAR(byDigits[static_cast<std::size_t>(digits)], 10000, 500) << digits;
}

TEST(DrawVarietyType, KeepsToTheMix) {
    struct Case {
        int mix;
        std::set<int> types;
    };
    // The types are numbered 1 for addition, 2 for subtraction and 3 for multiplication; a mix
    // names the ones it allows.
    for (const Case& c : {Case{1, {1, 2}}, {2, {1, 3}}, {3, {2, 3}}, {4, {1, 2, 3}}}) {
        const WorksheetFormat s =
            editedSettingsBySlot(ProblemType::Variety, c.mix, {0, 0, 0, 0}, {0, 9, 9, 9});
        UniformRandom random(5.0);
        ProblemGenerator generator(s, random);
        std::set<int> seen;
        for (int i = 0; i < 3000; ++i)
            seen.insert(generator.drawVarietyType());
        EXPECT_EQ(seen, c.types) << "mix " << c.mix;
    }
}

TEST(DrawVarietyType, RedrawsASubtractionUnderAddMultiply) {
    const WorksheetFormat s =
        editedSettingsBySlot(ProblemType::Variety, 2, {0, 0, 0, 0}, {0, 9, 9, 9});
    // Mix 2 draws among three types and throws a subtraction away, so the script gives two
    // subtractions before a multiplication. The used-up script shows that both were drawn and
    // refused.
    ScriptedRandom random({pick(1, 3), pick(1, 3), pick(2, 3)});
    ProblemGenerator generator(s, random);
    EXPECT_EQ(generator.drawVarietyType(), 3);
    EXPECT_TRUE(random.scriptUsed());
}

TEST(GenerateProblems, SingleProblemFillsEveryCellOfEveryPage) {
    const WorksheetFormat s =
        editedSettingsBySlot(ProblemType::Addition, 0, {0, 5, 5, 5}, {0, 5, 5, 5});
    ASSERT_EQ(s.uniqueCount, 1);
    UniformRandom random;
    // The seeds advance from page to page, yet the pages must agree, because 5 + 5 is the single
    // problem of these ranges.
    const ProblemGrid grid = generateProblems(s, 5, kEachPageDifferent, random, advancingTime());
    for (int page = 1; page <= 5; ++page)
        for (const Problem& p : pageCells(grid, page, s))
            EXPECT_EQ(p, (Problem{5, 0, 5, "+", 10}));
}

TEST(GenerateProblems, ShortListDealsEveryProblemOnceBeforeAnyRepeats) {
    // 2 tops by 3 bottoms: 6 problems for 12 cells, so two full cycles per page.
    const WorksheetFormat s =
        editedSettingsBySlot(ProblemType::Addition, 0, {0, 1, 1, 1}, {0, 2, 3, 3}, 4, 3);
    ASSERT_EQ(s.uniqueCount, 6);
    UniformRandom random;
    const ProblemGrid grid = generateProblems(s, 3, kEachPageDifferent, random, advancingTime());
    for (int page = 1; page <= 3; ++page) {
        const std::vector<Problem> cells = pageCells(grid, page, s);
        for (int cycle = 0; cycle < 2; ++cycle) {
            std::set<Numbers> seen;
            // Six cells in page order make a cycle: cells 0 to 5, then 6 to 11. Six different
            // triples in each mean that each problem came up once.
            for (int i = 0; i < 6; ++i) {
                const Problem& p = cells[static_cast<std::size_t>(cycle * 6 + i)];
                seen.insert(numbersOf(p));
                EXPECT_EQ(p.answer, p.top + p.bottom);
            }
            EXPECT_EQ(seen.size(), 6u) << "page " << page << " cycle " << cycle;
        }
    }
}

TEST(GenerateProblems, TakenDrawWalksOnAndKeepsItsDirection) {
    // Five entries with tops 1..5. Draws: 2, 5, 5 (taken: turns down to 4), 2 (taken: keeps
    // going down to 1), then the last free entry 3.
    const WorksheetFormat s =
        editedSettingsBySlot(ProblemType::Addition, 0, {0, 1, 0, 0}, {0, 5, 0, 0}, 3, 3);
    ASSERT_EQ(s.uniqueCount, 5);
    // The picks count from 0 while the tops start at 1, so pick(4, 5) asks for top 5. The second
    // time it is taken, and the walk goes to 4.
    ScriptedRandom random({pick(1, 5), pick(4, 5), pick(4, 5), pick(1, 5), pick(0, 5)});
    const ProblemGrid grid = generateProblems(s, 1, kEachPageDifferent, random, fixedTime());
    std::vector<int> tops;
    // Just the first five of the nine cells are compared; the sixth starts a new cycle, which the
    // script does not fix.
    for (int i = 0; i < 5; ++i)
        tops.push_back(pageCells(grid, 1, s)[static_cast<std::size_t>(i)].top);
    EXPECT_EQ(tops, (std::vector<int>{2, 5, 4, 1, 3}));
}

TEST(GenerateProblems, MoreThan200ProblemsAreDrawnAtRandom) {
    // 210 problems: drawing takes over, which also draws a middle number (never printed) for a
    // two-number addition.
    WorksheetFormat s =
        editedSettingsBySlot(ProblemType::Addition, 0, {0, 0, 0, 0}, {0, 20, 9, 9}, 10, 11);
    ASSERT_EQ(s.uniqueCount, 210);
    UniformRandom random;
    const ProblemGrid drawn = generateProblems(s, 1, kEachPageDifferent, random, fixedTime());
    const std::vector<Problem> cells = pageCells(drawn, 1, s);
    // In this test a middle that is not 0 is the sign that the page was drawn and not dealt.
    EXPECT_TRUE(
        std::any_of(cells.begin(), cells.end(), [](const Problem& p) { return p.middle != 0; }));

    // The count has to be changed together with the range, since it decides between the list and
    // the random draws: 20 tops by 10 bottoms are 200.
    s.rangeMax[1] = 19;  // 200 problems: dealt from the list, middles stay 0
    s.uniqueCount = 200;
    const ProblemGrid dealt = generateProblems(s, 1, kEachPageDifferent, random, fixedTime());
    std::set<Numbers> seen;
    for (const Problem& p : pageCells(dealt, 1, s)) {
        EXPECT_EQ(p.middle, 0);
        seen.insert(numbersOf(p));
    }
    // The page has 10 x 11 = 110 cells, fewer than the 200 entries, so a single pass through the
    // list leaves no repeat.
    EXPECT_EQ(seen.size(), 110u);
}

TEST(GenerateProblems, DivisionTablesDealOnlyTableProducts) {
    struct Case {
        int dividendLow, dividendHigh;
        std::set<int> dividends;
    };
    // The range editor raises a dividend minimum below the divisor to the divisor.
    for (const Case& c : {Case{3, 99, {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33}},
                          {3, 20, {3, 6, 9, 12, 15, 18}},
                          {50, 99, {51}}}) {
        const WorksheetFormat s = editedSettingsBySlot(
            ProblemType::Division, 3, {0, 3, static_cast<std::int16_t>(c.dividendLow), 0},
            {0, 3, static_cast<std::int16_t>(c.dividendHigh), 0}, 4, 5);
        UniformRandom random;
        const ProblemGrid grid = generateProblems(s, 1, kEachPageDifferent, random, fixedTime());
        std::set<int> seen;
        for (const Problem& p : pageCells(grid, 1, s)) {
            EXPECT_EQ(p.opText, "div");
            EXPECT_EQ(p.top, 3);
            EXPECT_EQ(p.answer, 0);
            // The quotient stands in the middle and the remainder in the answer.
            EXPECT_EQ(p.middle * 3, p.bottom);
            seen.insert(p.bottom);
        }
        // The 20 cells outnumber the longest list of 11 dividends, so each of them must show up at
        // least once.
        EXPECT_EQ(seen, c.dividends) << c.dividendLow << ".." << c.dividendHigh;
    }
}

TEST(GenerateProblems, IntegerOnlyDivisionRoundsTheDrawnDividend) {
    struct Case {
        std::string_view name;
        std::int16_t divisorHigh, dividendLow, dividendHigh;
        std::vector<float> divisorDraws, dividendDraws;
        int expectedDivisor, expectedDividend;
    };
    // Every case has more than 300 problems, so it is drawn at random; the middle draw (a digit
    // count, a value) comes between the divisor and the dividend.
    for (const Case& c : {
             // The divisor is 1 + 6 = 7 and the dividend 10 + 50 = 60, which goes down to 8 x 7 =
             // 56. In the next case 10 goes up to 14 instead of down to 7. In the third 7500 falls
             // to 7000, since twice the divisor is over 9999. In the last 50 + 2 = 52 falls to 49,
             // although the range starts at 50.
             Case{
                 "60 becomes 56", 9, 1, 999, {0.0f, pick(6, 9)}, {pick(1, 3), pick(50, 90)}, 7, 56},
             Case{"10 becomes 14", 9, 1, 999, {0.0f, pick(6, 9)}, {pick(1, 3), pick(0, 90)}, 7, 14},
             Case{"7500 becomes 7000 when 14000 is above the maximum",
                  9999,
                  1,
                  9999,
                  {pick(3, 4), pick(6000, 9000)},
                  {pick(3, 4), pick(6500, 9000)},
                  7000,
                  7000},
             Case{"52 becomes 49 below the minimum",
                  9,
                  50,
                  999,
                  {0.0f, pick(6, 9)},
                  {0.0f, pick(2, 50)},
                  7,
                  49},
         }) {
        const WorksheetFormat s =
            editedSettingsBySlot(ProblemType::Division, 2, {0, 1, c.dividendLow, 0},
                                 {0, c.divisorHigh, c.dividendHigh, 0}, 3, 3);
        ASSERT_TRUE(validateFormat(s).valid) << c.name << ": " << validateFormat(s).message;
        // The count is at its cap, which sends the format to the random draws that the script is
        // written for.
        ASSERT_EQ(s.uniqueCount, kIntegerDivisionCountCap) << c.name;
        std::vector<float> script = c.divisorDraws;
        // Two zeros stand for the middle's digit count and value; without them the dividend's
        // draws would be used up by the middle.
        script.insert(script.end(), {0.0f, 0.0f});
        script.insert(script.end(), c.dividendDraws.begin(), c.dividendDraws.end());
        ScriptedRandom random(script);
        const ProblemGrid grid = generateProblems(s, 1, kEachPageDifferent, random, fixedTime());
        const Problem& p = grid.at(1, 1, 1);
        EXPECT_EQ(p.top, c.expectedDivisor) << c.name;
        EXPECT_EQ(p.bottom, c.expectedDividend) << c.name;
        EXPECT_EQ(p.middle, c.expectedDividend / c.expectedDivisor) << c.name;
        EXPECT_EQ(p.answer, 0) << c.name;
    }
}

TEST(GenerateProblems, ZeroOverZeroIsDrawnOnceAPage) {
    // Tops 0..99 over bottoms 0..9: about a thousand problems, drawn at random. The first two
    // draws are 0 and 0 (a one-digit top, then the middle and the bottom); the second is a
    // repeat on the page and is drawn again.
    const std::vector<float> zeroDraw = {pick(0, 2),  pick(0, 10), 0.0f,
                                         pick(0, 10), 0.0f,        pick(0, 10)};
    for (const ProblemType type :
         {ProblemType::Addition, ProblemType::Subtraction, ProblemType::Multiplication}) {
        const WorksheetFormat s = editedSettingsBySlot(type, 0, {0, 0, 0, 0}, {0, 99, 9, 0}, 3, 3);
        ASSERT_GT(s.uniqueCount, CandidateList::kMarkCount) << type;
        std::vector<float> script = zeroDraw;
        // The script holds the same six draws twice. The second set is meant for cell 2 and has to
        // be refused there, after which the seeded sequence supplies the numbers.
        script.insert(script.end(), zeroDraw.begin(), zeroDraw.end());
        ScriptedRandom random(script);
        const ProblemGrid grid = generateProblems(s, 1, kEachPageDifferent, random, fixedTime());
        const std::vector<Problem> cells = pageCells(grid, 1, s);
        EXPECT_EQ(cells[0].top, 0) << type;
        EXPECT_EQ(cells[0].bottom, 0) << type;
        EXPECT_EQ(cells[0].answer, 0) << type;
        EXPECT_FALSE(cells[1].top == 0 && cells[1].bottom == 0) << type;
        EXPECT_TRUE(random.scriptUsed()) << type;
    }
}

TEST(GenerateProblems, ProductOfTwoFourDigitNumbersIsExact) {
    const WorksheetFormat single = editedSettingsBySlot(
        ProblemType::Multiplication, 0, {0, 9999, 9999, 0}, {0, 9999, 9999, 0}, 3, 3);
    UniformRandom random;
    // 9999 x 9999 = 99980001 is beyond 2^24 = 16777216, up to which a float holds each whole
    // number, so a product computed in single precision would be off.
    EXPECT_EQ(generateProblems(single, 1, 1, random, fixedTime()).at(1, 3, 3).answer, 99980001);

    const WorksheetFormat wide = editedSettingsBySlot(
        ProblemType::Multiplication, 2, {0, 1000, 1000, 0}, {0, 9999, 9999, 0}, 8, 11);
    const ProblemGrid grid = generateProblems(wide, 2, 1, random, fixedTime());
    for (int page = 1; page <= 2; ++page)
        for (const Problem& p : pageCells(grid, page, wide))
            EXPECT_EQ(p.answer, static_cast<std::int64_t>(p.top) * p.bottom);
}

TEST(GenerateProblems, VarietyRulesReplaceTheDrawnOperator) {
    struct Case {
        std::string_view name;
        int mix;
        float typeDraw;
        std::string_view opText;
        int answer;
    };
    // Top 3 and bottom 5 out of 0..99, drawn as a subtraction (bottom > top) or an addition.
    for (const Case& c : {
             // The draw for mixes 1 and 3 chooses between two types, for mixes 2 and 4 among
             // three. So pick(1, 2), which is 0.75, means a subtraction in mix 1 but a
             // multiplication in mix 2, where 0.75 x 3 = 2.25 gives the third type.
             Case{"mix 3 subtraction becomes x", 3, pick(0, 2), "x", 15},
             Case{"mix 1 subtraction becomes +", 1, pick(1, 2), "+", 8},
             Case{"mix 4 subtraction becomes +", 4, pick(1, 3), "+", 8},
             Case{"mix 2 multiplication of shorter top stays x", 2, pick(1, 2), "x", 15},
             Case{"mix 1 addition with bottom above top stays +", 1, pick(0, 2), "+", 8},
         }) {
        const WorksheetFormat s =
            editedSettingsBySlot(ProblemType::Variety, c.mix, {0, 0, 0, 0}, {0, 99, 99, 0}, 3, 3);
        ASSERT_EQ(s.uniqueCount, 1001);
        // The order is type, then digit count and value for the top, the middle and the bottom:
        // one digit and value 3, an unused middle of 0, one digit and value 5.
        ScriptedRandom random({c.typeDraw, 0.0f, pick(3, 10), 0.0f, 0.0f, 0.0f, pick(5, 10)});
        const ProblemGrid grid = generateProblems(s, 1, 1, random, fixedTime());
        const Problem& p = grid.at(1, 1, 1);
        EXPECT_EQ(std::tie(p.top, p.bottom), std::make_tuple(std::int16_t{3}, std::int16_t{5}))
            << c.name;
        EXPECT_EQ(p.opText, c.opText) << c.name;
        EXPECT_EQ(p.answer, c.answer) << c.name;
    }
}

// The draws of one random Variety cell over 0..99: the type among `typeCount`, then top, middle
// and bottom, each a digit count (1 or 2) and a value.
std::vector<float> varietyCell(int typeIndex, int typeCount, int top, int bottom) {
    // Turns a number from 0 to 99 into its two draws: 25 has two digits and is the 16th value from
    // 10, so it becomes pick(1, 2) and pick(15, 90).
    const auto number = [](int value) {
        return value < 10 ? std::vector<float>{pick(0, 2), pick(value, 10)}
                          : std::vector<float>{pick(1, 2), pick(value - 10, 90)};
    };
    std::vector<float> draws{pick(typeIndex, typeCount)};
    // The middle is drawn although it is not shown, so a cell takes seven values with the type.
    // Leaving the 0 out would shift the draws of the cells after it.
    for (const int value : {top, 0, bottom}) {
        const std::vector<float> digits = number(value);
        draws.insert(draws.end(), digits.begin(), digits.end());
    }
    return draws;
}

TEST(GenerateProblems, VarietyRulesLookAtTheOperatorOnTheLeft) {
    struct Cell {
        int typeIndex, top, bottom;
    };
    struct Case {
        std::string_view name;
        int mix;
        std::vector<Cell> cells;  // row 1 from column 1
        std::vector<std::string_view> opTexts;
    };
    // Within a case the drawn type is the same for each cell, so the differing operators come from
    // the rules. In mix 4 an addition is drawn three times with the top above the bottom and comes
    // out as -, x, -: the - is taken unless one already stands on the left.
    for (const Case& c : {
             Case{"mix 1: no second - in a row", 1, {{0, 8, 3}, {0, 9, 4}}, {"-", "+"}},
             Case{"mix 4: x after -, then - again",
                  4,
                  {{0, 8, 3}, {0, 9, 4}, {0, 7, 2}},
                  {"-", "x", "-"}},
             Case{"mix 2: no second x in a row", 2, {{0, 25, 3}, {0, 26, 4}}, {"x", "+"}},
             Case{"mix 3: no second - in a row", 3, {{1, 8, 3}, {1, 9, 4}}, {"-", "x"}},
         }) {
        // Mix 2 needs three here as well: it draws among three types and refuses the subtraction.
        const int typeCount = c.mix == 1 || c.mix == 3 ? 2 : 3;
        std::vector<float> script;
        for (const Cell& cell : c.cells) {
            const std::vector<float> draws =
                varietyCell(cell.typeIndex, typeCount, cell.top, cell.bottom);
            script.insert(script.end(), draws.begin(), draws.end());
        }
        const WorksheetFormat s =
            editedSettingsBySlot(ProblemType::Variety, c.mix, {0, 0, 0, 0}, {0, 99, 99, 0}, 3, 3);
        ScriptedRandom random(script);
        const ProblemGrid grid = generateProblems(s, 1, 1, random, fixedTime());
        // Just the scripted cells at the start of row 1 are compared; the rest of the page comes
        // from the seeded sequence.
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            const Problem& p = grid.at(1, 1, static_cast<int>(i) + 1);
            EXPECT_EQ(std::tie(p.top, p.bottom),
                      std::make_tuple(static_cast<std::int16_t>(c.cells[i].top),
                                      static_cast<std::int16_t>(c.cells[i].bottom)))
                << c.name << " column " << i + 1;
            EXPECT_EQ(p.opText, c.opTexts[i]) << c.name << " column " << i + 1;
        }
    }
}

TEST(GenerateProblems, AllTheSamePagesCopyPageOneAnswersIncluded) {
    for (const WorksheetFormat& s :
         {editedSettingsBySlot(ProblemType::Division, 1, {0, 1, 1, 0}, {0, 9, 99, 0}, 7, 12),
          editedSettingsBySlot(ProblemType::Subtraction, 0, {0, 0, 0, 0}, {0, 9, 9, 0}, 10, 11)}) {
        UniformRandom random;
        // The seeds would differ from page to page, so equal pages must come from copying page 1
        // and not from equal seeds.
        const ProblemGrid same = generateProblems(s, 5, kAllPagesSame, random, advancingTime());
        // Two empty pages are equal as well, so this makes sure that page 1 was filled at all.
        EXPECT_NE(same.at(1, 1, 1).opText, "");
        for (int page = 2; page <= 5; ++page)
            EXPECT_TRUE(pagesEqual(same, 1, page)) << s.problemType << " page " << page;

        const ProblemGrid different =
            generateProblems(s, 5, kEachPageDifferent, random, advancingTime());
        for (int page = 2; page <= 5; ++page)
            EXPECT_FALSE(pagesEqual(different, 1, page)) << s.problemType << " page " << page;
    }
}

TEST(GenerateProblems, ReseedsFromThePagesSeedAtEveryPage) {
    const WorksheetFormat s =
        editedSettingsBySlot(ProblemType::Addition, 2, {0, 0, 0, 0}, {0, 99, 99, 99}, 10, 10);
    std::vector<int> pagesSeeded;
    // Records which pages ask for a seed and gives them one constant, so a page that went on from
    // the state of the page before would differ.
    const auto sameTime = [&pagesSeeded](int page) {
        pagesSeeded.push_back(page);
        return 1234.0;
    };
    UniformRandom random;
    const ProblemGrid grid = generateProblems(s, 4, kEachPageDifferent, random, sameTime);
    // One seed is asked for per page, in page order, and none for a page beyond the four.
    EXPECT_EQ(pagesSeeded, (std::vector<int>{1, 2, 3, 4}));
    for (int page = 2; page <= 4; ++page)
        EXPECT_TRUE(pagesEqual(grid, 1, page));
}

TEST(GenerateProblems, FillsOnlyTheChosenPagesRowsAndColumns) {
    const WorksheetFormat s =
        editedSettingsBySlot(ProblemType::Multiplication, 0, {0, 0, 0, 0}, {0, 99, 9, 0}, 4, 3);
    UniformRandom random;
    const ProblemGrid grid = generateProblems(s, 2, kEachPageDifferent, random, advancingTime());
    for (int page = 0; page <= ProblemGrid::kPages; ++page)
        for (int row = 0; row <= ProblemGrid::kRows; ++row)
            for (int col = 0; col <= ProblemGrid::kColumns; ++col) {
                // The grid is larger than the format: 2 pages of 4 columns by 3 rows are filled,
                // while index 0 and the positions beyond must keep an empty operator.
                const bool inside =
                    page >= 1 && page <= 2 && row >= 1 && row <= 3 && col >= 1 && col <= 4;
                EXPECT_EQ(grid.at(page, row, col).opText.empty(), !inside)
                    << page << " " << row << " " << col;
            }
}

TEST(GenerateProblems, RefusedSettingsGiveAnEmptyGrid) {
    WorksheetFormat s = editedSettingsBySlot(ProblemType::Division, 1, {0, 1, 1, 0}, {0, 9, 99, 0});
    // A divisor range that starts at 0 would allow a division by zero. The range is changed after
    // the editor's settings were made, so it is left to the generator to refuse it.
    s.rangeMin[1] = 0;
    ASSERT_FALSE(validateFormat(s).valid);
    UniformRandom random;
    const ProblemGrid grid = generateProblems(s, 5, kEachPageDifferent, random, fixedTime());
    EXPECT_EQ(grid.at(1, 1, 1), Problem{});
}

namespace {

// Settings as the range editor and the setup flow make them, for a type and an option asked
// for; the ranges are random, sometimes narrow so that small problem spaces come up too.
class EditorLikeSettings {
  public:
    explicit EditorLikeSettings(unsigned seed) : engine_(seed) {}

    // Draws new ranges until some are accepted. It does not return for a type and option that
    // cannot be made, so ask for combinations that the editor allows.
    WorksheetFormat make(ProblemType type, int option, Regrouping regrouping = Regrouping::Any) {
        while (true)
            if (auto s = tryMake(type, option, regrouping))
                return *s;
    }

  private:
    // The state runs on from one call to the next, so the settings depend on the seed and on the
    // calls made before. The distributions differ between standard libraries, so one seed need not
    // give the same settings everywhere.
    std::mt19937 engine_;

    int between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(engine_);
    }

    static int widest(int digits) { return kLargestOfDigits[static_cast<std::size_t>(digits)]; }

    std::optional<WorksheetFormat> tryMake(ProblemType type, int option, Regrouping regrouping) {
        std::array<std::int16_t, 4> low{};
        std::array<std::int16_t, 4> high{};
        // Addition uses the third slot just for an option above 0; other types have two ranges,
        // and the third stays 0 to 0.
        const bool threeNumbers = type == ProblemType::Addition && option > 0;
        const int rows = threeNumbers ? 3 : 2;
        const int lowest = type == ProblemType::Division ? 1 : 0;
        for (int row = 1; row <= rows; ++row) {
            int digits = between(1, 4);
            // Division tables take a one-digit divisor and a dividend of at most two digits.
            if (type == ProblemType::Division && option == 3)
                digits = row == 1 ? 1 : between(1, 2);
            int min = between(lowest, widest(digits));
            int max = between(lowest, widest(digits));
            if (min > max)
                std::swap(min, max);
            // About half of the ranges are cut to at most 13 values, min to min + 12, so that
            // formats small enough for the list come up as well as large ones.
            if (between(0, 1) == 1)
                max = std::min(max, min + between(0, 12));
            low[static_cast<std::size_t>(row)] = static_cast<std::int16_t>(min);
            high[static_cast<std::size_t>(row)] = static_cast<std::int16_t>(max);
        }
        // An empty result sends make() back for new ranges. The page is 3 to 10 across and 3 to 12
        // down.
        return settingsAsTheEditorLeaves(type, option, low, high, between(3, 10), between(3, 12),
                                         regrouping);
    }
};

// Describes the settings for failure messages, so that a failing random format can be built again
// by hand.
std::string describe(const WorksheetFormat& s) {
    std::string text =
        std::string(problemTypeName(s.problemType)) + " option " + std::to_string(s.typeOption);
    for (int slot = 1; slot <= 3; ++slot)
        text += " " + std::to_string(s.rangeMin[slot]) + ".." + std::to_string(s.rangeMax[slot]);
    return text + " unique " + std::to_string(s.uniqueCount) + " " + std::to_string(s.acrossCount) +
           "x" + std::to_string(s.downCount) + " regrouping " +
           std::string(regroupingName(s.regrouping));
}

// Every cell of a page keeps to its ranges and the type's rules and holds the right answer.
void expectSoundProblems(const WorksheetFormat& s, const std::vector<Problem>& cells) {
    for (const Problem& p : cells) {
        EXPECT_EQ(brokenProblemRule(s, p), std::nullopt)
            << p.top << " " << p.opText << " " << p.bottom << " = " << p.answer;
    }
}

// The numbers a page shows: the middle only for a three-number addition.
Numbers shownNumbersOf(const Problem& p, const WorksheetFormat& s) {
    // A hidden middle counts as 0, so 7 + 5 drawn with middle 3 and again with middle 8 is one
    // repeated problem, as it would be on paper.
    return {p.top, isThreeNumberAddition(s) ? p.middle : 0, p.bottom};
}

// No problem repeats on a page while the space has one left: all cells differ when drawn at
// random; from a list, each cycle through it holds every entry once.
void expectNoRepeats(const WorksheetFormat& s, const std::vector<Problem>& cells) {
    // The number of cells that must all differ: the whole page for drawn problems, or one pass
    // through the list for dealt ones. With 6 entries and 12 cells the blocks are 0 to 5 and 6 to
    // 11; with 165 entries and 100 cells one block covers the page.
    std::size_t span = cells.size();
    if (s.uniqueCount <= CandidateList::kMarkCount) {
        const CandidateList list =
            buildCandidateList(s.problemType, s.typeOption, s.rangeMin, s.rangeMax, s.regrouping);
        if (list.usable())
            span = static_cast<std::size_t>(list.size());
    }
    for (std::size_t start = 0; start < cells.size(); start += span) {
        std::set<Numbers> seen;
        // The last pass through the list may be cut short by the end of the page.
        const std::size_t end = std::min(cells.size(), start + span);
        for (std::size_t i = start; i < end; ++i)
            seen.insert(shownNumbersOf(cells[i], s));
        EXPECT_EQ(seen.size(), end - start) << "cells " << start + 1 << " to " << end;
    }
}

struct TypeAndOption {
    ProblemType type;
    int option;
    Regrouping regrouping = Regrouping::Any;
};

// Entries without a third value leave regrouping open. The other two choices are tried with
// addition and subtraction, the types whose columns can carry or borrow.
constexpr TypeAndOption kEveryTypeAndOption[] = {
    {ProblemType::Addition, 0},
    {ProblemType::Addition, 1},
    {ProblemType::Subtraction, 0},
    {ProblemType::Multiplication, 0},
    {ProblemType::Multiplication, 1},
    {ProblemType::Multiplication, 2},
    {ProblemType::Division, 1},
    {ProblemType::Division, 2},
    {ProblemType::Division, 3},
    {ProblemType::Variety, 1},
    {ProblemType::Variety, 2},
    {ProblemType::Variety, 3},
    {ProblemType::Variety, 4},
    {ProblemType::Addition, 0, Regrouping::None},
    {ProblemType::Addition, 0, Regrouping::EveryProblem},
    {ProblemType::Addition, 1, Regrouping::None},
    {ProblemType::Addition, 1, Regrouping::EveryProblem},
    {ProblemType::Subtraction, 0, Regrouping::None},
    {ProblemType::Subtraction, 0, Regrouping::EveryProblem},
};

}  // namespace

TEST(GenerateProblemsProperties, SoundDistinctProblemsForRandomSettingsOfEveryType) {
    // One maker serves the whole table, so a new entry in the middle gives the entries after it
    // other random settings.
    EditorLikeSettings maker(2024);
    for (const TypeAndOption& kind : kEveryTypeAndOption) {
        // Counts the formats that went to the list in place 0 and the drawn ones in place 1.
        std::array<int, 2> methods{};
        for (int round = 0; round < 40; ++round) {
            const WorksheetFormat s = maker.make(kind.type, kind.option, kind.regrouping);
            SCOPED_TRACE(describe(s));
            ++methods[s.uniqueCount <= CandidateList::kMarkCount ? 0 : 1];
            const FormatCheck check = validateFormat(s);
            ASSERT_TRUE(check.valid) << check.badField << ": " << check.message;
            UniformRandom random;
            const ProblemGrid grid =
                generateProblems(s, 5, kEachPageDifferent, random, advancingTime());
            for (int page = 1; page <= 5; ++page) {
                const std::vector<Problem> cells = pageCells(grid, page, s);
                expectSoundProblems(s, cells);
                expectNoRepeats(s, cells);
            }
            // Failures inside the helpers do not end the test by themselves; this stops after the
            // first settings that failed, whose trace names them.
            if (HasFatalFailure() || HasNonfatalFailure())
                return;
        }
        // Both methods must have been tried (division tables always fit a list).
        EXPECT_GT(methods[0], 0);
        if (kind.type != ProblemType::Division || kind.option != 3) {
            EXPECT_GT(methods[1], 0);
        }
    }
}

// Records edited by hand that claim more problems than their ranges allow, or that make the
// redraws hopeless, are refused by the check, so generating from them ends at once.
TEST(GenerateProblemsProperties, RecordsThatDrawingCouldNotFillAreRefused) {
    struct Case {
        std::string_view name;
        WorksheetFormat settings;
        FormatField badField;
    };
    // Overwrites the true count after the settings were made, leaving the ranges as they are.
    const auto claiming = [](WorksheetFormat s, int uniqueCount) {
        s.uniqueCount = static_cast<std::int16_t>(uniqueCount);
        return s;
    };
    // In the second case two tops by two bottoms are 4 problems, too few for 12 cells without a
    // repeat. For the integer division 7 is the one multiple of 7 from 7 to 13. The last case
    // claims nothing false, but a top reaches a bottom just from 8980 to 9000, at most 231 pairs
    // out of over nine million.
    for (const Case& c : {
             Case{"eight draws for nine cells",
                  claiming(editedSettingsBySlot(ProblemType::Addition, 0, {0, 1, 1, 0},
                                                {0, 2, 2, 0}, 3, 3),
                           1001),
                  FormatField::UniqueCount},
             Case{"four pairs claimed as more than 1000",
                  claiming(editedSettingsBySlot(ProblemType::Addition, 0, {0, 1, 1, 0},
                                                {0, 2, 2, 0}, 3, 4),
                           1001),
                  FormatField::UniqueCount},
             Case{"only the empty problem",
                  claiming(editedSettingsBySlot(ProblemType::Multiplication, 0, {0, 0, 0, 0},
                                                {0, 0, 0, 0}, 3, 3),
                           1001),
                  FormatField::UniqueCount},
             Case{"one integer division",
                  claiming(editedSettingsBySlot(ProblemType::Division, 2, {0, 7, 7, 0},
                                                {0, 7, 13, 0}, 3, 3),
                           301),
                  FormatField::UniqueCount},
             Case{"bottoms wider than every top",
                  claiming(editedSettingsBySlot(ProblemType::Multiplication, 1, {0, 1, 1, 0},
                                                {0, 9, 99, 0}, 10, 11),
                           1001),
                  FormatField::RangeMax2},
             Case{"tops rarely above bottoms",
                  editedSettingsBySlot(ProblemType::Subtraction, 0, {0, 0, 8980, 0},
                                       {0, 9000, 9999, 0}, 10, 11),
                  FormatField::RangeMin1},
         }) {
        SCOPED_TRACE(std::string(c.name) + ": " + describe(c.settings));
        EXPECT_EQ(validateFormat(c.settings).badField, c.badField);
        UniformRandom random;
        const ProblemGrid grid =
            generateProblems(c.settings, 2, kEachPageDifferent, random, advancingTime());
        // Refusal shows as an empty first cell, and the call has to return for this line to be
        // reached.
        EXPECT_EQ(grid.at(1, 1, 1), Problem{});
    }
}

namespace {

// A source that always gives the same number: every draw of the ranges is the same problem.
class ConstantRandom final : public RandomSource {
  public:
    explicit ConstantRandom(float value) : value_(value) {}
    float unit() override { return value_; }
    // Does nothing, so a new page brings no new numbers either. Drawing again cannot help with
    // this source, and a loop that waits for a different draw would not end.
    void reseed(double) override {}

  private:
    float value_;
};

// Generates the pages and checks them problem by problem: sound, keeping the choice, and no
// repeat on a page while the space has problems left.
ProblemGrid expectSoundDistinctPages(const WorksheetFormat& s, RandomSource& random, int pages) {
    // A refused format would give an empty grid, so its reason is reported before the problems are
    // checked.
    EXPECT_TRUE(validateFormat(s).valid) << validateFormat(s).message;
    const ProblemGrid grid =
        generateProblems(s, pages, kEachPageDifferent, random, advancingTime());
    for (int page = 1; page <= pages; ++page) {
        const std::vector<Problem> cells = pageCells(grid, page, s);
        expectSoundProblems(s, cells);
        expectNoRepeats(s, cells);
    }
    return grid;
}

}  // namespace

// The draws that miss the choice are bounded: with draws that are always the largest numbers,
// which carry, the cells still get different problems without a carry.
TEST(GenerateProblemsRegrouping, DrawsThatAlwaysMissTheChoiceStillFillThePage) {
    const WorksheetFormat s = regrouped(
        editedSettingsBySlot(ProblemType::Addition, 0, {0, 0, 0, 0}, {0, 99, 99, 99}, 10, 11),
        Regrouping::None);
    // A column of two digits has 55 pairs that do not reach 10, so two columns give 55 x 55 = 3025
    // problems without a carry. That is above the cap and far more than the 110 cells.
    ASSERT_EQ(s.uniqueCount, kUniqueCountCap);
    // For a range of 0 to 99 this value chooses two digits, then 0.99999 x 90 = 89.9991 gives 89
    // and 10 + 89 = 99. Each draw is 99 + 99, which carries.
    ConstantRandom random(0.99999f);
    expectSoundDistinctPages(s, random, 2);
}

// Four-digit triples with a bottom from 7000 carry unless the other two start with 1 and no
// lower column reaches 10: about 1 draw in 20000 keeps "None", so nearly every cell is taken by
// a random rank among the ten million that do, and five pages hardly ever meet one again.
TEST(GenerateProblemsRegrouping, AChoiceThatFewDrawsKeepFillsEveryPage) {
    // The thousands must be 1, 1 and 7 to stay below 10. Each of the three lower columns has 220
    // digit triples that do too, so 220 x 220 x 220 = 10648000 problems keep the choice.
    const WorksheetFormat s =
        regrouped(editedSettingsBySlot(ProblemType::Addition, 4, {0, 1000, 1000, 7000},
                                       {0, 9999, 9999, 9999}, 10, 10),
                  Regrouping::None);
    UniformRandom random;
    const ProblemGrid grid = expectSoundDistinctPages(s, random, 5);
    std::set<Numbers> seen;
    for (int page = 1; page <= 5; ++page)
        for (const Problem& p : pageCells(grid, page, s))
            seen.insert(numbersOf(p));
    // Five pages of 100 cells hold 500 problems. Repeats are ruled out within a page but not
    // between pages, so a few are allowed.
    EXPECT_GE(seen.size(), 490u);
}

// 165 triples without a carry among 10^8 x 9: dealt from their list, each page holds 100 of them.
TEST(GenerateProblemsRegrouping, TheFewProblemsOfAHugeSpaceAreDealtFromTheList) {
    const WorksheetFormat s =
        regrouped(editedSettingsBySlot(ProblemType::Addition, 4, {0, 0, 0, 9991},
                                       {0, 9999, 9999, 9999}, 10, 10),
                  Regrouping::None);
    // A bottom from 9991 has 9 in its three upper columns, so the other two numbers are single
    // digits. With unit digit 1 they may add up to 8, which 45 pairs do, with 2 up to 7, which 36
    // do, and so on to 1 pair: 45 + 36 + 28 + 21 + 15 + 10 + 6 + 3 + 1 = 165.
    ASSERT_EQ(s.uniqueCount, 165);
    UniformRandom random;
    expectSoundDistinctPages(s, random, 3);
}

}  // namespace sumcraft
