/*
 * Pays a reward into the wallet on a click, then locks the button until a cool-down on the
 * server's clock ends or a new server day begins. The click stores a placeholder, CheckTime asks
 * the service, and updateTime replaces the placeholder with the server's time and date.
 * _configTimerSettings then starts a countdown whose end asks the server again instead of
 * unlocking by itself. When no usable answer is there, a waiting state retries later, and Update
 * checks the network about once a second.
 */
#include "shop/DailyReward.h"

#include "common/DataString.h"
#include "common/Services.h"
#include "common/Wallet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/GetTime.h"
#include "services/ServerTime.h"

namespace {
constexpr float kLabelUpY = 7;    // "Get"
constexpr float kLabelDownY = 3;  // locked
constexpr float kLabelMoveTime = 0.5f;
constexpr float kNetworkCheckEvery = 1;

using engine::PlayerPrefs;

[[maybe_unused]] const bool kReflected =
    engine::Reflect<DailyReward>("DailyReward")
        .Getter(
            "timeLabel",
            [](DailyReward* d) { return d->timeLabel ? engine::Value(d->timeLabel->text) : engine::Value(); })
        .Getter("interactable", [](DailyReward* d) { return d->interactable(); })
        .Getter("noInternet", [](DailyReward* d) { return d->noInternet && d->noInternet->activeSelf(); })
        .Getter("waitingServer",
                [](DailyReward* d) { return d->waitingServer && d->waitingServer->activeSelf(); })
        .Field("hours", &DailyReward::hours)
        .Field("minutes", &DailyReward::minutes)
        .Field("seconds", &DailyReward::seconds)
        .Field("_startTime", &DailyReward::_startTime)
        .Field("_endTime", &DailyReward::_endTime)
        .Field("_remainingTime", &DailyReward::_remainingTime)
        .Field("countdown", &DailyReward::countdown)
        .Field("_value", &DailyReward::_value)
        .Field("_timerComplete", &DailyReward::_timerComplete)
        .Field("_timerIsReady", &DailyReward::_timerIsReady)
        .Field("canStartCountdown", &DailyReward::canStartCountdown)
        .Field("canCheckInternet", &DailyReward::canCheckInternet)
        .Field("wasAvailable", &DailyReward::wasAvailable)
        .Op("rewardClicked", &DailyReward::rewardClicked)
        .Op("enableButton", &DailyReward::enableButton)
        .Op("disableButton", &DailyReward::disableButton)
        .Op("updateTime", &DailyReward::updateTime)
        .Op("_configTimerSettings", &DailyReward::_configTimerSettings)
        .Op("setProgressWhereWeLeftOff", &DailyReward::setProgressWhereWeLeftOff)
        .Op("validateTime", &DailyReward::validateTime)
        .Reset([] { DailyReward::claimedAtAnswer = 0; });

void MoveLabel(engine::ui::Text* label, float y) {
  if (!label) return;
  engine::Transform* t = label->transform();
  engine::Vector3 p = t->localPosition();
  engine::Tweens::LocalMove(t, {p.x, y, p.z}, kLabelMoveTime);
}
}  // namespace

bool DailyReward::interactable() const { return timerButton && timerButton->interactable; }

void DailyReward::Start() {
  if (PlayerPrefs::HasKey(DataString::dailyTimer)) {
    disableButton();
    StartCoroutine(CheckTime());
  } else {
    enableButton();
  }
  // Setting canCheckInternet makes the next Update test the network. Because wasAvailable starts
  // true, being online then does not count as a reconnection and sends no extra request.
  wasAvailable = canStartCountdown = canCheckInternet = true;
}

void DailyReward::enableButton() {
  // ShowMarkers reads waiting_, so the flag is cleared first; otherwise the label would stay
  // hidden behind the server marker.
  if (waiting_) {
    waiting_ = false;
    ShowMarkers(Services::Ads().isInternetAvailable());
  }
  if (timerButton) timerButton->interactable = true;
  if (timeLabel) timeLabel->text = "Get";
  MoveLabel(timeLabel, kLabelUpY);
}

void DailyReward::disableButton() {
  if (timerButton) timerButton->interactable = false;
  MoveLabel(timeLabel, kLabelDownY);
}

