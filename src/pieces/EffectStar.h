#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"
#include "platform/render/Sprite.h"

namespace engine {
class RectTransform;
}
namespace engine::ui {
class Image;
}

// One star icon: lit by Win with a hop, put back unlit by Reset.
class EffectStar : public engine::Behaviour {
 public:
  engine::RectTransform* rectTransform = nullptr;
  engine::ui::Image* img = nullptr;
  engine::SpritePtr starOn, starOff;
  engine::Vector3 startPos, endPos;
  bool end1 = true, end2 = true;

  void OnEnable() override;
  void Update() override;
  void Win();
  void Reset();
  bool lit() const;

 private:
  bool placed_ = false;
};
