#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/render/Texture.h"

namespace engine {

// Textures made on demand (shapes at a size, text strings), kept while they are used and
// dropped least recently used first once the cache holds more than its budget. Nothing used
// in the current pass is dropped, since a device may still hold it in a batch.
template <typename Key>
class TextureCache {
 public:
  explicit TextureCache(size_t budgetBytes) : budget_(budgetBytes) {}

  // The texture for `key`, made by `make()` (returning an Image) if absent.
  template <typename Make>
  const std::shared_ptr<Texture>& Get(const Key& key, uint64_t pass, Make&& make) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
      Entry e;
      e.texture = Texture::Create(make());
      e.bytes = static_cast<size_t>(e.texture->width()) * e.texture->height() * 4;
      bytes_ += e.bytes;
      it = entries_.emplace(key, std::move(e)).first;
      if (bytes_ > budget_) Trim(pass, &it->first);
    }
    it->second.lastPass = pass;
    return it->second.texture;
  }
  void Clear() {
    entries_.clear();
    bytes_ = 0;
  }
  size_t bytes() const { return bytes_; }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::shared_ptr<Texture> texture;
    size_t bytes = 0;
    uint64_t lastPass = 0;
  };
  void Trim(uint64_t pass, const Key* keep) {
    while (bytes_ > budget_) {
      auto oldest = entries_.end();
      for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->second.lastPass >= pass || &it->first == keep) continue;
        if (oldest == entries_.end() || it->second.lastPass < oldest->second.lastPass) oldest = it;
      }
      if (oldest == entries_.end()) return;
      bytes_ -= oldest->second.bytes;
      entries_.erase(oldest);
    }
  }
  std::map<Key, Entry> entries_;
  size_t budget_;
  size_t bytes_ = 0;
};

}  // namespace engine
