/*
 * Checks the request limits at two levels. The limiter and the client-address rules are first
 * called directly, with times and header values made up by the test. A running server is then
 * started with small limits and sent real requests, where a refusal must be a 429 with a JSON
 * error and a usable Retry-After. The fixture here starts nothing by itself, so a test calls Start
 * with its flags before it touches the client. The last test runs the binary to its end instead,
 * because wrong limits must keep it from serving.
 */
#include "ClientAddress.h"
#include "RateLimiter.h"
#include "ServerFixture.h"

namespace server_test {
namespace {

using server::ClientAddress;
using server::RateLimiter;
using std::chrono::seconds;

// Take answers 0 when the use is granted and otherwise the whole seconds until the next one. The
// moment is an argument, so the test crosses ten minutes without sleeping.
TEST(RateLimiter, ABurstOfTheMinutesAllowanceThenOneUseAtATime) {
  RateLimiter limiter(3);  // one use every 20 s once the burst is spent
  const auto t0 = RateLimiter::Clock::time_point() + std::chrono::hours(1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(limiter.Take("a", t0), 0) << i;
  EXPECT_EQ(limiter.Take("a", t0), 20);
  EXPECT_EQ(limiter.Take("b", t0), 0);  // every key has its own
  // 19 of the 20 seconds have passed, so 1 is left. This refused call must not push the next use
  // back: the call at 20 s is granted.
  EXPECT_EQ(limiter.Take("a", t0 + seconds(19)), 1);
  EXPECT_EQ(limiter.Take("a", t0 + seconds(20)), 0);
  // The single use earned by 20 s went to the call just above, so the full wait starts again.
  EXPECT_EQ(limiter.Take("a", t0 + seconds(20)), 20);
  // The 580 s since the last granted use would earn 29 uses at one per 20 s, yet just 3 are
  // granted: idle time refills the burst and saves up nothing beyond it.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(limiter.Take("a", t0 + std::chrono::minutes(10)), 0) << i;
  EXPECT_EQ(limiter.Take("a", t0 + std::chrono::minutes(10)), 20);

  // A rate of 0 means no limit, so a thousand uses at the same instant are all granted.
  RateLimiter off(0);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(off.Take("a", t0), 0);
}

TEST(ClientAddress, ForwardedForIsBelievedFromTrustedProxiesOnlyAndReadFromTheRight) {
  const std::vector<std::string> proxies = {"10.0.0.5", "10.0.0.6", "::1"};
  const struct {
    std::string peer;
    std::vector<std::string> forwarded;
    std::string client;
  } cases[] = {
      {"127.0.0.1", {}, "127.0.0.1"},
      {"::ffff:192.0.2.1", {}, "192.0.2.1"},
      {"192.0.2.1", {"198.51.100.7"}, "192.0.2.1"},  // not a proxy of ours: its header is the client's word
      {"10.0.0.5", {"198.51.100.7"}, "198.51.100.7"},
      {"10.0.0.5", {"203.0.113.9, 198.51.100.7"}, "198.51.100.7"},  // the left part is the client's own
      {"10.0.0.5", {"203.0.113.9, 198.51.100.7, 10.0.0.6"}, "198.51.100.7"},  // two proxies
      {"10.0.0.5", {"203.0.113.9", "198.51.100.7"}, "198.51.100.7"},          // headers in order
      {"10.0.0.5", {"198.51.100.7:5123"}, "198.51.100.7"},
      {"10.0.0.5", {"198.51.100.7, junk"}, "10.0.0.5"},  // a proxy that wrote nothing usable
      {"10.0.0.5", {}, "10.0.0.5"},
      {"::1", {"[2001:db8:a:b:c:d:e:f]:443"}, "2001:db8:a:b::/64"},
      {"2001:db8:a:b::1", {"198.51.100.7"}, "2001:db8:a:b::/64"},  // one subscriber's block
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClientAddress::Of(c.peer, c.forwarded, proxies), c.client)
        << c.peer << " " << c.forwarded.size();
  // An IPv4 address written in IPv6 form must become the plain one, whatever the letter case, or
  // one client would be counted under two keys.
  EXPECT_EQ(ClientAddress::Normalised("::FFFF:192.0.2.1"), "192.0.2.1");
  EXPECT_EQ(ClientAddress::Normalised("2001:DB8::0:1"), "2001:db8::1");
  // Only a bare address is accepted here. A port is fine in a forwarded entry given to Of, but not
  // in this call.
  for (const char* wrong : {"", "localhost", "192.0.2.1:80", "[::1]", "1.2.3", "::1/64"})
    EXPECT_FALSE(ClientAddress::Normalised(wrong)) << wrong;
}

// Each test starts its server with its own limits.
class RateLimits : public ServerFixture {
 protected:
  // Replaces the base's SetUp, which would start a server without the test's flags. Until Start
  // runs, client_ is null.
  void SetUp() override {}
  // Returns the raw result because Reply does not keep Retry-After. An empty forwardedFor sends no
  // header at all.
  httplib::Result NewPlayerFrom(const std::string& forwardedFor) {
    httplib::Headers headers;
    if (!forwardedFor.empty()) headers.emplace("X-Forwarded-For", forwardedFor);
    return client_->Post("/players", headers, json{{"name", "Ann"}}.dump(), "application/json");
  }
};

// A missing or non-numeric Retry-After becomes 0 through atoi and fails the lower bound. The upper
// bound holds for any rate from 1 a minute up, as the next use is then at most 60 s away.
void ExpectTooMany(const httplib::Result& result) {
  ASSERT_TRUE(result);
  ExpectError(ToReply(result), 429);
  const int wait = std::atoi(result->get_header_value("Retry-After").c_str());
  EXPECT_GE(wait, 1);
  EXPECT_LE(wait, 60);
}

TEST_F(RateLimits, NewPlayersAreCountedPerAddressAndXForwardedForIsIgnoredFromAnyone) {
  Start({"--player-rate", "2"});
  EXPECT_EQ(NewPlayerFrom("")->status, 200);
  EXPECT_EQ(NewPlayerFrom("198.51.100.1")->status, 200);
  ExpectTooMany(NewPlayerFrom(""));
  ExpectTooMany(NewPlayerFrom("198.51.100.2"));            // the header cannot buy another allowance
  // The allowance is already spent, yet the answer is 400 and not 429.
  ExpectError(PostJson("/players", {{"name", ""}}), 400);  // a refused name is refused as before
}

TEST_F(RateLimits, BehindATrustedProxyTheForwardedClientIsCounted) {
  Start({"--player-rate", "1", "--trust-proxy", "127.0.0.1"});
  const struct {
    std::string forwardedFor;
    int status;
  } steps[] = {
      {"198.51.100.1", 200},
      {"198.51.100.1", 429},
      {"198.51.100.2", 200},
      {"198.51.100.3, 198.51.100.1", 429},  // what the client wrote before the proxy's entry counts nothing
      {"2001:db8::1", 200},
      {"2001:db8::2", 429},  // the same /64
      {"2001:db8:0:1::1", 200},
      {"", 200},  // nothing forwarded: counted under the proxy itself
      {"", 429},
  };
  // The order of the steps matters: all go to one server, and each 429 relies on an earlier step
  // having spent that address's single use.
  for (const auto& step : steps) {
    const httplib::Result result = NewPlayerFrom(step.forwardedFor);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, step.status) << step.forwardedFor << " " << result->body;
    if (step.status == 429) ExpectTooMany(result);
  }
}

TEST_F(RateLimits, ScorePostsAreCountedPerPlayerOnceTheTokenHolds) {
  Start({"--post-rate", "2"});
  const std::string board = NewBoard("rate");
  const json ann = NewPlayer("Ann"), bob = NewPlayer("Bob");
  json forged = ann;
  forged["token"] = bob["token"];
  // Three forged posts are more than the allowance of 2, so if they counted, Ann's first real post
  // below would get 429.
  for (int i = 0; i < 3; ++i) ExpectError(PostScore(board, forged, 99), 401);  // cannot spend Ann's allowance
  EXPECT_EQ(PostScore(board, ann, 1).status, 200);
  EXPECT_EQ(PostScore(board, ann, 2).status, 200);
  ExpectTooMany(client_->Post("/leaderboards/" + board + "/scores",
                              json{{"player", ann["player"]}, {"token", ann["token"]}, {"score", 3}}.dump(),
                              "application/json"));
  EXPECT_EQ(PostScore(board, bob, 5).status, 200);
  // The refused post changed nothing.
  EXPECT_EQ(
      Get("/leaderboards/" + board + "?player=" + ann["player"].get<std::string>()).Json()["player"]["score"],
      2);
}

TEST_F(RateLimits, ZeroTurnsALimitOff) {
  Start({"--player-rate", "0", "--post-rate", "0"});
  const std::string board = NewBoard("unlimited");
  for (int i = 0; i < 30; ++i) ASSERT_EQ(NewPlayerFrom("")->status, 200) << i;
  const json ann = NewPlayer("Ann");
  for (int i = 0; i < 90; ++i) ASSERT_EQ(PostScore(board, ann, i).status, 200) << i;
}

TEST_F(RateLimits, WrongLimitsAndProxiesAreRefusedAtStart) {
  TempDir data;
  for (const std::vector<std::string>& extra : {std::vector<std::string>{"--player-rate", "-1"},
                                                {"--post-rate", "many"},
                                                {"--trust-proxy", "proxy.local"},
                                                {"--trust-proxy", "10.0.0.0/8"}}) {
    // The rest of the command line is valid, so only the extra pair can cause the refusal. The
    // output must also name the flag at fault.
    std::vector<std::string> line = {"--port", "0", "--data", data.path().string()};
    line.insert(line.end(), extra.begin(), extra.end());
    std::string output;
    EXPECT_EQ(ServerProcess::Run(line, output), 2) << extra[1];
    EXPECT_NE(output.find(extra[0]), std::string::npos) << output;
  }
}

}  // namespace
}  // namespace server_test
