#include "platform/store/FileKeyStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"

namespace engine {
namespace {
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

std::string Why(const char* doing) { return std::string(doing) + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::span<const unsigned char> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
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

FileKeyStore::FileKeyStore(std::string path) : path_(std::move(path)) {}

KeyStore::Status FileKeyStore::Load(std::vector<unsigned char>& key, std::string& problem) {
  key.clear();
  const int fd = open(path_.c_str(), O_RDONLY | O_NOFOLLOW);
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
  unsigned char buf[kKeyBytes + 1];
  std::size_t got = 0;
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
  const std::string temp = path_ + ".new";
  unlink(temp.c_str());  // left by a save that was cut short
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, kOwnerOnly);
  if (fd < 0) {
    problem = Why("cannot write the key file");
    return false;
  }
  const bool written = fchmod(fd, kOwnerOnly) == 0 && WriteAll(fd, key) && fsync(fd) == 0;
  if (!written) problem = Why("cannot write the key file");
  close(fd);
  if (written && rename(temp.c_str(), path_.c_str()) != 0) {
    problem = Why("cannot put the key file in place");
  } else if (written) {
    SyncFolder(path_);
    return true;
  }
  unlink(temp.c_str());
  return false;
}

}  // namespace engine
