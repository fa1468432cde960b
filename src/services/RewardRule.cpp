/*
 * Remembers which offer a video was started for and pays that offer's reward. An Ask method sets
 * the flags, ShowVideo starts the video and Apply, run once it has been watched, reads the flags
 * and picks one of four payments. The state is shared: isGame and isDoublingReward live in the ad
 * service, isWatching and whichAdChosen here. The Ask call must therefore come before each video,
 * or Apply goes by the flags of the offer before.
 */
#include "services/RewardRule.h"

#include "common/BallSizes.h"
#include "common/DataString.h"
#include "common/PopupWindows.h"
#include "common/Services.h"
#include "common/Wallet.h"
#include "level/GameControll.h"
#include "pieces/ControlEndgame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/store/ObscuredPrefs.h"
#include "services/AdManager.h"
#include "services/ShowToast.h"
#include "services/VideoAdsController.h"
#include "shop/BallCustomization.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<RewardRule>("RewardRule")
                                             .Field("isWatching", &RewardRule::isWatching)
                                             .Field("whichAdChosen", &RewardRule::whichAdChosen)
                                             .Reset([] {
                                               RewardRule::isWatching = false;
                                               RewardRule::whichAdChosen.clear();
                                             });

void AskFromLevel(bool doubling) {
  AdManager& ads = Services::Ads();
  ads.isGame = true;
  ads.isDoublingReward = doubling;
  // Takes back a size trial asked for earlier whose video was not finished.
  RewardRule::isWatching = false;
  GameControll::finishAdsVideo = true;
}

void AskOutsideLevel() {
  AdManager& ads = Services::Ads();
  ads.isGame = false;
  ads.isDoublingReward = false;
}

bool Open(const engine::GameObject* panel) { return panel && panel->activeInHierarchy(); }

void PayDoubling() {
  ControlEndgame* e = ControlEndgame::instance;
  GameControll* g = GameControll::instane;
  // The panel was open when the video was asked for but may have closed since, so the conditions
  // are tested again at payment.
  if (!e || !g || !Open(g->panelEndgame) || !ControlEndgame::win) {
    engine::Log::Write("Reward: the level-end panel is closed, the doubling is not paid");
    return;
  }
  // The multiplier tells which doubling is due: 0 pays the first and becomes 1, 1 pays the second
  // and returns to 0. Any other value pays nothing.
  if (e->doubleMultiplier == 0) {
    e->doubleMultiplier = 1;
    e->DoubleUpRewards();
  } else if (e->doubleMultiplier == 1) {
    e->doubleMultiplier = 0;
    e->DoubleUpRewardsAgain();
  }
}

void PayContinue() {
  GameControll* g = GameControll::instane;
  // As with the doubling, the panel must still be open when the video ends.
  if (!g || !Open(g->panelContinue)) {
    engine::Log::Write("Reward: the continue panel is closed, the continue is not paid");
    return;
  }
  g->FinishAds();
}

void PaySizeTrial() {
  // Cleared before the size is checked, so a refused size does not leave the trial pending.
  RewardRule::isWatching = false;
  const std::string size = RewardRule::whichAdChosen;
  if (size != "XS" && size != "S" && size != "L" && size != "XL") {
    engine::Log::Write("Reward: no ball size \"" + size + "\" to lend");
    return;
  }
  // The lent size and its mark land together: a kill between them would keep the size for good.
  engine::ObscuredPrefs::SetString(DataString::selectedSize, size);
  engine::ObscuredPrefs::SetInt(DataString::mustRevert, 1);
  engine::ObscuredPrefs::Save();
  // The loan is already saved here; without the customization screen only its display update is
  // left out.
  if (BallCustomization* ball = BallCustomization::instance) {
    ball->CloseOffer(BallSizes::IndexOf(size));
    ball->UpdateUses();
  }
}

void PayDiamonds() {
  Wallet::Earn(RewardRule::kShopDiamonds);
  ShowToast::Show(RewardRule::kShopToast);
}
}  // namespace

void RewardRule::AskForContinue() { AskFromLevel(false); }

void RewardRule::AskForDoubling() { AskFromLevel(true); }

void RewardRule::AskForSizeTrial(const std::string& size) {
  // Clears isGame, which Apply looks at first; left set, the video would pay a level reward.
  AskOutsideLevel();
  isWatching = true;
  whichAdChosen = size;
}

void RewardRule::AskForDiamonds() {
  AskOutsideLevel();
  // With isWatching off Apply pays diamonds, so a size still held in whichAdChosen does no harm.
  isWatching = false;
}

bool RewardRule::ShowVideo() {
  AdManager& ads = Services::Ads();
  if (ads.whichPlatform == AdManager::kNetworkVideoAds) {
    VideoAdsController* c = VideoAdsController::videoAdsController;
    // The chosen network alone is asked: when its video is not ready the answer is false, with no
    // attempt on the other one.
    if (!c || !VideoAdsController::IsReady()) return false;
    c->ShowAd("");
    return true;
  }
  if (ads.whichPlatform == AdManager::kNetworkAdSdk && ads.IsRewardedVideoReady()) {
    ads.ShowRewardedVideo(0);
    return true;
  }
  return false;
}

void RewardRule::Apply() {
  AdManager& ads = Services::Ads();
  // Inside a level isDoublingReward decides between doubling and continue; isWatching counts only
  // outside one.
  if (ads.isGame) {
    if (ads.isDoublingReward)
      PayDoubling();
    else
      PayContinue();
    return;
  }
  if (isWatching)
    PaySizeTrial();
  else
    PayDiamonds();
}
