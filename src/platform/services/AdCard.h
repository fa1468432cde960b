#pragma once
#include <cstddef>

namespace engine {

// A full-screen desktop ad: an interstitial, whose close button appears after a while, or a
// rewarded video, which counts down with a skip button and ends on a close button that pays.
// Times are real seconds since the start (the unscaled clock): a paused game does not stop it.
class AdCard {
 public:
  enum class Kind { Interstitial, Video };
  enum class Outcome { Open, Closed, Skipped, Finished };
  enum class Button { None, Close, Skip };
  static constexpr float kCloseAfterSeconds = 2.0f;

  AdCard(Kind kind, float shownAt, float videoSeconds, size_t content)
      : kind_(kind), shownAt_(shownAt), videoSeconds_(videoSeconds), content_(content) {}

  Kind kind() const { return kind_; }
  size_t content() const { return content_; }  // the house ad it shows
  // The button on screen at `now`, if any.
  Button ButtonAt(float now) const;
  // Whole seconds of the video left (0 once it has played).
  int SecondsLeft(float now) const;
  // The player presses `button` (or the back key, which presses whatever button shows).
  // Once the card has an outcome it stays.
  Outcome Press(Button button, float now);
  Outcome Back(float now) { return Press(ButtonAt(now), now); }
  Outcome outcome() const { return outcome_; }

 private:
  Kind kind_;
  float shownAt_;
  float videoSeconds_;
  size_t content_;
  Outcome outcome_ = Outcome::Open;
};

}  // namespace engine
