#pragma once
#include <string>

#include "platform/store/KeyStore.h"

namespace engine {

// The key in a file of its own (`prefs.key` beside the store), readable by its owner only. A
// new key is written to a temporary file and renamed over the old one, so a kill leaves either
// key whole. A key file that others may read is made owner-only again, with a log line.
class FileKeyStore : public KeyStore {
 public:
  static constexpr std::size_t kKeyBytes = 32;

  explicit FileKeyStore(std::string path);
  Status Load(std::vector<unsigned char>& key, std::string& problem) override;
  bool Save(std::span<const unsigned char> key, std::string& problem) override;
  std::string Where() const override { return path_; }

 private:
  std::string path_;
};

}  // namespace engine
