#pragma once

#include <cstdint>
#include <random>

// A uniform pseudo-random sequence of 4-byte reals in [0, 1), restartable from a seed.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // The next number of the sequence, uniform in [0, 1); never 1.0.
    virtual float unit() = 0;
    // Restarts the sequence from a seed; equal seeds give equal sequences.
    virtual void reseed(double seed) = 0;
};

// The program's generator: a Mersenne twister whose 24 high bits make the fraction, so every
// value is exactly representable as a float below 1.
class UniformRandom final : public RandomSource {
  public:
    explicit UniformRandom(double seed = 0.0) { reseed(seed); }
    float unit() override;
    void reseed(double seed) override;

  private:
    std::mt19937 engine_;
};
