/*
 * Checks that UniformRandom draws lie in [0, 1), repeat for an equal seed, differ for close seeds
 * and spread evenly. The seeds are fixed, so a failure comes back on the next run.
 */
#include "platform/random_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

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
    // 60000 draws over 6 values make 10000 expected each; 600 is more than six standard deviations
    // (about 91).
    for (int count : counts)
        EXPECT_NEAR(count, 10000, 600);
}
