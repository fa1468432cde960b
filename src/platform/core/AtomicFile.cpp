/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target once
 * writing, any requested sync and closing have succeeded. Until the rename the target keeps its
 * old contents, and a failure removes the temporary file.
 */
#include "core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {
std::string Why(const char* doing, const std::string& path) {
  return std::string(doing) + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::span<const unsigned char> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than asked: if 10 of 25 go out, the next call sends 15 from
    // offset 10.
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The rename is durable only once the folder's entry is.
void SyncFolder(const std::string& file) {
  const std::string folder = std::filesystem::path(file).parent_path().string();
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}
}  // namespace

bool AtomicFile::Write(const std::string& path, std::span<const unsigned char> bytes, unsigned bits,
                       std::string& error, Sync sync) {
  const auto mode = static_cast<mode_t>(bits);
  const std::string temp = path + ".part-" + std::to_string(getpid());
  unlink(temp.c_str());  // left by a write that was cut short
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) {
    error = Why("cannot write", path);
    return false;
  }
  // The umask can strip bits from the mode given to open, so fchmod sets them exactly.
  bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && (sync == Sync::Never || fsync(fd) == 0);
  if (!ok) error = Why("cannot write", path);
  // Closing can report a late write error; an earlier failure keeps its own message.
  if (close(fd) != 0 && ok) {
    ok = false;
    error = Why("cannot write", path);
  }
  if (ok && rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = Why("cannot put in place", path);
  }
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  if (sync == Sync::Always) SyncFolder(path);
  return true;
}

}  // namespace engine
