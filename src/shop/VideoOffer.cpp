/*
 * Starts a rewarded video for diamonds or a trial size by one path: test the network, copy the
 * current ad flags, record the request with RewardRule, try to show a video, and put the copied
 * flags back if none is shown.
 */
#include "shop/VideoOffer.h"

#include "common/Services.h"
#include "services/AdManager.h"
#include "services/RewardRule.h"
#include "windows/NoInternet.h"

namespace {
// Not a plain query: when offline it also opens the no-internet window, so callers just return.
bool Online() {
  if (Services::Ads().isInternetAvailable()) return true;
  if (NoInternet::instance) NoInternet::instance->OpenWindow();
  return false;
}

// The offer's flags, put back when no video comes, so nothing is left for a later video to pay.
struct Flags {
  bool isGame, isDoublingReward, isWatching;
  std::string whichAdChosen;
  static Flags Now() {
    AdManager& ads = Services::Ads();
    return {ads.isGame, ads.isDoublingReward, RewardRule::isWatching, RewardRule::whichAdChosen};
  }
  void Restore() const {
    AdManager& ads = Services::Ads();
    ads.isGame = isGame;
    ads.isDoublingReward = isDoublingReward;
    RewardRule::isWatching = isWatching;
    RewardRule::whichAdChosen = whichAdChosen;
  }
};
}  // namespace

void VideoOffer::ForDiamonds() {
  if (!Online()) return;
  // Copied before the ask, since a later copy would hold the new request's flags.
  const Flags before = Flags::Now();
  RewardRule::AskForDiamonds();
  if (!RewardRule::ShowVideo()) before.Restore();
}

void VideoOffer::ForSizeTrial(const std::string& size) {
  if (!Online()) return;
  const Flags before = Flags::Now();
  RewardRule::AskForSizeTrial(size);
  if (!RewardRule::ShowVideo()) before.Restore();
}
