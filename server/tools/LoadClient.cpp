// brickshot-load: a bounded load client for brickshot-server. Sends a fixed number of requests of
// one kind from a fixed number of keep-alive clients, spread over one or more server copies, and
// prints requests per second and latency percentiles. Meant for loopback copies only.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kTimeoutSeconds = 10;
constexpr std::size_t kReportedSetup = 1000;  // a set-up this big takes long enough to say how long

// When seconds is above zero the request count is ignored, though ParseOptions still requires it
// to be positive; the default of 10000 satisfies that.
struct Options {
  std::vector<std::string> urls;
  std::string kind = "datetime";
  int requests = 10000;
  double seconds = 0;  // > 0: send for this long instead of a number of requests
  int clients = 16;
  int fresh = 0;  // clients that open a new connection for every request
  int players = 100;
  std::string board = "load";
  std::string playersFile;   // players (and their posts) made once, read back by later runs
  std::string pick = "any";  // board reads for: any player, the 100 best or the 100 last
};

// The token is sent along with the id in each score post, so the two must stay paired through
// saving and loading.
struct Player {
  std::string id, token;
};

const char* kUsage =
    "usage: brickshot-load --url http://127.0.0.1:PORT [--url ...] [--kind datetime|score|board|mix]\n"
    "                      [--requests N | --seconds S] [--clients C] [--fresh F] [--players K]\n"
    "                      [--board ID] [--players-file FILE] [--pick any|top|bottom]\n"
    "  mix sends the time, a score post and a board read in turn. F fresh clients open a new\n"
    "  connection for every request alongside the C kept-alive ones; their latency is reported\n"
    "  on a second line (how long a new player waits among the others).\n"
    "  A board run first makes K players and posts score i for the i-th (rank K-i), from C\n"
    "  clients at once; with --players-file they are saved there, and a later run with the same\n"
    "  file reads the same board without making them again.\n";

// Reads flags strictly in pairs. A line where every flag has its value leaves argc odd: `--url X`
// gives 3. A flag left over at the end makes argc even, so the loop skips it and the final check
// refuses the line.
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
    else if (flag == "--seconds")
      options.seconds = std::atof(value.c_str());
    else if (flag == "--fresh")
      options.fresh = std::atoi(value.c_str());
    else if (flag == "--players")
      options.players = std::atoi(value.c_str());
    else if (flag == "--board")
      options.board = value;
    else if (flag == "--players-file")
      options.playersFile = value;
    else if (flag == "--pick")
      options.pick = value;
    else
      return false;
  }
  // atoi turns text that is no number into 0, so `--clients abc` is refused here by the check for
  // a positive count.
  return argc % 2 == 1 && !options.urls.empty() && options.requests > 0 && options.clients > 0 &&
         options.players > 0 && options.seconds >= 0 && options.fresh >= 0 &&
         (options.kind == "datetime" || options.kind == "score" || options.kind == "board" ||
          options.kind == "mix") &&
         (options.pick == "any" || options.pick == "top" || options.pick == "bottom");
}

// The constructor opens no connection; httplib does that at the first request. With keepAlive off,
// the connection is closed after each request. Nagle's delay is turned off so that small requests
// are not held back and counted as latency.
std::unique_ptr<httplib::Client> Connect(const std::string& url, bool keepAlive = true) {
  auto client = std::make_unique<httplib::Client>(url);
  client->set_keep_alive(keepAlive);
  client->set_tcp_nodelay(true);
  client->set_connection_timeout(kTimeoutSeconds, 0);
  client->set_read_timeout(kTimeoutSeconds, 0);
  return client;
}

// Declared early because MakePlayers needs it before its definition.
std::string ScoreBody(const Player& player, std::int64_t score);

