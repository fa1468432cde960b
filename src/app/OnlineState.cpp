/*
 * Gathers what the online services currently hold into one `online` object of the `state` reply,
 * and answers a command that lists the opened addresses. Each part is built by its own helper,
 * which reads live objects or the games service and changes nothing. A part whose object is not
 * alive still appears, with false, empty or null-like values, so a reader finds the same keys in
 * each scene.
 */
#include "app/OnlineState.h"

#include "app/Driver.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/services/GamesService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdsItem.h"
#include "services/MoreAppController.h"
#include "services/RemoteSettingsHandler.h"
#include "shop/DailyReward.h"

namespace app {
namespace {
using engine::Value;
using Object = Value::Object;

// These are both the keys of the reply and the field names of RemoteSettingsHandler. Remote()
// fetches them with at(), which throws on an unknown name, so a key added here needs a reflected
// field of the same spelling.
constexpr const char* kRemoteKeys[] = {
    "display_home_ads",
    "display_banner_ads",
    "display_interstitial_ads",
    "display_video_ads",
    "admob_banner_id",
    "admob_interstitial_id",
    "fan_banner_id",
    "fan_interstitial_id",
    "delay_interstital_time",
    "admob_banner_ratio",
    "fan_banner_ratio",
    "admob_interstitial_ratio",
    "fan_interstitial_ratio",
    "ball_bonus",
    "admob_ratio",
    "richadx_ratio",
    "richadx_banner_id",
    "richadx_interstitial_id",
    "inters_ads_before_ratio",
    "inters_ads_after_ratio",
};

Value Remote() {
  Object out;
  engine::ClassInfo* info = engine::Reflection::Find("RemoteSettingsHandler");
  RemoteSettingsHandler* live = RemoteSettingsHandler::remoteSettingsHandler;
  for (const char* key : kRemoteKeys) {
    Value v;
    if (live && info) v = info->fields.at(key).get(live);
    // Without a live handler the display switches read as false, while ids, ratios and the rest
    // stay an empty Value. That keeps "not shown" apart from "not known".
    if (!live && std::string_view(key).starts_with("display_")) v = false;
    out[key] = v;
  }
  return out;
}

Value Daily() {
  engine::ClassInfo* info = engine::Reflection::Find("DailyReward");
  // Found through reflection, as the first live object of the class. When there is none, d is
  // null: each flag below then short-circuits to false and the label is an empty Value.
  auto* d = info ? static_cast<DailyReward*>(engine::Reflection::FirstLive(*info)) : nullptr;
  Object out;
  out["label"] = d && d->timeLabel ? Value(d->timeLabel->text) : Value();
  out["interactable"] = d && d->interactable();
  out["noInternet"] = d && d->noInternet && d->noInternet->activeInHierarchy();
  out["shown"] = d && d->timerButton && d->timerButton->gameObject()->activeInHierarchy();
  return out;
}

Value Feed() {
  MoreAppController* c = MoreAppController::instance;
  Object out;
  out["isLoaded"] = c && c->isLoaded;
  // isShowing belongs to the class, not the object, so it is tied to a live controller here;
  // otherwise a value left from an earlier one could be reported.
  out["isShowing"] = c && MoreAppController::isShowing;
  Value::List bound;
  if (c) {
    std::vector<AdsItem*> slots;
    c->gameObject()->GetComponentsInChildren<AdsItem>(slots, true);
    for (AdsItem* s : slots)
      if (s->isLoaded) bound.emplace_back(static_cast<int64_t>(s->imageindex));
  }
  out["bound"] = std::move(bound);
  return out;
}

Value Leaderboard() {
  engine::GamesService& service = engine::GamesService::Get();
  Object out;
  out["signedIn"] = service.IsAuthenticated();
  Value::List posted;
  // Scores are listed in the order the service keeps them, and a board posted to twice is not
  // merged here.
  for (const engine::PostedScore& p : service.Posted()) {
    Object entry;
    entry["id"] = p.board;
    entry["score"] = Value(p.score);
    posted.emplace_back(std::move(entry));
  }
  out["posted"] = std::move(posted);
  return out;
}

void Opened(const Object&, Object& reply) {
  Value::List addresses;
  for (const std::string& a : engine::Application::OpenedURLs()) addresses.push_back(a);
  reply["addresses"] = std::move(addresses);
}
}  // namespace

void AddOnlineState(Object& reply) {
  Object online;
  online["remote"] = Remote();
  online["dailyReward"] = Daily();
  online["feed"] = Feed();
  online["leaderboard"] = Leaderboard();
  reply["online"] = std::move(online);
}

void RegisterOnlineCommands() { Driver::Register("opened", Opened); }

}  // namespace app
