/*
 * Decides what happens when a block enters the trigger: offer a continue or show the lost panel.
 * Every block that enters clears the stored playing flag first, then the count of used continues
 * picks the branch. The lost branch can show an interstitial and wait before opening its panel,
 * and lossPending_ covers that wait so blocks arriving together open it once.
 */
#include "pieces/CheckGameEndFail.h"

#include "common/DataString.h"
#include "common/GameLayers.h"
#include "common/Services.h"
#include "level/GameControll.h"
#include "pieces/ControlEndgame.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider2D.h"
#include "platform/store/PlayerPrefs.h"
#include "services/AdManager.h"
#include "services/ControlSound.h"

namespace {
constexpr float kAfterInterstitial = 0.3f;

engine::Value NameOf(engine::GameObject* g) {
  return engine::GameObject::IsAlive(g) ? engine::Value(g->name()) : engine::Value();
}

[[maybe_unused]] const bool kReflected =
    engine::Reflect<CheckGameEndFail>("CheckGameEndFail")
        .Field("checkWatchedVideos", &CheckGameEndFail::checkWatchedVideos)
        .Getter("panelContinue", [](CheckGameEndFail* c) { return NameOf(c->panelContinue); })
        .Getter("panelEndgame", [](CheckGameEndFail* c) { return NameOf(c->panelEndgame); })
        .Getter("dangreous", [](CheckGameEndFail* c) { return NameOf(c->dangreous); })
        .Reset([] { CheckGameEndFail::checkWatchedVideos = 0; });
}  // namespace

void CheckGameEndFail::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || other->gameObject()->layer() != layers::kBlock) return;
  // Read before the flag is cleared, so only the first block of a row finds it set and pays for
  // the disk write.
  const bool firstOfTheRow = engine::PlayerPrefs::GetInt(DataString::playing) != 0;
  engine::PlayerPrefs::SetInt(DataString::playing, 0);
  // At once: a kill while the offer is up must not resume the level as if nothing had crossed.
  if (firstOfTheRow) engine::PlayerPrefs::Save();
  if (dangreous) dangreous->SetActive(false);
  Services::Sound().PlaySoundTouchBottom();
  // With 4 continues, counts 0 to 3 open the offer; a count of 4 falls through to the loss.
  if (checkWatchedVideos < kContinues) {
    if (panelContinue) panelContinue->SetActive(true);
    return;
  }
  // Set before the panel is activated, because its OnEnable reads win to choose between the won
  // and lost layouts.
  ControlEndgame::win = false;
  // A row reaches the line together: one lost panel and one interstitial for all its blocks.
  if (lossPending_ || (panelEndgame && panelEndgame->activeSelf())) return;
  GameControll* g = GameControll::instane;
  float delay = 0;
  if (g && g->placementIntersAds == GameControll::PlacementIntersAds::BEFORE) {
    Services::Ads().ShowInterstitial();
    delay = kAfterInterstitial;
  }
  if (delay <= 0) {
    if (panelEndgame) panelEndgame->SetActive(true);
    return;
  }
  // Until the delay ends the panel is not active yet, so activeSelf alone would let the next block
  // start a second interstitial.
  lossPending_ = true;
  StartCoroutine(OpenLostPanel(delay));
}

engine::Coroutine CheckGameEndFail::OpenLostPanel(float delay) {
  co_await engine::WaitForSeconds(delay);
  lossPending_ = false;
  if (panelEndgame) panelEndgame->SetActive(true);
}

// If the flag stayed set past a disable, later losing crossings would return early and no lost
// panel would open.
void CheckGameEndFail::OnDisable() { lossPending_ = false; }
