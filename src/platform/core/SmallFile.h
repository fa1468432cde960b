#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// Reads a whole file the game keeps or ships (settings, text assets, the store's log) without
// ever hanging or running out of memory: only a regular file is read (a folder, a FIFO or a
// device such as /dev/zero is refused at once, whatever a link points at), and never more than
// `limit` bytes. Nothing throws; on failure `error` says what is wrong with the file, to follow
// its name ("is a FIFO, not a regular file").
class SmallFile {
 public:
  static std::optional<std::string> Read(const std::string& path, std::size_t limit, std::string& error);
};

}  // namespace engine
