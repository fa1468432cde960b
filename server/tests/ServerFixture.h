#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "ServerProcess.h"

namespace server_test {

using nlohmann::json;

struct Reply {
  int status = 0;
  std::string contentType;
  std::string body;
  // Parsing does not throw: a body that is not JSON gives a discarded value, for which is_object()
  // is false.
  json Json() const { return json::parse(body, nullptr, false); }
};

inline Reply ToReply(const httplib::Result& result) {
  // Without an HTTP answer the status is 0 and the body holds the reason, so a failed status check
  // prints it.
  if (!result) return {0, "", "no answer: " + httplib::to_string(result.error())};
  return {result->status, result->get_header_value("Content-Type"), result->body};
}

// Board ids unique to this process and test, so runs against one shared database never meet.
inline std::string UniqueBoard(const std::string& stem) {
  static std::atomic<int> counter{0};
  // The process id separates parallel runs, the counter separates calls within a run, and the
  // clock part helps when a process id comes round again.
  return stem + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000);
}

// DATA/boards.json declaring `boards` ({"<id>": {"max": N}, ...}); read at the next request.
inline void DeclareBoards(const TempDir& data, const json& boards) {
  data.Write("boards.json", boards.dump());
}

// A running server on a fresh data folder, and a client for it.
class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }

  void Start(std::vector<std::string> extraArgs = {}) {
    // A server from an earlier Start is stopped here, before the next one opens the same folder.
    client_.reset();
    server_.reset();
    server_ = std::make_unique<ServerProcess>(data_.path(), std::move(extraArgs));
    ASSERT_TRUE(server_->started()) << "first line: " << server_->firstLine();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    client_->set_read_timeout(20, 0);
  }

  // A board unique to this test, declared in the data folder with room for every score.
  std::string NewBoard(const std::string& stem) {
    const std::string id = UniqueBoard(stem);
    declared_[id] = {{"max", INT64_MAX}};
    DeclareBoards(data_, declared_);
    return id;
  }

  Reply Get(const std::string& path) { return ToReply(client_->Get(path)); }
  Reply PostJson(const std::string& path, const json& body) { return PostText(path, body.dump()); }
  Reply PostText(const std::string& path, const std::string& body) {
    return ToReply(client_->Post(path, body, "application/json"));
  }

  // {"player", "token"} of a new player called `name`.
  json NewPlayer(const std::string& name) {
    const Reply reply = PostJson("/players", {{"name", name}});
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.Json();
  }
  Reply PostScore(const std::string& board, const json& player, std::int64_t score) {
    return PostJson("/leaderboards/" + board + "/scores",
                    {{"player", player["player"]}, {"token", player["token"]}, {"score", score}});
  }

  TempDir data_;
  std::unique_ptr<ServerProcess> server_;
  std::unique_ptr<httplib::Client> client_;
  json declared_ = json::object();
};

// Every error answer is a JSON object with a text "error".
inline void ExpectError(const Reply& reply, int status) {
  EXPECT_EQ(reply.status, status) << reply.body;
  const json body = reply.Json();
  EXPECT_TRUE(body.is_object() && body.contains("error") && body["error"].is_string()) << reply.body;
  EXPECT_EQ(reply.contentType, "application/json");
}

}  // namespace server_test
