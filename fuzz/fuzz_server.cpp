// Raw HTTP requests, as bytes off the wire, through the server's parser and every handler: each
// must answer (an error is an answer), never crash, and keep every answer within its rules.
#include <httplib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Api.h"
#include "HttpRoutes.h"
#include "ServerClock.h"
#include "SqliteStore.h"
#include "Tokens.h"

namespace fs = std::filesystem;

namespace {

// One request's bytes in, the answer's bytes out.
class MemoryStream : public httplib::Stream {
 public:
  MemoryStream(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool is_readable() const override { return at_ < size_; }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, std::size_t size) override {
    const std::size_t n = std::min(size, size_ - at_);
    std::memcpy(ptr, data_ + at_, n);
    at_ += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* ptr, std::size_t size) override {
    written_.append(ptr, size);
    return static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { ip = "127.0.0.1", port = 40000; }
  void get_local_ip_and_port(std::string& ip, int& port) const override { ip = "127.0.0.1", port = 8642; }
  socket_t socket() const override { return INVALID_SOCKET; }
  bool exhausted() const { return at_ >= size_; }
  const std::string& written() const { return written_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  std::string written_;
};

class FuzzServer : public httplib::Server {
 public:
  using httplib::Server::process_request;
};

struct World {
  fs::path dir = fs::temp_directory_path() / ("brickshot-fuzz-server-" + std::to_string(getpid()));
  std::unique_ptr<server::ServerClock> clock;
  std::unique_ptr<server::SqliteStore> store;
  std::unique_ptr<server::Api> api;
  FuzzServer http;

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
    server::InstallRoutes(http, *api);
  }
  ~World() { fs::remove_all(dir); }
  void Write(const std::string& relative, const std::string& bytes) {
    fs::create_directories((dir / relative).parent_path());
    std::ofstream(dir / relative, std::ios::binary) << bytes;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  MemoryStream stream(data, size);
  // Keep-alive: several requests may follow one another in one input.
  for (int request = 0; request < 8 && !stream.exhausted(); ++request) {
    bool closed = false;
    const std::size_t before = stream.written().size();
    world.http.process_request(stream, false, closed, [](httplib::Request&) {});
    const std::string answer = stream.written().substr(before);
    // Every answer the server writes is a whole HTTP response; errors carry a JSON object.
    if (!answer.empty()) {
      if (answer.rfind("HTTP/1.1 ", 0) != 0) std::abort();
      const int status = std::atoi(answer.c_str() + 9);
      const auto split = answer.find("\r\n\r\n");
      if (status >= 400 && split != std::string::npos && answer.size() > split + 4) {
        const auto body = nlohmann::json::parse(answer.substr(split + 4), nullptr, false);
        if (!body.is_object() || !body.contains("error")) std::abort();
      }
    }
    if (closed) break;
  }
  return 0;
}
