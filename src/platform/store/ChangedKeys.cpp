#include "platform/store/ChangedKeys.h"

namespace engine {

void ChangedKeys::Insert(std::string_view key) {
  if (keys_.find(key) != keys_.end()) return;
  if (spare_.empty()) {
    keys_.emplace(key);
    return;
  }
  // A spare whose buffer holds the key, when there is one: short keys fit in any.
  auto fits = spare_.end() - 1;
  for (auto it = spare_.rbegin(); it != spare_.rend(); ++it)
    if (it->value().capacity() >= key.size()) {
      fits = it.base() - 1;
      break;
    }
  std::swap(*fits, spare_.back());
  Set::node_type node = std::move(spare_.back());
  spare_.pop_back();
  node.value().assign(key);
  keys_.insert(std::move(node));
}

void ChangedKeys::Clear() {
  spare_.reserve(spare_.size() + keys_.size());
  while (!keys_.empty()) spare_.push_back(keys_.extract(keys_.begin()));
}

}  // namespace engine
