#pragma once
#include <cstdint>

namespace engine {

// xorshift32: white noise for the synthesiser, and the same stream for a recipe that scatters
// its notes, so every run makes the same samples on every machine.
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed) : state_(seed != 0 ? seed : 1u) {}
  double Uniform() {  // [0, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 4294967296.0;
  }
  double Bipolar() { return 2.0 * Uniform() - 1.0; }

 private:
  uint32_t state_;
};

}  // namespace engine
