#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Text assets by name, from the asset folder; the names the game declares level assets come
// from the level folder (Paths::LevelDir) instead.
class Resources {
 public:
  static constexpr const char* kMissing = "is missing";
  // The asset's text, or nothing (with a log line naming what was looked for) when it is
  // missing, not a regular file or larger than any text asset may be (4 MiB).
  static std::optional<std::string> LoadText(std::string_view name);
  // The same, with the reason in `why` (kMissing, or what is wrong with which file).
  static std::optional<std::string> LoadText(std::string_view name, std::string& why);
  static std::string PathOf(std::string_view name);
  // Whether the asset is there, without reading it or logging.
  static bool Exists(std::string_view name);
  // Whether the level folder holds at least one file the game declares a level asset.
  static bool HasLevelAssets();
  // From now on, names for which `isLevelAsset` holds are read from the level folder.
  static void AddLevelAssets(bool (*isLevelAsset)(std::string_view name));
};

}  // namespace engine
