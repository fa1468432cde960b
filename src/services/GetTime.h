#pragma once
#include <string>

#include "platform/core/Behaviour.h"

// The client of the time service: the server's date and time of day, which the daily reward
// counts by (the device clock is never used). One copy for the whole run.
class GetTime : public engine::Behaviour {
 public:
  static inline GetTime* sharedInstance = nullptr;
  std::string _url;
  std::string _timeData;
  std::string _currentDate;
  std::string _currentTime;
  bool isError = false;
  // Well-formed answers received in this run; a claim is stamped only by one that came after it.
  int answers = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  engine::Coroutine getTime();
  int getCurrentDateNow();
  std::string getCurrentTimeNow() { return _currentTime; }
  void RequestTime();  // starts getTime (buttons and the driver)
};
