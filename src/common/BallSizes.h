#pragma once
#include <array>
#include <string_view>

// The five ball sizes, smallest first: collider radius and the height a resting ball's centre
// sits at on the floor. Size names are what the player data stores ("selectedSize").
struct BallSize {
  const char* name;
  float radius;
  float restHeight;
};

class BallSizes {
 public:
  static constexpr int kCount = 5;
  static constexpr std::array<BallSize, kCount> kAll{{
      {"XS", 0.07f, -5.54f},
      {"S", 0.14f, -5.52f},
      {"M", 0.19f, -5.47f},
      {"L", 0.225f, -5.435f},
      {"XL", 0.28f, -5.373f},
  }};
  // The size a lent size goes back to, and the one a new player plays with.
  static constexpr const char* kDefault = "M";
  static constexpr int kDefaultIndex = 2;

  // Index into kAll, or -1 for a name that is no size.
  static constexpr int IndexOf(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
      if (name == kAll[static_cast<size_t>(i)].name) return i;
    return -1;
  }
};
