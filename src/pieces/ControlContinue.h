#pragma once
#include "platform/core/Behaviour.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The continue offer that opens when a block crosses the fail line: a countdown, a video offer
// for the first continue of a level and a diamond price that grows with each continue.
class ControlContinue : public engine::Behaviour {
 public:
  // Diamond price of the next continue by continues already used; 0 when there is none.
  static int PriceFor(int continuesUsed);

  engine::GameObject* or_ = nullptr;  // the label between the two offers ("or" to the driver)
  engine::GameObject* watchButton = nullptr;
  engine::GameObject* buyButton = nullptr;
  engine::ui::Text* costText = nullptr;
  // A no-internet or no-diamonds window is over the panel: the countdown waits for it.
  bool IsInternetPanelActive = false;
  static inline ControlContinue* instance = nullptr;
  engine::GameObject* panelEndgame = nullptr;
  float timeBuyRubyStart = 10;
  engine::ui::Image* imgTimeRun = nullptr;
  float timeBuyRuby = 0;
  // Beside the countdown ring: whole seconds left.
  engine::ui::Text* txtTime = nullptr;
  // The player's balance, so the price can be weighed against it.
  engine::ui::Text* txtDiamonds = nullptr;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  void ButtonContinue();
  void ButtonContinue2();
  void ButtonClose();
  void DisablePanel();
  void RefreshDiamonds();

 private:
  // The panel has been answered (continue, decline or expiry): later taps and the countdown
  // change nothing until it opens again.
  bool answered() const;
  void CloseToLostPanel();
  bool closing_ = false;
  int usedWhenOpened_ = 0;
  engine::Subscription balance_, windowClosed_;
};
