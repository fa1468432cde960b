#pragma once
#include <string>

namespace engine {

// Where the game reads its assets and keeps the player's data. Set once at start-up from
// the command line; tests point the data folder at a temporary directory.
class Paths {
 public:
  // Beside the program unless set: <prefix>/share/brickshot installed, assets/ in a build.
  static const std::string& AssetDir();
  static void SetAssetDir(std::string dir);
  // Folder of the level text assets (AssetDir()/levels); `--levels DIR` replaces it.
  static const std::string& LevelDir();
  static void SetLevelDir(std::string dir);
  // The user's data folder (stores, analytics). Created on first use.
  static const std::string& DataDir();
  static void SetDataDir(std::string dir);
};

}  // namespace engine
