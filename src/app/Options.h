#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// Start-up flags.
struct Options {
  bool headless = false;
  bool driver = false;
  bool window = false;
  std::string dataDir;
  std::string levelDir;
  std::string settingsFile;
  uint64_t seed = 0;
  bool seedGiven = false;
  int scene = 0;
  int network = -1;  // -1 device, 0 --offline, 1 --online
  std::string screenshot;
  int frames = 60;
  bool autoplay = false;
  int level = 1;
  bool levelGiven = false;  // --level without --autoplay: start in that level (screenshots)
  // Autoplay's player: --bot strong|casual, --candidates N, --diamonds N, --continues N.
  bool casualBot = false;
  int candidates = 0;
  int diamonds = -1;
  int continues = -1;
  bool help = false;
  bool verbose = false;  // --verbose: trace lines on standard error too
  bool version = false;
  // --window-size WxH: the screen in pixels (window, headless screenshots, driver screenshots).
  // --ads fill|nofill|fail and --video finish|skip|fail: the scripted ad SDKs' outcomes.
  std::string ads = "fill";
  std::string video = "finish";
  std::string clock;  // --clock "YYYY-MM-DD HH:MM:SS": the device's local time at start
  int windowWidth = 0;
  int windowHeight = 0;
  bool windowSizeGiven() const { return windowWidth > 0 && windowHeight > 0; }
};

// Parses argv; on a bad flag returns nothing and fills `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* Usage();

}  // namespace app
