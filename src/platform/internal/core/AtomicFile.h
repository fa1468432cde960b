#pragma once
#include <sys/types.h>

#include <span>
#include <string>

namespace engine {

// Writes a whole file or nothing: the bytes go to a temporary file beside it, which is synced
// and then renamed over the target. A full disk, a read-only folder or a kill leaves the old
// file (or none) in place, never a cut-short one.
class AtomicFile {
 public:
  // False, with the reason, when the file could not be written; nothing is left behind then.
  // `mode`: the file's permission bits (0600 owner-only, 0644 readable by all).
  // `Sync::Never` skips the trips to the disk (the file's and the folder's): still whole or nothing
  // after a kill, but a power cut may lose it. For what is no one's progress (a screenshot).
  enum class Sync { Always, Never };
  static bool Write(const std::string& path, std::span<const unsigned char> bytes, unsigned mode,
                    std::string& error, Sync sync = Sync::Always);
};

}  // namespace engine
