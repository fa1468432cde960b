/*
 * Turns the command line into a ServerOptions, or into one error text for the first thing wrong.
 * Parse walks the arguments once: a flag must be in kValueFlags, then takes the next argument as
 * its value, and numbers go through ParseNumber with their range. What must be present is checked
 * after the walk, because flags may come in any order. HelpText describes the same flags by hand,
 * so a new flag needs the table, a branch in Parse and the text.
 */
#include "ServerOptions.h"

#include <charconv>
#include <cstring>

#include "ClientAddress.h"

namespace server {
namespace {

constexpr int kMaxThreads = 256;
constexpr int kMaxRate = 1000000;
constexpr int kMaxConnectionsPerAddress = 1000000;

// A flag listed here without a branch in Parse would take its value and then fail as an unknown
// argument.
constexpr const char* kValueFlags[] = {
    "--port",    "--data",        "--bind",      "--clock-file",  "--zone", "--database",
    "--threads", "--player-rate", "--post-rate", "--trust-proxy", "--web",  "--connections-per-address"};

// Only the exact spelling matches: "--port=80" is an unknown option, since the value has to be an
// argument of its own.
bool IsValueFlag(const std::string& flag) {
  for (const char* known : kValueFlags)
    if (flag == known) return true;
  return false;
}

// The whole text must be one decimal number: from_chars skips no white space and takes no "+", and
// "80x" fails because it stops before the end. A number out of range, such as 70000 for a port, is
// still written to value before the answer is false, so a caller must not use value then.
bool ParseNumber(const char* text, int low, int high, int& value) {
  const char* end = text + std::strlen(text);
  const auto [at, error] = std::from_chars(text, end, value);
  return error == std::errc() && at == end && at != text && value >= low && value <= high;
}

}  // namespace

// The defaults and limits in this text are typed in, not taken from the constants: the 8 KB, 16 KB
// and 64 lines, for one, repeat RequestParser's limits and must change with them. A closing
// parenthesis directly followed by a double quote would end the raw string early.
const char* ServerOptions::HelpText() {
  return R"(Usage: brickshot-server --port P --data DIR [OPTION...]
  or:  brickshot-server --help | --version

Brickshot's own server: the time of day, the cross-promotion feed and its pictures, the remote
configuration and the leaderboards.

  --port P           TCP port, 0 takes a free one. The first line on standard output is always
                     "listening on ADDR:PORT".
  --data DIR         data folder (created when missing): server.db (the SQLite store),
                     feeds/<appId>.json, images/<name>, config/<appId>.json and boards.json,
                     the leaderboards: {"<board id>": {"max": N}} with an optional "min"
                     (default 0), the scores each board takes. Without it no board takes scores.
  --bind ADDR        address to listen on (default 127.0.0.1, loopback only).
  --clock-file FILE  read the server's local clock from FILE ("YYYY-MM-DD HH:MM:SS", in the day
                     zone) at every request instead of the system clock.
  --zone TZ          IANA zone the server counts days in (default UTC).
  --database URL     postgresql://... keeps players and leaderboards in PostgreSQL instead of
                     DIR/server.db; any number of copies may share one database.
  --threads N        worker threads: each answers one request at a time (default 16). Waiting
                     connections hold none.
  --player-rate N    new players per client address per minute (default 20; 0: no limit).
  --post-rate N      score posts per player per minute (default 60; 0: no limit). Over a limit
                     the answer is 429 with Retry-After in seconds. Each copy counts its own.
  --trust-proxy ADDR a proxy in front (repeatable): requests from ADDR are counted under the
                     client address its X-Forwarded-For names; from anyone else, under the
                     connection's own address (an IPv6 client by its /64).
  --web DIR          serve the game's browser build in DIR (scripts/build-web.sh makes it in
                     build-web/) under /play/: open http://ADDR:PORT/play/ to play.
  --connections-per-address N
                     open connections one client address may hold (default 64, 0: no bound).
                     Behind a proxy every connection comes from the proxy: give 0 there.
  --help             this text.
  --version          the version.

