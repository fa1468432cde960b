#include "platform/core/Paths.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {
namespace {
// The assets sit beside the program, so a moved or installed copy finds its own: under
// <prefix>/share/brickshot once installed (the build gives the path from the program's
// folder), or in the build folder's link to the source tree's assets.
std::string AssetsBesideProgram() {
  std::string base;
  if (char* b = SDL_GetBasePath()) {
    base = b;
    SDL_free(b);
  }
  std::filesystem::path installed = std::filesystem::path(base) / BRICKSHOT_ASSETS_FROM_PROGRAM;
  const std::filesystem::path built = std::filesystem::path(base) / "assets";
  std::error_code ec;
  if (!std::filesystem::is_directory(installed, ec) && std::filesystem::is_directory(built, ec))
    return built.lexically_normal().string();
  return installed.lexically_normal().string();
}

struct State {
  std::string assets;
  std::string levels;
  std::string data;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

const std::string& Paths::AssetDir() {
  if (S().assets.empty()) S().assets = AssetsBesideProgram();
  return S().assets;
}
void Paths::SetAssetDir(std::string dir) { S().assets = std::move(dir); }

const std::string& Paths::LevelDir() {
  if (S().levels.empty()) S().levels = AssetDir() + "/levels";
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