void DailyReward::rewardClicked() {
  if (!interactable()) return;  // locked: called by name, it must not pay a second time
  // The placeholder is written in the callback passed with the payment. From then on the key
  // exists, so Start keeps the button locked even if the server time of the claim is still
  // unknown.
  Wallet::Earn(kReward, [] { PlayerPrefs::SetString(DataString::dailyTimer, kStandby); });
  claimedAtAnswer = Services::Time().answers;
  StartCoroutine(CheckTime());
}

engine::Coroutine DailyReward::CheckTime() {
  // Locking before the request keeps the button from being clicked while the answer is on its way.
  disableButton();
  co_await Services::Time().getTime();
  // This runs on the answer count and the stored values, not on a result returned by the request.
  updateTime();
}

void DailyReward::updateTime() {
  GetTime* service = &Services::Time();
  const std::string timer = PlayerPrefs::GetString(DataString::dailyTimer);
  if (timer.empty()) {
    _configTimerSettings();
    return;
  }
  // Until the service has answered in this run the claim is not evaluated: the button stays locked.
  if (service->answers == 0) {
    WaitForServer();
    return;
  }
  if (timer == kStandby) {
    // If 7 answers had arrived at the click, claimedAtAnswer is 7 and the claim is stamped only
    // once the count reaches 8.
    if (service->answers <= claimedAtAnswer) {  // that answer is older than the claim
      WaitForServer();
      return;
    }
    PlayerPrefs::SetString(DataString::dailyTimer, service->getCurrentTimeNow());
    // The date is stored beside the time because a time of day alone cannot show that midnight has
    // passed.
    PlayerPrefs::SetInt(DataString::dailyDate, service->getCurrentDateNow());
    PlayerPrefs::Save();
    _configTimerSettings();
    return;
  }
  const int stored = PlayerPrefs::GetInt(DataString::dailyDate);
  const int today = service->getCurrentDateNow();
  // A later server day unlocks at once, however little of the cool-down has passed: a claim at
  // 23:50 is open again at 00:10.
  if (stored < today) {
    enableButton();  // a new server day
    return;
  }
  // A claim dated after the server's day cannot be measured, so the button stays locked and the
  // server is asked again.
  if (stored > today) {
    WaitForServer();
    return;
  }
  _configTimerSettings();
}

void DailyReward::_configTimerSettings() {
  const std::string timer = PlayerPrefs::GetString(DataString::dailyTimer);
  if (timer.empty()) {
    // Never claimed: there is no cool-down to wait for.
    enableButton();
    return;
  }
  GetTime& service = Services::Time();
  // Both values are seconds since midnight, so their difference is meaningful only within one day;
  // updateTime has dealt with other days before it gets here.
  const int start = ServerTime::ReadTimeOfDay(timer);
  const int now = ServerTime::ReadTimeOfDay(service.getCurrentTimeNow());
  if (start < 0 || now < 0) {
    engine::Log::Write("Daily reward: cannot read the times \"" + timer + "\" and \"" +
                       service.getCurrentTimeNow() + "\"");
    WaitForServer();
    return;
  }
  if (waiting_) {
    waiting_ = false;
    ShowMarkers(Services::Ads().isInternetAvailable());
  }
  _startTime = start;
  _endTime = int64_t(hours) * 3600 + int64_t(minutes) * 60 + seconds;
  const int64_t elapsed = now - _startTime;
  // With a 4-hour cool-down, a claim at 10:00:00 (36000) seen at 11:30:00 (41400) has 5400 seconds
  // elapsed and 14400 - 5400 = 9000 left.
  _remainingTime = _endTime - elapsed;
  setProgressWhereWeLeftOff();
  // In this case the remaining time is 0 or less, so the call above has started no countdown.
  if (elapsed >= _endTime) {
    _timerComplete = true;
    enableButton();
  } else {
    _timerComplete = false;
    disableButton();
    _timerIsReady = true;
  }
}

void DailyReward::setProgressWhereWeLeftOff() {
  countdown = _remainingTime;
  // The fraction still to wait, 9000 / 14400 = 0.625 for example, which Update runs down frame by
  // frame. A zero-length cool-down gives 0 instead of dividing by zero.
  _value = _endTime > 0 ? static_cast<float>(_remainingTime) / static_cast<float>(_endTime) : 0.f;
  if (countdown > 0) StartCoroutine(Substract());
}

