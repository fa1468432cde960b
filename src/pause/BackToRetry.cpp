/*
 * Restarts the level in place, without loading a scene. Yes restores normal time, has the pool put
 * its objects away, resets the ball count, starts play and closes the pause panel; No only closes
 * this confirmation.
 */
#include "pause/BackToRetry.h"

#include "common/Services.h"
#include "level/GameControll.h"
#include "level/ObjectPoolerManager.h"
#include "level/StartBallList.h"
#include "pause/SettingPause.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "services/AdManager.h"
#include "services/ControlSound.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<BackToRetry>("BackToRetry")
                                             .Op("ButYes", &BackToRetry::ButYes)
                                             .Op("ButNo", &BackToRetry::ButNo);
}  // namespace

void BackToRetry::ButYes() {
  // Must come before CloseFromRestart, whose closing runs on game time.
  engine::Time::timeScale = 1;
  Services::Ads().ShowInterstitial();
  Services::Sound().PlaySoundButton();
  if (ObjectPoolerManager::Instance) {
    ObjectPoolerManager::Instance->OffAllObject();
    ObjectPoolerManager::Instance->transform()->SetPosition({0, 0, 0});
  }
  // Set before StartPlay; a level without an entry keeps the current total.
  if (auto count = StartBallList::CountFor(GameControll::startBalls, GameControll::levelPlaying))
    GameControll::totalBall = *count;
  if (GameControll::instane) GameControll::instane->StartPlay();
  if (SettingPause* pause = SettingPause::instance) {
    pause->CloseSubPanel(gameObject());
    pause->CloseFromRestart();
  }
  // Closing the pause panel also asks for the banner; this call covers a scene without one.
  Services::Ads().ShowBanner();
}

void BackToRetry::ButNo() {
  if (SettingPause::instance) SettingPause::instance->CloseSubPanel(gameObject());
}
