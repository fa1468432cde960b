#pragma once
#include <span>
#include <string>
#include <vector>

namespace engine {

// Keeps the obscured store's key out of the store's own file. On a desktop it is a file beside
// the store (FileKeyStore); an Android build hands it to the system's key store instead.
class KeyStore {
 public:
  enum class Status {
    Ok,
    Missing,     // never made, or gone: a new key may take its place
    Unreadable,  // there, but cannot be read now: it must not be replaced
  };
  virtual ~KeyStore() = default;
  // The key, or why there is none (in `problem`, for the log; never the key itself).
  virtual Status Load(std::vector<unsigned char>& key, std::string& problem) = 0;
  // Replaces the key at once and for good; false, with the reason, when it cannot.
  virtual bool Save(std::span<const unsigned char> key, std::string& problem) = 0;
  // Where the key is kept, for log lines.
  virtual std::string Where() const = 0;
};

}  // namespace engine
