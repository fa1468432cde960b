#pragma once
#include "platform/core/Behaviour.h"

namespace engine {

// The holder of a shattered sprite's pieces: every child is one piece. Once the pieces fly it
// fades them out together; it stays idle (disabled) until then. The holder may be moved to any
// parent: the pieces are its children and go with it.
class ShardHolder : public Behaviour {
 public:
  float fadeDelay = 0.25f;     // game seconds at full opacity
  float fadeDuration = 0.6f;   // game seconds from full opacity to none
  float startAlpha = 1;        // the shattered sprite's opacity

  // Starts the fade from now on (enables the holder).
  void Begin();
  float age() const { return age_; }
  // Current opacity factor, 1 before the fade, 0 after it.
  float fade() const;

  void Update() override;

 private:
  float age_ = 0;
};

}  // namespace engine
