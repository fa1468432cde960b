/*
 * Works out from the time since showing which button a card offers and what pressing it leads to.
 */
#include "platform/services/AdCard.h"

#include <cmath>

namespace engine {

AdCard::Button AdCard::ButtonAt(float now) const {
  if (outcome_ != Outcome::Open) return Button::None;
  const float shown = now - shownAt_;
  if (kind_ == Kind::Interstitial) return shown >= kCloseAfterSeconds ? Button::Close : Button::None;
  return shown >= videoSeconds_ ? Button::Close : Button::Skip;
}

int AdCard::SecondsLeft(float now) const {
  if (kind_ != Kind::Video) return 0;
  const float left = videoSeconds_ - (now - shownAt_);
  // Rounds up, so 0.2 s left still reads 1.
  return left > 0 ? static_cast<int>(std::ceil(left)) : 0;
}

AdCard::Outcome AdCard::Press(Button button, float now) {
  // The press must match the button showing at `now`: a late Skip, after the video has ended,
  // changes nothing.
  if (button == Button::None || button != ButtonAt(now)) return outcome_;
  if (kind_ == Kind::Interstitial)
    outcome_ = Outcome::Closed;
  else
    outcome_ = button == Button::Skip ? Outcome::Skipped : Outcome::Finished;
  return outcome_;
}

}  // namespace engine
