#include "platform/random_source.h"

#include <bit>

float UniformRandom::unit() {
    constexpr float kScale = 1.0f / 16777216.0f;  // 2^-24
    return static_cast<float>(engine_() >> 8) * kScale;
}

void UniformRandom::reseed(double seed) {
    // Fold all the bits of the seed in, so that seeds a fraction of a second apart differ.
    const auto bits = std::bit_cast<std::uint64_t>(seed);
    std::seed_seq sequence{static_cast<std::uint32_t>(bits),
                           static_cast<std::uint32_t>(bits >> 32)};
    engine_.seed(sequence);
}
