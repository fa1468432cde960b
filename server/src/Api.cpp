/*
 * Turns one request into one answer. Handle checks the body size and the path, splits the path
 * into decoded segments and picks a handler by method and shape. A handler refuses bad input first
 * and goes to the store last, inside Guarded, which turns a store failure into a 500. Feeds and
 * pictures are read from the data folder at each request, while configurations and the board list
 * come parsed from caches that notice an edit. The handlers are const, yet the rate limiters and
 * caches change under them.
 */
#include "Api.h"

#include <httplib.h>

#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "ClientAddress.h"
#include "Tokens.h"
#include "Validation.h"

namespace server {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxTokenLength = 128;
constexpr int kPlayerIdAttempts = 4;

ApiResponse Json(int status, const json& body) {
  // Error messages quote request text, and the 404 may cut a path in the middle of a character.
  // Replacing broken UTF-8 keeps dump from throwing on it.
  return {status, "application/json", body.dump(-1, ' ', false, json::error_handler_t::replace), {}};
}

// Split first, decode after: an encoded "/" stays inside its segment, where the id check sees it.
std::vector<std::string> Segments(const std::string& path) {
  std::vector<std::string> parts;
  // Skips the leading slash, which Handle has checked. The <= lets a trailing slash count:
  // "/images/" gives "images" and "", and "/" gives one empty segment.
  std::size_t at = 1;
  while (at <= path.size()) {
    const auto slash = path.find('/', at);
    const auto end = slash == std::string::npos ? path.size() : slash;
    // The false keeps "+" as it is; only percent codes are decoded.
    parts.push_back(httplib::detail::decode_url(path.substr(at, end - at), false));
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  return parts;
}

// The body as a JSON object, or nothing when it is not one.
std::optional<json> BodyObject(const std::string& body) {
  // With exceptions off, a malformed body comes back as a discarded value instead of a throw that
  // nothing here catches.
  json parsed = json::parse(body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

// Null for a missing field and for one of another type alike. The pointer leads into the object,
// so the caller must keep that alive while using it.
const std::string* StringField(const json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return nullptr;
  return &it->get_ref<const std::string&>();
}

const std::string* Single(const std::multimap<std::string, std::string>& fields, const std::string& key) {
  if (fields.count(key) != 1) return nullptr;
  return &fields.find(key)->second;
}

// The whole text must be a number: "10x" stops short of the end, "+10" and " 10" do not start, and
// a value beyond long long gives an error code. After "10x" value already holds 10, so use it only
// on true.
bool ParseInt(const std::string& text, long long& value) {
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end && !text.empty();
}

ApiResponse TooMany(const std::string& what, int seconds) {
  ApiResponse answer =
      Api::Error(429, "too many " + what + ": try again in " + std::to_string(seconds) + " s");
  answer.headers.emplace_back("Retry-After", std::to_string(seconds));
  return answer;
}

// A single query field: "nothing" when absent, an error answer when repeated.
const std::string* Optional(const std::multimap<std::string, std::string>& fields, const std::string& key,
                            std::optional<ApiResponse>& error) {
  // The error is written only on a repeat, so one variable can serve several fields. A repeated
  // field also returns null, as an absent one does, so the caller must look at the error before
  // acting on the defaults.
  const auto count = fields.count(key);
  if (count > 1) error = Api::Error(400, key + " repeated");
  return count == 1 ? &fields.find(key)->second : nullptr;
}

// A store failure is the database's, not the caller's: log it, answer 500.
template <typename F>
ApiResponse Guarded(F&& body) {
  // Only StoreError is caught; any other exception passes through. The details go to the log and
  // the caller gets a fixed text.
  try {
    return body();
  } catch (const StoreError& error) {
    std::cerr << "store error: " << error.what() << std::endl;
    return Api::Error(500, "storage unavailable");
  }
}

}  // namespace

// The clock and the store are kept by reference and must outlive this object. The caches refer to
// files_, so it has to stay declared before them.
Api::Api(std::string dataDir, std::string ownHost, const ServerClock& clock, Store& store, ApiLimits limits)
    : files_(std::move(dataDir)),
      configs_(files_,
               [](const std::string& bytes) {
                 const json config = json::parse(bytes, nullptr, false);
                 bool flat = !config.is_discarded() && config.is_object();
                 if (flat) {
                   // One null, array or nested object is enough to clear flat: {"a": 1, "b": [2]}
                   // fails, while an empty object passes.
                   for (const auto& value : config)
                     flat = flat && (value.is_boolean() || value.is_number() || value.is_string());
                 }
                 // The text is built once here and served from the cache. A file that is not flat
                 // is cached too, with an empty body, and Config turns it into a 500.
                 return ConfigFile{flat, flat ? Json(200, config).body : ""};
               }),
      boards_(files_,
              [](const std::string& bytes) {
                BoardList list = BoardList::Parse(bytes);
                // Runs when the cache parses the file, so a settled bad list is not reported again
                // at every request.
                if (!list.error.empty())
                  std::cerr << BoardList::kFile << ": " << list.error << ": no board takes scores"
                            << std::endl;
                return list;
              }),
      ownHost_(std::move(ownHost)),
      clock_(clock),
      store_(store),
      trustedProxies_(std::move(limits.trustedProxies)),
      newPlayers_(limits.playersPerMinute),
      posts_(limits.postsPerMinute) {
  // Only a warning: the cache looks for the file at each use, so a list added later works without
  // a restart.
  if (!files_.StampOf(BoardList::kFile))
    std::cerr << "no " << BoardList::kFile << " in the data folder: no leaderboard takes scores" << std::endl;
}

ApiResponse Api::Error(int status, const std::string& message) { return Json(status, {{"error", message}}); }

ApiResponse Api::Handle(const ApiRequest& request) const {
  if (request.body.size() > kMaxBodyBytes)
    return Error(413, "body over " + std::to_string(kMaxBodyBytes) + " bytes");
  if (request.path.empty() || request.path[0] != '/') return Error(400, "malformed path");
  // HEAD takes the GET routes and gets the same response, body included; leaving the body out is
  // up to the caller.
  const bool get = request.method == "GET" || request.method == "HEAD";
  const bool post = request.method == "POST";
  const std::vector<std::string> parts = Segments(request.path);

  using Path = std::vector<std::string>;
  // Segments must match exactly, so "/datetime.php/" with its extra empty segment falls through to
  // the 404, as does a known path with the wrong method.
  if (get && parts == Path{"datetime.php"}) return DateTime();
  if (post && parts == Path{"product", "index.php", "Global_advertise", "get_android_ad"})
    return Feed(request);
  if (parts.size() == 2 && parts[0] == "images" && get) return Image(parts[1]);
  if (parts.size() == 2 && parts[0] == "config" && get) return Config(parts[1]);
  if (parts.size() == 1 && parts[0] == "players" && post) return NewPlayer(request);
  if (parts.size() == 3 && parts[0] == "players" && parts[2] == "name" && post)
    return RenamePlayer(parts[1], request);
  if (parts.size() == 3 && parts[0] == "leaderboards" && parts[2] == "scores" && post)
    return PostScore(parts[1], request);
  if (parts.size() == 2 && parts[0] == "leaderboards" && get) return ReadBoard(parts[1], request);
  return Error(404, "no such endpoint: " + request.method + " " + request.path.substr(0, 200));
}

ApiResponse Api::DateTime() const {
  const ServerClock::Reading now = clock_.Now();
  if (!now.error.empty()) {
    std::cerr << "datetime: " << now.error << std::endl;
    return Error(500, now.error);
  }
  return {200, "text/plain; charset=utf-8", now.text, {}};
}

ApiResponse Api::Feed(const ApiRequest& request) const {
  const std::string* appId = Single(request.form, "appId");
  if (!appId) return Error(400, "form field appId missing or repeated");
  // The id becomes part of a file name, so it is checked before the read.
  if (!IsValidId(*appId)) return Error(400, "malformed appId");
  DataFiles::File file = files_.Read("feeds/" + *appId + ".json");
  if (file.status == DataFiles::Status::kMissing) return Error(404, "no feed for this app");
  if (file.status != DataFiles::Status::kOk) return Error(500, "feed unreadable");
  const std::string& host = DataFiles::IsSafeHost(request.host) ? request.host : ownHost_;
  // Behind a TLS proxy the player reached us by https; the scheme is one of two words, never echoed.
  const char* scheme = request.forwardedProto == "https" ? "https://" : "http://";
  return {200, "application/json", DataFiles::AbsoluteAddresses(file.bytes, scheme + host), {}};
}

ApiResponse Api::Image(const std::string& name) const {
  // The name arrives decoded, so "a%2Fb" is checked as "a/b".
  if (!IsValidFileName(name)) return Error(400, "malformed picture name");
  DataFiles::File file = files_.Read("images/" + name);
  if (file.status == DataFiles::Status::kMissing) return Error(404, "no such picture");
  if (file.status != DataFiles::Status::kOk) return Error(500, "picture unreadable");
  return {200, DataFiles::ContentTypeOf(name), std::move(file.bytes), {}};
}

ApiResponse Api::Config(const std::string& appId) const {
  if (!IsValidId(appId)) return Error(400, "malformed appId");
  const auto file = configs_.Get("config/" + appId + ".json");
  if (file.status == DataFiles::Status::kMissing) return Error(404, "no configuration for this app");
  if (file.status != DataFiles::Status::kOk) return Error(500, "configuration unreadable");
  // The value is set only when the status is kOk, so the status checks must come first.
  if (!file.value->flat) {
    std::cerr << "config " << appId << ": not an object of booleans, numbers and strings" << std::endl;
    return Error(500, "configuration is not an object of booleans, numbers and strings");
  }
  return {200, "application/json", file.value->body, {}};
}

std::string Api::ClientOf(const ApiRequest& request) const {
  std::vector<std::string> forwardedFor;
  // The key is lower case because header names are stored that way. Equal keys keep their
  // insertion order, so repeated lines are passed on in that order.
  const auto [first, last] = request.headers.equal_range("x-forwarded-for");
  for (auto it = first; it != last; ++it) forwardedFor.push_back(it->second);
  return ClientAddress::Of(request.peer, forwardedFor, trustedProxies_);
}

// A null pointer means the caller must return the answer beside it. The bounds lie inside the
// list, so the caller holds it through the shared pointer: an edit may replace the cached copy
// while the request is still running.
std::pair<const BoardList::Bounds*, ApiResponse> Api::Declared(const std::string& board,
                                                               std::shared_ptr<const BoardList>& list) const {
  if (!IsValidId(board)) return {nullptr, Error(400, "malformed leaderboard id")};
  const auto file = boards_.Get(BoardList::kFile);
  if (file.status == DataFiles::Status::kMissing) return {nullptr, Error(404, "no such leaderboard")};
  if (file.status != DataFiles::Status::kOk || !file.value->error.empty())
    return {nullptr, Error(500, "leaderboard list unreadable")};
  list = file.value;
  const auto found = list->boards.find(board);
  if (found == list->boards.end()) return {nullptr, Error(404, "no such leaderboard")};
  return {&found->second, {}};
}

ApiResponse Api::NewPlayer(const ApiRequest& request) const {
  const auto body = BodyObject(request.body);
  if (!body) return Error(400, "body is not a JSON object");
  const std::string* name = StringField(*body, "name");
  if (!name || !IsValidName(*name)) return Error(400, "name must be 1-24 printable characters");
  // Taken after the name check, so a malformed request uses up no allowance. Zero means go on; any
  // other value is the wait in seconds.
  if (const int wait = newPlayers_.Take(ClientOf(request)))
    return TooMany("new players from this address", wait);
  return Guarded([&] {
    const std::string token = Tokens::NewToken();
    // The store gets only the hash. The token itself goes out in this answer and no other handler
    // returns it.
    const std::string hash = Tokens::Hash(token);
    for (int attempt = 0; attempt < kPlayerIdAttempts; ++attempt) {
      const std::string id = Tokens::NewPlayerId();
      // A false result means trying again with a fresh id, under the same token, up to
      // kPlayerIdAttempts times.
      if (store_.CreatePlayer(id, *name, hash)) return Json(200, {{"player", id}, {"token", token}});
    }
    return Error(500, "no free player id");
  });
}

ApiResponse Api::RenamePlayer(const std::string& player, const ApiRequest& request) const {
  if (!IsValidId(player)) return Error(400, "malformed player id");
  const auto body = BodyObject(request.body);
  if (!body) return Error(400, "body is not a JSON object");
  const std::string* token = StringField(*body, "token");
  const std::string* name = StringField(*body, "name");
  if (!token || token->empty() || token->size() > kMaxTokenLength) return Error(400, "token missing");
  if (!name || !IsValidName(*name)) return Error(400, "name must be 1-24 printable characters");
  return Guarded([&] {
    const auto hash = store_.TokenHash(player);
    // Both cases get the same answer, so it does not tell whether the player exists.
    if (!hash || !Tokens::Matches(*token, *hash)) return Error(401, "unknown player or wrong token");
    store_.Rename(player, *name);
    return Json(200, {{"player", player}, {"name", *name}});
  });
}

ApiResponse Api::PostScore(const std::string& board, const ApiRequest& request) const {
  std::shared_ptr<const BoardList> list;
  const auto [bounds, refused] = Declared(board, list);
  if (!bounds) return refused;
  const auto body = BodyObject(request.body);
  if (!body) return Error(400, "body is not a JSON object");
  const std::string* player = StringField(*body, "player");
  const std::string* token = StringField(*body, "token");
  if (!player || !IsValidId(*player)) return Error(400, "player missing or malformed");
  if (!token || token->empty() || token->size() > kMaxTokenLength) return Error(400, "token missing");
  const auto score = body->find("score");
  // The parser keeps whole numbers from 0 as unsigned and negative ones as signed, hence two range
  // checks. 9223372036854775808 is one above INT64_MAX and is refused before the conversion below
  // could wrap it; 5.0 is a float and fails the first test.
  if (score == body->end() || !score->is_number_integer() ||
      (score->is_number_unsigned() && score->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) ||
      (!score->is_number_unsigned() && score->get<std::int64_t>() < 0))
    return Error(400, "score must be a whole number from 0");
  const std::int64_t value = score->get<std::int64_t>();
  // Both ends are allowed: with {"max": 1000000} a score of 1000000 passes and 1000001 does not.
  if (value < bounds->min || value > bounds->max)
    return Error(400, "score must be from " + std::to_string(bounds->min) + " to " +
                          std::to_string(bounds->max) + " on this board");
  return Guarded([&] {
    const auto hash = store_.TokenHash(*player);
    if (!hash || !Tokens::Matches(*token, *hash)) return Error(401, "unknown player or wrong token");
    // Counted once the token holds, so nobody else can use up a player's allowance.
    if (const int wait = posts_.Take(*player)) return TooMany("score posts for this player", wait);
    return Json(200, {{"best", store_.PostScore(board, *player, value)}});
  });
}

ApiResponse Api::ReadBoard(const std::string& board, const ApiRequest& request) const {
  std::shared_ptr<const BoardList> list;
  const auto [bounds, refused] = Declared(board, list);
  if (!bounds) return refused;
  std::optional<ApiResponse> repeated;
  long long top = kDefaultTop;
  if (const std::string* text = Optional(request.query, "top", repeated)) {
    // The range is checked while top is still a long long: 4294967297 would become 1 if it were
    // cut to a 32-bit int first.
    if (!ParseInt(*text, top) || top < 1 || top > kMaxTop) return Error(400, "top must be 1-100");
  }
  std::optional<std::string> player;
  if (const std::string* text = Optional(request.query, "player", repeated)) {
    if (!IsValidId(*text)) return Error(400, "malformed player id");
    player = *text;
  }
  // Covers both fields. Until here a repeated one has passed for absent, so this must come before
  // the store is read.
  if (repeated) return *repeated;
  return Guarded([&] {
    const Store::Board read = store_.ReadBoard(board, static_cast<int>(top), player);
    json entries = json::array();
    for (const auto& entry : read.entries)
      entries.push_back({{"name", entry.name}, {"score", entry.score}, {"rank", entry.rank}});
    json answer = {{"entries", std::move(entries)}};
    // The field is left out when no player was asked for, and null when the one asked for has no
    // entry in the reading.
    if (player) {
      answer["player"] =
          read.player ? json{{"score", read.player->score}, {"rank", read.player->rank}} : json(nullptr);
    }
    return Json(200, answer);
  });
}

}  // namespace server
