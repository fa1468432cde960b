/*
 * Turns the command line into an Options value and holds the help text. ParseOptions walks the
 * arguments once from left to right, writing each flag into one Options object, and stops at the
 * first bad one with a message in `error` and no result. What one flag implies for another is
 * settled after the walk, so the order of different flags does not matter. Whether a file, folder
 * or level exists is not checked here.
 */
#include "app/Options.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace app {
namespace {
// Upper bound for either side given to --window-size; 8192 itself is accepted.
constexpr int kMaxScreenSide = 8192;
// The whole text must be the number: "60" parses, while "60x", " 60", "+60" and an empty text
// fail, as does a value too large for T. For an unsigned T a minus sign fails too. On failure
// from_chars has either left `out` alone or set it from the leading digits, so callers must go by
// the result.
template <typename T>
bool ParseNumber(std::string_view s, T& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

// One raw string, printed with its line breaks and columns as typed. The defaults named in it are
// written by hand, so a change to one in Options, such as frames = 60, has to be made here as
// well.
const char* Usage() {
  return R"(Usage: brickshot [FLAG...]

Brickshot, the brick-breaker: aim from the floor, release a volley of balls and break the
numbered blocks before the board steps down onto the fail line. With no flag the game opens in
a window; the flags run it without a display, take screenshots, or let a program play it.

How it runs:
  --window             a window (the default; with --driver or --screenshot, instead of headless)
  --headless           no display: simulated frames of 1/60 s, drawn into nothing
  --screenshot FILE    run --frames frames headless, then write the screen to FILE (PNG)
  --frames N           frames before the screenshot (default 60)
  --driver             read JSON commands on standard input, one a line, and answer one line
                       each (docs/driver.md); headless unless --window
  --autoplay           a bot plays --level N headless and prints its result as one JSON line
Where things are:
  --data-dir DIR       the player's data (default: the user's data folder,
                       $XDG_DATA_HOME/Brickshot/Brickshot or ~/.local/share/Brickshot/Brickshot)
  --levels DIR         the level files mapdata1... and ball_starting (default: levels/ in
                       the assets beside the program: <prefix>/share/brickshot once installed)
  --settings FILE      the build's settings: ids, hosts, fonts (default: settings.json in the
                       assets beside the program)
What it starts with:
  --scene N            the scene to start in: 0 the start (default), 1 a level, 2 the menu
  --level N            headless: start in level N; with --autoplay: the level the bot plays
  --seed N             seed of the random source (default: a fixed one, so runs repeat)
  --window-size WxH    the screen in pixels: the window and every screenshot (default 540x960)
  --offline, --online  the network seen as down or up (default: the device's own)
  --clock "YYYY-MM-DD HH:MM:SS"
                       the device's local date and time at the start
  --verbose            trace lines (notifications sent, the server's date) on standard error
                       beside the warnings and errors; the driver's log has them either way
The autoplay bot:
  --bot strong|casual  strong tries every candidate angle; casual a few, roughly (default strong)
  --candidates N       angles tried a shot (default: the bot's own count)
  --diamonds N         diamonds to start with (default: what the data folder holds)
  --continues N        continues it may take (default: every one offered; 0 declines them)
The scripted ad SDKs (headless and driver runs):
  --ads fill|nofill|fail      what an ad request gets (default fill)
  --video finish|skip|fail    how a rewarded video ends (default finish)
Other:
  --help, -h           this text
  --version            the version

Exit status: 0 done; 1 the run failed (a screenshot not written, a level the bot cannot
play); 2 a wrong command line, or no settings or no levels; 3 another copy is running on the
same data folder.
)";
}

// A repeated flag overwrites the earlier one: "--offline --online" leaves network at 1. `error` is
// written only on failure, so it means nothing when a result comes back.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Fetches the argument after the current flag and moves i past it, so the loop does not read
    // the value as a flag. It takes that argument whatever it looks like, even with leading
    // dashes, and fails only when the line has ended.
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
    else if (a == "--verbose")
      o.verbose = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--version")
      o.version = true;
    else if (a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      o.dataDir = v;
    } else if (a == "--levels") {
      if (!value(v)) return std::nullopt;
      o.levelDir = v;
    } else if (a == "--bot") {
      if (!value(v)) return std::nullopt;
      // The word is checked before it becomes a bool, since otherwise a misspelt "casual" would
      // quietly select the strong bot.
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
      const auto x = v.find('x');
      // The test for a missing x comes first, as the substr calls need a valid position. "540x960"
      // splits into 540 and 960; "540x960x2" fails because the second part is not a whole number.
      // The numbers go straight into `o`, which is harmless on failure because `o` is then
      // dropped.
      if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), o.windowWidth) ||
          !ParseNumber(v.substr(x + 1), o.windowHeight) || o.windowWidth < 1 || o.windowHeight < 1 ||
          o.windowWidth > kMaxScreenSide || o.windowHeight > kMaxScreenSide) {
        error = "--window-size needs WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxScreenSide) +
                "), got " + std::string(v);
        return std::nullopt;
      }
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      // The seed is unsigned 64-bit, so "-1" is refused rather than wrapped.
      if (!ParseNumber(v, o.seed)) {
        error = "--seed needs a whole number, got " + std::string(v);
        return std::nullopt;
      }
      // Lets a caller tell "--seed 0" from no seed at all, as both leave seed at 0.
      o.seedGiven = true;
    } else if (a == "--clock") {
      if (!value(v)) return std::nullopt;
      // Kept as text: neither the format nor the date is checked at this point.
      o.clock = std::string(v);
    } else if (a == "--ads" || a == "--video") {
      if (!value(v)) return std::nullopt;
      // The two flags share a branch but not their words: "nofill" is valid only for --ads and
      // "skip" only for --video, while "fail" fits both.
      const bool known = a == "--ads" ? (v == "fill" || v == "nofill" || v == "fail")
                                      : (v == "finish" || v == "skip" || v == "fail");
      if (!known) {
        error = std::string(a) + " does not know " + std::string(v);
        return std::nullopt;
      }
      (a == "--ads" ? o.ads : o.video) = std::string(v);
    } else if (a == "--scene" || a == "--frames" || a == "--level" || a == "--candidates" ||
               a == "--diamonds" || a == "--continues") {
      // These six share one check because their fields are all plain int, which also lets the
      // conditional below pick the field to assign to. Negative numbers are refused, so the -1
      // that diamonds and continues start with can still mean "not given", apart from a typed 0.
      // For candidates the default is 0, so "--candidates 0" equals leaving it out.
      if (!value(v)) return std::nullopt;
      int n = 0;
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
      // The default level is 1 too, so this flag is what sets "--level 1" apart from no --level.
      if (a == "--level") o.levelGiven = true;
    } else {
      // There are no positional arguments, so a stray word ends here as well as a misspelt flag.
      error = "unknown flag " + std::string(a);
      return std::nullopt;
    }
  }
  // Done after the loop so that "--driver --window" and "--window --driver" come out the same. An
  // explicit --window keeps a driver or screenshot run from going headless, but --autoplay is
  // headless even with it.
  if (o.driver && !o.window) o.headless = true;
  if (!o.screenshot.empty() && !o.window) o.headless = true;
  if (o.autoplay) o.headless = true;
  return o;
}

}  // namespace app