// Players 0..count-1 from `clients` connections at once; with `post`, player i posts score i.
std::vector<Player> MakePlayers(const Options& options, int count, bool post) {
  // Sized in full before the threads start and never resized while they run, so each thread can
  // write its own slots without a lock.
  std::vector<Player> players(static_cast<std::size_t>(count));
  std::atomic<int> next{0};
  std::atomic<bool> failed{false};
  std::vector<std::thread> makers;
  for (int c = 0; c < options.clients; ++c) {
    makers.emplace_back([&] {
      auto client = Connect(options.urls[0]);
      // fetch_add hands each index to exactly one thread, so no player is made twice. A failure
      // seen by one thread stops the others before they claim another index.
      for (int i; !failed && (i = next.fetch_add(1)) < count;) {
        const auto reply =
            client->Post("/players", json{{"name", "Load " + std::to_string(i)}}.dump(), "application/json");
        if (!reply || reply->status != 200) {
          failed = true;
          return;
        }
        const json body = json::parse(reply->body);
        Player& p = players[static_cast<std::size_t>(i)];
        p = {body["player"], body["token"]};
        // Score i for player i makes the vector run from lowest score to highest, and the top and
        // bottom picks in main depend on that order.
        if (post &&
            !client->Post("/leaderboards/" + options.board + "/scores", ScoreBody(p, i), "application/json"))
          failed = true;
      }
    });
  }
  for (auto& maker : makers) maker.join();
  // An empty vector is how main learns of a failure; a partly filled set is dropped rather than
  // used.
  if (failed) return {};
  return players;
}

// A missing file yields an empty vector, which main takes as the sign to make players. Reading
// stops at the first incomplete pair, and file order is kept because a player's position stands
// for its rank.
std::vector<Player> LoadPlayers(const std::string& file) {
  std::vector<Player> players;
  std::ifstream in(file);
  for (std::string id, token; in >> id >> token;) players.push_back({id, token});
  return players;
}

void SavePlayers(const std::string& file, const std::vector<Player>& players) {
  std::ofstream out(file);
  for (const Player& p : players) out << p.id << ' ' << p.token << '\n';
}

std::string ScoreBody(const Player& player, std::int64_t score) {
  return json{{"player", player.id}, {"token", player.token}, {"score", score}}.dump();
}

