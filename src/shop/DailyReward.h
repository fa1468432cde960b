#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The shop's daily reward button: 10 diamonds, then locked for a cool-down or until the
// server's next day, whichever comes first. Times are the time service's, never the device's.
// Spans are whole seconds.
class DailyReward : public engine::Behaviour {
 public:
  static constexpr const char* kStandby = "Standby";
  static constexpr int kReward = 10;

  engine::ui::Button* timerButton = nullptr;
  engine::ui::Text* timeLabel = nullptr;
  engine::GameObject* noInternet = nullptr;
  // Shown instead of the label while a claim waits for the server's word: no answer yet, one
  // from before the claim, or a server date behind the claim's.
  engine::GameObject* waitingServer = nullptr;
  static constexpr float kServerRetrySeconds = 5;  // how often a waiting claim asks again
  int hours = 0, minutes = 0, seconds = 0;         // the cool-down, a scene value

  int64_t _startTime = 0;
  int64_t _endTime = 0;
  int64_t _remainingTime = 0;
  int64_t countdown = 0;
  float _value = 1;
  bool _timerComplete = false;
  bool _timerIsReady = false;
  bool canStartCountdown = true;
  bool canCheckInternet = true;
  bool wasAvailable = true;
  // The time service's answer count when the reward was last claimed in this run: "Standby"
  // is stamped only by a later answer, never by one from before the claim.
  static inline int claimedAtAnswer = 0;

  void Start() override;
  void Update() override;

  void rewardClicked();
  void enableButton();
  void disableButton();
  void updateTime();
  void _configTimerSettings();
  void setProgressWhereWeLeftOff();
  void validateTime();
  engine::Coroutine CheckTime();
  engine::Coroutine Substract();
  engine::Coroutine Wait();

  // hh:mm:ss, with the day count and a point in front from one day on.
  static std::string FormatSpan(int64_t seconds);
  bool interactable() const;
  bool waitingForServer() const { return waiting_; }

 private:
  // The claim cannot be judged on what the server said: say so, and ask again a little later.
  void WaitForServer();
  engine::Coroutine AskAgainLater();
  void ShowMarkers(bool online);
  bool waiting_ = false, askingAgain_ = false;
};
