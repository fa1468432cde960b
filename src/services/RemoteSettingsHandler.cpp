#include "services/RemoteSettingsHandler.h"

#include "platform/core/Reflection.h"

namespace {
using R = RemoteSettingsHandler;
[[maybe_unused]] const bool kReflected = engine::Reflect<R>("RemoteSettingsHandler")
                                             .Instance(&R::remoteSettingsHandler)
                                             .Field("display_home_ads", &R::display_home_ads)
                                             .Field("display_banner_ads", &R::display_banner_ads)
                                             .Field("display_interstitial_ads", &R::display_interstitial_ads)
                                             .Field("display_video_ads", &R::display_video_ads)
                                             .Field("delay_interstital_time", &R::delay_interstital_time)
                                             .Field("ball_bonus", &R::ball_bonus)
                                             .Field("admob_ratio", &R::admob_ratio)
                                             .Field("richadx_ratio", &R::richadx_ratio)
                                             .Field("inters_ads_before_ratio", &R::inters_ads_before_ratio)
                                             .Field("inters_ads_after_ratio", &R::inters_ads_after_ratio)
                                             .Reset([] { R::remoteSettingsHandler = nullptr; });
}  // namespace

void RemoteSettingsHandler::Awake() { remoteSettingsHandler = this; }

void RemoteSettingsHandler::OnDestroy() {
  if (remoteSettingsHandler == this) remoteSettingsHandler = nullptr;
}