Endpoints (errors are JSON {"error": text}: 400 malformed request, 401 wrong token, 404 unknown
path, app, picture, player or board, 413 body over 4096 bytes, 429 over a rate limit, 500
server-side failure; before any endpoint, closing the connection: 408 request not in by its
deadline, 414 request line over 8 KB, 431 headers over 16 KB or 64 lines, 503 too many
connections):
  GET  /datetime.php                  "YYYY-MM-DD/HH:MM:SS" in the day zone; 500 when the clock
                                      file is missing or malformed.
  POST /product/index.php/Global_advertise/get_android_ad
                                      form field "appId": DIR/feeds/<appId>.json, with every
                                      string that starts with "/" made absolute on the host the
                                      request reached (http://HOST/..., https:// when a
                                      proxy sends X-Forwarded-Proto: https).
  GET  /images/<name>                 DIR/images/<name> with its content type.
  GET  /config/<appId>                DIR/config/<appId>.json, an object of booleans, numbers
                                      and strings.
  POST /players                       {"name": text} -> {"player": id, "token": text}
  POST /players/<id>/name             {"token": text, "name": text} -> {"player", "name"}
  POST /leaderboards/<id>/scores      {"player": id, "token": text, "score": n} keeps the best
                                      -> {"best": n}; 404 for a board boards.json does not
                                      declare, 400 for a score outside its bounds
  GET  /leaderboards/<id>?top=N[&player=P]
                                      {"entries": [{"name", "score", "rank"}], best first,
                                      equal scores by who reached them first; N 1-100, default
                                      10; with player: "player": {"score", "rank"} or null}
Ids: letters, digits, "_", "-", "." (not first), 1-64 characters. Names: 1-24 characters
(UTF-8), no control or format characters (bidirectional controls, zero-width ones, U+FEFF),
not only white space. Scores: whole numbers within the board's bounds.
SIGTERM or SIGINT stops the server cleanly.
)";
}

// On failure the answer is nullopt and error says why; otherwise error is left alone. A flag given
// twice keeps its last value, except --trust-proxy, which adds an address each time.
std::optional<ServerOptions> ServerOptions::Parse(int argc, const char* const* argv, std::string& error) {
  ServerOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // Returning at once lets --help work without the required flags. Order still counts: "--port x
    // --help" fails on the port before the help is reached.
    if (flag == "--help" || flag == "-h") {
      options.help = true;
      return options;
    }
    if (flag == "--version") {
      options.version = true;
      return options;
    }
    // Tested before the value is looked for, so a misspelt flag at the end of the line is called
    // unknown rather than said to lack a value.
    if (!IsValueFlag(flag)) {
      error = (flag.rfind("-", 0) == 0 ? "unknown option " : "unknown argument ") + flag;
      return std::nullopt;
    }
    if (i + 1 >= argc) {
      error = flag + " needs a value";
      return std::nullopt;
    }
    // The next argument is taken whatever it looks like: "--data --port" names a folder "--port".
    // Moving i on keeps the loop from reading the value as a flag.
    const char* value = argv[++i];
    if (flag == "--port") {
      if (!ParseNumber(value, 0, 65535, options.port)) {
        error = "--port must be 0-65535";
        return std::nullopt;
      }
    } else if (flag == "--threads") {
      if (!ParseNumber(value, 1, kMaxThreads, options.threads)) {
        error = "--threads must be 1-" + std::to_string(kMaxThreads);
        return std::nullopt;
      }
    } else if (flag == "--connections-per-address") {
      if (!ParseNumber(value, 0, kMaxConnectionsPerAddress, options.connectionsPerAddress)) {
        error = "--connections-per-address must be 0-" + std::to_string(kMaxConnectionsPerAddress);
        return std::nullopt;
      }
    } else if (flag == "--player-rate" || flag == "--post-rate") {
      // Both rates share one range, and the conditional picks the field itself, so ParseNumber
      // writes straight into it. 0 is allowed because RateLimiter takes it as no limit.
      if (!ParseNumber(value, 0, kMaxRate, flag == "--player-rate" ? options.playerRate : options.postRate)) {
        error = flag + " must be 0-" + std::to_string(kMaxRate);
        return std::nullopt;
      }
    } else if (flag == "--trust-proxy") {
      const auto address = ClientAddress::Normalised(value);
      if (!address) {
        error = "--trust-proxy must be an IPv4 or IPv6 address";
        return std::nullopt;
      }
      // The normalised form is kept, not the text as it was typed.
      options.trustedProxies.push_back(*address);
    } else if (flag == "--data") {
      // The text options from here on are stored unchecked; OpenStore, for one, tests the database
      // address later.
      options.dataDir = value;
    } else if (flag == "--bind") {
      options.bind = value;
    } else if (flag == "--clock-file") {
      options.clockFile = value;
    } else if (flag == "--zone") {
      options.zone = value;
    } else if (flag == "--database") {
      options.database = value;
    } else if (flag == "--web") {
      options.webDir = value;
    } else {
      error = "unknown argument " + flag;
      return std::nullopt;
    }
  }
  // ParseNumber lets no negative port through, so one below 0 here means --port was not given; 0
  // is a real choice and passes. An empty --data value counts as missing too.
  if (options.port < 0 || options.dataDir.empty()) {
    error = "--port and --data are required";
    return std::nullopt;
  }
  return options;
}

}  // namespace server
