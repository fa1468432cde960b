#pragma once

// A ball size lent by a rewarded video lasts one level ("mustRevert" marks it). Every way out
// of that level (won or lost, left for the menu, restarted, or resumed later) ends it here.
class LentBallSize {
 public:
  // Puts "selectedSize" back to the default size and saves, when a size is lent; else nothing.
  static void End();
};
