/*
 * Wraps the video network's queries in SdkGuard and turns a video's result into a yes or no for
 * paying.
 */
#include "services/VideoNetworkCalls.h"

#include "platform/core/Log.h"
#include "services/SdkGuard.h"

namespace VideoNetworkCalls {

bool Ready(const char* who, const std::string& zone) {
  // Stays false when the guarded call fails, so callers keep waiting or give up.
  bool ready = false;
  SdkGuard(who, [&] { ready = engine::VideoAdNetwork::Current().IsReady(zone); });
  return ready;
}

bool Showing(const char* who) {
  bool showing = false;
  SdkGuard(who, [&] { showing = engine::VideoAdNetwork::Current().IsShowing(); });
  return showing;
}

bool LogResult(engine::ShowResult result) {
  switch (result) {
    case engine::ShowResult::Finished:
      engine::Log::Write("Ad Finished. Rewarding player...");
      return true;
    case engine::ShowResult::Skipped:
      engine::Log::Write("Ad skipped. Son, I am dissapointed in you");
      return false;
    case engine::ShowResult::Failed:
      engine::Log::Write("I swear this has never happened to me before");
      return false;
  }
  // Reached by a value other than the three above, which pays nothing.
  return false;
}

}  // namespace VideoNetworkCalls
