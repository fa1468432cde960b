#include "scenes/SharedObjects.h"

#include <string_view>

#include "common/GameSounds.h"
#include "menu/Bootrap.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdSdk.h"
#include "scenes/MoreAppWindow.h"
#include "scenes/UiBuild.h"
#include "screen/KeepCamvas.h"
#include "services/AdManager.h"
#include "services/CheckAdsFull.h"
#include "services/ControlSound.h"
#include "services/GetTime.h"
#include "services/GoogleAdsManager2.h"
#include "services/NotificationSystem.h"
#include "services/RemoteSettingsHandler.h"
#include "services/ShowToast.h"
#include "services/Vesk_AdManager2.h"
#include "services/VideoAdsController.h"

namespace scenes {
namespace {
constexpr int kKeptCanvasOrder = 200;
engine::AudioSource* Source(engine::GameObject* owner, std::string_view clip) {
  auto* s = owner->AddComponent<engine::AudioSource>();
  s->clip = engine::AudioClip::Get(clip);
  return s;
}
}  // namespace

// The reminders a start of the game schedules afresh.
void BuildNotifications() {
  using ToolsExtend::NotificationItem;
  using ToolsExtend::NotificationTimeType;
  using ToolsExtend::NotificationType;
  constexpr int kOneDay = 24 * 60 * 60;
  constexpr int kSaturday = 6;
  auto* system =
      engine::GameObject::Create("NotificationSystem")->AddComponent<ToolsExtend::NotificationSystem>();
  NotificationItem tomorrow;
  tomorrow.id = 1;
  tomorrow.title = "Your bricks miss you";
  tomorrow.content = {"A fresh board is waiting. One shot is all it takes!",
                      "Your balls are lined up. Come back and clear the board!"};
  tomorrow.small_icon = "icon_small";
  tomorrow.big_icon = "icon_big";
  tomorrow.delayTime = kOneDay;
  NotificationItem weekend;
  weekend.id = 2;
  weekend.title = "Weekend break";
  weekend.content = {"Knock down a few levels this weekend.", "How many stars can you collect this weekend?"};
  weekend.small_icon = "icon_small";
  weekend.big_icon = "icon_big";
  weekend.notificationType = NotificationType::Repeat;
  weekend.notificationTimeType = NotificationTimeType::DelayDateInWeek;
  weekend.dateInWeek = kSaturday;
  weekend.exactHour = 10;
  weekend.repeatTimes = 4;
  system->notifyItems = {tomorrow, weekend};
}

void BuildSharedObjects() {
  engine::GameObject::Create("Bootrap")->AddComponent<Bootrap>();
  engine::GameObject::Create("GetTime")->AddComponent<GetTime>();
  // Not kept across scenes: each scene's holder takes over from the last one.
  engine::GameObject::Create("RemoteSettingsHandler")->AddComponent<RemoteSettingsHandler>();
  BuildMoreAppController();
  // Each scene has its own ad service; the focus watcher keeps the first one made.
  engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
  engine::GameObject::Create("CheckAdsFull")->AddComponent<CheckAdsFull>();
  engine::GameObject::Create("ShowToast")->AddComponent<ShowToast>();
  if (!ToolsExtend::NotificationSystem::instance) BuildNotifications();
  if (!Vesk_AdManager2::ads) {  // the router and the video network live for the whole run
    engine::GameObject* router = engine::GameObject::Create("Vesk_AdManager2");
    auto* companion = router->AddComponent<GoogleAdsManager2>();
    // Its banner takes the same strip as the in-game service's, which the scenes keep clear.
    companion->BannerPosition = engine::AdPosition::Bottom;
    router->AddComponent<VideoAdsController>();
    router->AddComponent<Vesk_AdManager2>()->googleAdsManager2 = companion;
  }
  engine::GameObject* soundObject = engine::GameObject::Create("ControlSound");
  auto* sound = soundObject->AddComponent<ControlSound>();
  sound->soundStart = Source(soundObject, GameSounds::kLevelStart);
  sound->soundTouchItem = Source(soundObject, GameSounds::kHit);
  sound->soundBoom = Source(soundObject, GameSounds::kExplosion);
  sound->soundPlusBall = Source(soundObject, GameSounds::kPickup);
  sound->soundLazer = Source(soundObject, GameSounds::kLaser);
  sound->soundWarning = Source(soundObject, GameSounds::kWarning);
  sound->soundTouchBottom = Source(soundObject, GameSounds::kFloor);
  sound->soundWin = Source(soundObject, GameSounds::kWin);
  sound->soundEndGameFail = Source(soundObject, GameSounds::kFail);
  sound->soundButton = Source(soundObject, GameSounds::kButton);

  // The interface that outlives a scene (messages shown across a scene change) draws here,
  // in front of every scene's canvases.
  engine::GameObject* kept = ui::MakeCanvas("KeptCanvas", kKeptCanvasOrder);
  kept->AddComponent<KeepCamvas>();
}

}  // namespace scenes
