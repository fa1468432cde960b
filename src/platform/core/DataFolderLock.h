#pragma once
#include <string>

namespace engine {

// One game per data folder: two on the same stores would both pay the same reward and the
// last save would win. The lock is a file in the folder (`brickshot.lock`) held with flock
// for the life of the process; the system lets it go when the process ends, however it ends.
class DataFolderLock {
 public:
  enum class Result {
    Held,       // this process has the folder
    Busy,       // another process has it
    Unlockable  // no lock can be taken here (a read-only folder): nothing can be saved anyway
  };
  static Result Acquire(const std::string& folder, std::string& problem);
};

}  // namespace engine
