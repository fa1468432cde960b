#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

// A block's answer to a hit, on top of its touch flash: the picture and its number punch out a
// little and settle, and the number lights up and cools back to its colour. Drawing only: the
// block's transform, collider and font size stay as play left them.
class HitPop : public engine::Behaviour {
 public:
  engine::SpriteRenderer* body = nullptr;
  engine::TextMesh* number = nullptr;

  static constexpr float kPunch = 0.12f;         // how much larger at the top of the punch
  static constexpr float kPunchSeconds = 0.14f;  // out and back
  static constexpr float kFlashSeconds = 0.2f;   // the number's light fading

  // A hit: the punch starts again from the top; the number's resting colour is what it shows now.
  void Punch();
  bool punching() const { return running_; }

  void OnDisable() override;

 private:
  engine::Coroutine Play();
  void Show(float t);
  void Settle();
  float t_ = 0;
  bool running_ = false;
  engine::Color rest_ = engine::Color::white();
};
