/*
 * Fetches the cross-promotion feed, starts the picture downloads and switches the promotion window
 * on and off. Awake settles which copy survives and where the feed is, Start launches load, and
 * load sets isLoaded, which ShowSmartMoreApp requires. The pictures follow shortly after the feed
 * through LoadSpriteLater.
 */
#include "services/MoreAppController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Settings.h"
#include "platform/net/WebRequest.h"
#include "platform/services/Analytics.h"
#include "services/Parse.h"

namespace {
constexpr float kPicturesAfter = 0.5f;

// A missing object gives an empty value instead of a null dereference.
engine::Value PathOf(const engine::GameObject* g) { return g ? engine::Value(g->Path()) : engine::Value(); }

[[maybe_unused]] const bool kReflected =
    engine::Reflect<MoreAppController>("MoreAppController")
        .Instance(&MoreAppController::instance)
        .Field("isShowing", &MoreAppController::isShowing)
        .Field("isLoaded", &MoreAppController::isLoaded)
        .Field("AppID", &MoreAppController::AppID)
        .Field("Url", &MoreAppController::Url)
        .Getter("SmartMoreApp", [](MoreAppController* c) { return PathOf(c->SmartMoreApp); })
        .Op("ShowSmartMoreApp", &MoreAppController::ShowSmartMoreApp)
        .Op("HideSmartMoreApp", &MoreAppController::HideSmartMoreApp)
        .Op("LoadSprite", &MoreAppController::LoadSprite)
        .Reset([] {
          MoreAppController::instance = nullptr;
          MoreAppController::isShowing = false;
        });
}  // namespace

void MoreAppController::Awake() {
  if (instance && instance != this) {
    // A second copy, such as one from a scene loaded again, removes itself and leaves the first in
    // charge.
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  // Values already set on the component win; the settings only fill in blanks.
  if (AppID.empty()) AppID = engine::Settings::GetString("crossPromotionAppId");
  if (Url.empty())
    Url = engine::WebRequest::Address(engine::Settings::GetString("crossPromotionHost"), kFeedPath);
}

void MoreAppController::Start() {
  // The check keeps a duplicate on its way out from fetching the feed again.
  if (instance == this) StartCoroutine(load());
}

void MoreAppController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

engine::Coroutine MoreAppController::load() {
  // The request lives in the coroutine's frame, so it stays valid across the wait and its answer
  // can be read afterwards.
  engine::WebRequest www = engine::WebRequest::Post(Url, {{"appId", AppID}});
  co_await www.SendWebRequest();
  if (www.error().empty()) {
    adsinfo = MoreApp::Parse(www.text()).GetAdsInfo();
    StartCoroutine(LoadSpriteLater());
    // Set as soon as the feed is parsed, so the window can be opened before its pictures have
    // arrived.
    isLoaded = true;
  } else {
    engine::Log::Write(www.error());
    engine::Log::Write("Load moreapp failed");
    // After a failure ShowSmartMoreApp does nothing; load itself makes no second attempt.
    isLoaded = false;
  }
}

engine::Coroutine MoreAppController::LoadSpriteLater() {
  co_await engine::WaitForSeconds(kPicturesAfter);
  LoadSprite();
}

void MoreAppController::LoadSprite() {
  if (!gameObject() || !adsinfo) return;
  // The big ad and the more_app entry are optional and are skipped when null. Each picture loads
  // in its own coroutine, so none waits for another.
  if (auto& big = adsinfo->smart_more_app->big_ad) StartCoroutine(big->LoadSprite());
  for (auto& small : adsinfo->smart_more_app->small_ad) StartCoroutine(small->LoadSprite());
  if (adsinfo->more_app) StartCoroutine(adsinfo->more_app->LoadSprite());
}

void MoreAppController::ShowSmartMoreApp() {
  // Returns before isShowing and the analytics event, so a refused opening leaves no trace in
  // either.
  if (!isLoaded) return;
  if (SmartMoreApp) SmartMoreApp->SetActive(true);
  isShowing = true;
  engine::Analytics::CustomEvent("show_more_app");
}

void MoreAppController::HideSmartMoreApp() {
  if (!gameObject()) return;  // the stand-in of a scene without the controller has no window
  isShowing = false;
  if (SmartMoreApp) SmartMoreApp->SetActive(false);
  engine::Analytics::CustomEvent("close_more_app");
}
