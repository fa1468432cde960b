// brickshot-load: a bounded load client for brickshot-server. Sends a fixed number of requests of
// one kind from a fixed number of keep-alive clients, spread over one or more server copies, and
// prints requests per second and latency percentiles. Meant for loopback copies only.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Applies to connecting and to reading separately.
constexpr int kTimeoutSeconds = 10;

struct Options {
  std::vector<std::string> urls;
  std::string kind = "datetime";
  int requests = 10000;
  int clients = 16;
  int players = 100;
  std::string board = "load";
};

// Both values come from the server's answer to a new player, and a score post has to send them
// together.
struct Player {
  std::string id, token;
};

const char* kUsage =
    "usage: brickshot-load --url http://127.0.0.1:PORT [--url ...] [--kind datetime|score|board]\n"
    "                      [--requests N] [--clients C] [--players K] [--board ID]\n";

// Takes flags and values in pairs. The loop skips a last flag without a value, and the parity test
// refuses it: "--url X --kind" makes argc 4, which is even. A repeated --url adds another copy,
// while for other flags the last value wins. Text that is no number becomes 0 through atoi and
// fails the checks for positive counts.
bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--url")
      options.urls.push_back(value);
    else if (flag == "--kind")
      options.kind = value;
    else if (flag == "--requests")
      options.requests = std::atoi(value.c_str());
    else if (flag == "--clients")
      options.clients = std::atoi(value.c_str());
    else if (flag == "--players")
      options.players = std::atoi(value.c_str());
    else if (flag == "--board")
      options.board = value;
    else
      return false;
  }
  return argc % 2 == 1 && !options.urls.empty() && options.requests > 0 && options.clients > 0 &&
         options.players > 0 &&
         (options.kind == "datetime" || options.kind == "score" || options.kind == "board");
}

std::unique_ptr<httplib::Client> Connect(const std::string& url) {
  auto client = std::make_unique<httplib::Client>(url);
  // The connection stays open between requests, so the latencies are not dominated by connecting;
  // without delay, small requests go out at once.
  client->set_keep_alive(true);
  client->set_tcp_nodelay(true);
  client->set_connection_timeout(kTimeoutSeconds, 0);
  client->set_read_timeout(kTimeoutSeconds, 0);
  return client;
}

// One failure drops the players made so far. As count is positive, an empty result can only mean
// failure, which is how main reads it.
std::vector<Player> MakePlayers(httplib::Client& client, int count) {
  std::vector<Player> players;
  for (int i = 0; i < count; ++i) {
    const auto reply =
        client.Post("/players", json{{"name", "Load " + std::to_string(i)}}.dump(), "application/json");
    if (!reply || reply->status != 200) return {};
    const json body = json::parse(reply->body);
    players.push_back({body["player"], body["token"]});
  }
  return players;
}

std::string ScoreBody(const Player& player, std::int64_t score) {
  return json{{"player", player.id}, {"token", player.token}, {"score", score}}.dump();
}

double Percentile(std::vector<double>& sorted, double p) {
  const std::size_t at =
      std::min(sorted.size() - 1, static_cast<std::size_t>(p * static_cast<double>(sorted.size())));
  return sorted[at];
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::vector<Player> players;
  if (options.kind != "datetime") {
    // Players are made through the first address only, so further copies must share its database
    // to know them.
    auto setup = Connect(options.urls[0]);
    players = MakePlayers(*setup, options.players);
    if (players.empty()) {
      std::fprintf(stderr, "brickshot-load: cannot create players on %s\n", options.urls[0].c_str());
      return 1;
    }
    // Reading needs a filled board: player i gets score i, so the scores all differ.
    if (options.kind == "board") {
      for (std::size_t i = 0; i < players.size(); ++i)
        setup->Post("/leaderboards/" + options.board + "/scores",
                    ScoreBody(players[i], static_cast<std::int64_t>(i)), "application/json");
    }
  }

  std::atomic<int> next{0}, errors{0};
  // One list per worker, so recording a time needs no lock; they are merged after the join.
  std::vector<std::vector<double>> latencies(static_cast<std::size_t>(options.clients));
  // Taken before the threads exist, so the rate includes starting them and opening their
  // connections.
  const auto start = Clock::now();
  std::vector<std::thread> workers;
  for (int w = 0; w < options.clients; ++w) {
    workers.emplace_back([&, w] {
      // Workers are dealt out in turn and stay with their copy: with two addresses, workers 0 and
      // 2 use the first, 1 and 3 the second.
      auto client = Connect(options.urls[static_cast<std::size_t>(w) % options.urls.size()]);
      // Seeded by worker number, so a worker draws the same sequence in each run.
      std::mt19937_64 random(static_cast<std::uint64_t>(w) + 1);
      auto& mine = latencies[static_cast<std::size_t>(w)];
      // The shared counter bounds the total, not the share of a worker: a fast worker simply sends
      // more.
      while (next.fetch_add(1) < options.requests) {
        const auto begin = Clock::now();
        // The lambda lets one const result come from three kinds of request. Choosing the player
        // and building the body are inside the measured time.
        const httplib::Result reply = [&] {
          if (options.kind == "datetime") return client->Get("/datetime.php");
          const Player& p = players[random() % players.size()];
          if (options.kind == "score")
            return client->Post("/leaderboards/" + options.board + "/scores",
                                ScoreBody(p, static_cast<std::int64_t>(random() % 1000000)),
                                "application/json");
          return client->Get("/leaderboards/" + options.board + "?top=10&player=" + p.id);
        }();
        // Failed requests are timed too, so timeouts show in the percentiles and count towards the
        // rate.
        mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        if (!reply || reply->status != 200) ++errors;
      }
    });
  }
  for (auto& worker : workers) worker.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

  std::vector<double> all;
  for (const auto& mine : latencies) all.insert(all.end(), mine.begin(), mine.end());
  std::sort(all.begin(), all.end());
  std::printf("%-8s copies=%zu requests=%zu clients=%d errors=%d rps=%.0f p50_ms=%.2f p99_ms=%.2f\n",
              options.kind.c_str(), options.urls.size(), all.size(), options.clients, errors.load(),
              static_cast<double>(all.size()) / seconds, Percentile(all, 0.50), Percentile(all, 0.99));
  // The figures are printed even when requests failed; the exit status tells the two outcomes
  // apart.
  return errors.load() == 0 ? 0 : 1;
}
