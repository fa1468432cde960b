#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

// One value over time: keys joined by straight lines, held flat before the first key and after
// the last. Keys are kept in time order whatever order they are given in.
class AnimationCurve {
 public:
  struct Keyframe {
    float time = 0;
    float value = 0;
  };

  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);

  void AddKey(float time, float value);
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  // Time of the last key; 0 for an empty curve.
  float length() const;
  // An empty curve gives `fallback`.
  float Evaluate(float time, float fallback = 0) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
