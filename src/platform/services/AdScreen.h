#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/services/AdCard.h"
#include "platform/ui/InputFilter.h"

namespace engine {

// What the desktop ad stand-ins put on the screen, over the game: banner strips along the
// bottom, full-screen cards and the toast above everything. A card takes every finger and
// key while it shows (the back key presses its button), and the app's focus, as a phone's
// ad does: the focus goes when the first card opens and comes back once the last one has
// closed. The game stands still behind a card, as a phone's app does behind an ad: the time
// scale is 0 from the first card on and goes back to what it was before the owner of the
// last one hears how it ended (so the owner's own setting wins). The player's presses are
// acted on in the next frame, inside the frame loop.
class AdScreen : public EngineSystem, public ScreenOverlay, public InputFilter {
 public:
  static AdScreen& Get();
  // Puts the screen into the frame loop, the renderer and the input, or takes it out.
  static void Hook(bool on);

  // A banner strip, hidden until shown; `tapped` runs when the player presses it.
  int AddBanner(std::function<void()> tapped);
  void SetBannerVisible(int id, bool visible);
  void RemoveBanner(int id);
  // The banner drawn now (the newest visible one: they share the strip), or 0.
  int bannerOnTop() const;

  using Done = std::function<void(AdCard::Outcome)>;
  // A card on top of any other; `done` runs once with its outcome when the player ends it.
  void ShowCard(AdCard::Kind kind, float videoSeconds, Done done);
  const AdCard* card() const;  // the top card, if any
  size_t cards() const { return cards_.size(); }

  // EngineSystem.
  void OnLateFrame() override;
  void OnRunReset() override;
  // ScreenOverlay.
  void DrawOverlay(RenderContext& ctx, int width, int height) override;
  // InputFilter.
  bool TakesPress(Vector2 screen) override;
  void PressUp(Vector2 screen) override;
  bool Covers() const override { return !cards_.empty(); }
  void Key(KeyCode key, bool down) override;

  static constexpr int kOverlayOrder = 1000;

 private:
  struct BannerSlot {
    int id;
    size_t content;
    bool visible = false;
    std::function<void()> tapped;
  };
  struct Shown {
    AdCard card;
    Done done;
  };
  AdCard::Button ButtonUnder(Vector2 screen) const;
  void Press(AdCard::Button button);

  std::vector<BannerSlot> banners_;
  std::vector<Shown> cards_;  // the last one is on top
  std::vector<std::function<void()>> pending_;
  int nextBanner_ = 1;
  int pressedBanner_ = 0;
  AdCard::Button pressedButton_ = AdCard::Button::None;
  bool focusTaken_ = false;
  float timeScaleBefore_ = 1;
};

}  // namespace engine
