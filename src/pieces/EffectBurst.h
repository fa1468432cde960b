#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"

namespace engine {
class SpriteRenderer;
}

// The look of a blast or a broken block: from activation on, over `duration` game seconds, its
// object scales from scaleFrom to scaleTo, every picture on it and below it fades from
// alphaFrom to alphaTo (times the picture's own opacity), and its children move outward from
// the centre to (1 + spread) times their distance. Ease-out: fast first, settling at the end.
// Only the look: the owner decides when the object goes away.
class EffectBurst : public engine::Behaviour {
 public:
  float duration = 0.35f;
  engine::Vector3 scaleFrom{1, 1, 1};
  engine::Vector3 scaleTo{1, 1, 1};
  float alphaFrom = 1;
  float alphaTo = 0;
  float spread = 0;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Apply(float f);
  struct Part {
    engine::SpriteRenderer* renderer;
    float alpha;
  };
  std::vector<Part> parts_;
  std::vector<engine::Vector3> childStart_;
  float t_ = 0;
};
