/*
 * Turns the command line into an Options value in one pass from left to right, then settles which
 * modes imply running headless. Flags not given keep the defaults of the struct, and a repeated
 * flag overwrites its earlier value. The first bad flag or value stops the parse with a message in
 * the error string and no options at all, so a caller never gets a half-filled result.
 */
#include "app/Options.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace app {
namespace {
// Inclusive limit for either side: 8192 is accepted, 8193 refused.
constexpr int kMaxScreenSide = 8192;
// Succeeds when the whole text is one number that fits the type. "12" passes; "12x", " 12", "+12"
// and an empty text fail, as does "-1" for an unsigned type. A value out of range also fails,
// through the error code.
template <typename T>
bool ParseNumber(std::string_view s, T& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

const char* Usage() {
  return "usage: brickshot [--window | --headless] [--driver] [--data-dir DIR] [--levels DIR]\n"
         "                 [--settings FILE] [--seed N] [--scene N] [--offline | --online]\n"
         "                 [--screenshot FILE [--frames N] [--level N]] [--window-size WxH]\n"
         "                 [--autoplay --level N [--bot strong|casual] [--candidates N]\n"
         "                  [--diamonds N] [--continues N]]\n"
         "                 [--ads fill|nofill|fail] [--video finish|skip|fail]\n"
         "                 [--clock \"YYYY-MM-DD HH:MM:SS\"]\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Takes the next argument and moves the loop index past it, so the main loop does not read the
    // value as a flag. It accepts whatever follows, even text that starts with dashes; running out
    // of arguments is the one failure.
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        error = std::string(a) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string_view v;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--driver")
      o.driver = true;
    else if (a == "--window")
      o.window = true;
    else if (a == "--offline")
      o.network = 0;
    else if (a == "--online")
      o.network = 1;
    else if (a == "--autoplay")
      o.autoplay = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      o.dataDir = v;
    } else if (a == "--levels") {
      if (!value(v)) return std::nullopt;
      o.levelDir = v;
    } else if (a == "--bot") {
      if (!value(v)) return std::nullopt;
      if (v != "strong" && v != "casual") {
        error = "--bot needs strong or casual, got " + std::string(v);
        return std::nullopt;
      }
      o.casualBot = v == "casual";
    } else if (a == "--settings") {
      if (!value(v)) return std::nullopt;
      o.settingsFile = v;
    } else if (a == "--screenshot") {
      if (!value(v)) return std::nullopt;
      o.screenshot = v;
    } else if (a == "--window-size") {
      if (!value(v)) return std::nullopt;
      // Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" leaves "600x2" for
      // the height and is refused.
      const auto x = v.find('x');
      if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), o.windowWidth) ||
          !ParseNumber(v.substr(x + 1), o.windowHeight) || o.windowWidth < 1 || o.windowHeight < 1 ||
          o.windowWidth > kMaxScreenSide || o.windowHeight > kMaxScreenSide) {
        error = "--window-size needs WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxScreenSide) +
                "), got " + std::string(v);
        return std::nullopt;
      }
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.seed)) {
        error = "--seed needs a whole number, got " + std::string(v);
        return std::nullopt;
      }
      // The default seed is 0, so this flag is what tells "--seed 0" from no seed at all.
      o.seedGiven = true;
    } else if (a == "--clock") {
      if (!value(v)) return std::nullopt;
      // The text is stored as typed; its date format is not checked at this point.
      o.clock = std::string(v);
    } else if (a == "--ads" || a == "--video") {
      if (!value(v)) return std::nullopt;
      // The accepted words depend on the flag: "fail" suits both, but "skip" after --ads is an
      // error.
      const bool known = a == "--ads" ? (v == "fill" || v == "nofill" || v == "fail")
                                      : (v == "finish" || v == "skip" || v == "fail");
      if (!known) {
        error = std::string(a) + " does not know " + std::string(v);
        return std::nullopt;
      }
      (a == "--ads" ? o.ads : o.video) = std::string(v);
    } else if (a == "--scene" || a == "--frames" || a == "--level" || a == "--candidates" ||
               a == "--diamonds" || a == "--continues") {
      // These flags share one number check and then pick their target field by name. The last
      // branch of that choice is the fallback, so a flag added to this condition without a branch
      // of its own would write into continues.
      if (!value(v)) return std::nullopt;
      int n = 0;
      // Negative input is refused, so the -1 defaults of diamonds and continues cannot be typed in
      // and remain a sign that the flag was absent.
      if (!ParseNumber(v, n) || n < 0) {
        error = std::string(a) + " needs a number >= 0, got " + std::string(v);
        return std::nullopt;
      }
      (a == "--scene"        ? o.scene
       : a == "--frames"     ? o.frames
       : a == "--level"      ? o.level
       : a == "--candidates" ? o.candidates
       : a == "--diamonds"   ? o.diamonds
                             : o.continues) = n;
      if (a == "--level") o.levelGiven = true;
    } else {
      error = "unknown flag " + std::string(a);
      return std::nullopt;
    }
  }
  // Done after the loop so that flag order does not matter: --window keeps driver and screenshot
  // runs out of headless mode wherever it stands. Autoplay sets headless even beside --window.
  if (o.driver && !o.window) o.headless = true;
  if (!o.screenshot.empty() && !o.window) o.headless = true;
  if (o.autoplay) o.headless = true;
  return o;
}

}  // namespace app
