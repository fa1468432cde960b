// What the network hands the game, on arbitrary bytes: the time service's answer, the
// cross-promotion feed and a picture's header. One target for the three keeps CI short.
// Besides not crashing, an answer read as a time must be one the daily reward can count with.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/net/PictureHeader.h"
#include "services/Parse.h"
#include "services/ServerTime.h"

namespace {
void Require(bool ok, const char* what) {
  if (ok) return;
  engine::Log::SetEcho(true);
  engine::Log::Write(std::string("fuzz_online_answers: broken promise: ") + what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);

  ServerTime t;
  if (ServerTime::Read(text, t)) {
    Require(t.dateNumber >= 10101 && t.dateNumber <= 99991231, "the date number is a date");
    Require(t.secondsOfDay >= 0 && t.secondsOfDay < 86400, "the time lies within a day");
    Require(ServerTime::ReadTimeOfDay(t.time) == t.secondsOfDay, "the time reads back the same");
    ServerTime again;
    Require(ServerTime::Read(t.date + "/" + t.time, again) && again.dateNumber == t.dateNumber,
            "the date reads back the same");
  }

  auto info = MoreApp::Parse(text).GetAdsInfo();
  Require(info && info->smart_more_app, "a reading always gives records");
  for (const auto& entry : info->smart_more_app->small_ad)
    Require(entry != nullptr, "small entries are records");

  engine::PictureHeader header;
  std::string error;
  if (engine::PictureHeader::Read(std::span<const uint8_t>(data, size), header, error))
    Require(header.width > 0 && header.height > 0, "a picture has a size");
  return 0;
}
