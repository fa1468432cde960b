#pragma once
#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/AnimationCurve.h"

namespace engine {

class SpriteRenderer;
class Transform;

// A short built-in animation of one object: each curve drives one channel relative to how the
// object stood when the clip started, so the same clip suits any size or colour. An empty
// curve leaves its channel alone.
struct AnimationClip {
  AnimationCurve x, y;    // local offset added to the rest position
  AnimationCurve scale;   // factor on the rest scale (x and y)
  AnimationCurve scaleX;  // further factors on one axis (a beam's length or its width)
  AnimationCurve scaleY;
  AnimationCurve rotation;  // degrees added to the rest rotation
  AnimationCurve alpha;     // factor on the renderer's rest alpha
  AnimationCurve brighten;  // 0 keeps the rest colour, 1 is white (alpha untouched)
  bool loop = false;
  bool realTime = false;  // runs on real time, so it moves while the game is paused

  // The longest curve.
  float length() const;

  // What the clip starts from and goes back to.
  struct Rest {
    Vector3 position{};
    Vector3 scale{1, 1, 1};
    float rotation = 0;
    Color color = Color::white();
  };
  static Rest Capture(const Transform* t, const SpriteRenderer* r);
  static void Restore(const Rest& rest, Transform* t, SpriteRenderer* r);
  // The pose at `time` seconds into the clip (already wrapped for a loop).
  void Apply(float time, const Rest& rest, Transform* t, SpriteRenderer* r) const;
};

}  // namespace engine
