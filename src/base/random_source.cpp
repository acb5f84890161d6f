#include "base/random_source.h"

#include <algorithm>
#include <bit>
#include <random>

namespace sumcraft {

namespace {

// The constants of MT19937.
constexpr std::size_t kShift = 397;
constexpr std::uint32_t kUpperBit = 0x80000000u;
constexpr std::uint32_t kLowerBits = 0x7fffffffu;
constexpr std::uint32_t kTwist = 0x9908b0dfu;

std::uint32_t twisted(std::uint32_t word, std::uint32_t nextWord, std::uint32_t farWord) {
    const std::uint32_t joined = (word & kUpperBit) | (nextWord & kLowerBits);
    return farWord ^ (joined >> 1) ^ ((0u - (joined & 1u)) & kTwist);
}

// A state word as the twister gives it out.
std::uint32_t tempered(std::uint32_t word) {
    word ^= word >> 11;
    word ^= (word << 7) & 0x9d2c5680u;
    word ^= (word << 15) & 0xefc60000u;
    return word ^ (word >> 18);
}

// A word's 24 high bits as a fraction below 1.
float fractionOf(std::uint32_t word) {
    constexpr float kScale = 1.0f / 16777216.0f;  // 2^-24
    return static_cast<float>(word >> 8) * kScale;
}

}  // namespace

std::span<const float> RandomSource::units(std::size_t count) {
    const std::span<float> taken(units_.data(), std::min(count, kMostUnits));
    for (float& number : taken)
        number = unit();
    return taken;
}

// All the words at once, in runs without a wrap-around inside and of lengths that are multiples
// of four, so that the compiler does several words a step; each word, once twisted, is tempered
// into the fraction unit() hands out.
void UniformRandom::refill() {
    const auto next = [this](std::size_t i, std::size_t following, std::size_t far) {
        state_[i] = twisted(state_[i], state_[following], state_[far]);
        fractions_[i] = fractionOf(tempered(state_[i]));
    };
    constexpr std::size_t kFirstRun = (kWords - kShift) / 4 * 4;
    std::size_t i = 0;
    for (; i < kFirstRun; ++i)
        next(i, i + 1, i + kShift);
    for (; i < kWords - kShift; ++i)
        next(i, i + 1, i + kShift);
    for (; i < kWords - 1; ++i)
        next(i, i + 1, i + kShift - kWords);
    next(kWords - 1, 0, kShift - 1);
    next_ = 0;
}

float UniformRandom::unit() {
    if (next_ >= kWords)
        refill();
    return fractions_[next_++];
}

std::span<const float> UniformRandom::units(std::size_t count) {
    count = std::min(count, kMostUnits);
    if (count > kWords - next_)
        return RandomSource::units(count);
    // The usual case: numbers the state holds already, handed out where they are.
    const std::span<const float> taken(fractions_.data() + next_, count);
    next_ += count;
    return taken;
}

void UniformRandom::reseed(double seed) {
    // Fold all the bits of the seed in, so that seeds a fraction of a second apart differ.
    const auto bits = std::bit_cast<std::uint64_t>(seed);
    std::seed_seq sequence{static_cast<std::uint32_t>(bits),
                           static_cast<std::uint32_t>(bits >> 32)};
    sequence.generate(state_.begin(), state_.end());
    // As std::mt19937 seeds itself: a state of only zero bits (the first word's low bits aside)
    // would give nothing but zeros.
    bool allZero = (state_[0] & kUpperBit) == 0;
    for (std::size_t i = 1; i < kWords && allZero; ++i)
        allZero = state_[i] == 0;
    if (allZero)
        state_[0] = kUpperBit;
    next_ = kWords;
}

}  // namespace sumcraft
