#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The keys of a store written or deleted since its last save, in key order. Clear keeps the
// set's nodes, and their strings' buffers, for the next save: saves that touch the same keys
// turn after turn allocate nothing.
class ChangedKeys {
 public:
  using Set = std::set<std::string, std::less<>>;

  void Insert(std::string_view key);
  void Clear();
  bool Empty() const { return keys_.empty(); }
  std::size_t Size() const { return keys_.size(); }
  Set::const_iterator begin() const { return keys_.begin(); }
  Set::const_iterator end() const { return keys_.end(); }

 private:
  Set keys_;
  std::vector<Set::node_type> spare_;
};

}  // namespace engine
