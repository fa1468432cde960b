#pragma once
#include "platform/core/Behaviour.h"

namespace engine {

// The holder of a shattered sprite's pieces: every child is one piece. Once the pieces fly it
// pulls them down and fades them out together; it stays idle (disabled) until then. The holder
// may be moved to any parent: the pieces are its children and go with it.
//
// Pieces have no collider and are swept bodies (moved by the engine's solver, not Box2D) with a
// gravity scale of 0: the holder applies gravity to their velocity itself.
class ShardHolder : public Behaviour {
 public:
  float fadeDelay = 0.25f;    // game seconds at full opacity
  float fadeDuration = 0.6f;  // game seconds from full opacity to none
  float startAlpha = 1;       // the shattered sprite's opacity
  float gravityScale = 1;     // of Physics2D::gravity

  // Starts the fade from now on (enables the holder).
  void Begin();
  float age() const { return age_; }
  // Current opacity factor, 1 before the fade, 0 after it.
  float fade() const;

  void Update() override;
  void FixedUpdate() override;

 private:
  float age_ = 0;
};

}  // namespace engine
