#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace server {

// The operator's files in the data folder: feeds/<appId>.json, config/<appId>.json,
// images/<name> and boards.json. Read at every request, or kept parsed until the file changes
// (CachedFile), so any copy serves the files it is given and an edit shows at once.
class DataFiles {
 public:
  explicit DataFiles(std::string dataDir) : dataDir_(std::move(dataDir)) {}

  enum class Status { kOk, kMissing, kTooLarge, kUnreadable };
  struct File {
    Status status = Status::kMissing;
    std::string bytes;
  };
  // `relative` ("feeds/x.json") is validated by the caller.
  File Read(const std::string& relative) const;

  // What tells one version of a file from the next: an edit in place changes its size or times,
  // a replacing rename its inode.
  struct Stamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0, changedNs = 0;
    bool operator==(const Stamp&) const = default;
  };
  // Nothing when the file is missing.
  std::optional<Stamp> StampOf(const std::string& relative) const;

  static std::string ContentTypeOf(const std::string& name);
  // Every string of the document that starts with one "/" gets `origin` ("http://host:port") before it.
  // A document that is not JSON is returned unchanged (the game's reader has rules for that).
  static std::string AbsoluteAddresses(const std::string& document, const std::string& origin);
  // A Host header we are willing to echo into addresses: name or [v6], optional port.
  static bool IsSafeHost(const std::string& host);

 private:
  std::string dataDir_;
};

}  // namespace server
