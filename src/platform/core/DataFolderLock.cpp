#include "platform/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder, std::string& problem) {
  // Read-only is enough for flock, so a read-only folder is locked too.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    problem = "cannot open the data folder " + folder + " to lock it: " + std::strerror(errno);
    return Result::Unlockable;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    close(fd);
    if (err == EWOULDBLOCK) {
      problem = "another Brickshot is already running on the data folder " + folder;
      return Result::Busy;
    }
    problem = "cannot lock the data folder " + folder + ": " + std::strerror(err);
    return Result::Unlockable;
  }
  // Held until the process ends: the descriptor is never closed.
  return Result::Held;
}

}  // namespace engine
