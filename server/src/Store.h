#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

// A failure of the database itself (not of the request): answered as 500.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Players and leaderboards. Every implementation is safe to call from many threads and from
// many server copies on one database; all answers come from the database, never a copy's memory.
class Store {
 public:
  virtual ~Store() = default;

  // False when the id is taken (the caller draws another).
  virtual bool CreatePlayer(const std::string& id, const std::string& name, const std::string& tokenHash) = 0;
  virtual std::optional<std::string> TokenHash(const std::string& player) = 0;
  virtual void Rename(const std::string& player, const std::string& name) = 0;
  // Keeps the greater of the stored best and `score` in one atomic statement; returns the best.
  virtual std::int64_t PostScore(const std::string& board, const std::string& player, std::int64_t score) = 0;

  struct Entry {
    std::string name;
    std::int64_t score = 0;
    std::int64_t rank = 0;
  };
  struct Board {
    std::vector<Entry> entries;   // best first; equal scores: who reached it first
    std::optional<Entry> player;  // the asked-for player's place, when they have one
  };
  // One consistent read of the top and of the player's rank.
  virtual Board ReadBoard(const std::string& board, int top, const std::optional<std::string>& player) = 0;
};

}  // namespace server
