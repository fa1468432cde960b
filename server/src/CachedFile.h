#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "DataFiles.h"

namespace server {

// A data file kept parsed until it changes: each use costs one stat() instead of a read and a
// parse, and an edit in place still shows at the next request. A file written within the last
// second is read again at every use, since a second edit inside one tick of the file system's
// clock may leave its stamp as it was.
template <typename T>
class CachedFile {
 public:
  using Parse = std::function<T(const std::string& bytes)>;
  struct Read {
    DataFiles::Status status = DataFiles::Status::kMissing;
    std::shared_ptr<const T> value;  // set when status is kOk
  };

  CachedFile(const DataFiles& files, Parse parse) : files_(files), parse_(std::move(parse)) {}

  Read Get(const std::string& relative) const {
    const auto stamp = files_.StampOf(relative);
    std::unique_lock lock(mutex_);
    if (!stamp) {
      entries_.erase(relative);
      return {};
    }
    const auto found = entries_.find(relative);
    if (found != entries_.end() && found->second.stamp == *stamp && found->second.settled)
      return {DataFiles::Status::kOk, found->second.value};
    lock.unlock();
    const std::int64_t readAtNs = NowNs();
    DataFiles::File file = files_.Read(relative);
    if (file.status != DataFiles::Status::kOk) return {file.status, nullptr};
    auto value = std::make_shared<const T>(parse_(file.bytes));
    lock.lock();
    entries_[relative] = {*stamp, readAtNs - stamp->modifiedNs > kSettledNs, value};
    return {DataFiles::Status::kOk, std::move(value)};
  }

 private:
  static constexpr std::int64_t kSettledNs = 1000000000;
  static std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
  struct Entry {
    DataFiles::Stamp stamp;
    bool settled = false;
    std::shared_ptr<const T> value;
  };
  const DataFiles& files_;
  Parse parse_;
  mutable std::mutex mutex_;
  mutable std::map<std::string, Entry> entries_;
};

}  // namespace server
