/*
 * Keeps the asset, level and data folders, working out the last two when they are first asked for.
 * An empty string means not set yet, so setting one of those two to an empty string brings back
 * its default.
 */
#include "platform/core/Paths.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {
namespace {
struct State {
  std::string assets = BRICKSHOT_ASSET_DIR;
  std::string levels;
  std::string data;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

const std::string& Paths::AssetDir() { return S().assets; }
void Paths::SetAssetDir(std::string dir) { S().assets = std::move(dir); }

const std::string& Paths::LevelDir() {
  // The result is stored, so a new asset folder must be set before the first call here to affect
  // the levels.
  if (S().levels.empty()) S().levels = S().assets + "/levels";
  return S().levels;
}
void Paths::SetLevelDir(std::string dir) { S().levels = std::move(dir); }

const std::string& Paths::DataDir() {
  auto& s = S();
  if (s.data.empty()) {
    if (char* pref = SDL_GetPrefPath("Brickshot", "Brickshot")) {
      s.data = pref;
      // SDL hands over the string, which has to be released with SDL_free.
      SDL_free(pref);
      while (!s.data.empty() && s.data.back() == '/') s.data.pop_back();
    } else {
      s.data = ".brickshot";
    }
  }
  std::error_code ec;
  // Runs on every call, so a folder changed by SetDataDir or deleted meanwhile is created again.
  // The error_code form does not throw: a failure is logged and the path is returned all the same.
  std::filesystem::create_directories(s.data, ec);
  if (ec) Log::Write("Cannot create the data folder " + s.data + ": " + ec.message());
  return s.data;
}
void Paths::SetDataDir(std::string dir) { S().data = std::move(dir); }

}  // namespace engine
