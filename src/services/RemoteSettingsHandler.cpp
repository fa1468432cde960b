/*
 * Keeps a local copy of the remotely tuned ad and bonus values. Start subscribes to the remote
 * update event and then reads once, and each later update runs the same read again. Every read
 * passes a fallback for its key: fixed for the display switches and the ball bonus, the field's
 * present value for the rest. Readers find the current holder through a static pointer set on
 * waking and cleared on destruction.
 */
#include "services/RemoteSettingsHandler.h"

#include "platform/core/Reflection.h"
#include "platform/core/Settings.h"
#include "platform/services/RemoteSettings.h"

namespace {
using R = RemoteSettingsHandler;
using engine::RemoteSettings;
// Runs during static initialisation and publishes the fields by name, so a renamed or added field
// has to be changed here too. The reset clears the static pointer, which would otherwise outlive a
// run.
[[maybe_unused]] const bool kReflected = engine::Reflect<R>("RemoteSettingsHandler")
                                             .Instance(&R::remoteSettingsHandler)
                                             .Field("display_home_ads", &R::display_home_ads)
                                             .Field("display_banner_ads", &R::display_banner_ads)
                                             .Field("display_interstitial_ads", &R::display_interstitial_ads)
                                             .Field("display_video_ads", &R::display_video_ads)
                                             .Field("admob_banner_id", &R::admob_banner_id)
                                             .Field("admob_interstitial_id", &R::admob_interstitial_id)
                                             .Field("fan_banner_id", &R::fan_banner_id)
                                             .Field("fan_interstitial_id", &R::fan_interstitial_id)
                                             .Field("delay_interstital_time", &R::delay_interstital_time)
                                             .Field("admob_banner_ratio", &R::admob_banner_ratio)
                                             .Field("fan_banner_ratio", &R::fan_banner_ratio)
                                             .Field("admob_interstitial_ratio", &R::admob_interstitial_ratio)
                                             .Field("fan_interstitial_ratio", &R::fan_interstitial_ratio)
                                             .Field("ball_bonus", &R::ball_bonus)
                                             .Field("admob_ratio", &R::admob_ratio)
                                             .Field("richadx_ratio", &R::richadx_ratio)
                                             .Field("richadx_banner_id", &R::richadx_banner_id)
                                             .Field("richadx_interstitial_id", &R::richadx_interstitial_id)
                                             .Field("inters_ads_before_ratio", &R::inters_ads_before_ratio)
                                             .Field("inters_ads_after_ratio", &R::inters_ads_after_ratio)
                                             .Op("HandleRemoteUpdate", &R::HandleRemoteUpdate)
                                             .Reset([] { R::remoteSettingsHandler = nullptr; });
}  // namespace

using engine::RemoteSettings;

// Called from the member initialisers, so the settings are read each time a holder is constructed,
// and a later change to them does not reach a holder that already exists.
std::string RemoteSettingsHandler::BuiltInBannerId() { return engine::Settings::GetString("adBannerUnitId"); }
std::string RemoteSettingsHandler::BuiltInInterstitialId() {
  return engine::Settings::GetString("adInterstitialUnitId");
}

// The latest object to wake takes over the pointer, even when another holder is already set.
void RemoteSettingsHandler::Awake() { remoteSettingsHandler = this; }

void RemoteSettingsHandler::Start() {
  // Dropped with the object, so no update reaches a holder that has gone.
  Listen(updates_, RemoteSettings::Updated(), [this] { HandleRemoteUpdate(); });
  // Values that arrived before the subscription would raise no event here, so they are picked up
  // by this direct read.
  HandleRemoteUpdate();
}

void RemoteSettingsHandler::OnDestroy() {
  // The check keeps an older holder, destroyed after a newer one has woken, from clearing the
  // newer one's pointer.
  if (remoteSettingsHandler == this) remoteSettingsHandler = nullptr;
}

void RemoteSettingsHandler::HandleRemoteUpdate() {
  // The four switches fall back to a fixed true, so a key withdrawn from the remote set turns its
  // ads on again instead of keeping the last value.
  display_home_ads = RemoteSettings::GetBool("display_home_ads", true);
  // The field itself starts false, so banners read as off until the first run of this method, and
  // as on after it unless the remote value is false.
  display_banner_ads = RemoteSettings::GetBool("display_banner_ads", true);
  display_interstitial_ads = RemoteSettings::GetBool("display_interstitial_ads", true);
  display_video_ads = RemoteSettings::GetBool("display_video_ads", true);
  // With the present value as fallback, a missing key changes nothing. The built-in id therefore
  // holds until a remote one arrives, and the last remote one holds after its key is gone.
  admob_banner_id = RemoteSettings::GetString("admob_banner_id", admob_banner_id);
  admob_interstitial_id = RemoteSettings::GetString("admob_interstitial_id", admob_interstitial_id);
  fan_banner_id = RemoteSettings::GetString("fan_banner_id", fan_banner_id);
  fan_interstitial_id = RemoteSettings::GetString("fan_interstitial_id", fan_interstitial_id);
  // For example, 5 becomes 8 when the remote value is 8, and stays 8 if the key is missing at the
  // next update.
  delay_interstital_time = RemoteSettings::GetFloat("delay_interstital_time", delay_interstital_time);
  // Each ratio is copied on its own: if only admob_banner_ratio arrives, as 70, fan_banner_ratio
  // stays at 50 and the two are not made to fit each other.
  admob_banner_ratio = RemoteSettings::GetInt("admob_banner_ratio", admob_banner_ratio);
  fan_banner_ratio = RemoteSettings::GetInt("fan_banner_ratio", fan_banner_ratio);
  admob_interstitial_ratio = RemoteSettings::GetInt("admob_interstitial_ratio", admob_interstitial_ratio);
  fan_interstitial_ratio = RemoteSettings::GetInt("fan_interstitial_ratio", fan_interstitial_ratio);
  // Falls back to 0 and not to the present value, so a bonus ends with the first update that no
  // longer carries its key.
  ball_bonus = RemoteSettings::GetInt("ball_bonus", 0);
  admob_ratio = RemoteSettings::GetInt("admob_ratio", admob_ratio);
  richadx_ratio = RemoteSettings::GetInt("richadx_ratio", richadx_ratio);
  richadx_banner_id = RemoteSettings::GetString("richadx_banner_id", richadx_banner_id);
  richadx_interstitial_id = RemoteSettings::GetString("richadx_interstitial_id", richadx_interstitial_id);
  inters_ads_before_ratio = RemoteSettings::GetInt("inters_ads_before_ratio", inters_ads_before_ratio);
  inters_ads_after_ratio = RemoteSettings::GetInt("inters_ads_after_ratio", inters_ads_after_ratio);
}
