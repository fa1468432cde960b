#pragma once
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"

namespace engine::ui {
class Image;
}

// The shared fade panel: a full-screen image whose alpha is faded to cover a scene change or
// to dim the screen behind a window.
class Helpers : public engine::Behaviour {
 public:
  static inline Helpers* instance = nullptr;
  engine::ui::Image* panel = nullptr;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  // Dims to the palette's dim on game time.
  void FadeIn();
  // The dim under a window: as FadeIn, but on real time while the game is paused.
  void FadeInBehindWindow();
  // Clears on real time, then hides the panel.
  void FadeOut();
  // Covers on real time, loads the menu at normal speed, then clears.
  void FadeInOut();
  // Covers and clears on real time; no scene is loaded.
  void FadeInOut22();

  // The dim panel is up: active and not on its way out (a panel still fading out is about
  // to go, so a window opened now fades it back in).
  bool PanelActive() const;
  // Draws the panel above its siblings, the windows that share its layer.
  void BringPanelToFront();
  // `window` opens over the dim: the dim comes up if it is not, over every window open below.
  // When it closes (its closing is heard), the dim follows as DimAfter says.
  void DimUnder(engine::GameObject* window);
  // `window` goes: the dim moves under the newest window still open that was shown over it,
  // or fades out when there is none.
  void DimAfter(const engine::GameObject* window);

  // Completion steps, run by the fades themselves.
  void FadeOutt();
  void FadeInOut2();
  void FadeInOut3();
  void FadeInOut222();
  void FadeInOut333();

 private:
  void FadeTo(float alpha, bool realTime, void (Helpers::*then)());
  void ShowPanel(bool blocksTaps);
  bool carried_ = false;                     // kept across the menu load to finish its fade there
  bool clearing_ = false;                    // a FadeOut is under way
  std::vector<engine::GameObject*> dimmed_;  // windows shown over the dim, oldest first
  engine::Subscription windowClosed_;
};
