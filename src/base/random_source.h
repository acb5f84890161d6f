#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace sumcraft {

// A uniform pseudo-random sequence of 4-byte reals in [0, 1), restartable from a seed.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // The next number of the sequence, uniform in [0, 1); never 1.0.
    virtual float unit() = 0;
    // The most numbers units() hands out at once.
    static constexpr std::size_t kMostUnits = 8;
    // The next `count` numbers of the sequence (at most kMostUnits), as that many calls of unit()
    // would give them, valid until the source is used again: one call for the several numbers a
    // problem takes.
    virtual std::span<const float> units(std::size_t count);
    // Restarts the sequence from a seed; equal seeds give equal sequences.
    virtual void reseed(double seed) = 0;

  private:
    std::array<float, kMostUnits> units_{};
};

// 0..count-1 from a number of the sequence, each equally likely: the whole part of draw x count,
// for a count of at least 1 (the product is never negative, so the conversion's truncation is its
// floor).
inline int drawBelow(float draw, int count) {
    return static_cast<int>(static_cast<double>(draw) * count);
}

// The program's generator: a 32-bit Mersenne twister whose 24 high bits make the fraction, so
// every value is exactly representable as a float below 1. Its words are those of std::mt19937
// seeded with the same seed sequence (the marks of old printouts depend on them); it is written
// out because the standard library's, kept in 64-bit words, makes its words several times
// slower, and a worksheet whose draws mostly miss their regrouping choice uses thousands.
class UniformRandom final : public RandomSource {
  public:
    explicit UniformRandom(double seed = 0.0) { reseed(seed); }
    float unit() override;
    std::span<const float> units(std::size_t count) override;
    void reseed(double seed) override;

  private:
    static constexpr std::size_t kWords = 624;

    void refill();

    std::array<std::uint32_t, kWords> state_{};
    std::array<float, kWords> fractions_{};  // what the state's words give out, in order
    std::size_t next_ = kWords;
};

}  // namespace sumcraft
