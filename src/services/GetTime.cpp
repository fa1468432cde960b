/*
 * Asks the time service for the server's date and time and keeps the last well-formed answer.
 * Start and RequestTime both run the getTime coroutine, which stores the text, date and time
 * together and then raises answers. A failed request sets isError and leaves the stored values
 * alone, so a reader that needs a fresh time has to watch answers.
 */
#include "services/GetTime.h"

#include "common/Services.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Settings.h"
#include "platform/net/WebRequest.h"
#include "services/AdManager.h"
#include "services/ServerTime.h"

namespace {
constexpr size_t kLoggedBody = 200;  // a hostile answer can be a megabyte; the log gets its start

[[maybe_unused]] const bool kReflected = engine::Reflect<GetTime>("GetTime")
                                             .Instance(&GetTime::sharedInstance)
                                             .Field("_url", &GetTime::_url)
                                             .Field("_timeData", &GetTime::_timeData)
                                             .Field("_currentDate", &GetTime::_currentDate)
                                             .Field("_currentTime", &GetTime::_currentTime)
                                             .Field("isError", &GetTime::isError)
                                             .Field("answers", &GetTime::answers)
                                             .Op("getTime", &GetTime::RequestTime)
                                             .Op("getCurrentDateNow", &GetTime::getCurrentDateNow)
                                             .Op("getCurrentTimeNow", &GetTime::getCurrentTimeNow)
                                             .Reset([] { GetTime::sharedInstance = nullptr; });

std::string Clip(const std::string& s) {
  // A body of 200 bytes is logged whole; one of 201 loses its last byte and gets the dots.
  return s.size() > kLoggedBody ? s.substr(0, kLoggedBody) + "..." : s;
}
}  // namespace

void GetTime::Awake() {
  if (sharedInstance && sharedInstance != this) {
    engine::Destroy(gameObject());
    return;
  }
  sharedInstance = this;
  engine::DontDestroyOnLoad(gameObject());
  // An address that is already set wins over the host from the settings.
  if (_url.empty())
    _url = engine::WebRequest::Address(engine::Settings::GetString("timeServiceHost"), "/datetime.php");
}

void GetTime::Start() {
  if (sharedInstance == this) StartCoroutine(getTime());
}

void GetTime::OnDestroy() {
  if (sharedInstance == this) sharedInstance = nullptr;
}

void GetTime::RequestTime() { StartCoroutine(getTime()); }

engine::Coroutine GetTime::getTime() {
  // With no network this ends before a request is sent and isError keeps its old value, so a false
  // there does not prove that this call succeeded.
  if (!gameObject() || !Services::Ads().isInternetAvailable()) co_return;
  engine::WebRequest www = engine::WebRequest::Get(_url);
  co_await www.SendWebRequest();
  // Only a connection error stops here. Any other result goes on to ServerTime::Read, which judges
  // the body alone.
  if (www.result() == engine::WebRequestResult::ConnectionError) {
    engine::Log::Write(www.error());
    isError = true;
    co_return;
  }
  const std::string& body = www.text();
  engine::Log::Debug(Clip(body));
  ServerTime answer;
  if (!ServerTime::Read(body, answer)) {
    // Taken as it came, a broken answer would read as some other day: keep the last good one.
    engine::Log::Write("The time service answered something that is not YYYY-MM-DD/HH:MM:SS: " + Clip(body));
    isError = true;
    co_return;
  }
  // Nothing is stored before the whole answer has been read, so the three strings come from the
  // same answer.
  _timeData = body;
  _currentDate = answer.date;
  _currentTime = answer.time;
  engine::Log::Debug("The date is : " + _currentDate);
  engine::Log::Debug("The time is : " + _currentTime);
  isError = false;
  ++answers;
}

// Dropping the dashes turns YYYY-MM-DD into the number YYYYMMDD, so a later day gives a larger
// number. Zero means that no date has been stored yet.
int GetTime::getCurrentDateNow() {
  std::string digits;
  for (char c : _currentDate)
    if (c != '-') digits += c;
  return digits.empty() ? 0 : std::stoi(digits);
}
