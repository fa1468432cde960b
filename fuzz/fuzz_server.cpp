// Raw HTTP requests, as bytes off the wire, through the server's request parser and every
// handler: each must answer (an error is an answer), never crash, and keep every answer within
// its rules. Bytes arrive in pieces, as from a socket, so a request cut anywhere is parsed too.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Api.h"
#include "HttpRoutes.h"
#include "RequestParser.h"
#include "ServerClock.h"
#include "SqliteStore.h"
#include "Tokens.h"

namespace fs = std::filesystem;

namespace {

struct World {
  fs::path dir = fs::temp_directory_path() / ("brickshot-fuzz-server-" + std::to_string(getpid()));
  std::unique_ptr<server::ServerClock> clock;
  std::unique_ptr<server::SqliteStore> store;
  std::unique_ptr<server::Api> api;

  World() {
    fs::remove_all(dir);
    Write("clock.txt", "2026-12-23 10:00:00");
    Write("feeds/brickshot.json",
          R"({"smart_more_app":{"big_ad":{"url":"https://x.org","image":"/images/a.png"}}})");
    Write("images/a.png", "\x89PNG");
    Write("config/brickshot.json", R"({"ball_bonus": 5, "display_home_ads": true})");
    Write("boards.json", R"({"lb": {"max": 1000000}})");
    server::Tokens::Init();
    clock = std::make_unique<server::ServerClock>("UTC", (dir / "clock.txt").string());
    store = std::make_unique<server::SqliteStore>(":memory:", 1);
    // A player whose token the corpus knows, so score posts get past the token check.
    store->CreatePlayer("fuzzplayer", "Fuzz", server::Tokens::Hash("fuzztoken"));
    api = std::make_unique<server::Api>(dir.string(), "127.0.0.1:8642", *clock, *store);
  }
  ~World() { fs::remove_all(dir); }
  void Write(const std::string& relative, const std::string& bytes) {
    fs::create_directories((dir / relative).parent_path());
    std::ofstream(dir / relative, std::ios::binary) << bytes;
  }
};

// Every answer is a whole HTTP response; errors carry a JSON object (but a HEAD answer no body).
void CheckAnswer(const std::string& answer, bool head = false) {
  if (answer.rfind("HTTP/1.1 ", 0) != 0) std::abort();
  const int status = std::atoi(answer.c_str() + 9);
  const auto split = answer.find("\r\n\r\n");
  if (split == std::string::npos) std::abort();
  if (status >= 400 && !head) {
    const auto body = nlohmann::json::parse(answer.substr(split + 4), nullptr, false);
    if (!body.is_object() || !body.contains("error")) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  if (size == 0) return 0;
  // The last byte sets the size of the pieces the input arrives in.
  const std::size_t piece = 1 + data[size - 1] % 64;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string pending;
  std::size_t at = 0;
  // Keep-alive: several requests may follow one another in one input.
  for (int request = 0; request < 8; ++request) {
    server::RequestParser parser(server::Api::kMaxBodyBytes);
    while (parser.state() == server::RequestParser::State::kNeedMore && at < input.size()) {
      pending.append(input, at, piece);
      at = std::min(input.size(), at + piece);
      pending.erase(0, parser.Feed(pending.data(), pending.size()));
    }
    if (parser.state() == server::RequestParser::State::kRefused) {
      const int status = parser.refusalStatus();
      if (status != 400 && status != 413 && status != 414 && status != 431) std::abort();
      CheckAnswer(server::ResponseBytes(server::Api::Error(status, parser.refusalReason()), false, true));
      break;
    }
    if (parser.state() != server::RequestParser::State::kDone) break;
    server::HttpRequest parsed = parser.Take();
    if (parsed.body.size() > server::Api::kMaxBodyBytes) std::abort();
    const bool close = !parsed.keepAlive;
    const bool head = parsed.method == "HEAD";
    CheckAnswer(server::Answer(*world.api, nullptr, std::move(parsed), "127.0.0.1", close), head);
    if (close) break;
  }
  return 0;
}
