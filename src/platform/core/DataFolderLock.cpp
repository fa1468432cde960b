/*
 * Takes an exclusive flock on a file in the data folder without waiting, and leaves the reason in
 * problem when that fails.
 */
#include "platform/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder, std::string& problem) {
  const std::string path = folder + "/brickshot.lock";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  // flock needs no write access, so an existing lock file can still be locked through a read-only
  // descriptor.
  if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // a read-only folder
  if (fd < 0) {
    problem = "cannot open " + path + ": " + std::strerror(errno);
    return Result::Unlockable;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, as close may overwrite errno.
    const int err = errno;
    close(fd);
    if (err == EWOULDBLOCK) {
      problem = "another Brickshot is already running on the data folder " + folder;
      return Result::Busy;
    }
    problem = "cannot lock " + path + ": " + std::strerror(err);
    return Result::Unlockable;
  }
  // Held until the process ends: the descriptor is never closed.
  return Result::Held;
}

}  // namespace engine