// Needs ascending input. The index is p times the size, rounded down: with 10 samples, 0.50 picks
// index 5 and 0.99 picks index 9, the largest. The clamp keeps p = 1 inside the vector.
double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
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
  // Time requests use no player, so the vector may stay empty for that kind; send returns before
  // it would index it.
  if (options.kind != "datetime") {
    // Players read from the file are used as they are, so their number comes from the file and not
    // from --players.
    if (!options.playersFile.empty()) players = LoadPlayers(options.playersFile);
    if (players.empty()) {
      const auto made = Clock::now();
      players = MakePlayers(options, options.players, options.kind == "board" || options.kind == "mix");
      if (players.empty()) {
        std::fprintf(stderr, "brickshot-load: cannot create players on %s\n", options.urls[0].c_str());
        return 1;
      }
      if (players.size() >= kReportedSetup)
        std::fprintf(stderr, "brickshot-load: %zu players made in %.1f s\n", players.size(),
                     std::chrono::duration<double>(Clock::now() - made).count());
      if (!options.playersFile.empty()) SavePlayers(options.playersFile, players);
    }
  }
  // Which players the board reads ask for: ranks anywhere, or the 100 best or last.
  std::size_t pickFrom = 0, pickCount = players.size();
  if (options.pick != "any") {
    // With 1000 players, top draws from indices 900 to 999 and bottom from 0 to 99. With 100 or
    // fewer, both cover everyone.
    pickCount = std::min<std::size_t>(100, players.size());
    pickFrom = options.pick == "top" ? players.size() - pickCount : 0;
  }

  // One request of the kind asked for (mix: the time, a score post and a board read in turn).
  const auto send = [&](httplib::Client& client, std::mt19937_64& random, std::uint64_t n) {
    // n starts at the worker's own number, so in a mix neighbouring workers begin with different
    // requests instead of all sending the same kind together.
    const std::string kind = options.kind != "mix" ? options.kind
                             : n % 3 == 0          ? "datetime"
                             : n % 3 == 1          ? "score"
                                                   : "board";
    if (kind == "datetime") return client.Get("/datetime.php");
    // The pick narrows board reads only; score posts draw from all players.
    const Player& p = players[kind == "board" ? pickFrom + random() % pickCount : random() % players.size()];
    if (kind == "score")
      return client.Post("/leaderboards/" + options.board + "/scores",
                         ScoreBody(p, static_cast<std::int64_t>(random() % 1000000)), "application/json");
    return client.Get("/leaderboards/" + options.board + "?top=10&player=" + p.id);
  };

  std::atomic<int> next{0}, errors{0}, freshErrors{0};
  // Fresh workers have no quota of their own: they send until the kept-alive ones have finished.
  std::atomic<bool> steadyDone{false};
  const int total = options.clients + options.fresh;
  // One list per worker, with the outer vector sized beforehand, so samples are added without a
  // lock.
  std::vector<std::vector<double>> latencies(static_cast<std::size_t>(total));
  const auto start = Clock::now();
  const auto end =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
  // In a timed run the counter is left alone. Otherwise the kept-alive workers share it, so
  // together they send exactly the requested number, however unevenly it falls among them.
  const auto more = [&] {
    return options.seconds > 0 ? Clock::now() < end : next.fetch_add(1) < options.requests;
  };
  std::vector<std::thread> workers;
  for (int w = 0; w < total; ++w) {
    // w is copied because the loop goes on changing it; everything else is captured by reference
    // and outlives the threads, which are joined below.
    workers.emplace_back([&, w] {
      const bool fresh = w >= options.clients;
      // Workers are dealt out in turn: with two URLs, even-numbered ones use the first and
      // odd-numbered ones the second.
      const std::string& url = options.urls[static_cast<std::size_t>(w) % options.urls.size()];
      auto client = Connect(url, !fresh);
      // Fixed seeds give each worker the same random sequence in every run.
      std::mt19937_64 random(static_cast<std::uint64_t>(w) + 1);
      auto& mine = latencies[static_cast<std::size_t>(w)];
      for (std::uint64_t n = static_cast<std::uint64_t>(w); fresh ? !steadyDone.load() : more(); ++n) {
        // Replaced before the clock starts, but the connection itself opens inside send, so the
        // measured time includes connecting.
        if (fresh) client = Connect(url, false);  // a new player's first request
        const auto begin = Clock::now();
        const httplib::Result reply = send(*client, random, n);
        mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        // A failed request keeps its latency sample, so it counts towards the totals and
        // percentiles as well as the errors.
        if (!reply || reply->status != 200) ++(fresh ? freshErrors : errors);
      }
    });
  }
  // The order matters: the elapsed time is taken once the kept-alive workers end, so the rate
  // covers only their span. Only then is steadyDone set; joining the fresh workers before that
  // would wait for ever.
  for (int w = 0; w < options.clients; ++w) workers[static_cast<std::size_t>(w)].join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  steadyDone = true;
  for (std::size_t w = static_cast<std::size_t>(options.clients); w < workers.size(); ++w) workers[w].join();

  // Merges workers from `from` up to but not including `to`. Call it only after those workers are
  // joined, since their lists have no lock.
  const auto gather = [&](int from, int to) {
    std::vector<double> all;
    for (int w = from; w < to; ++w) {
      const auto& mine = latencies[static_cast<std::size_t>(w)];
      all.insert(all.end(), mine.begin(), mine.end());
    }
    std::sort(all.begin(), all.end());
    return all;
  };
  const std::vector<double> all = gather(0, options.clients);
  std::printf(
      "%-8s pick=%s players=%zu copies=%zu requests=%zu clients=%d errors=%d rps=%.0f p50_ms=%.2f "
      "p99_ms=%.2f\n",
      options.kind.c_str(), options.pick.c_str(), players.size(), options.urls.size(), all.size(),
      options.clients, errors.load(), static_cast<double>(all.size()) / seconds, Percentile(all, 0.50),
      Percentile(all, 0.99));
  if (options.fresh > 0) {
    const std::vector<double> fresh = gather(options.clients, total);
    // The samples are sorted, so the last one is the maximum.
    std::printf("fresh    connections=%zu clients=%d errors=%d p50_ms=%.2f p99_ms=%.2f max_ms=%.2f\n",
                fresh.size(), options.fresh, freshErrors.load(), Percentile(fresh, 0.50),
                Percentile(fresh, 0.99), fresh.empty() ? 0.0 : fresh.back());
  }
  // A single failed request of either group makes the exit code 1, so a script can tell a run with
  // errors from a clean one.
  return errors.load() == 0 && freshErrors.load() == 0 ? 0 : 1;
}
