/*
 * Reads and replaces a fixed-length key held in one file. Load opens the path once and does its
 * type check, mode repair and read on that same descriptor, so all of them concern one file even
 * if the path is changed meanwhile. Its status tells the caller whether a new key may be made or
 * the file must be left alone. Save passes the bytes on with the owner-only mode.
 */
#include "platform/store/FileKeyStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/AtomicFile.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

// Takes the reason from errno, so call it before close or another call can change that.
std::string Why(const char* doing) { return std::string(doing) + ": " + std::strerror(errno); }

}  // namespace

FileKeyStore::FileKeyStore(std::string path) : path_(std::move(path)) {}

KeyStore::Status FileKeyStore::Load(std::vector<unsigned char>& key, std::string& problem) {
  key.clear();
  // Non-blocking: a FIFO in its place must not hold the start up waiting for a writer.
  const int fd = open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) {
      problem = "there is no key file";
      return Status::Missing;
    }
    problem = Why("cannot open the key file");
    return Status::Unreadable;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem = "the key file is not a plain file";
    close(fd);
    return Status::Unreadable;
  }
  if ((st.st_mode & 0777) != kOwnerOnly) {
    if (fchmod(fd, kOwnerOnly) == 0)
      Log::Write("Preferences: " + path_ + " could be read by others; it is owner-only again");
    else
      Log::Write("Preferences: " + path_ +
                 " can be read by others and cannot be made owner-only: " + std::strerror(errno));
  }
  // One byte more than a key: a longer file gives 33 bytes and is refused, where a 32-byte buffer
  // would take its start for a key.
  unsigned char buf[kKeyBytes + 1];
  std::size_t got = 0;
  // A read may return fewer bytes than asked, so this goes on to the end of the file or a full
  // buffer.
  for (ssize_t n; got < sizeof buf && (n = read(fd, buf + got, sizeof buf - got)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = Why("cannot read the key file");
      close(fd);
      return Status::Unreadable;
    }
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  if (got != kKeyBytes) {
    problem = "the key file holds no key (" + std::to_string(got) + " bytes)";
    return Status::Missing;
  }
  key.assign(buf, buf + kKeyBytes);
  std::memset(buf, 0, sizeof buf);
  return Status::Ok;
}

bool FileKeyStore::Save(std::span<const unsigned char> key, std::string& problem) {
  return AtomicFile::Write(path_, key, kOwnerOnly, problem);
}

}  // namespace engine
