#include "model/regrouping_space.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace sumcraft {

namespace {

using Numbers = std::array<int, 3>;

struct Kind {
    std::string_view name;
    RegroupingOperation operation;
    int numbers;
};

constexpr Kind kKinds[] = {
    {"two-number addition", RegroupingOperation::Addition, 2},
    {"three-number addition", RegroupingOperation::Addition, 3},
    {"subtraction", RegroupingOperation::Subtraction, 2},
};

constexpr Regrouping kChoices[] = {Regrouping::Any, Regrouping::None, Regrouping::EveryProblem};

bool regroups(const Kind& kind, const Numbers& n) {
    if (kind.operation == RegroupingOperation::Subtraction)
        return subtractionRegroups(n[0], n[1]);
    return additionRegroups(std::span<const int>(n.data(), static_cast<std::size_t>(kind.numbers)));
}

// The problems of the ranges that keep the choice, tried one by one: how many, and the problems
// themselves when there are at most `listed`.
struct BruteForce {
    std::int64_t count = 0;
    std::set<Numbers> kept;
};

BruteForce byBruteForce(const Kind& kind, const std::vector<NumberRange>& ranges, Regrouping choice,
                        std::int64_t listed) {
    BruteForce result;
    const NumberRange third = kind.numbers == 3 ? ranges[2] : NumberRange{0, 0};
    for (int a = ranges[0].low; a <= ranges[0].high; ++a)
        for (int b = ranges[1].low; b <= ranges[1].high; ++b)
            for (int c = third.low; c <= third.high; ++c) {
                if (kind.operation == RegroupingOperation::Subtraction && b > a)
                    continue;
                const Numbers n{a, b, c};
                if (!keepsRegrouping(choice, regroups(kind, n)))
                    continue;
                if (++result.count <= listed)
                    result.kept.insert(n);
            }
    if (result.count > listed)
        result.kept.clear();
    return result;
}

std::string describe(const Kind& kind, const std::vector<NumberRange>& ranges, Regrouping choice) {
    std::string text = std::string(kind.name) + " " + std::string(regroupingName(choice)) + ":";
    for (const NumberRange& r : ranges)
        text += " " + std::to_string(r.low) + ".." + std::to_string(r.high);
    return text;
}

// A range of a random digit count, sometimes only a few values wide, sometimes empty.
NumberRange randomRange(std::mt19937& engine, int widest) {
    std::uniform_int_distribution<int> value(0, widest);
    int low = value(engine);
    int high = value(engine);
    if (low > high)
        std::swap(low, high);
    if (engine() % 3 == 0)
        high = std::min(widest, low + static_cast<int>(engine() % 12));
    if (engine() % 40 == 0)
        std::swap(low, high);  // an empty range
    return {low, high};
}

}  // namespace

// For many small settings: the count is exact, the ranks 0..count-1 give every kept problem
// once, and listing the first ranks gives the same problems in the same order.
TEST(RegroupingSpaceProperties, CountsAndRanksMatchBruteForce) {
    std::mt19937 engine(20261223);
    for (const Kind& kind : kKinds) {
        int listedSpaces = 0;
        for (int round = 0; round < 40; ++round) {
            const int widest = std::array{9, 99, 999, 9999}[engine() % 4];
            std::vector<NumberRange> ranges;
            for (int n = 0; n < kind.numbers; ++n)
                ranges.push_back(randomRange(engine, widest));
            // The last range stays narrow, so that the problems can be listed one by one.
            NumberRange& last = ranges.back();
            last.high = std::min(last.high, last.low + (kind.numbers == 3 ? 4 : 60));
            if (kind.numbers == 3)
                ranges[1].high = std::min(ranges[1].high, ranges[1].low + 40);
            for (const Regrouping choice : kChoices) {
                SCOPED_TRACE(describe(kind, ranges, choice));
                constexpr std::int64_t kListed = 300;
                const BruteForce expected = byBruteForce(kind, ranges, choice, kListed);
                const RegroupingSpace space(kind.operation, ranges, choice);
                ASSERT_EQ(space.count(), expected.count);
                EXPECT_EQ(countRegroupingProblems(kind.operation, ranges, choice), space.count());
                if (expected.count > kListed)
                    continue;
                ++listedSpaces;
                std::vector<Numbers> inRankOrder;
                for (std::int64_t rank = 0; rank < space.count(); ++rank)
                    inRankOrder.push_back(space.problem(rank));
                EXPECT_EQ(std::set<Numbers>(inRankOrder.begin(), inRankOrder.end()), expected.kept);
                EXPECT_EQ(space.firstProblems(space.count() + 5), inRankOrder);
                inRankOrder.resize(inRankOrder.size() / 2);
                EXPECT_EQ(space.firstProblems(space.count() / 2), inRankOrder);
            }
        }
        EXPECT_GT(listedSpaces, 20) << kind.name;  // the ranks were tried, not only the counts
    }
}

TEST(RegroupingSpace, WidestRangesCountWithoutListing) {
    const std::vector<NumberRange> two(2, {0, 9999});
    const std::vector<NumberRange> three(3, {0, 9999});
    // Per column: 55 digit pairs add up to at most 9 (and 55 have the top digit not below the
    // bottom one); 220 digit triples add up to at most 9.
    const std::int64_t pairs = 55LL * 55 * 55 * 55;
    const std::int64_t triples = 220LL * 220 * 220 * 220;
    struct Case {
        RegroupingOperation operation;
        const std::vector<NumberRange>* ranges;
        Regrouping choice;
        std::int64_t count;
    };
    for (const Case& c : {
             Case{RegroupingOperation::Addition, &two, Regrouping::None, pairs},
             Case{RegroupingOperation::Addition, &two, Regrouping::EveryProblem, 100000000 - pairs},
             Case{RegroupingOperation::Addition, &three, Regrouping::None, triples},
             Case{RegroupingOperation::Addition, &three, Regrouping::EveryProblem,
                  1000000000000 - triples},
             Case{RegroupingOperation::Subtraction, &two, Regrouping::None, pairs},
             Case{RegroupingOperation::Subtraction, &two, Regrouping::EveryProblem,
                  50005000 - pairs},
         }) {
        EXPECT_EQ(countRegroupingProblems(c.operation, *c.ranges, c.choice), c.count);
        const RegroupingSpace space(c.operation, *c.ranges, c.choice);
        EXPECT_EQ(space.count(), c.count);
        // Ranks spread over the whole space give problems that keep the choice.
        for (std::int64_t rank = 0; rank < c.count; rank += c.count / 97 + 1) {
            const Numbers n = space.problem(rank);
            const bool regrouped =
                c.operation == RegroupingOperation::Subtraction
                    ? subtractionRegroups(n[0], n[1])
                    : additionRegroups(std::span<const int>(n.data(), c.ranges->size()));
            EXPECT_EQ(regrouped, c.choice == Regrouping::EveryProblem) << rank;
            if (c.operation == RegroupingOperation::Subtraction) {
                EXPECT_LE(n[1], n[0]) << rank;
            }
        }
        EXPECT_THROW(space.problem(c.count), std::out_of_range);
        EXPECT_THROW(space.problem(-1), std::out_of_range);
    }
}

}  // namespace sumcraft
