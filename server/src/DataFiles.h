#pragma once

#include <optional>
#include <string>

namespace server {

// The operator's files in the data folder: feeds/<appId>.json, config/<appId>.json and
// images/<name>. Read at every request, so any copy serves the files it is given and an edit
// shows at once.
class DataFiles {
 public:
  explicit DataFiles(std::string dataDir) : dataDir_(std::move(dataDir)) {}

  enum class Status { kOk, kMissing, kTooLarge, kUnreadable };
  struct File {
    Status status = Status::kMissing;
    std::string bytes;
  };
  // `folder` and `name` are validated by the caller.
  File Read(const std::string& folder, const std::string& name) const;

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
