#pragma once
#include "platform/core/Behaviour.h"

// Asks for an interstitial whenever the app regains the focus, except the return that ends an ad
// the game itself showed, and the return after a level's own video.
class CheckAdsFull : public engine::Behaviour {
 public:
  static inline CheckAdsFull* instance = nullptr;
  // An ad of the game's own takes the focus and gives it back when it closes: that return is the
  // ad's, not the player's, and asks for nothing (else every interstitial watched past the
  // cool-down would bring up the next one). Set as the ad goes on screen, used up by the next
  // return.
  static inline bool adOnScreen = false;

  // Puts an ad of the game's own on screen through `show`; a show that throws leaves no mark.
  template <class F>
  static void ShowOwnAd(F&& show) {
    const bool before = adOnScreen;
    adOnScreen = true;
    try {
      show();
    } catch (...) {
      adOnScreen = before;
      throw;
    }
  }

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focus) override;
};
