/*
 * Runs three server processes on one database while fifty threads post scores for the same hundred
 * players through all of them. The threads draw post numbers from one atomic counter and note, per
 * player, the highest score a server accepted. Once they have joined, those maxima are compared
 * with what the copies report, and the board's ranks and order are checked. The players are filled
 * in before the threads start and only their atomic maxima change afterwards, so no lock is
 * needed.
 */
#include <csignal>
#include <random>
#include <thread>

#include "ServerFixture.h"

namespace server_test {
namespace {

constexpr int kCopies = 3;
constexpr int kClients = 50;
constexpr int kPosts = 10000;
constexpr int kPlayers = 100;

// Every client here waits as long as the fixture's: the library's default of 5 s is too short for
// a loaded machine running three copies and fifty clients.
std::unique_ptr<httplib::Client> Link(int port) {
  auto link = std::make_unique<httplib::Client>("127.0.0.1", port);
  link->set_read_timeout(30, 0);
  link->set_write_timeout(30, 0);
  return link;
}

// A max of -1 means no accepted post, since scores start at 0. The atomic makes the struct neither
// copyable nor movable, so the vector is created at its full size and never grows.
struct Posted {
  json player;
  std::atomic<std::int64_t> max{-1};
};

// Three copies on one database (the shared SQLite file, or PostgreSQL), many clients posting for
// the same players at once through different copies: no best may be lost or overtaken.
TEST(ScaleOut, ThreeCopiesKeepEveryPlayersBestExactlyUnderConcurrentPosts) {
  TempDir data;
  const std::string board = UniqueBoard("scale");
  DeclareBoards(data, {{board, {{"max", 1000}}}});
  std::vector<std::unique_ptr<ServerProcess>> copies;
  for (int i = 0; i < kCopies; ++i) {
    // Both limits are off, as all the clients share one address and would soon be refused.
    copies.push_back(std::make_unique<ServerProcess>(
        data.path(), std::vector<std::string>{"--threads", "32", "--player-rate", "0", "--post-rate", "0"}));
    ASSERT_TRUE(copies.back()->started()) << copies.back()->firstLine();
  }
  std::vector<Posted> players(kPlayers);
  {
    const auto setup = Link(copies[0]->port());
    for (int i = 0; i < kPlayers; ++i) {
      const Reply reply = ToReply(
          setup->Post("/players", json{{"name", "P" + std::to_string(i)}}.dump(), "application/json"));
      ASSERT_EQ(reply.status, 200) << reply.body;
      players[static_cast<std::size_t>(i)].player = reply.Json();
    }
  }

  std::atomic<int> next{0}, failures{0}, belowPosted{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      std::vector<std::unique_ptr<httplib::Client>> links;
      for (const auto& copy : copies) links.push_back(Link(copy->port()));
      // A fixed seed for each thread, 1 for the first and 7920 for the second, so they draw
      // different sequences.
      std::mt19937 random(static_cast<unsigned>(c) * 7919u + 1u);
      // fetch_add hands out each number once, so exactly kPosts posts are made however the threads
      // share them.
      for (int n; (n = next.fetch_add(1)) < kPosts;) {
        Posted& p = players[random() % kPlayers];
        // Few distinct scores, so equal posts and the greatest one race each other often.
        const std::int64_t score = static_cast<std::int64_t>(random() % 500);
        const json body = {{"player", p.player["player"]}, {"token", p.player["token"]}, {"score", score}};
        // Posts 0, 1 and 2 go to copies 0, 1 and 2, and post 3 to copy 0 again.
        const Reply reply = ToReply(links[static_cast<std::size_t>(n) % kCopies]->Post(
            "/leaderboards/" + board + "/scores", body.dump(), "application/json"));
        if (reply.status != 200) {
          // Only the first three failures are printed; the count still takes in the rest.
          if (++failures <= 3) ADD_FAILURE() << "post " << n << ": " << reply.status << " " << reply.body;
          continue;
        }
        // The best may exceed this score through another thread's post, but must never be below
        // it.
        if (reply.Json()["best"].get<std::int64_t>() < score) ++belowPosted;
        std::int64_t seen = p.max.load();
        // A failed exchange reloads seen. If it was 200, the score is 300 and another thread has
        // stored 400, the loop ends and 400 stays.
        while (seen < score && !p.max.compare_exchange_weak(seen, score)) {
        }
      }
    });
  }
  for (auto& client : clients) client.join();
  ASSERT_EQ(failures.load(), 0);
  EXPECT_EQ(belowPosted.load(), 0);

  int posted = 0;
  for (int i = 0; i < kPlayers; ++i) {
    const Posted& p = players[static_cast<std::size_t>(i)];
    // A player the random draws never reached has no entry, and must not count towards the board's
    // expected size.
    if (p.max < 0) continue;
    ++posted;
    const auto reader = Link(copies[static_cast<std::size_t>(i % kCopies)]->port());
    const json read = ToReply(reader->Get("/leaderboards/" + board +
                                          "?top=1&player=" + p.player["player"].get<std::string>()))
                          .Json();
    EXPECT_EQ(read["player"]["score"].get<std::int64_t>(), p.max.load()) << "player " << i;
  }
  const auto reader = Link(copies[1]->port());
  const json all = ToReply(reader->Get("/leaderboards/" + board + "?top=100")).Json();
  ASSERT_EQ(all["entries"].size(), static_cast<std::size_t>(posted));
  for (std::size_t i = 0; i < all["entries"].size(); ++i) {
    // Ranks run 1, 2, 3 without gaps or repeats, even between equal scores.
    EXPECT_EQ(all["entries"][i]["rank"], i + 1);
    if (i > 0) {
      EXPECT_LE(all["entries"][i]["score"], all["entries"][i - 1]["score"]) << i;
    }
  }
  for (auto& copy : copies) EXPECT_EQ(copy->Stop(SIGTERM), 0);
}

}  // namespace
}  // namespace server_test
