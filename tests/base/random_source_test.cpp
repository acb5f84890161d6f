#include "base/random_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <span>

namespace sumcraft {

TEST(UniformRandom, StaysBelowOneAndRepeatsFromASeed) {
    UniformRandom first(1234.5);
    UniformRandom second(1234.5);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        const float value = first.unit();
        ASSERT_EQ(value, second.unit());
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST(UniformRandom, NearbySeedsGiveDifferentSequences) {
    UniformRandom first(43200.25);
    UniformRandom second(43200.5);
    int equal = 0;
    for (int i = 0; i < 100; ++i)
        equal += first.unit() == second.unit();
    EXPECT_LT(equal, 5);
}

TEST(UniformRandom, FloorOfScaledDrawCoversEveryValueEvenly) {
    UniformRandom random(7.0);
    std::array<int, 6> counts{};
    for (int i = 0; i < 60000; ++i)
        ++counts[static_cast<int>(random.unit() * 6)];
    for (int count : counts)
        EXPECT_NEAR(count, 10000, 600);
}

// The marks of old printouts stand for the words of the standard Mersenne twister seeded with
// the seed's two halves: the generator must give exactly those, across several refills of its
// state and after a reseed.
TEST(UniformRandom, GivesTheStandardTwistersWordsForEverySeed) {
    UniformRandom random;
    for (const double seed : {0.0, 1234.5, 43200.25, 86399.75, -1.0}) {
        const auto bits = std::bit_cast<std::uint64_t>(seed);
        std::seed_seq sequence{static_cast<std::uint32_t>(bits),
                               static_cast<std::uint32_t>(bits >> 32)};
        std::mt19937 standard(sequence);
        random.reseed(seed);
        const auto next = [&standard] { return static_cast<float>(standard() >> 8) / 16777216.0f; };
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(random.unit(), next()) << "seed " << seed << ", word " << i;
        // Several at once, in runs that end on and across the state's refills.
        for (std::size_t i = 0; i < 2000; ++i) {
            const std::size_t count = 1 + i % RandomSource::kMostUnits;
            const std::span<const float> run = random.units(count);
            ASSERT_EQ(run.size(), count);
            for (const float number : run)
                ASSERT_EQ(number, next()) << "seed " << seed << ", run " << i;
        }
    }
}

}  // namespace sumcraft
