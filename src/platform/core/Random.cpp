/*
 * Draws every number from one shared generator, so the order of calls decides the results. Its
 * seed is fixed, and runs repeat even without InitState.
 */
#include "platform/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 rng(0x5eed);
  return rng;
}
}  // namespace

void Random::InitState(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened first, since hi - lo can overflow an int. For 3 to 7 the span is 4, and a draw of 10
  // gives 3 + 2 = 5.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<int64_t>(Engine()() % span));
}

float Random::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  // 24 random bits over [0, 2^24] inclusive so both ends can come up.
  uint64_t bits = Engine()() % ((1u << 24) + 1);
  return lo + (hi - lo) * (static_cast<float>(bits) / static_cast<float>(1u << 24));
}

float Random::value() { return Range(0.f, 1.f); }

}  // namespace engine
