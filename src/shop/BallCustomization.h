#pragma once
#include <array>
#include <string>

#include "common/BallSizes.h"
#include "platform/core/Behaviour.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The menu's ball window: the size and the colour of the balls, bought with diamonds.
class BallCustomization : public engine::Behaviour {
 public:
  static inline BallCustomization* instance = nullptr;
  // Diamond prices by size, in BallSizes::kAll order; 0: owned from the start.
  static constexpr std::array<int, BallSizes::kCount> kPrices{300, 60, 0, 60, 300};
  static constexpr const char* kTag = "ColorButtonI";

  engine::GameObject* window = nullptr;
  engine::GameObject* menuWindow = nullptr;
  engine::GameObject* sizesWindows = nullptr;
  engine::GameObject* colorsWindow = nullptr;
  engine::ui::Text* titleText = nullptr;
  engine::ui::Text* diamondsLeft = nullptr;
  engine::GameObject *tickXS = nullptr, *tickS = nullptr, *tickM = nullptr, *tickL = nullptr,
                     *tickXL = nullptr;
  engine::GameObject *buyXS = nullptr, *buyS = nullptr, *buyL = nullptr, *buyXL = nullptr;
  engine::GameObject *windowXS = nullptr, *windowS = nullptr, *windowL = nullptr, *windowXL = nullptr;
  // The dim between an open offer card and the page under it; it takes the taps meant for the page.
  engine::ui::Image* offerDim = nullptr;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  void OpenWindow();
  void CloseWindow();
  void ClickSizes();
  void ClickColors();
  void openXS() { OpenOffer(0); }
  void openS() { OpenOffer(1); }
  void openL() { OpenOffer(3); }
  void openXL() { OpenOffer(4); }
  void closeXS() { CloseOffer(0); }
  void closeS() { CloseOffer(1); }
  void closeL() { CloseOffer(3); }
  void closeXL() { CloseOffer(4); }
  void purchaseXS() { Purchase(0); }
  void purchaseS() { Purchase(1); }
  void purchaseL() { Purchase(3); }
  void purchaseXL() { Purchase(4); }
  void selectXS() { Select(0); }
  void selectS() { Select(1); }
  void selectM() { Select(2); }
  void selectL() { Select(3); }
  void selectXL() { Select(4); }
  void WatchAdsForDiamondsXS() { Trial(0); }
  void WatchAdsForDiamondsS() { Trial(1); }
  void WatchAdsForDiamondsL() { Trial(3); }
  void WatchAdsForDiamondsXL() { Trial(4); }
  void UpdateUses();
  // The balance label (told by the wallet of every change).
  void ShowBalance();

  // "ColorsBought" + 1, held in 1 .. the int limit whatever the store holds.
  static int ColorPrice();
  // The sizes owned, in BallSizes::kAll order.
  static bool Owned(int size);

  engine::GameObject* Tick(int size) const;
  engine::GameObject* Marker(int size) const;  // null for "M"
  engine::GameObject* Offer(int size) const;   // null for "M"
  void CloseOffer(int size);
  void CloseOffers();

 private:
  void OpenOffer(int size);
  void Purchase(int size);
  void Select(int size);
  void Trial(int size);
  void SetTitle(const char* title);
  int openOffer_ = -1;  // the size whose offer card is up, -1: none
  engine::Subscription balance_, closed_;
};