engine::Coroutine DailyReward::Substract() {
  // The flag admits one tick at a time. A second starter leaves, and the running chain carries on
  // from the refreshed countdown, since that field is shared.
  if (!canStartCountdown) co_return;  // a countdown is already running
  canStartCountdown = false;
  countdown -= 1;
  // A new server day may have unlocked the button meanwhile: the time left must not cover "Get".
  if (!interactable() && timeLabel) timeLabel->text = FormatSpan(countdown);
  co_await engine::WaitForSeconds(1);
  // It is released before the next tick starts, or that tick would stop at its own guard.
  canStartCountdown = true;
  if (countdown <= 0) {
    validateTime();
    co_await engine::NextFrame{};
    co_return;
  }
  StartCoroutine(Substract());
}

void DailyReward::validateTime() { StartCoroutine(CheckTime()); }

engine::Coroutine DailyReward::Wait() {
  co_await engine::WaitForSeconds(kNetworkCheckEvery);
  canCheckInternet = true;
}

void DailyReward::Update() {
  if (_timerIsReady && !_timerComplete && !PlayerPrefs::GetString(DataString::dailyTimer).empty()) {
    const float span = static_cast<float>(_endTime);
    // Each frame takes off its share of the whole span. A span of zero takes off 1, which ends the
    // wait at once.
    _value -= span > 0 ? engine::Time::deltaTime / span : 1.f;
    if (_value <= 0 && !_timerComplete) {
      validateTime();
      // Marks the wait as over so that later frames do not send the request again;
      // _configTimerSettings clears it if time is still left.
      _timerComplete = true;
    }
  }
  if (canCheckInternet) {
    // It stays false until Wait sets it again, which spaces the checks.
    canCheckInternet = false;
    const bool online = Services::Ads().isInternetAvailable();
    ShowMarkers(online);
    if (online) {
      // Only the change from offline to online asks the server. That answer is also what can
      // unlock a button locked while offline.
      if (!wasAvailable) {
        wasAvailable = true;
        validateTime();
      }
    } else {
      disableButton();
      wasAvailable = false;
    }
    StartCoroutine(Wait());
  }
}

// Offline, only the no-internet marker shows. Online and waiting, the server marker takes the
// label's place; if no such marker is assigned, the label stays visible.
void DailyReward::ShowMarkers(bool online) {
  if (noInternet) noInternet->SetActive(!online);
  if (waitingServer) waitingServer->SetActive(online && waiting_);
  if (timeLabel) timeLabel->gameObject()->SetActive(online && !(waiting_ && waitingServer));
}

void DailyReward::WaitForServer() {
  waiting_ = true;
  ShowMarkers(Services::Ads().isInternetAvailable());
  // One retry is pending at a time, however often this is called, and none is started on an
  // inactive object.
  if (!askingAgain_ && gameObject()->activeInHierarchy()) StartCoroutine(AskAgainLater());
}

engine::Coroutine DailyReward::AskAgainLater() {
  askingAgain_ = true;
  co_await engine::WaitForSeconds(kServerRetrySeconds);
  // Cleared before asking, so that another unusable answer can schedule the next retry. If the
  // wait ended in the meantime, no request is sent.
  askingAgain_ = false;
  if (waiting_) validateTime();
}

// 93784 seconds print as "1.02:03:04" and -5 as "-00:00:05"; the day part appears only from 86400
// seconds up.
std::string DailyReward::FormatSpan(int64_t s) {
  const bool negative = s < 0;
  if (negative) s = -s;
  const int64_t days = s / 86400, h = s / 3600 % 24, m = s / 60 % 60, sec = s % 60;
  char buf[64];
  if (days > 0) {
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld:%02lld:%02lld", negative ? "-" : "",
                  static_cast<long long>(days), static_cast<long long>(h), static_cast<long long>(m),
                  static_cast<long long>(sec));
  } else {
    std::snprintf(buf, sizeof buf, "%s%02lld:%02lld:%02lld", negative ? "-" : "", static_cast<long long>(h),
                  static_cast<long long>(m), static_cast<long long>(sec));
  }
  return buf;
}
