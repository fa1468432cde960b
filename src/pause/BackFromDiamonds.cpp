/*
 * Shows the diamond balance on a panel opened from the pause settings, offers a video for more
 * diamonds and hands its closing to SettingPause.
 */
#include "pause/BackFromDiamonds.h"

#include <string>

#include "common/DataString.h"
#include "common/Wallet.h"
#include "pause/SettingPause.h"
#include "platform/core/Reflection.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/ui/Text.h"
#include "shop/VideoOffer.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<BackFromDiamonds>("BackFromDiamonds")
        .Getter("txtDiamonds",
                [](BackFromDiamonds* d) {
                  return d->txtDiamonds ? engine::Value(d->txtDiamonds->text) : engine::Value();
                })
        .Op("ButNo", &BackFromDiamonds::ButNo)
        .Op("ShowBalance", &BackFromDiamonds::ShowBalance)
        .Op("WatchAdsForDiamonds", &BackFromDiamonds::WatchAdsForDiamonds);
}  // namespace

void BackFromDiamonds::OnEnable() {
  // The new balance passed in is ignored, because ShowBalance reads the wallet itself and so also
  // serves the first drawing below, before a change is reported.
  Listen(balance_, Wallet::changed, [this](int) { ShowBalance(); });
  ShowBalance();
}

void BackFromDiamonds::ShowBalance() {
  if (txtDiamonds) txtDiamonds->text = std::to_string(Wallet::Balance());
}

void BackFromDiamonds::WatchAdsForDiamonds() { VideoOffer::ForDiamonds(); }

void BackFromDiamonds::ButNo() {
  // SettingPause closes the panel; without an instance the tap does nothing.
  if (SettingPause::instance) SettingPause::instance->CloseSubPanel(gameObject());
}
