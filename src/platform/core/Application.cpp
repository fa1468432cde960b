/*
 * Answers what the platform and network look like and passes quit and open requests on, keeping
 * its changeable settings in one function-local state object. An address goes through OpenURL,
 * which checks its scheme, records it and, only when real opening is on, translates it with
 * SystemAddress and hands the result to SDL.
 */
#include "platform/core/Application.h"

#include <SDL.h>

#include "platform/core/DeviceNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace engine {
namespace {
struct State {
  int forced = -1;
  bool openForReal = false;
  bool fullScreen = false;
  std::vector<std::string> opened;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

NetworkReachability Application::internetReachability() {
  int f = S().forced;
  // Only -1 asks the device; 1 means online, and any other forced value reads as offline.
  bool up = f == 1 || (f == -1 && DeviceHasNetwork());
  return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}
void Application::ForceReachability(int mode) { S().forced = mode; }

RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#elif defined(__EMSCRIPTEN__)
  return RuntimePlatform::WebGLPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

void Application::Quit() { Engine::RequestQuit(); }

bool Application::OpenURL(const std::string& url) {
  // Anything else (file:, javascript:, intent:, plain http) could run or leak something.
  if (!url.starts_with("https:") && !url.starts_with("market:")) {
    Log::Write("Refused to open the address " + url);
    return false;
  }
  // Recorded before opening is tried, so the list also keeps addresses that fail below. With real
  // opening off, recording alone counts as success.
  S().opened.push_back(url);
  if (!S().openForReal) return true;
  std::string target = SystemAddress(url);
  // The translated address may begin with text from a setting, so its scheme is checked again.
  if (!target.starts_with("https:") && !target.starts_with("market:")) {
    Log::Write("Refused to open the address " + target);
    return false;
  }
  if (SDL_OpenURL(target.c_str()) != 0) {
    Log::Write(std::string("Could not open ") + target + ": " + SDL_GetError());
    return false;
  }
  return true;
}

std::string Application::SystemAddress(const std::string& url) {
  const std::string kMarketDetails = "market://details?id=";
  // No store app on a desktop: the store's web page of the same app.
  if (platform() != RuntimePlatform::Android && url.starts_with(kMarketDetails))
    return Settings::GetString("storeWebDetails") + url.substr(kMarketDetails.size());
  return url;
}

const std::vector<std::string>& Application::OpenedURLs() { return S().opened; }
void Application::SetOpenForReal(bool real) { S().openForReal = real; }
bool Application::fullScreen() { return S().fullScreen; }
// Only stores the flag for fullScreen() to return; no window is changed here.
void Application::SetFullScreen(bool on) { S().fullScreen = on; }

}  // namespace engine
