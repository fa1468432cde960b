#include "progress/VideoOffer.h"

#include "progress/NoInternet.h"
#include "services/Services.h"

bool VideoOffer::NetworkExists() { return false; }

bool VideoOffer::Ask() {
  if (!Services::Ads().isInternetAvailable()) {
    if (NoInternet::instance) NoInternet::instance->OpenWindow();
    return false;
  }
  // No video network: nothing happens, no message, no change.
  return NetworkExists();
}
