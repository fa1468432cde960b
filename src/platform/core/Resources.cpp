/*
 * Turns an asset name into a path and reads the file behind it. SafeName checks the name, PathOf
 * picks the level or asset folder by asking the registered rules, and SmallFile does the reading.
 * The rules are shared by the whole process and asked afresh on each lookup, so a rule must be
 * added before the names it covers are looked up.
 */
#include "platform/core/Resources.h"

#include <filesystem>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SmallFile.h"

namespace engine {
namespace {
// A level's lists are a few kilobytes; a thousand times that is no level.
constexpr std::size_t kMaxTextAssetBytes = 4 << 20;

std::vector<bool (*)(std::string_view)>& LevelAssetRules() {
  // Made on the first call, so a rule may be added even while other files' statics are being set
  // up.
  static std::vector<bool (*)(std::string_view)> rules;
  return rules;
}
bool IsLevelAsset(std::string_view name) {
  for (auto rule : LevelAssetRules())
    if (rule(name)) return true;
  return false;
}
bool SafeName(std::string_view name) {
  // A name is a name, not a path: nothing may climb out of the asset folders.
  return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/' &&
         name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}
}  // namespace

void Resources::AddLevelAssets(bool (*isLevelAsset)(std::string_view name)) {
  if (isLevelAsset) LevelAssetRules().push_back(isLevelAsset);
}

// Does not check the name itself: LoadText and Exists call SafeName before they come here.
std::string Resources::PathOf(std::string_view name) {
  return (IsLevelAsset(name) ? Paths::LevelDir() : Paths::AssetDir()) + "/" + std::string(name);
}

bool Resources::Exists(std::string_view name) {
  std::error_code ec;
  return SafeName(name) && std::filesystem::is_regular_file(PathOf(name), ec);
}

bool Resources::HasLevelAssets() {
  std::error_code ec;
  // A level folder that cannot be opened sets ec and ends the loop at once, which gives false.
  // Subfolders are not searched.
  for (std::filesystem::directory_iterator it(Paths::LevelDir(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (IsLevelAsset(name) && it->is_regular_file(ec)) return true;
  }
  return false;
}

std::optional<std::string> Resources::LoadText(std::string_view name, std::string& why) {
  if (!SafeName(name)) {
    why = "is not a valid asset name";
    Log::Write("Text asset name '" + std::string(name) + "' is not valid");
    return std::nullopt;
  }
  const std::string path = PathOf(name);
  std::error_code ec;
  // Asked before reading, so that an absent file gives exactly kMissing. A folder passes this test
  // and is refused by SmallFile::Read with its own reason.
  if (!std::filesystem::exists(path, ec)) {
    why = kMissing;
    Log::Write("Text asset '" + std::string(name) + "' not found (looked for " + path + ")");
    return std::nullopt;
  }
  auto text = SmallFile::Read(path, kMaxTextAssetBytes, why);
  if (!text) {
    why = path + " " + why;
    Log::Write("Text asset '" + std::string(name) + "' cannot be used: " + why);
  }
  return text;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  std::string why;
  return LoadText(name, why);
}

}  // namespace engine
