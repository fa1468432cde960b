#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// How many connections are open, in all and per client address, against two bounds (0: none).
class ConnectionLimits {
 public:
  ConnectionLimits(std::size_t total, std::size_t perAddress) : total_(total), perAddress_(perAddress) {}

  // Counts a new connection from `address`; false (counting nothing) when a bound is reached.
  bool TryOpen(const std::string& address);
  // Counts a connection of `address` again after a Close, whatever the bounds.
  void Reopen(const std::string& address);
  void Close(const std::string& address);

 private:
  std::mutex mutex_;
  std::size_t total_, perAddress_;
  std::size_t open_ = 0;
  std::unordered_map<std::string, std::size_t> byAddress_;
};

}  // namespace server
