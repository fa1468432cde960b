/*
 * Reads a regular file into a string in one pass, up to a limit. The file is opened first and
 * examined through its descriptor, then read in blocks until the end; each way out after a
 * successful open closes the descriptor.
 */
#include "platform/core/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something else";
}
}  // namespace

std::optional<std::string> SmallFile::Read(const std::string& path, std::size_t limit, std::string& error) {
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = std::string("cannot be opened: ") + std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  // Examines the open descriptor rather than the path, so the file checked is the very one read,
  // even if the path is changed in between.
  const bool examined = fstat(fd, &st) == 0;
  if (!examined || !S_ISREG(st.st_mode)) {
    // The message is built before close, which may overwrite errno.
    error = examined ? std::string("is ") + KindOf(st.st_mode) + ", not a regular file"
                     : std::string("cannot be examined: ") + std::strerror(errno);
    close(fd);
    return std::nullopt;
  }
  const auto tooBig = [&] {
    error =
        path + " is larger than the " + std::to_string(limit) + " bytes such a file may hold; it is not read";
    close(fd);
    return std::nullopt;
  };
  if (static_cast<unsigned long long>(st.st_size) > limit) return tooBig();
  std::string out;
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 14];
  // Short reads are normal, so only 0 ends the loop. With a limit of 20000, a first block of 16384
  // leaves 3616: a next read of 3616 bytes is kept, one of 3617 refused.
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::string("cannot be read: ") + std::strerror(errno);
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    // The size is checked as it is read too: a file may grow meanwhile.
    if (static_cast<std::size_t>(n) > limit - out.size()) return tooBig();
    out.append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  return out;
}

}  // namespace engine
