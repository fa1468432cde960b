#pragma once
#include <cstdint>
#include <functional>

#include "platform/core/Vector.h"

namespace engine {

class Transform;
class Fadable;
class GameObject;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, InBack, OutCubic };

// A running tween. Calls chain: Tweens::Scale(t, {1,1,1}, 0.5f).SetUpdate(true).OnComplete(f).
// A handle whose tween has ended does nothing.
class Tween {
 public:
  Tween() = default;
  Tween& OnComplete(std::function<void()> done);
  Tween& SetDelay(float seconds);
  // true: runs on real time, so it moves while the game is paused.
  Tween& SetUpdate(bool ignoreTimeScale);
  Tween& SetEase(Ease ease);
  void Kill(bool complete = false);
  bool IsActive() const;

 private:
  friend class Tweens;
  friend class TweenAccess;
  Tween(int slot, uint32_t gen) : slot_(slot), generation_(gen) {}
  int slot_ = -1;
  uint32_t generation_ = 0;
};

// Scale, move, fade and delayed calls, advanced once a frame after the sequences.
class Tweens {
 public:
  static Tween Scale(Transform* t, Vector3 to, float duration);
  static Tween Move(Transform* t, Vector3 to, float duration);
  static Tween LocalMove(Transform* t, Vector3 to, float duration);
  static Tween Rotate(Transform* t, float toDegrees, float duration);
  // The owner lets the tween stop by itself when that object is destroyed.
  static Tween Fade(Fadable* target, float toAlpha, float duration, GameObject* owner);
  static Tween DelayedCall(float delay, std::function<void()> call);
  // Ends every tween on that target (a Transform, a Fadable); `complete` jumps them to the end.
  static int Kill(const void* target, bool complete = false);
  static void KillAll();
  static int ActiveCount();
  static void Update();  // the frame loop's turn
};

}  // namespace engine
