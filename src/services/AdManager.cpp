#include "services/AdManager.h"

#include "platform/core/Application.h"
#include "platform/core/Reflection.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<AdManager>("AdManager")
                                             .Instance(&AdManager::instance)
                                             .Field("requests", &AdManager::requests)
                                             .Op("ShowBanner", &AdManager::ShowBanner)
                                             .Op("HideBanner", &AdManager::HideBanner)
                                             .Op("ShowInterstitial", &AdManager::ShowInterstitial)
                                             .Reset([] { AdManager::instance = nullptr; });
}  // namespace

void AdManager::Awake() {
  if (!instance) instance = this;
}

void AdManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AdManager::ShowBanner() { ++requests; }

void AdManager::HideBanner() { ++requests; }

void AdManager::ShowInterstitial() { ++requests; }

bool AdManager::isInternetAvailable() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}
