/*
 * Keeps the total and the per-address counts in step under one mutex, so that no other thread can
 * come between a check and its increment.
 */
#include "ConnectionLimits.h"

namespace server {

bool ConnectionLimits::TryOpen(const std::string& address) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (total_ != 0 && open_ >= total_) return false;
  // A new entry starts at 0 and passes the next check, so a refusal leaves no empty entry behind.
  std::size_t& mine = byAddress_[address];
  if (perAddress_ != 0 && mine >= perAddress_) return false;
  ++mine;
  ++open_;
  return true;
}

void ConnectionLimits::Reopen(const std::string& address) {
  const std::lock_guard<std::mutex> lock(mutex_);
  ++byAddress_[address];
  ++open_;
}

void ConnectionLimits::Close(const std::string& address) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto it = byAddress_.find(address);
  if (it == byAddress_.end()) return;
  --open_;
  // Dropping an entry at zero keeps the map as small as the set of connected addresses.
  if (--it->second == 0) byAddress_.erase(it);
}

}  // namespace server
