#pragma once
#include <cstdint>

namespace engine {

// The game's one random source; `--seed N` makes runs repeatable.
class Random {
 public:
  static void InitState(uint64_t seed);
  // [minInclusive, maxExclusive); an empty range gives its lower end.
  static int Range(int minInclusive, int maxExclusive);
  // [min, max], both ends included.
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
};

}  // namespace engine
