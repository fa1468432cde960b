#pragma once
#include "platform/core/Vector.h"
#include "platform/ui/KeyCode.h"

namespace engine {

// Something laid over the game that sees the finger and the keys before the game does (an ad
// on screen). Input asks it first; what it takes never reaches the game.
class InputFilter {
 public:
  virtual ~InputFilter() = default;
  // A press at `screen` (pixels from the bottom left): true takes the whole press, its moves
  // and its lift, from the game.
  virtual bool TakesPress(Vector2 screen) = 0;
  virtual void PressMove(Vector2 /*screen*/) {}
  virtual void PressUp(Vector2 /*screen*/) {}
  // True while it covers everything: no finger, wheel or key press reaches the game, and a
  // press the game had in progress is dropped (its lift reaches no one). It then holds the app's
  // focus as a phone's ad does: the window's own focus changes do not reach the game either.
  virtual bool Covers() const = 0;
  // A key press or release while it covers everything.
  virtual void Key(KeyCode /*key*/, bool /*down*/) {}
};

}  // namespace engine
