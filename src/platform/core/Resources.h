#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Text assets by name. Level assets ("mapdata…", "ball_starting") come from the level
// folder, everything else from the asset folder.
class Resources {
 public:
  // The asset's text, or nothing (with a log line naming what was looked for) when missing.
  static std::optional<std::string> LoadText(std::string_view name);
  static std::string PathOf(std::string_view name);
  // Whether the asset is there, without reading it or logging.
  static bool Exists(std::string_view name);
};

}  // namespace engine
