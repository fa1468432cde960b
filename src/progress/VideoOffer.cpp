#include "progress/VideoOffer.h"

#include "progress/NoInternet.h"
#include "services/RewardRule.h"
#include "services/Services.h"

bool VideoOffer::NetworkExists() { return true; }

bool VideoOffer::Ask() {
  if (!Services::Ads().isInternetAvailable()) {
    if (NoInternet::instance) NoInternet::instance->OpenWindow();
    return false;
  }
  // No video ready: nothing happens, no message, no change.
  return RewardRule::ShowVideo();
}
