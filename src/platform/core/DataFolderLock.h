#pragma once
#include <string>

namespace engine {

// One game per data folder: two on the same stores would both pay the same reward and the
// last save would win. The lock is taken on the folder itself (flock on the directory) for the
// life of the process: no file in it can be deleted to let a second game in, the folder cannot
// be removed while it holds the store, and the system lets the lock go when the process ends,
// however it ends.
class DataFolderLock {
 public:
  enum class Result {
    Held,       // this process has the folder
    Busy,       // another process has it
    Unlockable  // no lock can be taken here: the game runs unlocked, and says so in the log
  };
  static Result Acquire(const std::string& folder, std::string& problem);
};

}  // namespace engine
